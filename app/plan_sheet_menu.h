#pragma once

#include <functional>

#include "display/plan_sheet.h"

class QMenu;
class QWidget;

namespace mischlupe {

// Adds "Planblatt als PDF…" and "Planblatt drucken…" to a menu. The PDF goes through a save
// dialog and is written all or nothing, as calculation files are; printing shows the sheet in a
// preview, from which the platform's print dialog prints it. `blatt` makes the sheet of the
// moment; its errors, and those of writing, go to the program's error box.
void fuegePlanblattHinzu(QMenu* menue, QWidget* eltern, std::function<Planblatt()> blatt);

}  // namespace mischlupe
