#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mischlupe {

// The cells a list pasted onto the interferer table fills, from row `ab` (0-based) down: one per
// line, a blank line an empty cell, and of a spreadsheet line of several columns the first.
// A final line break ends the last line and adds none. Throws Fehler when the lines reach past
// the table's last row, so that nothing is changed.
std::vector<std::string> eingefuegteZeilen(std::string_view text, std::size_t ab, std::size_t zeilen);

}  // namespace mischlupe
