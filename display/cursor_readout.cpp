/*
 * Computes the readout box's left position from the pointer column.
 */
#include "display/cursor_readout.h"

namespace mischlupe {

// X = 100, L = 8 gives 33 + 50 + 8 + 10 = 101.
std::int32_t anzeigeLinks(std::int32_t X, std::int32_t L) { return X / 3 + X / 2 + L + X / 10; }

}  // namespace mischlupe
