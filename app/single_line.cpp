#include "app/single_line.h"

#include <algorithm>

namespace mischlupe {

QValidator::State Einzeilig::validate(QString& text, int& position) const
{
    const auto it = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    if (it == text.cend()) return Acceptable;
    const auto bruch = static_cast<qsizetype>(it - text.cbegin());
    // The cursor stands behind the text just inserted: the rest of that text goes, the text
    // that stood behind the cursor before stays.
    const qsizetype ende = position > bruch ? position : text.size();
    text.remove(bruch, ende - bruch);
    position = static_cast<int>(bruch);
    return Acceptable;
}

}  // namespace mischlupe
