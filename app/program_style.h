#pragma once

#include <QApplication>
#include <QStyleFactory>

namespace mischlupe {

// Every window of the program is drawn in one style, the same on every desktop.
inline void setzeProgrammstil() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

}  // namespace mischlupe
