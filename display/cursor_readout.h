#pragma once

#include <cstdint>

namespace mischlupe {

// Left position of the readout box for pointer column X over a picture whose left edge is
// at L: X/3 + X/2 + L + X/10, each division truncated toward zero on its own. Where it
// shows is the picture's geometry's to say (Bildgeometrie::imAnzeigebereich).
std::int32_t anzeigeLinks(std::int32_t X, std::int32_t L);

}  // namespace mischlupe
