#pragma once

#include <string>

#include "calc/product_list.h"

namespace mischlupe {

// The row number of F where its carrier sends too: after every row of the table.
inline constexpr int kZeileF = int(kStoerZeilen) + 1;

// A row's name in formulas and lists: "f3", and "F" for F's carrier.
std::string zeilenName(int zeile);

}  // namespace mischlupe
