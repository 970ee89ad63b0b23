#pragma once

#include <cstdint>

namespace mischlupe {

// Left position of the readout box for pointer column X over a picture whose left edge is
// at L: X/3 + X/2 + L + X/10, each division truncated toward zero on its own.
std::int32_t readoutLinks(std::int32_t X, std::int32_t L);

// The box shows only while the pointer is inside the axis area, bounds included.
bool readoutSichtbar(std::int32_t X, std::int32_t Y);

}  // namespace mischlupe
