#include "display/coordination_plot.h"

namespace mischlupe {

Analyseachse koordinationsachse(const Koordinationsansicht&, int breite)
{
    return {470, 694, breite};
}

void zeichneKoordination(QImage& bild, const Analyseachse&, const Koordinationsansicht&)
{
    bild.fill(Qt::white);
}

QString koordinationBei(const Analyseachse&, const Koordinationsansicht&, int)
{
    return {};
}

}  // namespace mischlupe
