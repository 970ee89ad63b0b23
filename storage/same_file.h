#pragma once

#include <QString>

namespace mischlupe {

// Whether two paths name one file: the same file through a link or another spelling of the
// path too, where it exists; otherwise the same absolute path.
bool dieselbeDatei(const QString& a, const QString& b);

}  // namespace mischlupe
