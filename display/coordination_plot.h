#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/scan_trace.h"
#include "display/analysis_plot.h"

namespace mischlupe {

// What the coordination plot shows: the plan (its devices' frequencies, fixed and assigned, and
// its exclusions), its scans, and after a search the checked products of its frequencies.
struct Koordinationsansicht {
    Plan plan;
    std::vector<Scanspur> scans;
    bool mitProdukten = false;
};

// The range the plot shows at first: the band of the plan, every device, range and exclusion in it.
Analyseachse koordinationsachse(const Koordinationsansicht& ansicht, int breite);

// Draws the plan on the analysis plot's axis: the exclusions shaded and labelled, each scan's
// trace with its threshold, each device as a marker with its name (fixed and assigned told
// apart), and, with products, the checked products as lines in the families' colours.
void zeichneKoordination(QImage& bild, const Analyseachse& achse, const Koordinationsansicht& ansicht);

// What lies under pixel column x: the devices, exclusions and products there, as the tooltip lists them.
QString koordinationBei(const Analyseachse& achse, const Koordinationsansicht& ansicht, int x);

}  // namespace mischlupe
