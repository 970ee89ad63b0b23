#pragma once

#include <QTabWidget>

class QLineEdit;
#include <optional>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/coordination_search.h"
#include "calc/scan_trace.h"
#include "storage/plan_file.h"

namespace mischlupe {

class Geraeteseite;
class Profilseite;
class Sperrenseite;

// The plan's three tabs: "Geräte", "Profile" and "Sperren". What the user types is read as a
// plan file is read, so the window only ever holds a plan that a file may hold.
class Planeditor : public QTabWidget {
    Q_OBJECT
public:
    explicit Planeditor(QWidget* eltern = nullptr);

    // Shows a plan, as read from a file or new; forgets any answer shown.
    void setzePlan(const Plandatei& datei);
    // The plan as edited. Throws Fehler with a German message that names the tab, row and column.
    Plandatei plan() const;
    // The scans of the plan's exclusions, with their points, for the plot.
    std::vector<Scanspur> scans() const;
    // Appends devices at the end of the devices' table; their profiles are the plan's as edited.
    void fuegeGeraeteHinzu(const std::vector<Geraet>& geraete);
    // Shows a search's answer beside the devices: each device's frequency, nearest product and
    // margin; a device not placed in red, with what binds it. The assigned frequencies become
    // the plan's, so that saving keeps them. The next change to the plan forgets the answer.
    void zeigeErgebnis(const Koordination& koordination);

signals:
    // The user changed the plan.
    void geaendert();

private:
    void nachAenderung();

    Plandatei datei_;  // as last set: its folder and the keys no tab shows
    QLineEdit* titel_;
    Profilseite* profile_;
    Sperrenseite* sperren_;
    Geraeteseite* geraete_ = nullptr;
};

}  // namespace mischlupe
