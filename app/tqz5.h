#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

#include "display/plan_sheet.h"
#include "display/recomputation.h"
#include "storage/calc_file.h"

class QAction;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;

namespace mischlupe {

class Bild;
class Dateidialog;
class Produktlistenfenster;
class Analysefenster;
class Koordinationsfenster;

// The one window of the program. It owns every piece of state as the contents of its
// controls; the handlers read the controls, call the core and write the result.
class TQZ5 : public QWidget {
    Q_OBJECT
public:
    // The first command-line argument, when not empty, names a calculation file loaded at start.
    // A null argument is none; an empty one is a file name that cannot be opened.
    explicit TQZ5(QString ersteArgument = {});
    ~TQZ5() override;

    // The recomputation behind the picture and the product list, which views follow.
    const Neuberechnung& berechnung() const { return berechnung_; }

    // Shows the coordination window, built on first use; with a plan file, showing that plan.
    void zeigeKoordination(const QString& plan = {});
    // Puts frequency texts into the table from its first row on, empties the rows below and
    // recomputes once. Throws Fehler, and writes nothing, when they are more than its rows.
    void setzeStoerTexte(const QStringList& texte);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void baueFenster();
    void platziere();

    // Handlers
    void FormShow();
    void F_nutz_txtChange();
    void BB_txtChange();
    void zoom_txtChange();
    void StoerKeyUp();
    void StoerEinfuegen();
    void neuClick();
    void QuitClick();
    void DruckenClick();
    void abellelschen1Click();
    void LadenClick();
    void SpeichernClick();
    void OpenDialog1CanClose(const QString& pfad);
    void SaveDialog1CanClose(const QString& pfad);
    void grafMouseMove(int X, int Y);
    void produktlisteClick();
    void analyseClick();
    void bildSpeichernClick(const QString& pfad);
    // A frequency taken from the analysis, set in "Nutzfrequenz" as typing would.
    void uebernimmNutzfrequenz(double mhz);
    // The plan sheet of the plan as it stands, with the analysis options remembered.
    Planblatt planblatt();

    // Procedures
    void Berechnen();
    void DateiLaden(const QString& FileName);
    void leereStoer();
    Feldtexte feldtexte() const;
    QString zellText(int zeile) const;
    QStringList stoerZellen() const;
    void aenderungsRegel(const QLineEdit* feld);

    QLineEdit* F_nutz_txt;
    QLineEdit* BB_txt;
    QTableWidget* Stoer;
    QToolButton* Quit;
    QToolButton* Laden;
    QToolButton* Speichern;
    QToolButton* Drucken;
    Neuberechnung berechnung_{kFensterbild};  // the product list `produkte` and the picture's image
    Bild* graf;
    QLineEdit* Funkdienst;
    QLineEdit* zoom_txt;
    QLineEdit* ort;
    QLineEdit* bemerkung;
    QStringList inifile;
    Dateidialog* SaveDialog1;
    Dateidialog* OpenDialog1;
    QToolButton* neu;
    QMenu* PopupMenu1;
    QAction* abellelschen1;
    QAction* abellesortieren1;
    QAction* abelledrucken1;
    QLineEdit* Edit1;

    QMenu* bildMenue_;
    Dateidialog* bildDialog_;
    Produktlistenfenster* produktliste_ = nullptr;
    Analysefenster* analyse_ = nullptr;
    Koordinationsfenster* koordination_ = nullptr;
    QString dateiname_;  // of the file the plan was last loaded from or saved to

    const QString ersteArgument_;
    bool gezeigt_ = false;
    bool symbolGesetzt_ = false;
    // Reused text buffers of the cursor readout, so that a mouse move allocates nothing.
    std::string fText_, sText_;
};

}  // namespace mischlupe
