#include "app/analysis_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/analysis_plot_widget.h"
#include "app/analysis_table.h"
#include "app/background_work.h"
#include "app/elided_line.h"
#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/plan_sheet_menu.h"
#include "app/steady_tabs.h"
#include "calc/analysis_answers.h"
#include "calc/analysis_csv.h"
#include "calc/analysis_options.h"
#include "calc/number_text.h"
#include "calc/report_call.h"
#include "display/qt_text.h"
#include "storage/analysis_settings.h"
#include "storage/calc_file.h"

namespace mischlupe {

namespace {

// Of a receiver's hits, as many lines as a planner reads; the count above them stays exact.
constexpr std::size_t kHoechstensEmpfaengerTreffer = 200;

const QColor kRot(200, 0, 0);
const QColor kFreiGruen(200, 240, 200);

// The rows of the answers at an index, as the tables take them.
Trefferzeile trefferBei(const Analyse& a, int z) { return {a, a.treffer[std::size_t(z)]}; }
Kanalzeile kanalBei(const Analyse& a, int z) { return {a, a.kanaele[std::size_t(z)]}; }
Empfaengerzeile empfaengerBei(const Analyse& a, int z) { return {a, a.empfaenger[std::size_t(z)]}; }

// Room for a value such as "00000,000" kHz, and for the placeholder and the text it starts
// with, so that neither is cut.
const QString kZahlBeispiel = QStringLiteral("00000,000");
// What a line edit keeps on either side of its text.
constexpr int kTextrand = 2;

int feldBreite(const QLineEdit* feld)
{
    const QFontMetrics fm = feld->fontMetrics();
    int text = 0;
    for (const QString& t : {kZahlBeispiel, feld->placeholderText(), feld->text()}) text = std::max(text, fm.horizontalAdvance(t));
    const QMargins innen = feld->textMargins() + feld->contentsMargins();
    QStyleOptionFrame o;
    o.initFrom(feld);
    o.lineWidth = feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, feld);
    o.state |= QStyle::State_Sunken;
    // The cursor after the last character needs its own pixels, or the text scrolls.
    const int cursor = feld->style()->pixelMetric(QStyle::PM_TextCursorWidth, &o, feld);
    const QSize inhalt(text + cursor + 2 * kTextrand + innen.left() + innen.right(), fm.height());
    return feld->style()->sizeFromContents(QStyle::CT_LineEdit, &o, inhalt, feld).width();
}

// The file a call names when the plan comes from none, as the command's help names it.
const QString kOhneDatei = QStringLiteral("DATEI.qz5");

// The texts a recomputation reads from a loaded file, as the command loads it.
Rechentexte rechentexte(const Berechnungstexte& geladen)
{
    Rechentexte t;
    t.setze(geladen.felder.nutzfrequenz.toStdString(), geladen.felder.bandbreite.toStdString(),
            geladen.felder.span.toStdString(), tabellenZellen(geladen.stoer));
    return t;
}

// The families that begin a line of the counts: the carriers and harmonics, the products of
// second and third order, those of fifth and seventh order, each on a line of their own.
bool beginntZeile(Familie f) { return f == Familie::IM2 || f == Familie::IM5; }
// So at most three lines.
constexpr int kZeilenDerAnzahlen = 3;
// The tab of the receivers, and the lines its list of a receiver's hits shows at once.
constexpr int kEmpfaengerSeite = 2;
constexpr int kZeilenDerEmpfaengerTreffer = 6;

// Every row of an answer.
std::vector<std::size_t> alle(std::size_t n)
{
    std::vector<std::size_t> z(n);
    std::iota(z.begin(), z.end(), std::size_t(0));
    return z;
}

}  // namespace

Analysefenster::Analysefenster(QWidget* hauptfenster, Neuberechnung& berechnung, std::function<void(double)> uebernimm,
                               std::function<Planblatt()> planblatt, std::function<QString()> datei)
    : QWidget(hauptfenster, Qt::Window), berechnung_(berechnung), uebernimm_(std::move(uebernimm)), datei_(std::move(datei))
{
    setObjectName(QStringLiteral("Analyse"));
    setWindowTitle(QStringLiteral("Analyse"));
    resize(1000, 720);
    {
        QSettings einstellungen = analyseEinstellungen();
        optionen_ = ladeAnalyseoptionen(einstellungen);
    }

    // The options.
    auto* optionen = new QHBoxLayout;
    for (std::size_t f = 0; f < kFamilien; ++f) {
        const std::string_view name = familienName(Familie(f));
        familien_[f] = new QCheckBox(q(name), this);
        familien_[f]->setObjectName(QStringLiteral("familie_") + q(familienAsciiName(Familie(f))));
        familien_[f]->setChecked(optionen_.familien.test(f));
        connect(familien_[f], &QCheckBox::toggled, this, &Analysefenster::optionenGeaendert);
        optionen->addWidget(familien_[f]);
    }
    optionen->addStretch();
    // The numbers on a row of their own, so that the window fits a narrow screen.
    auto* zahlen = new QHBoxLayout;
    for (const Analyseoption& o : analyseoptionen()) {
        const auto* zahl = std::get_if<Zahloption>(&o.art);
        if (!zahl) continue;
        auto* f = new QLineEdit(q(optionen_.*zahl->wert), this);
        // Named as on the command line, without the dashes.
        f->setObjectName(q(o.aufruf.substr(2)));
        f->setPlaceholderText(q(zahl->leer));
        f->setFixedWidth(feldBreite(f));
        zahlen->addWidget(new QLabel(q(o.beschriftung), this));
        zahlen->addWidget(f);
        connect(f, &QLineEdit::textEdited, this, &Analysefenster::optionenGeaendert);
        zahlfelder_.emplace_back(zahl->wert, f);
    }
    const Analyseoption& sendetMit = schalteroption(&Analyseoptionen::mitNutzfrequenz);
    mitNutzfrequenz_ = new QCheckBox(q(sendetMit.beschriftung), this);
    mitNutzfrequenz_->setObjectName(QStringLiteral("mitNutzfrequenz"));
    mitNutzfrequenz_->setToolTip(q(std::get<Schalteroption>(sendetMit.art).erklaerung));
    mitNutzfrequenz_->setChecked(optionen_.mitNutzfrequenz);
    connect(mitNutzfrequenz_, &QCheckBox::toggled, this, &Analysefenster::optionenGeaendert);
    // Beside the families, where the row of numbers leaves no room on a narrow screen.
    optionen->insertWidget(optionen->count() - 1, mitNutzfrequenz_);
    zahlen->addStretch();
    // Beside the options, where it appears and goes without moving anything.
    veraltet_ = new QLabel(this);
    veraltet_->setObjectName(QStringLiteral("veraltet"));
    QSizePolicy platz = veraltet_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    veraltet_->setSizePolicy(platz);
    veraltet_->hide();
    zahlen->addWidget(veraltet_);

    // Said once, on the window's first appearance for this user.
    hinweis_ = new QLabel(QStringLiteral("Die Analyse prüft auch Produkte aus drei Sendern und höherer Ordnung."), this);
    hinweis_->setObjectName(QStringLiteral("hinweis"));
    {
        QSettings einstellungen = analyseEinstellungen();
        hinweis_->setVisible(!hinweisGegeben(einstellungen));
    }

    fehler_ = new QLabel(this);
    fehler_->setObjectName(QStringLiteral("fehler"));
    fehler_->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    fehler_->setWordWrap(true);
    fehler_->hide();

    bild_ = new Analysebild(this);
    connect(bild_, &Analysebild::alsNutzfrequenz, this, [this](double mhz) { uebernimm_(mhz); });

    // The tabs.
    treffer_ = new Analysetabelle(Analysetabelle::spalten(trefferSpalten(), trefferBei), {}, this);
    kanaele_ = new Analysetabelle(
        Analysetabelle::spalten(kanalSpalten(), kanalBei), [](const Analyse& a, int z, int rolle) -> QVariant {
            const bool naechster = a.naechsterFreier && *a.naechsterFreier == std::size_t(z);
            if (rolle == Qt::BackgroundRole && naechster) return kFreiGruen;
            if (rolle == Qt::FontRole && naechster) {
                QFont fett;
                fett.setBold(true);
                return fett;
            }
            return {};
        },
        this);
    empfaenger_ = new Analysetabelle(
        Analysetabelle::spalten(empfaengerSpalten(), empfaengerBei), [](const Analyse& a, int z, int rolle) -> QVariant {
            if (rolle == Qt::ForegroundRole && a.empfaenger[std::size_t(z)].gestoert()) return kRot;
            return {};
        },
        this);
    tabs_ = new RuhigeReiter(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    // Every hit, not only those kept for the list: made anew a page at a time as it is written.
    const auto alleTreffer = [](const Analysestand& s, const Schreiber& schreibe) { schreibeTrefferCsv(s.texte, s.optionen, schreibe); };
    const auto alleKanaele = [](const Analysestand& s, const Schreiber& schreibe) { schreibeKanaeleCsv(*s.analyse, schreibe); };
    const auto alleEmpfaenger = [](const Analysestand& s, const Schreiber& schreibe) { schreibe(empfaengerCsv(*s.analyse)); };
    tabs_->addTab(seite(QStringLiteral("treffer"), treffer_, trefferTabelle_, trefferSatz_, alleTreffer),
                  QStringLiteral("Treffer"));
    tabs_->addTab(seite(QStringLiteral("kanaele"), kanaele_, kanalTabelle_, kanalSatz_, alleKanaele),
                  QStringLiteral("Freie Kanäle"));
    tabs_->addTab(seite(QStringLiteral("empfaenger"), empfaenger_, empfaengerTabelle_, empfaengerSatz_,
                        alleEmpfaenger),
                  QStringLiteral("Empfänger"));

    connect(trefferTabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& jetzt) {
        bild_->setzeMarkiert(analyse_ && jetzt.isValid() ? std::optional(analyse_->treffer[treffer_->quelle(jetzt.row())])
                                                         : std::nullopt);
    });
    // A receiver chosen lists the products that hit it under its table and marks them in the plot.
    empfaengerTreffer_ = new QPlainTextEdit(this);
    empfaengerTreffer_->setObjectName(QStringLiteral("empfaengerTreffer"));
    empfaengerTreffer_->setReadOnly(true);
    empfaengerTreffer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    empfaengerTreffer_->setMaximumHeight(empfaengerTreffer_->fontMetrics().lineSpacing() * kZeilenDerEmpfaengerTreffer +
                                         2 * empfaengerTreffer_->frameWidth() + 8);
    empfaengerTreffer_->hide();
    tabs_->widget(kEmpfaengerSeite)->layout()->addWidget(empfaengerTreffer_);
    connect(empfaengerTabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& jetzt) { zeigeEmpfaengerTreffer(jetzt.isValid() ? std::optional(jetzt.row()) : std::nullopt); });
    connect(kanalTabelle_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (analyse_ && index.isValid()) uebernimm_(analyse_->kanaele[kanaele_->quelle(index.row())].frequenz);
    });

    anzahlen_ = new QLabel(this);
    anzahlen_->setObjectName(QStringLiteral("anzahlen"));
    // Room for every line of counts before the first answer comes, so that it moves nothing.
    anzahlen_->setMinimumHeight(
        anzahlen_->fontMetrics().boundingRect(QRect(), 0, QStringList(kZeilenDerAnzahlen, QStringLiteral("0")).join(u'\n')).height() +
        anzahlen_->contentsMargins().top() + anzahlen_->contentsMargins().bottom());
    auto* planblattKnopf = new QPushButton(QStringLiteral("Planblatt"), this);
    planblattKnopf->setObjectName(QStringLiteral("planblatt"));
    auto* planblattMenue = new QMenu(planblattKnopf);
    planblattMenue->setObjectName(QStringLiteral("planblattMenue"));
    fuegePlanblattHinzu(planblattMenue, this, std::move(planblatt));
    planblattKnopf->setMenu(planblattMenue);
    // The buttons for the whole analysis beside the tabs, where the tab bar leaves room.
    auto* ecke = new QWidget(tabs_);
    auto* knoepfe = new QHBoxLayout(ecke);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    befehl_ = new QPushButton(QStringLiteral("Befehl kopieren"), this);
    befehl_->setObjectName(QStringLiteral("befehl"));
    connect(befehl_, &QPushButton::clicked, this, [this] { bewacht([this] { kopiereBefehl(); }); });
    knoepfe->addWidget(befehl_);
    knoepfe->addWidget(planblattKnopf);
    tabs_->setCornerWidget(ecke, Qt::TopRightCorner);

    auto* teilung = new QSplitter(Qt::Vertical, this);
    teilung->addWidget(bild_);
    teilung->addWidget(tabs_);
    teilung->setStretchFactor(0, 3);
    teilung->setStretchFactor(1, 2);
    // Neither the plot nor the tab bar can be pushed out of sight.
    teilung->setChildrenCollapsible(false);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(optionen);
    spalte->addLayout(zahlen);
    spalte->addWidget(hinweis_);
    spalte->addWidget(fehler_);
    spalte->addWidget(teilung, 1);
    spalte->addWidget(anzahlen_);

    lauf_ = new Analyselauf(this);
    connect(lauf_, &Analyselauf::fertig, this, &Analysefenster::nimm);
    // The analysis needs only the texts: it runs beside the main window's list and picture.
    connect(&berechnung_, &Neuberechnung::texteGelesen, this, &Analysefenster::folge);
    connect(&berechnung_, &Neuberechnung::planGewechselt, bild_, &Analysebild::zurueck);
}

QWidget* Analysefenster::seite(const QString& name, Analysetabelle* modell, QTableView*& tabelle, QLabel*& satz, Export csv)
{
    auto* seite = new QWidget(this);
    seite->setObjectName(name);
    satz = new Kurzzeile(seite);
    satz->setObjectName(name + QStringLiteral("Satz"));
    auto* exportieren = new QPushButton(QStringLiteral("CSV exportieren…"), seite);
    exportieren->setObjectName(name + QStringLiteral("Export"));
    tabelle = new QTableView(seite);
    tabelle->setObjectName(name + QStringLiteral("Tabelle"));
    tabelle->setModel(modell);
    tabelle->setSortingEnabled(true);
    tabelle->sortByColumn(0, Qt::AscendingOrder);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->verticalHeader()->hide();
    tabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for every header; sized to the contents it would measure every row.
    tabelle->horizontalHeader()->setDefaultSectionSize(120);
    auto* dialog = new Dateidialog(this, QFileDialog::AcceptSave, kCsvDateien, QStringLiteral("csv"),
                                   [this, csv](const QString& pfad) {
                                       bewacht([&] {
                                           // The button is off without an analysis; the dialog is modal.
                                           if (!analyse_) return;
                                           // Millions of hits take seconds to write.
                                           imHintergrund(this, QStringLiteral("Die CSV-Datei wird geschrieben …"),
                                                         [&, stand = stand_] {
                                                             schreibeStueckweise(pfad, [&](const Schreiber& schreibe) { csv(*stand, schreibe); });
                                                         });
                                       });
                                   });
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    connect(exportieren, &QPushButton::clicked, this, [dialog] { bewacht([dialog] { dialog->oeffne(); }); });
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(satz, 1);
    leiste->addWidget(exportieren);
    auto* spalte = new QVBoxLayout(seite);
    spalte->addLayout(leiste);
    spalte->addWidget(tabelle);
    return seite;
}

void Analysefenster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On the screen, frame and all, however small the screen is.
    const QRect schirm = screen()->availableGeometry();
    resize(size().boundedTo(schirm.size() - (frameGeometry().size() - size())));
    const QRect aussen = frameGeometry();
    move(std::clamp(aussen.left(), schirm.left(), std::max(schirm.left(), schirm.right() + 1 - aussen.width())),
         std::clamp(aussen.top(), schirm.top(), std::max(schirm.top(), schirm.bottom() + 1 - aussen.height())));
    QSettings einstellungen = analyseEinstellungen();
    merkeAnalyseOffen(einstellungen, true);
    if (!hinweis_->isHidden()) merkeHinweisGegeben(einstellungen);
    folge();  // begun as it appears
}

void Analysefenster::closeEvent(QCloseEvent* event)
{
    // Closed by the user; when the program ends, the window is hidden with it and stays remembered.
    QSettings einstellungen = analyseEinstellungen();
    merkeAnalyseOffen(einstellungen, false);
    lauf_->halte();
    zeige(nullptr);
    QWidget::closeEvent(event);
}

void Analysefenster::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
    // Minimized, it keeps its answer and computes nothing; restored, it follows what changed.
    // The show event of a restore can come while the window is still minimized, so the
    // change of state catches up too; asked the same twice, the runner starts once.
    if (isMinimized()) {
        lauf_->halte();
    } else {
        folge();
    }
}

void Analysefenster::optionenGeaendert()
{
    for (std::size_t f = 0; f < kFamilien; ++f) optionen_.familien.set(f, familien_[f]->isChecked());
    for (const auto& [wert, feld] : zahlfelder_) optionen_.*wert = feld->text().toStdString();
    optionen_.mitNutzfrequenz = mitNutzfrequenz_->isChecked();
    QSettings einstellungen = analyseEinstellungen();
    speichereAnalyseoptionen(einstellungen, optionen_);
    folge();
}

void Analysefenster::markiere(bool veraltet)
{
    veraltet_->setText(analyse_ ? QStringLiteral("wird neu berechnet …") : QStringLiteral("wird berechnet …"));
    veraltet_->setVisible(veraltet);
    bild_->setzeUeberholt(veraltet);
    // The texts in the colours of disabled ones, while the tables stay as usable as they were.
    QPalette grau;
    if (veraltet) {
        grau = palette();
        for (const QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            for (const QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive})
                grau.setColor(gruppe, rolle, grau.color(QPalette::Disabled, rolle));
    }
    for (int seite = 0; seite < tabs_->count(); ++seite) tabs_->widget(seite)->setPalette(grau);
    anzahlen_->setPalette(grau);
    // What writes the answer down waits for the new one; the command repeats the one shown.
    for (auto* knopf : findChildren<QPushButton*>()) {
        if (knopf == befehl_) {
            knopf->setEnabled(analyse_ != nullptr);
        } else if (knopf->objectName() == QStringLiteral("planblatt")) {
            knopf->setEnabled(!veraltet);
        } else {
            knopf->setEnabled(analyse_ && !veraltet);
        }
    }
}

void Analysefenster::kopiereBefehl()
{
    const QString pfad = datei_();
    QString hinweis = QStringLiteral("Befehl kopiert:");
    std::string datei = kOhneDatei.toStdString();
    if (pfad.isEmpty()) {
        hinweis = QStringLiteral("Der Plan stammt aus keiner Datei: im kopierten Befehl steht %1; erst speichern, "
                                 "dann den Namen einsetzen.")
                      .arg(kOhneDatei);
    } else {
        datei = QFileInfo(pfad).absoluteFilePath().toStdString();
        try {
            if (rechentexte(ausZeilen(leseDatei(pfad))) != stand_->texte)
                hinweis = QStringLiteral("Der Plan ist seit dem Laden oder Speichern geändert: der kopierte Befehl rechnet "
                                         "mit der Datei, wie sie gespeichert ist.");
        } catch (const Fehler& e) {
            hinweis = QStringLiteral("Der kopierte Befehl wird die Datei nicht lesen: ") + q(mitPunkt(e.meldung()));
        }
    }
    QString zeile;
    try {
        zeile = q(shellZeile(analyseArgumente(stand_->optionen, datei)));
    } catch (const Fehler& e) {
        QToolTip::showText(befehl_->mapToGlobal(befehl_->rect().bottomLeft()), q(mitPunkt(e.meldung())), befehl_);
        return;
    }
    QGuiApplication::clipboard()->setText(zeile);
    QToolTip::showText(befehl_->mapToGlobal(befehl_->rect().bottomLeft()), hinweis + u'\n' + zeile, befehl_);
}

void Analysefenster::folge()
{
    // While closed it holds no analysis, so the next one starts afresh; once it is cleared,
    // a key costs it nothing.
    if (!isVisible()) {
        if (stand_ || lauf_->laeuft()) {
            lauf_->halte();
            zeige(nullptr);
        }
        return;
    }
    if (!gesehen()) return;
    if (lauf_->starte(berechnung_.gelesen(), optionen_, bild_->width())) {
        markiere(true);
    } else if (stand_ && !lauf_->laeuft()) {
        // Asked the same again, by a key that changed nothing: the answer shown is this one's.
        berechnung_.nimmAnalyse(stand_->texte, stand_->optionen, stand_->analyse);
    }
}

void Analysefenster::nimm(std::shared_ptr<const Analysestand> stand)
{
    if (!gesehen()) return;
    // The plan sheet of this recomputation takes it as it is.
    berechnung_.nimmAnalyse(stand->texte, stand->optionen, stand->analyse);
    zeige(std::move(stand));
}

void Analysefenster::zeige(std::shared_ptr<const Analysestand> stand)
{
    stand_ = std::move(stand);
    analyse_ = stand_ ? stand_->analyse : nullptr;
    if (stand_ && !stand_->fehler.empty()) {
        fehler_->setText(QStringLiteral("Die Analyse ist nicht möglich: ") + q(mitPunkt(stand_->fehler)));
        fehler_->show();
    } else {
        fehler_->hide();
    }
    bild_->setzeMarkiert(std::nullopt);
    zeigeEmpfaengerTreffer(std::nullopt);
    if (analyse_ && stand_->achse) bild_->setzeAnalyse(analyse_, *stand_->achse, std::shared_ptr<const Familienspalten>(stand_, &stand_->spalten));
    else bild_->setzeAnalyse(analyse_);
    treffer_->setzeAnalyse(analyse_, analyse_ ? stand_->treffer : std::vector<std::size_t>());
    kanaele_->setzeAnalyse(analyse_, analyse_ ? stand_->kanaele : std::vector<std::size_t>());
    empfaenger_->setzeAnalyse(analyse_, alle(analyse_ ? analyse_->empfaenger.size() : 0));
    markiere(lauf_->laeuft());
    if (analyse_) {
        schreibeSaetze(*analyse_, stand_->treffer.size(), stand_->kanaele.size());
    } else {
        for (QLabel* l : {trefferSatz_, kanalSatz_, empfaengerSatz_, anzahlen_}) l->clear();
    }
    emit gezeigt();
}

void Analysefenster::zeigeEmpfaengerTreffer(std::optional<int> reihe)
{
    if (!analyse_ || !reihe) {
        bild_->setzeHervorgehoben({});
        empfaengerTreffer_->clear();
        empfaengerTreffer_->hide();
        return;
    }
    const Analyse& a = *analyse_;
    const Empfaenger& e = a.empfaenger[empfaenger_->quelle(*reihe)];
    std::vector<Produkt> treffer = empfaengerTreffer(a, e.zeile);
    QStringList zeilen{q(treffenText(std::size_t(e.treffer), zeilenName(e.zeile))) + (e.treffer == 0 ? u'.' : u':')};
    const std::string& von = a.zeilenText[std::size_t(e.zeile)];
    for (std::size_t i = 0; i < std::min(treffer.size(), kHoechstensEmpfaengerTreffer); ++i)
        zeilen << q(produktZeile(treffer[i], a, von));
    if (treffer.size() > kHoechstensEmpfaengerTreffer) zeilen << q(undWeitere(treffer.size() - kHoechstensEmpfaengerTreffer));
    empfaengerTreffer_->setPlainText(zeilen.join(u'\n'));
    empfaengerTreffer_->show();
    bild_->setzeHervorgehoben(std::move(treffer));
}

void Analysefenster::schreibeSaetze(const Analyse& a, std::size_t gezeigteTreffer, std::size_t gezeigteKanaele)
{
    // Where a list shows fewer rows than the answer has, it says which.
    const QString trefferAuswahl =
        gezeigteTreffer < a.trefferAnzahl
            ? QStringLiteral("; gezeigt sind %1, die der niedrigsten Ordnung, je die der Nutzfrequenz nächsten").arg(gezeigteTreffer)
            : QString();
    const QString kanalAuswahl =
        gezeigteKanaele < a.kanaele.size()
            ? QStringLiteral("; gezeigt sind %1 von %2 Rasterkanälen, die freien und je die der Nutzfrequenz nächsten")
                  .arg(gezeigteKanaele)
                  .arg(a.kanaele.size())
            : QString();
    trefferSatz_->setText(q(treffenText(a.trefferAnzahl, kDenKanal)) + trefferAuswahl + u'.');
    // Too many raster channels stop only their own answer, which says why.
    kanalSatz_->setText(!a.keineKanaele.empty() ? QStringLiteral("Keine Rasterkanäle geprüft: ") + q(mitPunkt(a.keineKanaele))
                        : a.naechsterFreier     ? q(naechsterFreierText(a)) + kanalAuswahl
                                                : q(kKeinFreierKanal) + kanalAuswahl + u'.');
    empfaengerSatz_->setText(q(empfaengerSatz(a)));
    // Lines of a fixed make-up rather than wrapped ones: their height never depends on the width.
    QStringList zeilen, zahlen;
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (beginntZeile(Familie(f)) && !zahlen.isEmpty()) {
            zeilen << zahlen.join(QStringLiteral(" · "));
            zahlen.clear();
        }
        if (a.familien.test(f))
            zahlen << QStringLiteral("%1 %2 (%3 im Span)").arg(q(familienName(Familie(f)))).arg(a.anzahl[f]).arg(a.imSpan[f]);
    }
    if (!zahlen.isEmpty()) zeilen << zahlen.join(QStringLiteral(" · "));
    anzahlen_->setText(zeilen.join(u'\n'));
}

}  // namespace mischlupe
