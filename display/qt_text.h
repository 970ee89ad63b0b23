#pragma once

#include <QString>
#include <string_view>

namespace mischlupe {

// A text of the computing core, UTF-8, as Qt shows it.
inline QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace mischlupe
