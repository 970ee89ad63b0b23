#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

namespace mischlupe {

// Paints the program's icon, a dish antenna on a tripod, filling (0, 0)-`groesse` of the
// painter's current coordinates. Vector drawing: every size comes from this one function.
void maleProgrammsymbol(QPainter& p, QSizeF groesse);

// The pixel sizes the desktop asks for, as the build writes them into icon files.
inline constexpr int kSymbolgroessen[] = {MISCHLUPE_SYMBOLGROESSEN};

// The icon at one pixel size, on a transparent ground.
QImage programmsymbolBild(int groesse);

}  // namespace mischlupe
