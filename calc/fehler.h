#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mischlupe {

// The one error type of the program: it carries the exact German message (UTF-8)
// that the error display shows.
class Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message as it is shown: with a full stop appended when its last character sorts after
// "." (in UTF-8 the last byte of any non-ASCII character does too).
inline std::string mitPunkt(std::string_view meldung)
{
    std::string text(meldung);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace mischlupe
