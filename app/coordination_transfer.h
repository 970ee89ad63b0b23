#pragma once

#include <QStringList>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/coordination_search.h"

namespace mischlupe {

// What goes between a plan, its coordination and the main window's table.

// The frequencies of the devices that have one, fixed and assigned, in plan order, as exact MHz
// text for the table's cells: "606,5".
QStringList tabellenTexte(const Plan& plan);

// The table's cells that are not empty, as fixed devices named after their row ("f1", "f3") on
// the plan's first profile. Throws Fehler with a German message when the plan has no profile,
// a cell holds no frequency in MHz, or a device of that name is in the plan already.
std::vector<Geraet> geraeteAusTabelle(const Plan& plan, const QStringList& zellen);

}  // namespace mischlupe
