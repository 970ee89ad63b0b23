#include "display/cursor_readout.h"

namespace mischlupe {

std::int32_t readoutLinks(std::int32_t X, std::int32_t L) { return X / 3 + X / 2 + L + X / 10; }

bool readoutSichtbar(std::int32_t X, std::int32_t Y) { return X >= 10 && X <= 790 && Y >= 40 && Y <= 390; }

}  // namespace mischlupe
