#pragma once

#include "calc/analysis.h"
#include "display/plan_sheet.h"
#include "display/recomputation.h"

namespace mischlupe {

// The sheet of the plan that the recomputation last read: `texte` brings the fields' texts, the
// cells and the file's name as the window or the file holds them; added are the date, the
// picture as the picture area shows it, and the analysis with these options.
Planblatt planblattVon(Planblatt texte, Neuberechnung& berechnung, const Analyseoptionen& optionen);

}  // namespace mischlupe
