#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

namespace mischlupe {

// The file type icon of a coordination plan: a sheet with a band on it, the devices' markers
// standing beside a shaded exclusion. Painted in (0, 0)-`groesse` like the program's icon, from
// this one function at every size.
void malePlansymbol(QPainter& p, QSizeF groesse);

// The plan's icon at one pixel size, on a transparent ground.
QImage plansymbolBild(int groesse);

}  // namespace mischlupe
