/*
 * Turns row numbers into display names, without a range check.
 */
#include "calc/row_name.h"

namespace mischlupe {

// 101 gives "F", 3 gives "f3"; 0, meaning no second row, gives "f0", which Bericht::herkunft
// leaves unused.
std::string zeilenName(int zeile) { return zeile == kZeileF ? "F" : "f" + std::to_string(zeile); }

}  // namespace mischlupe
