#pragma once

#include <cstdint>
#include <string_view>

#include "display/picture_geometry.h"

namespace mischlupe {

// The linear frequency axis of the picture: centred on the wanted frequency F, the span S
// across the picture's plot width (its width less a margin on each side). All arithmetic is in the extended
// type, in the order given here, because the truncated pixel columns depend on it.

// Pixel column of frequency f; 0 for F below 0,1. Throws "Gleitkommadivision durch Null"
// for S = 0 (and "Ungültige Gleitkommaoperation" when f equals F as well, or when the
// quotient leaves the 64-bit range).
std::int32_t FreqToX(double f, long double F, long double S, const Bildgeometrie& bild);

// Frequency at pixel column x; 0 for F below 0,1.
long double XToFreq(std::int32_t x, long double F, long double S, const Bildgeometrie& bild);

// The same read from the field texts: the span text is only read when F is at least 0,1.
long double XToFreq(std::int32_t x, std::string_view fText, std::string_view sText, const Bildgeometrie& bild);

}  // namespace mischlupe
