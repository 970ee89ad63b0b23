#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mischlupe {

// Runs `arbeit` on a thread of its own and returns when it is done, while the windows go on
// answering; what the user types or clicks meanwhile waits until then. Should it take a moment,
// a notice says `was`. An error of the work is thrown on here, as if it had been done here.
void imHintergrund(QWidget* eltern, const QString& was, const std::function<void()>& arbeit);

}  // namespace mischlupe
