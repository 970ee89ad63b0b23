#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace mischlupe {

// The one error type of the program: it carries the exact German message (UTF-8)
// that the error display shows.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(std::string meldung) : std::runtime_error(meldung), meldung_(std::move(meldung)) {}

    // The whole message; what() would end it at a NUL that a quoted text may hold.
    const std::string& meldung() const { return meldung_; }

private:
    std::string meldung_;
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
