/*
 * Builds the coordination window and moves one plan between file, editor, plot, search and main
 * table. The actions made here first commit a cell being edited, then run their handler under
 * bewacht, so that a thrown Fehler becomes a message. A plan is shown through zeigePlan;
 * setzeDatei then names it and clears the modified mark that guards unsaved changes. A search
 * works on the copy in gesucht_ while editing is disabled, and nimm merges the answer into that
 * copy and enables editing again.
 */
#include "app/coordination_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "app/coordination_plot_widget.h"
#include "app/coordination_run.h"
#include "app/coordination_transfer.h"
#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/frequency_list_menu.h"
#include "app/plan_editor.h"
#include "calc/coordination_csv.h"
#include "calc/error.h"

namespace mischlupe {

namespace {

const QString kTitel = koordinationName();
const QString kSpeichern = QStringLiteral("Speichern");
const QString kAbbrechen = QStringLiteral("Abbrechen");
const QString kFilter = QStringLiteral("Koordinationspläne (*.mlplan)");
const QString kEndung = QStringLiteral("mlplan");
// The longest time budget the tool bar offers: an hour.
constexpr int kLaengsteSekunden = 3600;
// The bar counts the share searched in tenths of a percent.
constexpr int kBalkenSchritte = 1000;
// The window's first size: room for the plot above and every column of the devices below.
constexpr QSize kGroesse(1320, 760);

// A new plan as a file would hold it: every list there, empty.
Plandatei neuerPlan()
{
    return lesePlan(R"({"format": "mischlupe-plan", "version": 1, "profile": [], "geraete": [], "sperren": []})", {});
}

// Strips every newline at the end, so that "a\n\n" becomes "a" and the label shows no blank line.
QString ohneZeilenende(const std::string& zeile)
{
    QString text = QString::fromStdString(zeile);
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}

}  // namespace

Koordinationsfenster::Koordinationsfenster(QWidget* hauptfenster, Haupttabelle tabelle)
    : QWidget(hauptfenster, Qt::Window), tabelle_(std::move(tabelle))
{
    setObjectName(kTitel);
    resize(kGroesse);

    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("leiste"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto aktion = [&](const char* name, const QString& text, QList<QKeySequence> tasten, auto handler) {
        auto* a = leiste->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(tasten);
        // The connection outlives this constructor, so the member pointer is captured by value.
        connect(a, &QAction::triggered, this, [this, handler] {
            schliesseEingabe();
            bewacht([&] { (this->*handler)(); });
        });
        return a;
    };
    neu_ = aktion("neu", QStringLiteral("Neu"), {QKeySequence::New}, &Koordinationsfenster::neu);
    oeffnen_ = aktion("oeffnen", QStringLiteral("Öffnen…"), {QKeySequence::Open}, &Koordinationsfenster::oeffneDialog);
    aktion("speichern", kSpeichern, {QKeySequence::Save}, &Koordinationsfenster::speichere);
    aktion("speichernUnter", QStringLiteral("Speichern unter…"), {QKeySequence::SaveAs}, &Koordinationsfenster::speichereUnter);
    leiste->addSeparator();
    koordinieren_ = aktion("koordinieren", QStringLiteral("Koordinieren"), {Qt::Key_F5}, &Koordinationsfenster::koordiniere);
    // Disabled outside a search, and its Escape shortcut with it.
    abbrechen_ = aktion("abbrechen", kAbbrechen, {Qt::Key_Escape}, &Koordinationsfenster::brichAb);
    // A planner who wants the proof may give the search longer than its default.
    auto* zeitText = new QLabel(QStringLiteral("&Zeitgrenze "), leiste);
    zeit_ = new QSpinBox(leiste);
    zeit_->setObjectName(QStringLiteral("zeitgrenze"));
    zeit_->setRange(1, kLaengsteSekunden);
    zeit_->setSuffix(QStringLiteral(" s"));
    zeit_->setValue(int(kVorgabeSekunden));
    zeitText->setBuddy(zeit_);
    leiste->addWidget(zeitText);
    leiste->addWidget(zeit_);
    leiste->addSeparator();
    // Return is the main key and Enter the one on the keypad; Qt tells them apart, so both are
    // listed.
    aktion("inTabelle", QStringLiteral("In Tabelle übernehmen"), {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter},
           &Koordinationsfenster::inTabelle);
    ausTabelle_ = aktion("ausTabelle", QStringLiteral("Aus Tabelle übernehmen"), {}, &Koordinationsfenster::ausTabelle);
    leiste->addSeparator();
    // The lambda reads the editor and the plot when it is called, not here: both are created only
    // below.
    fuegeFrequenzlisteHinzu(leiste, this, [this] {
        schliesseEingabe();
        return Frequenzliste{editor_->plan().plan, QDate::currentDate(), pfad_.isEmpty() ? QString() : QFileInfo(pfad_).fileName(),
                             bild_->grab().toImage()};
    });

    editor_ = new Planeditor(this);
    bild_ = new Koordinationsbild(this);
    auto* teilung = new QSplitter(Qt::Vertical, this);
    teilung->setObjectName(QStringLiteral("teilung"));
    teilung->addWidget(bild_);
    teilung->addWidget(editor_);
    // Extra height is shared two to three between plot and editor, and neither can be dragged
    // shut.
    teilung->setStretchFactor(0, 2);
    teilung->setStretchFactor(1, 3);
    teilung->setChildrenCollapsible(false);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName(QStringLiteral("fortschritt"));
    fortschritt_->setRange(0, kBalkenSchritte);
    // The hidden bar keeps its space in the layout, so the status text does not change its width
    // when a search starts or ends.
    QSizePolicy platz = fortschritt_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    fortschritt_->setSizePolicy(platz);
    fortschritt_->hide();
    auto* unten = new QHBoxLayout;
    unten->addWidget(status_, 1);
    unten->addWidget(fortschritt_);

    auto* spalte = new QVBoxLayout(this);
    // As the layout's menu bar the tool bar sits at the top, outside the content margins.
    spalte->setMenuBar(leiste);
    spalte->addWidget(teilung, 1);
    spalte->addLayout(unten);

    // The handler has its own guard although the action that opens the dialog is guarded too: the
    // error is shown while the dialog is still open, and the dialog then closes in the normal way.
    oeffnenDialog_ = new Dateidialog(this, QFileDialog::AcceptOpen, kFilter, kEndung,
                                     [this](const QString& pfad) { bewacht([&] { lade(pfad); }); });
    oeffnenDialog_->setObjectName(QStringLiteral("oeffnenDialog"));
    speichernDialog_ = new Dateidialog(this, QFileDialog::AcceptSave, kFilter, kEndung,
                                       [this](const QString& pfad) { bewacht([&] { schreibe(pfad); }); });
    speichernDialog_->setObjectName(QStringLiteral("speichernDialog"));

    lauf_ = new Koordinationslauf(this);
    connect(lauf_, &Koordinationslauf::fortschritt, this, &Koordinationsfenster::zeigeFortschritt);
    connect(lauf_, &Koordinationslauf::fertig, this, [this](const Koordination& k) { bewacht([&] { nimm(k); }); });
    // A failed search leaves plan and plot as they are; only the controls are released and the
    // running text removed.
    connect(lauf_, &Koordinationslauf::gescheitert, this, [this](const QString& meldung) {
        setzeSuchend(false);
        status_->clear();
        zeigeFehler(QStringLiteral("Die Koordination ist nicht möglich: ") + meldung);
    });
    connect(editor_, &Planeditor::geaendert, this, &Koordinationsfenster::geaendert);

    // Quitting from the main window ends the program: the plan's changes are asked about first.
    if (hauptfenster) hauptfenster->installEventFilter(this);
    // Both calls need the widgets and actions created above: the first fills editor, plot and
    // title, the second sets what is enabled.
    zeigeNeuenPlan();
    setzeSuchend(false);
}

// The child objects are deleted after this body, by QWidget's destructor, so the search and the
// widgets still exist while it waits.
Koordinationsfenster::~Koordinationsfenster() { lauf_->warte(); }

void Koordinationsfenster::setzeGrenzen(const Suchgrenzen& grenzen)
{
    grenzen_ = grenzen;
    // The field holds whole seconds, so a fraction is rounded up: 2.5 is shown as 3. Its range
    // caps the value at kLaengsteSekunden, and the search later takes its time from the field.
    if (grenzen.sekunden) zeit_->setValue(int(std::ceil(*grenzen.sekunden)));
}

void Koordinationsfenster::setzeDatei(const QString& pfad)
{
    pfad_ = pfad;
    // Qt shows the modified mark where "[*]" stands; setWindowModified needs it in the title. Both
    // arguments go in with one call, so a "%1" inside a file name is left alone.
    setWindowTitle((pfad.isEmpty() ? kTitel : QStringLiteral("%1 – %2").arg(kTitel, QFileInfo(pfad).fileName())) +
                   QStringLiteral("[*]"));
    setWindowModified(false);
}

void Koordinationsfenster::zeigePlan(const Plandatei& datei, bool mitProdukten)
{
    // Filling the editor can report a change; the flag makes geaendert return at once, so that
    // showing a plan does not mark it as modified.
    setzt_ = true;
    editor_->setzePlan(datei);
    setzt_ = false;
    // Kept for geaendert, which redraws edited plans with the same choice.
    mitProdukten_ = mitProdukten;
    zeichne(datei.plan, mitProdukten);
    // What the status said was of the plan shown before.
    status_->clear();
    status_->setToolTip({});
}

void Koordinationsfenster::zeichne(const Plan& plan, bool mitProdukten)
{
    // Each drawing gets a new view object. The scans come from the editor, which therefore has to
    // hold the plan's data first, as zeigePlan sees to.
    auto ansicht = std::make_shared<Koordinationsansicht>();
    ansicht->plan = plan;
    ansicht->scans = editor_->scans();
    ansicht->mitProdukten = mitProdukten;
    bild_->setzeAnsicht(std::move(ansicht));
}

void Koordinationsfenster::geaendert()
{
    if (setzt_) return;
    setWindowModified(true);
    // The answer shown was for the plan before the change.
    status_->clear();
    status_->setToolTip({});
    try {
        zeichne(editor_->plan().plan, mitProdukten_);
    } catch (const Fehler&) {
        // A row being typed is not yet a plan: the plot keeps the last one.
    }
}

void Koordinationsfenster::oeffne(const QString& pfad)
{
    bewacht([&] { lade(pfad); });
}

void Koordinationsfenster::neu()
{
    if (darfVerwerfen()) zeigeNeuenPlan();
}

void Koordinationsfenster::zeigeNeuenPlan()
{
    zeigePlan(neuerPlan(), false);
    setzeDatei({});
}

void Koordinationsfenster::oeffneDialog()
{
    // The question comes before the file dialog and "Verwerfen" drops nothing by itself: if the
    // dialog is then cancelled, the changes and their mark are still there.
    if (darfVerwerfen()) oeffnenDialog_->oeffne();
}

void Koordinationsfenster::lade(const QString& pfad)
{
    // Read whole before anything shown changes: a file that is refused leaves the plan as it is.
    const Plandatei datei = lesePlandatei(pfad);
    zeigePlan(datei, false);
    setzeDatei(pfad);
}

void Koordinationsfenster::speichere()
{
    // Without a file the dialog decides: the modified mark goes only when a path is confirmed and
    // written.
    if (pfad_.isEmpty()) speichereUnter();
    else schreibe(pfad_);
}

void Koordinationsfenster::speichereUnter()
{
    speichernDialog_->oeffne();
}

void Koordinationsfenster::schreibe(const QString& pfad)
{
    // Path and mark change only after the write has returned. If it throws, the plan still counts
    // as unsaved under its old path.
    schreibePlandatei(pfad, editor_->plan());
    setzeDatei(pfad);
}

void Koordinationsfenster::schliesseEingabe()
{
    // Losing the focus makes an open cell editor hand over its text. Fields outside the plan
    // editor, such as the time limit, keep their focus.
    if (QWidget* feld = QApplication::focusWidget(); feld && editor_->isAncestorOf(feld)) feld->clearFocus();
}

bool Koordinationsfenster::darfVerwerfen(bool zurueck)
{
    // Comes before the mark is tested, because the entry still being typed may be the only change.
    schliesseEingabe();
    // With zurueck each answer returns in the first pass. Without it, only a save comes round
    // again to test the mark.
    while (isWindowModified()) {
        QMessageBox frage(QMessageBox::Question, kTitel,
                          pfad_.isEmpty() ? QStringLiteral("Der neue Plan ist nicht gespeichert.")
                                          : QStringLiteral("Der Plan „%1“ hat ungespeicherte Änderungen.").arg(QFileInfo(pfad_).fileName()),
                          QMessageBox::Save | QMessageBox::Discard | (zurueck ? QMessageBox::Cancel : QMessageBox::NoButton), this);
        frage.setObjectName(QStringLiteral("ungespeichert"));
        frage.setInformativeText(zurueck ? QStringLiteral("Vorher speichern?")
                                         : QStringLiteral("Mischlupe wird beendet. Vorher speichern?"));
        frage.button(QMessageBox::Save)->setText(kSpeichern);
        frage.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
        if (zurueck) frage.button(QMessageBox::Cancel)->setText(kAbbrechen);
        frage.setDefaultButton(QMessageBox::Save);
        // Escape and closing the box count as this button. Where there is no "Abbrechen" they
        // save, so that no changes are lost by dismissing the question.
        frage.setEscapeButton(zurueck ? QMessageBox::Cancel : QMessageBox::Save);
        switch (frage.exec()) {
        case QMessageBox::Save:
            // A save that fails or is cancelled leaves the changes, and so the question again.
            bewacht([this] { speichere(); });
            // With a way back, a save that did not happen counts as a refusal, and the caller
            // keeps the plan.
            if (zurueck) return !isWindowModified();
            break;
        case QMessageBox::Discard: return true;
        default: return false;
        }
    }
    return true;
}

void Koordinationsfenster::koordiniere()
{
    if (lauf_->laeuft()) return;
    // A row that is not yet a plan throws here, before the search or any control has been touched.
    gesucht_ = editor_->plan();
    Suchgrenzen grenzen = grenzen_;
    // The field's time applies only where the limits carry a time budget; limits set without one
    // stay without.
    if (grenzen.sekunden) grenzen.sekunden = zeit_->value();
    lauf_->starte(gesucht_.plan, grenzen);
    status_->setText(QStringLiteral("Koordination läuft …"));
    status_->setToolTip({});
    // Removes what the last search left in the bar: the value goes to 0, and with nothing to place
    // the text shows no counts.
    zeigeFortschritt({0, 0, 0});
    setzeSuchend(true);
}

void Koordinationsfenster::brichAb()
{
    // The controls are not released here but when the search reports its end through fertig or
    // gescheitert.
    lauf_->halte();
}

void Koordinationsfenster::stoppe()
{
    // Without this test, closing the window with no search running would wipe the status of the
    // last answer.
    if (!lauf_->laeuft()) return;
    lauf_->warte();
    setzeSuchend(false);
    status_->clear();
}

void Koordinationsfenster::zeigeFortschritt(const Fortschritt& stand)
{
    // The share runs from 0 to 1: 0.25 becomes step 250 of 1000, which the bar shows as 25
    // percent.
    fortschritt_->setValue(int(std::lround(stand.anteil * kBalkenSchritte)));
    // The counts are filled in here, while %p stays in the text for the bar to replace with its
    // percentage.
    fortschritt_->setFormat(stand.zuPlatzieren == 0
                                ? QStringLiteral("%p % durchsucht")
                                : QStringLiteral("bisher %1 von %2 platziert · %p % durchsucht").arg(stand.platziert).arg(stand.zuPlatzieren));
}

void Koordinationsfenster::nimm(const Koordination& k)
{
    // Done first, so that an error further down cannot leave the window locked.
    setzeSuchend(false);
    Plandatei datei = gesucht_;
    datei.plan = mitErgebnis(gesucht_.plan, k);
    // An answer that changes nothing adds no modified mark; a mark set before the search stays
    // either way.
    const bool anders = datei.plan != gesucht_.plan;
    zeigePlan(datei, k.status != Suchstatus::FesteUnvertraeglich);
    // Result and status texts follow zeigePlan, which sets the editor anew and clears the status.
    editor_->zeigeErgebnis(k);
    status_->setText(ohneZeilenende(statusZeile(gesucht_.plan, k)));
    status_->setToolTip(ohneZeilenende(bindungsZeilen(gesucht_.plan, k)));
    // The answer is the plan's now, and is saved with it.
    if (anders) setWindowModified(true);
}

void Koordinationsfenster::setzeSuchend(bool suchend)
{
    fortschritt_->setVisible(suchend);
    koordinieren_->setEnabled(!suchend);
    abbrechen_->setEnabled(suchend);
    zeit_->setEnabled(!suchend);
    // What changes the plan waits for the answer, which is put into the plan as it was searched.
    editor_->setEnabled(!suchend);
    // Saving, the way into the table and the frequency list stay available during a search, as
    // they read the plan without changing it.
    for (QAction* a : {neu_, oeffnen_, ausTabelle_}) a->setEnabled(!suchend);
}

void Koordinationsfenster::inTabelle()
{
    tabelle_.schreibe(tabellenTexte(editor_->plan().plan));
}

void Koordinationsfenster::ausTabelle()
{
    // All cells are converted before the editor is touched, so one bad cell means that nothing is
    // taken over.
    const std::vector<Geraet> geraete = geraeteAusTabelle(editor_->plan().plan, tabelle_.lies());
    if (geraete.empty()) throw Fehler("Die Tabelle hält keine Frequenz: nichts übernommen");
    editor_->fuegeGeraeteHinzu(geraete);
    setWindowModified(true);
}

void Koordinationsfenster::closeEvent(QCloseEvent* event)
{
    // Asked before the search is stopped: if the user stays, the search goes on.
    if (!darfVerwerfen()) {
        event->ignore();
        return;
    }
    stoppe();
    // Changes the user discarded do not come back with the window.
    if (isWindowModified()) verwirf();
    QWidget::closeEvent(event);
}

void Koordinationsfenster::verwirf()
{
    // The plan as saved; a new one where there is none, or where its file no longer reads.
    if (!pfad_.isEmpty()) {
        try {
            lade(pfad_);
            return;
        } catch (const Fehler&) {
        }
    }
    // Like lade, this clears the modified mark, so closing the window again does not repeat the
    // question.
    zeigeNeuenPlan();
}

bool Koordinationsfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The main window's close cannot be refused from here, so the search ends first and the
    // question has no way back. The event itself is passed on for the main window to handle.
    if (objekt == parent() && ereignis->type() == QEvent::Close) {
        stoppe();
        darfVerwerfen(false);
    }
    return QWidget::eventFilter(objekt, ereignis);
}

}  // namespace mischlupe
