#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "calc/coordination_limits.h"
#include "storage/plan_file.h"

class QAction;
class QLabel;
class QProgressBar;
class QSpinBox;

namespace mischlupe {

class Dateidialog;
class Koordinationsbild;
class Koordinationslauf;
class Planeditor;
struct Koordination;

// The window's name: its title, and with "…" the entry of the picture's menu that opens it.
inline QString koordinationName() { return QStringLiteral("Koordination"); }

// The main window's table as the coordination reaches it: its cells read, and frequencies
// written from its first row on (which recomputes once; throws Fehler when they do not fit).
struct Haupttabelle {
    std::function<QStringList()> lies;
    std::function<void(const QStringList&)> schreibe;
};

// A coordination plan beside the main window: its files, its tabs and plot, the search that
// can be watched and stopped, and the way of its frequencies into the main table and onto paper.
// Unsaved changes are asked about before they are dropped; when the program ends from the main
// window, which asks nothing, they are asked about without a way back: saved or discarded.
class Koordinationsfenster : public QWidget {
    Q_OBJECT
public:
    Koordinationsfenster(QWidget* hauptfenster, Haupttabelle tabelle);
    ~Koordinationsfenster() override;

    // Shows the plan of a file, as "Öffnen…" does after its question; an error is shown and the
    // plan shown stays.
    void oeffne(const QString& pfad);
    // The limits of the searches from now on: by default the time in the tool bar's field. A
    // time budget given here is shown there.
    void setzeGrenzen(const Suchgrenzen& grenzen);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void neu();
    void zeigeNeuenPlan();
    void oeffneDialog();
    void lade(const QString& pfad);
    void speichere();
    void speichereUnter();
    void schreibe(const QString& pfad);
    // Asks before unsaved changes are dropped; false when the user keeps them. `zurueck` offers
    // "Abbrechen".
    bool darfVerwerfen(bool zurueck = true);
    void koordiniere();
    void brichAb();
    // Shows the plan without the changes the user discarded.
    void verwirf();
    // Ends a search without its answer, as the window closes.
    void stoppe();
    void nimm(const Koordination& k);
    void zeigeFortschritt(const Fortschritt& stand);
    // A cell still being typed in holds what the user means: it is taken before the plan is read.
    void schliesseEingabe();
    void inTabelle();
    void ausTabelle();

    // Shows a plan in the editor and the plot, without a status.
    void zeigePlan(const Plandatei& datei, bool mitProdukten);
    void zeichne(const Plan& plan, bool mitProdukten);
    void geaendert();
    void setzeDatei(const QString& pfad);
    void setzeSuchend(bool suchend);

    Haupttabelle tabelle_;
    Suchgrenzen grenzen_;
    QString pfad_;  // of the file the plan was read from or saved to; empty for a new plan
    Plandatei gesucht_;  // the plan as the running search has it
    bool mitProdukten_ = false;
    bool setzt_ = false;  // the window, not the user, changes the editor

    Planeditor* editor_;
    Koordinationsbild* bild_;
    QLabel* status_;
    QProgressBar* fortschritt_;
    Koordinationslauf* lauf_;
    Dateidialog* oeffnenDialog_;
    Dateidialog* speichernDialog_;
    QAction* neu_;
    QAction* oeffnen_;
    QAction* koordinieren_;
    QAction* abbrechen_;
    QSpinBox* zeit_;
    QAction* ausTabelle_;
};

}  // namespace mischlupe
