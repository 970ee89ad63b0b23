#pragma once

#include <string>
#include <string_view>

namespace mischlupe {

// (a − b)·1000 of two number texts, with three decimals: the offset in kHz of two frequencies
// in MHz. Exact from their decimal digits, so that 145,0833335 − 145,0875 is −4,1665 and not a
// binary neighbour of it; rounded with halves away from zero and written as dreiDezimalenOhneBlanks
// writes a value (a negative offset that rounds to 0 keeps its sign). Throws Fehler for a text that
// is not number text.
std::string tausendfacheDifferenz(std::string_view a, std::string_view b);

}  // namespace mischlupe
