#pragma once

#include <QStringList>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/coordination_search.h"

namespace mischlupe {

// What goes between a plan, its coordination and the main window's table.

// The plan with a coordination's answer in it: each device that was to be placed holds its new
// frequency as assigned, or loses an old one when it was not placed. Fixed devices stay; an
// answer that placed nothing because the fixed devices clash leaves the plan as it is.
Plan mitErgebnis(Plan plan, const Koordination& koordination);

// The frequencies of the devices that have one, fixed and assigned, in plan order, as exact MHz
// text for the table's cells: "606,5".
QStringList tabellenTexte(const Plan& plan);

// The table's cells that are not empty, as fixed devices named after their row ("f1", "f3") on
// the plan's first profile. Throws Fehler with a German message when the plan has no profile,
// a cell holds no frequency in MHz, or a device of that name is in the plan already.
std::vector<Geraet> geraeteAusTabelle(const Plan& plan, const QStringList& zellen);

}  // namespace mischlupe
