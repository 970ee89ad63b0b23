/*
 * Builds the main window and carries its inputs to the calculation and the result back to the
 * screen. Berechnen() copies the fields and the table into the recomputation's own text buffers
 * and starts it; the recomputation's signal then updates the picture. A change in one of the three
 * number fields passes the change rule first, whereas table keys, loading and texts taken from the
 * coordination window call Berechnen() directly. Loading and saving go through inifile, which
 * holds the lines of the file. The start work runs once, at the first show, when all controls
 * exist.
 */
#include "app/tqz5.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "app/cell_editor.h"
#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/input_rules.h"
#include "app/picture_widget.h"
#include "app/pictures.h"
#include "app/analysis_window.h"
#include "app/coordination_window.h"
#include "app/plan_sheet_menu.h"
#include "display/plan_sheet_data.h"
#include "app/report_window.h"
#include "app/single_line.h"
#include "app/tool_button.h"
#include "app/window_layout.h"
#include "calc/pasted_rows.h"
#include "display/axis.h"
#include "display/cursor_readout.h"
#include "display/font.h"
#include "display/spectrum_drawing.h"
#include "storage/analysis_settings.h"
#include "storage/calc_file.h"
#include "storage/load_sequence.h"
#include "storage/settings_key.h"

namespace mischlupe {

namespace {

const QColor clSkyBlue{166, 202, 240};

// Copies a control's text into a reused buffer as UTF-8; number texts are ASCII, so the
// keystroke path does not allocate.
void alsText(const QString& text, std::string& ziel)
{
    ziel.clear();
    for (QChar c : text) {
        // The first character outside ASCII ends the quick copy: what was copied so far is
        // replaced by a conversion of the whole text.
        if (c.unicode() >= 0x80) {
            ziel = text.toStdString();
            return;
        }
        ziel.push_back(static_cast<char>(c.unicode()));
    }
}

}  // namespace

// The hints ask for a title bar without its usual buttons.
TQZ5::TQZ5(QString ersteArgument)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ersteArgument_(std::move(ersteArgument))
{
    baueFenster();
}

TQZ5::~TQZ5()
{
    // The views that follow the recomputation go before it does.
    delete produktliste_;
    // Child widgets would otherwise be deleted in QWidget's destructor, which runs after this
    // class's members are gone. A window that was never opened is null here, and deleting null
    // does nothing.
    delete analyse_;
    delete koordination_;
    delete graf;
}

void TQZ5::baueFenster()
{
    namespace lage = fensterlage;
    setWindowTitle(QString::fromLatin1(lage::kTitel));
    setFixedSize(lage::kClient);
    setFont(schrift(16));
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, clWhite);
    setPalette(weiss);
    setAutoFillBackground(true);

    const auto feld = [this](const char* name, const QRect& rechteck, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(rechteck);
        e->setFont(schrift(16, true));
        e->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; color: rgb(0, 0, 255); }"));
        // QLineEdit holds 32767 characters by default and would cut a longer text, for example one
        // from a file.
        e->setMaxLength(std::numeric_limits<int>::max());
        e->setValidator(new Einzeilig(e));
        return e;
    };
    const auto knopf = [this](const lage::Knopf& k, const QIcon& bild) {
        auto* b = new Werkzeugknopf(QString::fromLatin1(k.text), bild, this);
        b->setObjectName(QLatin1String(k.name));
        b->setGeometry(k.rechteck());
        return b;
    };

    // Labels, buttons and the picture do not overlap one another; the windowed controls after
    // them, and last the readout over the picture.
    for (const lage::Beschriftung& b : lage::kBeschriftungen) {
        auto* l = new QLabel(QString::fromUtf8(b.text), this);
        l->setObjectName(QLatin1String(b.name));
        l->setGeometry(b.rechteck);
        l->setAlignment(Qt::AlignLeft | (b.unten ? Qt::AlignBottom : Qt::AlignVCenter));
    }
    Quit = knopf(lage::kQuit, bildQuit());
    Laden = knopf(lage::kLaden, bildLaden());
    Speichern = knopf(lage::kSpeichern, bildSpeichern());
    Drucken = knopf(lage::kDrucken, bildDrucken());
    neu = knopf(lage::kNeu, bildNeu());
    graf = new Bild(this);
    graf->setObjectName(QStringLiteral("graf"));
    graf->setGeometry(lage::kGraf);
    // The picture shows the recomputation's image, after every recomputation as it stands.
    connect(&berechnung_, &Neuberechnung::berechnet, graf, [this] { graf->zeige(berechnung_.bild()); });

    // The fields get their start texts before their change signals are connected below, so filling
    // them does not recompute. The first calculation comes from FormShow().
    const Feldtexte& start = startwerte();
    F_nutz_txt = feld("F_nutz_txt", lage::kF_nutz_txt, start.nutzfrequenz);
    BB_txt = feld("BB_txt", lage::kBB_txt, start.bandbreite);

    // The table starts without items: a cell that was never written has a null item, which
    // zellText() reads as empty.
    Stoer = new QTableWidget(int(kStoerZeilen), 1, this);
    Stoer->setObjectName(QStringLiteral("Stoer"));
    Stoer->setStyleSheet(QStringLiteral("QTableWidget { border: 1px solid black; }"));
    Stoer->setGeometry(lage::kStoer);
    Stoer->horizontalHeader()->hide();
    Stoer->verticalHeader()->hide();
    // The style's own minimum could otherwise keep the rows taller than kStoerZeile.
    Stoer->verticalHeader()->setMinimumSectionSize(1);
    Stoer->verticalHeader()->setDefaultSectionSize(lage::kStoerZeile);
    Stoer->setColumnWidth(0, lage::kStoerSpalte);
    Stoer->setShowGrid(true);
    Stoer->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Stoer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Stoer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Stoer->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    // With this off, Tab leaves the table for the next control in the tab order instead of moving
    // to another cell.
    Stoer->setTabKeyNavigation(false);
    Stoer->setContextMenuPolicy(Qt::CustomContextMenu);

    Funkdienst = feld("Funkdienst", lage::kFunkdienst, start.funkdienst);
    zoom_txt = feld("zoom_txt", lage::kZoom_txt, start.span);
    ort = feld("ort", lage::kOrt, start.ort);
    bemerkung = feld("bemerkung", lage::kBemerkung, start.bemerkung);

    PopupMenu1 = new QMenu(Stoer);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    abellelschen1 = PopupMenu1->addAction(QStringLiteral("Tabelle löschen"));
    abellesortieren1 = PopupMenu1->addAction(QStringLiteral("Tabelle sortieren"));
    abelledrucken1 = PopupMenu1->addAction(QStringLiteral("Tabelle drucken"));
    abellesortieren1->setEnabled(false);
    abelledrucken1->setEnabled(false);

    SaveDialog1 = new Dateidialog(this, QFileDialog::AcceptSave, QStringLiteral("Intermodulationsberechnungen (*.qz5)"),
                                  QStringLiteral("qz5"), [this](const QString& pfad) { SaveDialog1CanClose(pfad); });
    // The question before replacing names the file that will really be written.
    SaveDialog1->frageVorDemErsetzen(speicherziel);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    OpenDialog1 = new Dateidialog(this, QFileDialog::AcceptOpen, QStringLiteral("Intermodulationsberechnung (*.QZ5)"),
                                  QStringLiteral("QZ5"), [this](const QString& pfad) { OpenDialog1CanClose(pfad); });
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));

    // Beyond the original window: the product report and the picture as a file, from a
    // right click on the picture.
    bildMenue_ = new QMenu(graf);
    bildMenue_->setObjectName(QStringLiteral("bildMenue"));
    connect(bildMenue_->addAction(QStringLiteral("Produktliste…")), &QAction::triggered, this,
            &TQZ5::produktlisteClick);
    connect(bildMenue_->addAction(QStringLiteral("Analyse…")), &QAction::triggered, this, &TQZ5::analyseClick);
    connect(bildMenue_->addAction(koordinationName() + QStringLiteral("…")), &QAction::triggered, this, [this] { zeigeKoordination(); });
    bildDialog_ = new Dateidialog(this, QFileDialog::AcceptSave, QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("png"),
                                  [this](const QString& pfad) { bildSpeichernClick(pfad); });
    bildDialog_->setObjectName(QStringLiteral("bildDialog"));
    connect(bildMenue_->addAction(QStringLiteral("Bild speichern…")), &QAction::triggered, this,
            [this] { bewacht([this] { bildDialog_->oeffne(); }); });
    fuegePlanblattHinzu(bildMenue_, this, [this] { return planblatt(); });
    graf->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(graf, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { bildMenue_->popup(graf->mapToGlobal(pos)); });

    Edit1 = feld("Edit1", lage::kEdit1, QStringLiteral("?"));
    Edit1->setFont(schrift(13));
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { border: none; color: rgb(0, 0, 255); }"));
    Edit1->hide();

    // The key rules see every key of the inputs first, also of the table's cell editor.
    auto* regeln = new Eingaberegeln(this, Stoer, {F_nutz_txt, BB_txt, zoom_txt}, [this] { StoerKeyUp(); },
                                     [this] { StoerEinfuegen(); });
    for (QWidget* eingabe : std::initializer_list<QWidget*>{F_nutz_txt, BB_txt, Stoer, Funkdienst, zoom_txt, ort, bemerkung, Edit1})
        eingabe->installEventFilter(regeln);
    // An open cell editor is a widget of its own, which the filter installed on the table does not
    // cover, so the delegate is given the rules as well.
    Stoer->setItemDelegate(new ZellEditor(regeln, Stoer));

    setTabOrder(F_nutz_txt, BB_txt);
    setTabOrder(BB_txt, Stoer);
    setTabOrder(Stoer, Funkdienst);
    setTabOrder(Funkdienst, zoom_txt);
    setTabOrder(zoom_txt, ort);
    setTabOrder(ort, bemerkung);
    setTabOrder(bemerkung, Edit1);

    connect(F_nutz_txt, &QLineEdit::textChanged, this, &TQZ5::F_nutz_txtChange);
    connect(BB_txt, &QLineEdit::textChanged, this, &TQZ5::BB_txtChange);
    connect(zoom_txt, &QLineEdit::textChanged, this, &TQZ5::zoom_txtChange);
    connect(neu, &QToolButton::clicked, this, &TQZ5::neuClick);
    connect(Quit, &QToolButton::clicked, this, &TQZ5::QuitClick);
    connect(Drucken, &QToolButton::clicked, this, &TQZ5::DruckenClick);
    connect(Laden, &QToolButton::clicked, this, &TQZ5::LadenClick);
    connect(Speichern, &QToolButton::clicked, this, &TQZ5::SpeichernClick);
    connect(abellelschen1, &QAction::triggered, this, &TQZ5::abellelschen1Click);
    connect(Stoer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Stoer->viewport()->mapToGlobal(pos)); });
    connect(graf, &Bild::mausBewegt, this, &TQZ5::grafMouseMove);
}

void TQZ5::paintEvent(QPaintEvent*)
{
    // A 1-pixel outline lies on the shape's last row and column, inside its rectangle.
    const auto umriss = [](const QRect& r) { return r.adjusted(0, 0, -1, -1); };
    QPainter p(this);
    p.setPen(QPen(clBlack, 0));
    p.setBrush(clSkyBlue);
    // drawRect with a 1-pixel pen paints one column and one row more than the rectangle's size: a
    // width of 10 covers 11 columns. That is why umriss takes 1 off each.
    p.drawRect(umriss(fensterlage::kShape1));
    p.setBrush(clWhite);
    p.drawRect(umriss(fensterlage::kShape2));
    // Shape3 only adds its outline: its white interior is combined by AND and leaves Label5 visible.
    p.setBrush(Qt::NoBrush);
    p.drawRect(umriss(fensterlage::kShape3));
}

bool TQZ5::event(QEvent* event)
{
    // The program's icon, painted at every size a desktop asks for and handed to it, took a sixth
    // of the start: it follows once the window's first paint is on the screen. Every window of
    // the program shows it.
    const bool erstesBild = event->type() == QEvent::Paint && !symbolGesetzt_;
    const bool behandelt = QWidget::event(event);
    if (erstesBild) {
        // Set here and not in the timer's function, so that another paint before the timer fires
        // does not queue the icon a second time.
        symbolGesetzt_ = true;
        QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(programmSymbol()); });
    }
    return behandelt;
}

void TQZ5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever the window is shown after being hidden, but the file
    // argument, the placing and the reopening of the analysis belong to the first one only.
    if (gezeigt_) return;
    // Set before the work starts, so that a show event arriving meanwhile does not begin it again.
    gezeigt_ = true;
    FormShow();
    platziere();
    // The analysis comes back when it was open as the program last ended.
    QSettings analyse = analyseEinstellungen();
    if (analyseWarOffen(analyse)) analyseClick();
}

void TQZ5::platziere()
{
    // The virtual geometry spans all screens of the desktop, and the frame is included in the
    // window's size. On a desktop 1920 wide, a window 800 wide goes to x = 560; one larger than
    // the desktop is held at 0 by max.
    const QRect desktop = screen()->virtualGeometry();
    const QSize aussen = frameGeometry().size();
    move(std::max(0, (desktop.width() - aussen.width()) / 2), std::max(0, (desktop.height() - aussen.height()) / 2));
}

void TQZ5::FormShow()
{
    bewacht([this] {
        QSettings schluessel = programmSchluessel();
        RegistryInit(schluessel);
        inifile.clear();
        // An argument given empty is a file name too, and fails as one.
        if (!ersteArgument_.isNull()) DateiLaden(ersteArgument_);
        Stoer->setFocus();
        Stoer->setCurrentCell(0, 0);
        // Gives the first picture when the program starts without a file. With one, DateiLaden()
        // has already calculated from the same texts.
        Berechnen();
    });
}

void TQZ5::aenderungsRegel(const QLineEdit* feld)
{
    // Where sortiertNachNull() turns the text down, nothing is recomputed and the picture stays as
    // it was until another change calls Berechnen().
    if (sortiertNachNull(feld->text())) Berechnen();
}

void TQZ5::F_nutz_txtChange()
{
    bewacht([this] { aenderungsRegel(F_nutz_txt); });
}

void TQZ5::BB_txtChange()
{
    bewacht([this] { aenderungsRegel(BB_txt); });
}

void TQZ5::zoom_txtChange()
{
    bewacht([this] { aenderungsRegel(zoom_txt); });
}

void TQZ5::StoerKeyUp()
{
    bewacht([this] { Berechnen(); });
}

void TQZ5::StoerEinfuegen()
{
    // The key's release recomputes once, as after any key in the table.
    bewacht([this] {
        // The current row is -1 when no cell is current; pasting then begins in the first row.
        const int ab = std::max(0, Stoer->currentRow());
        const std::vector<std::string> zellen =
            eingefuegteZeilen(QApplication::clipboard()->text().toStdString(), std::size_t(ab), std::size_t(Stoer->rowCount()));
        // The table takes ownership of each new item and deletes the one it replaces.
        for (std::size_t i = 0; i < zellen.size(); ++i)
            Stoer->setItem(ab + int(i), 0, new QTableWidgetItem(QString::fromStdString(zellen[i])));
    });
}

void TQZ5::leereStoer()
{
    // Cell by cell rather than a reset of the table, so the current cell and an open editor stay.
    for (int r = 0; r < Stoer->rowCount(); ++r) {
        // Cells without an item or without text are empty already and are left alone.
        if (QTableWidgetItem* zelle = Stoer->item(r, 0); zelle && !zelle->text().isEmpty()) zelle->setText(QString());
    }
}

void TQZ5::neuClick()
{
    bewacht([this] {
        // The new plan and the emptied table must be in place before the fields are set, because
        // each assignment that alters F_nutz_txt, BB_txt or zoom_txt may recompute at once.
        berechnung_.neuerPlan();
        leereStoer();
        dateiname_.clear();  // a new plan comes from no file
        const Feldtexte& werte = neuwerte();
        F_nutz_txt->setText(werte.nutzfrequenz);
        BB_txt->setText(werte.bandbreite);
        Funkdienst->setText(werte.funkdienst);
        zoom_txt->setText(werte.span);
        ort->setText(werte.ort);
        bemerkung->setText(werte.bemerkung);
    });
}

void TQZ5::QuitClick()
{
    bewacht([this] { close(); });
}

void TQZ5::DruckenClick()
{
    // Printing is offered on the tool bar but does nothing.
}

void TQZ5::abellelschen1Click()
{
    bewacht([this] {
        leereStoer();
        // None of the connections made in baueFenster() listens for changed cells, so code that
        // changes the table has to start the calculation itself.
        Berechnen();
    });
}

void TQZ5::LadenClick()
{
    bewacht([this] { OpenDialog1->oeffne(); });
}

void TQZ5::OpenDialog1CanClose(const QString& pfad)
{
    bewacht([&] { DateiLaden(vorhandenerPfad(pfad)); });
}

void TQZ5::SpeichernClick()
{
    bewacht([this] {
        // The lines are taken when the button is pressed. SaveDialog1CanClose() writes these lines
        // and does not read the fields again.
        inifile = dateiZeilen(feldtexte(), stoerZellen());
        SaveDialog1->oeffne();
    });
}

void TQZ5::SaveDialog1CanClose(const QString& pfad)
{
    bewacht([&] {
        // The dialog's question before replacing uses the same speicherziel(), so the name asked
        // about and the name written have to come from this one function.
        schreibeDatei(speicherziel(pfad), inifile);
        // Reached only when writing did not throw, so after a failure the plan keeps its earlier
        // file name.
        dateiname_ = speicherziel(pfad);
    });
}

void TQZ5::DateiLaden(const QString& FileName)
{
    leereStoer();
    inifile.clear();
    // If reading throws, the table and inifile are already empty, while the fields, dateiname_ and
    // the recomputation's plan still stand as before.
    inifile = leseDatei(FileName);
    berechnung_.neuerPlan();
    dateiname_ = FileName;
    const Berechnungstexte geladen = ausZeilen(inifile);
    // Each assignment is an ordinary change: the change rule may recompute at once.
    F_nutz_txt->setText(geladen.felder.nutzfrequenz);
    BB_txt->setText(geladen.felder.bandbreite);
    Funkdienst->setText(geladen.felder.funkdienst);
    zoom_txt->setText(geladen.felder.span);
    ort->setText(geladen.felder.ort);
    bemerkung->setText(geladen.felder.bemerkung);
    // Only the cells the file supplies are set; leereStoer() has already emptied the rest.
    for (int r = 0; r < geladen.stoer.size(); ++r) Stoer->setItem(r, 0, new QTableWidgetItem(geladen.stoer[r]));
    // A recomputation started by one of the fields above still saw the empty table. This one sees
    // all fields and cells together.
    Berechnen();
}

Feldtexte TQZ5::feldtexte() const
{
    // The texts are matched to the members of Feldtexte by position. All six are strings, so two
    // in the wrong order would still compile.
    return {F_nutz_txt->text(), BB_txt->text(), Funkdienst->text(), zoom_txt->text(), ort->text(), bemerkung->text()};
}

QString TQZ5::zellText(int zeile) const
{
    const QTableWidgetItem* zelle = Stoer->item(zeile, 0);
    return zelle ? zelle->text() : QString();
}

QStringList TQZ5::stoerZellen() const
{
    QStringList zellen;
    // Empty rows are included, so an index in the list is also the row in the table.
    for (int r = 0; r < Stoer->rowCount(); ++r) zellen << zellText(r);
    return zellen;
}

void TQZ5::grafMouseMove(int X, int Y)
{
    bewacht([&] {
        // The readout follows the mouse sideways only and keeps its height. X counts from the
        // picture's left edge, so the picture's own position in the window is passed along.
        Edit1->move(anzeigeLinks(X, graf->x()), Edit1->y());
        Edit1->setVisible(berechnung_.geometrie().imAnzeigebereich(X, Y));
        // The frequency is worked out from the fields as they read now, even where the change rule
        // has not yet recomputed with them. These buffers are separate from the recomputation's
        // texts, which moving the mouse must not alter.
        alsText(F_nutz_txt->text(), fText_);
        alsText(zoom_txt->text(), sText_);
        const std::string text = dreiDezimalen(XToFreq(X, fText_, sText_, berechnung_.geometrie()));
        Edit1->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
    });
}

void TQZ5::Berechnen()
{
    // A reference to the recomputation's own buffers: the texts are written in place, and
    // Berechnen() below takes no arguments.
    Rechentexte& texte = berechnung_.texte();
    alsText(F_nutz_txt->text(), texte.F);
    alsText(BB_txt->text(), texte.B);
    alsText(zoom_txt->text(), texte.S);
    // The size of the buffer sets how many rows are read. A row without an item still writes an
    // empty text, so nothing from the previous calculation stays behind.
    for (int r = 0; r < int(texte.stoer.size()); ++r) alsText(zellText(r), texte.stoer[std::size_t(r)]);
    berechnung_.Berechnen();
}

void TQZ5::produktlisteClick()
{
    bewacht([this] {
        // Made at the first request and kept; later clicks show the same window again.
        if (!produktliste_) produktliste_ = new Produktlistenfenster(this, berechnung_);
        produktliste_->show();
        produktliste_->raise();
    });
}

void TQZ5::analyseClick()
{
    bewacht([this] {
        // The window gets functions instead of values, so that the sheet and the file name are
        // read at the time of each call and follow later loading and saving.
        if (!analyse_)
            analyse_ = new Analysefenster(this, berechnung_, [this](double mhz) { uebernimmNutzfrequenz(mhz); },
                                          [this] { return planblatt(); }, [this] { return dateiname_; });
        analyse_->show();
        analyse_->raise();
    });
}

void TQZ5::zeigeKoordination(const QString& plan)
{
    bewacht([&] {
        // The window is not handed the table itself: one function reads its cells and the other
        // replaces them.
        if (!koordination_)
            koordination_ = new Koordinationsfenster(this, {[this] { return stoerZellen(); },
                                                            [this](const QStringList& texte) { setzeStoerTexte(texte); }});
        koordination_->show();
        koordination_->raise();
        koordination_->activateWindow();
        // Without a plan name the call only brings the window to the front.
        if (!plan.isEmpty()) koordination_->oeffne(plan);
    });
}

void TQZ5::setzeStoerTexte(const QStringList& texte)
{
    const int zeilen = Stoer->rowCount();
    // Checked before the first cell is touched, so a plan that is too long leaves the table as it
    // was, as the message says. A plan with exactly as many texts as rows still fits.
    if (texte.size() > zeilen)
        throw Fehler("Die Tabelle fasst " + std::to_string(zeilen) + " Frequenzen, der Plan hat " + std::to_string(texte.size()) +
                     ": nichts übernommen");
    for (int r = 0; r < zeilen; ++r) {
        // Rows after the last text become empty: three texts fill rows 0 to 2, and whatever stood
        // from row 3 on is cleared.
        const QString text = r < texte.size() ? texte[r] : QString();
        // An existing item keeps its place and only changes its text; a new one is made only where
        // there is something to show.
        if (QTableWidgetItem* zelle = Stoer->item(r, 0)) zelle->setText(text);
        else if (!text.isEmpty()) Stoer->setItem(r, 0, new QTableWidgetItem(text));
    }
    Berechnen();
}

void TQZ5::uebernimmNutzfrequenz(double mhz)
{
    // Works like typing into the field: the change rule decides whether to recompute, and a text
    // equal to the present one emits no signal at all.
    bewacht([&] { F_nutz_txt->setText(QString::fromStdString(allgemeineForm(mhz))); });
}

Planblatt TQZ5::planblatt()
{
    // The analysis window's options where it stands open, the remembered ones where it never was.
    Analyseoptionen optionen;
    if (analyse_) {
        optionen = analyse_->optionen();
    } else {
        QSettings einstellungen = analyseEinstellungen();
        optionen = ladeAnalyseoptionen(einstellungen);
    }
    const Feldtexte f = feldtexte();
    // Only the file's name goes to the sheet, without its folder; a plan that comes from no file
    // gives an empty text.
    return planblattVon({.nutzfrequenz = f.nutzfrequenz,
                         .bandbreite = f.bandbreite,
                         .funkdienst = f.funkdienst,
                         .span = f.span,
                         .ort = f.ort,
                         .bemerkung = f.bemerkung,
                         .stoer = stoerZellen(),
                         .datei = dateiname_.isEmpty() ? QString() : QFileInfo(dateiname_).fileName()},
                        berechnung_, optionen);
}

void TQZ5::bildSpeichernClick(const QString& pfad)
{
    // The picture is made from the image and geometry the recomputation holds at this moment, with
    // no new calculation.
    bewacht([&] { schreibeBytes(pfad, alsPng(gezeigtesSpektrum(berechnung_.bild(), berechnung_.geometrie()))); });
}

}  // namespace mischlupe
