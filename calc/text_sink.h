#pragma once

#include <functional>
#include <string_view>

namespace mischlupe {

// Where a long text goes a piece at a time, so that it never stands in memory whole: a file,
// standard output, a string.
using Schreiber = std::function<void(std::string_view)>;

}  // namespace mischlupe
