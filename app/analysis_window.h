#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/analysis_runner.h"
#include "calc/text_sink.h"
#include "calc/analysis.h"
#include "display/plan_sheet.h"
#include "display/recomputation.h"

class QCheckBox;
class QPlainTextEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;

namespace mischlupe {

class Analysebild;
class Analysetabelle;
class Dateidialog;

// The compatibility analysis beside the main window: its options at the top (remembered between
// runs), the plot, and the hits, the raster channels and the receivers as tabs, each sortable and
// exportable as the command writes it; the counts per family below. A long list shows a bounded
// choice of its rows and says which; its counts stay exact, and its export writes every row.
// It follows every recomputation while it is open and not minimized, and catches up when it is
// restored, computing beside the event loop: until the new answer comes, the last one stays,
// greyed and marked as out of date. An error of the analysis is shown in place. Whether the
// window is open is remembered with the options, so that it comes back at the next start.
class Analysefenster : public QWidget {
    Q_OBJECT
public:
    // `uebernimm` sets the wanted frequency in the main window, as typing would.
    // `planblatt` makes the plan sheet of the moment. `datei` names the file the plan was last
    // loaded from or saved to, empty for none.
    Analysefenster(QWidget* hauptfenster, Neuberechnung& berechnung, std::function<void(double)> uebernimm,
                   std::function<Planblatt()> planblatt, std::function<QString()> datei);

    const Analysebild* bild() const { return bild_; }
    // The options as the window holds them, the ones its answers rest on.
    const Analyseoptionen& optionen() const { return optionen_; }

signals:
    // An answer, or none, is on the screen.
    void gezeigt();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Open and not minimized: only then is there anyone to compute for.
    bool gesehen() const { return isVisible() && !isMinimized(); }
    void folge();
    void nimm(std::shared_ptr<const Analysestand> stand);
    void zeige(std::shared_ptr<const Analysestand> stand);
    // The sentences above the lists and the counts below them.
    void schreibeSaetze(const Analyse& analyse, std::size_t gezeigteTreffer, std::size_t gezeigteKanaele);
    // The hits of the receiver on that row of its table, listed and marked; none hides the list.
    void zeigeEmpfaengerTreffer(std::optional<int> reihe);
    // Greys what is shown and says that it is being computed anew, or takes that back.
    void markiere(bool veraltet);
    void optionenGeaendert();
    // Puts the report command's call for the file and these options on the clipboard, and says
    // where it would not answer as this window does.
    void kopiereBefehl();
    // A tab: its sentence, its export and its table. `csv` writes the whole answer of a stand.
    using Export = std::function<void(const Analysestand&, const Schreiber&)>;
    QWidget* seite(const QString& name, Analysetabelle* modell, QTableView*& tabelle, QLabel*& satz, Export csv);

    Neuberechnung& berechnung_;
    std::function<void(double)> uebernimm_;
    std::function<QString()> datei_;
    Analyseoptionen optionen_;
    Analyselauf* lauf_;
    std::shared_ptr<const Analysestand> stand_;  // the answer shown
    std::shared_ptr<const Analyse> analyse_;     // its analysis, none after an error

    std::array<QCheckBox*, kFamilien> familien_{};
    // The field of each number option, in the order of analyseoptionen().
    std::vector<std::pair<std::string Analyseoptionen::*, QLineEdit*>> zahlfelder_;
    QLabel* veraltet_;
    QLabel* hinweis_;
    QLabel* fehler_;
    Analysebild* bild_;
    QTabWidget* tabs_;
    Analysetabelle* treffer_;
    Analysetabelle* kanaele_;
    Analysetabelle* empfaenger_;
    QTableView* trefferTabelle_;
    QTableView* kanalTabelle_;
    QTableView* empfaengerTabelle_;
    QPlainTextEdit* empfaengerTreffer_;
    QCheckBox* mitNutzfrequenz_;
    QLabel* trefferSatz_;
    QLabel* kanalSatz_;
    QLabel* empfaengerSatz_;
    QLabel* anzahlen_;
    QPushButton* befehl_;
};

}  // namespace mischlupe
