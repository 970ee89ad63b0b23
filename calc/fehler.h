#pragma once

#include <stdexcept>
#include <string>

namespace mischlupe {

// The one error type of the program: it carries the exact German message (UTF-8)
// that the error display shows.
class Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mischlupe
