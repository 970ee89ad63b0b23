#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "display/plan_sheet.h"

class QMenu;
class QPagedPaintDevice;
class QWidget;

namespace mischlupe {

// A sheet of one moment: its PDF file's bytes, and the same drawn on a printer's pages.
struct Blattausgabe {
    std::function<QByteArray()> pdf;
    std::function<void(QPagedPaintDevice&)> zeichne;
};

// Adds "<name> als PDF…" and "<name> drucken…" to a menu or tool bar (`ziel`). The PDF goes
// through a save dialog and is written all or nothing, as calculation files are; printing shows
// the sheet in a preview titled `name`, from which the platform's print dialog prints it. The
// dialogs are named `kennung` + "Dialog" and "Vorschau". `blatt` makes the sheet of the moment;
// its errors, and those of writing, go to the program's error box.
void fuegeBlattHinzu(QWidget* ziel, QWidget* eltern, const QString& name, const QString& kennung,
                     std::function<Blattausgabe()> blatt);

// The plan sheet's entries: "Planblatt als PDF…" and "Planblatt drucken…".
void fuegePlanblattHinzu(QMenu* menue, QWidget* eltern, std::function<Planblatt()> blatt);

}  // namespace mischlupe
