#pragma once

#include <QSizeF>

class QPainter;

namespace mischlupe {

// Paints the program's icon, a dish antenna on a tripod, filling (0, 0)-`groesse` of the
// painter's current coordinates. Vector drawing: every size comes from this one function.
void maleProgrammsymbol(QPainter& p, QSizeF groesse);

}  // namespace mischlupe
