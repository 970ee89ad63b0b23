/*
 * Provides an editable table with buttons and keys to add, remove, move, empty and paste, and the
 * text forms for frequencies, ticks and quotations that go with it. Changes by the user end in
 * geaendert, and changed cells are named by zelleGeaendert before it. Filling by code runs with
 * stumm_ raised, which holds both signals back; edits of several steps do the same and signal once
 * the table is whole. Each row carries its object from the file in its first cell. Errors are
 * thrown as Fehler, and the buttons and pasting run under bewacht.
 */
#include "app/plan_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/error_display.h"
#include "calc/error.h"
#include "storage/scan_file.h"

namespace mischlupe {

namespace {

// The row's object from the file travels with the row's first cell.
constexpr int kRohRolle = Qt::UserRole + 1;

// A choice of the names the table offers, picked from a list.
class Auswahleditor : public QStyledItemDelegate {
public:
    Auswahleditor(std::function<QStringList()> namen, QObject* eltern) : QStyledItemDelegate(eltern), namen_(std::move(namen)) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* wahl = new QComboBox(eltern);
        wahl->addItems(namen_());
        return wahl;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* wahl = static_cast<QComboBox*>(editor);
        // A name no longer offered gives index -1 and an empty choice, which setModelData doesn't
        // write, so the cell keeps its text.
        wahl->setCurrentIndex(wahl->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString gewaehlt = static_cast<QComboBox*>(editor)->currentText();
        if (!gewaehlt.isEmpty() && gewaehlt != index.data().toString()) model->setData(index, gewaehlt);
    }

private:
    std::function<QStringList()> namen_;
};

// The cells of pasted lines: a spreadsheet's tabs, or else the device list's semicolons, with
// quoted fields as both write them. A final line break adds no line.
std::vector<QStringList> eingefuegteZellen(const QString& text)
{
    // One tab anywhere makes tabs the separator, and semicolons are then plain text.
    const QChar trenner = text.contains(u'\t') ? u'\t' : u';';
    std::vector<QStringList> zeilen(1, QStringList(QString()));
    bool zitat = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zitat) {
            // Inside quotes a doubled quote stands for one, and separators and line breaks belong
            // to the cell: a;"b;""c""" gives the cells a and b;"c".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') zeilen.back().back() += text[++i];
            else if (c == u'"') zitat = false;
            else zeilen.back().back() += c;
        } else if (c == u'"' && zeilen.back().back().isEmpty()) {
            // A quote opens a quoted cell only at its start; in 5" it stays a character.
            zitat = true;
        } else if (c == trenner) {
            zeilen.back().append(QString());
        } else if (c == u'\n') {
            zeilen.emplace_back(QStringList(QString()));
        } else if (c != u'\r') {
            zeilen.back().back() += c;
        }
    }
    // At least one line remains, which fuegeEin relies on when it looks at the first. Only one
    // final break goes: "a" with two breaks after it gives a and one empty line.
    if (zeilen.size() > 1 && zeilen.back() == QStringList(QString())) zeilen.pop_back();
    return zeilen;
}

}  // namespace

QString mhzZelle(Hertz hz) { return QString::fromStdString(mhzText(hz)); }

// The same digits as in MHz, three places on.
QString khzZelle(Hertz hz) { return mhzZelle(hz * kHzJeKHz); }

// An empty text counts as no, so pasting an empty cell clears a tick; " Ja " gives true and
// "maybe" gives none.
std::optional<bool> leseHaken(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"nein" || t == u"0" || t == u"false") return false;
    if (t == u"ja" || t == u"x" || t == u"1" || t == u"true") return true;
    return std::nullopt;
}

std::string inAnfuehrung(const QString& text) { return "\u201e" + text.toStdString() + "\u201c"; }

Planliste::Planliste(const QString& ort, std::vector<Planspalte> spalten, QWidget* eltern)
    : QWidget(eltern), ort_(ort), spalten_(std::move(spalten)), tabelle_(new QTableWidget(0, int(spalten_.size()), this)),
      knoepfe_(new QHBoxLayout)
{
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->addWidget(tabelle_);
    aufbau->addLayout(knoepfe_);
    for (std::size_t s = 0; s < spalten_.size(); ++s) {
        // Ends as one past the last column open to typing: 3 for four columns with the last
        // closed. Emptying and pasting use it as their limit, so closed columns belong at the end.
        if (spalten_[s].eingabe) eingabeSpalten_ = int(s) + 1;
        auto* kopf = new QTableWidgetItem(spalten_[s].name);
        kopf->setToolTip(spalten_[s].hinweis);
        tabelle_->setHorizontalHeaderItem(int(s), kopf);
        // auswahl_ is looked up when an editor opens, so it may be set after the table is built.
        if (spalten_[s].art == Spaltenart::Auswahl)
            tabelle_->setItemDelegateForColumn(int(s), new Auswahleditor([this] { return auswahl_ ? auswahl_() : QStringList(); }, tabelle_));
    }
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // As in a spreadsheet: a key typed into a cell starts its text.
    tabelle_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tabelle_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Makes one action reachable by button and by key, both under bewacht, and returns the pair so
    // that ohneLeereZeilen can take both away.
    const auto knopf = [this](const QString& text, const QKeySequence& taste, auto handeln) {
        auto* k = new QPushButton(text, this);
        k->setToolTip(taste.toString(QKeySequence::NativeText));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [handeln] { bewacht(handeln); });
        knoepfe_->addWidget(k);
        auto* aktion = new QAction(text, tabelle_);
        aktion->setShortcut(taste);
        aktion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(aktion, &QAction::triggered, this, [handeln] { bewacht(handeln); });
        tabelle_->addAction(aktion);
        return std::pair{k, aktion};
    };
    std::tie(neuKnopf_, neuAktion_) = knopf(QStringLiteral("Hinzufügen"), QKeySequence(Qt::Key_Insert), [this] { neueZeile(); });
    knopf(QStringLiteral("Entfernen"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { entferneZeilen(); });
    knopf(QStringLiteral("Nach oben"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { verschiebe(-1); });
    knopf(QStringLiteral("Nach unten"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { verschiebe(1); });
    knoepfe_->addStretch();
    // Delete empties the selected cells, as in a spreadsheet; the rows stay.
    auto* leeren = new QAction(QStringLiteral("Leeren"), tabelle_);
    leeren->setShortcut(QKeySequence::Delete);
    // Only while the table itself has the focus: in an open cell editor Delete has to edit the
    // text.
    leeren->setShortcutContext(Qt::WidgetShortcut);
    connect(leeren, &QAction::triggered, this, [this] { leereZellen(); });
    tabelle_->addAction(leeren);
    auto* einfuegen = new QAction(QStringLiteral("Einfügen"), tabelle_);
    einfuegen->setShortcut(QKeySequence::Paste);
    einfuegen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(einfuegen, &QAction::triggered, this, [this] { bewacht([this] { fuegeEin(QApplication::clipboard()->text()); }); });
    tabelle_->addAction(einfuegen);

    connect(tabelle_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* zelle) {
        // itemChanged also comes for data in hidden roles, so code that stores some has to raise
        // stumm_ as well.
        if (stumm_ > 0) return;
        emit zelleGeaendert(zelle->row(), zelle->column());
        emit geaendert();
    });
}

void Planliste::ohneLeereZeilen()
{
    neuKnopf_->hide();
    // Hiding the button alone would leave its key working.
    tabelle_->removeAction(neuAktion_);
}

int Planliste::zeilen() const { return tabelle_->rowCount(); }

int Planliste::spalte(const QString& name) const
{
    for (std::size_t s = 0; s < spalten_.size(); ++s)
        if (spalten_[s].name == name) return int(s);
    return -1;
}

QTableWidgetItem* Planliste::zelle(int zeile, int spalte) const { return tabelle_->item(zeile, spalte); }

QString Planliste::text(int zeile, int spalte) const { return zelle(zeile, spalte)->text().trimmed(); }

bool Planliste::haken(int zeile, int spalte) const { return zelle(zeile, spalte)->checkState() == Qt::Checked; }

QJsonObject Planliste::roh(int zeile) const { return zelle(zeile, 0)->data(kRohRolle).toJsonObject(); }

void Planliste::leere()
{
    // A counter rather than a flag, since the calls nest: setzeText inside ohneSignal must not end
    // the outer silence.
    ++stumm_;
    tabelle_->setRowCount(0);
    --stumm_;
}

// Has to follow every insertRow, which leaves the cells without items for zelle and text to read.
// Columns closed to typing can be selected but not edited, and a tick column starts unticked.
void Planliste::initZeile(int zeile, const QJsonObject& roh)
{
    ++stumm_;
    for (std::size_t s = 0; s < spalten_.size(); ++s) {
        auto* z = new QTableWidgetItem;
        if (!spalten_[s].eingabe) {
            z->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else if (spalten_[s].art == Spaltenart::Haken) {
            z->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            z->setCheckState(Qt::Unchecked);
        }
        tabelle_->setItem(zeile, int(s), z);
    }
    zelle(zeile, 0)->setData(kRohRolle, roh);
    --stumm_;
}

// Adds a row for filling by code: unlike neueZeile it applies no defaults, moves no cursor and
// sends no signal.
int Planliste::haengeAn(const QJsonObject& roh)
{
    const int zeile = tabelle_->rowCount();
    ++stumm_;
    tabelle_->insertRow(zeile);
    --stumm_;
    initZeile(zeile, roh);
    return zeile;
}

void Planliste::setzeText(int zeile, int spalte, const QString& text)
{
    ++stumm_;
    zelle(zeile, spalte)->setText(text);
    --stumm_;
}

void Planliste::setzeHaken(int zeile, int spalte, bool an)
{
    ++stumm_;
    zelle(zeile, spalte)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    --stumm_;
}

void Planliste::setzeRoh(int zeile, const QJsonObject& roh)
{
    ++stumm_;
    zelle(zeile, 0)->setData(kRohRolle, roh);
    --stumm_;
}

void Planliste::ohneSignal(const std::function<void()>& aendern)
{
    ++stumm_;
    aendern();
    --stumm_;
}

void Planliste::falsch(int zeile, int spalte, const std::string& was) const
{
    falsch(zeile, "Spalte " + inAnfuehrung(spalten_[std::size_t(spalte)].name), was);
}

void Planliste::falsch(int zeile, const std::string& schluessel, const std::string& was) const
{
    throw Fehler(ort_.toStdString() + ", Zeile " + std::to_string(zeile + 1) + ", " + schluessel + ": " + was);
}

std::optional<Hertz> Planliste::hertz(int zeile, int spalte, Hertz hzJeEinheit, Hertz mindestens) const
{
    const QString t = text(zeile, spalte);
    if (t.isEmpty()) return std::nullopt;
    const std::optional<Hertz> hz = leseFrequenz(t.toStdString(), ',', hzJeEinheit);
    if (!hz || *hz < mindestens)
        falsch(zeile, spalte, std::string(mindestens > 0 ? kKeineZahlUeberNull : "keine Zahl mit Dezimalkomma: ") + inAnfuehrung(t));
    return hz;
}

std::vector<int> Planliste::gewaehlteZeilen() const
{
    // Each selected cell adds its row, so cells in rows 4, 2 and 4 give 2 and 4. Without a
    // selection the current row counts.
    std::vector<int> z;
    for (const QModelIndex& i : tabelle_->selectionModel()->selectedIndexes()) z.push_back(i.row());
    if (z.empty() && tabelle_->currentRow() >= 0) z.push_back(tabelle_->currentRow());
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end()), z.end());
    return z;
}

void Planliste::neueZeile()
{
    // Below the current row, so that a device is put where its priority belongs.
    const int zeile = tabelle_->currentRow() < 0 ? tabelle_->rowCount() : tabelle_->currentRow() + 1;
    ++stumm_;
    tabelle_->insertRow(zeile);
    --stumm_;
    initZeile(zeile, {});
    ++stumm_;
    // The defaults need the items of initZeile, and they belong to the new row, so they send no
    // signal of their own.
    if (vorgabe_) vorgabe_(zeile);
    --stumm_;
    tabelle_->setCurrentCell(zeile, 0);
    // The new row is typed into at once.
    tabelle_->setFocus(Qt::OtherFocusReason);
    emit geaendert();
}

void Planliste::entferneZeilen()
{
    const std::vector<int> z = gewaehlteZeilen();
    if (z.empty()) return;
    // Asked before anything is removed, for all rows together; a refusal leaves the table
    // untouched.
    if (einspruch_)
        if (const std::optional<QString> grund = einspruch_(z)) throw Fehler(grund->toStdString());
    ++stumm_;
    // From the bottom up, since removing row 1 first would turn row 3 into row 2.
    for (auto i = z.rbegin(); i != z.rend(); ++i) tabelle_->removeRow(*i);
    --stumm_;
    // The cursor goes to the row that moved up, or to the last: with rows 3 and 4 of 0 to 4
    // removed, min(3, 2) gives 2.
    if (tabelle_->rowCount() > 0) tabelle_->setCurrentCell(std::min(z.front(), tabelle_->rowCount() - 1), 0);
    emit geaendert();
}

void Planliste::verschiebe(int richtung)
{
    const std::vector<int> z = gewaehlteZeilen();
    // The rows move together or not at all: one at the edge stops them all.
    if (z.empty() || (richtung < 0 && z.front() == 0) || (richtung > 0 && z.back() == tabelle_->rowCount() - 1)) return;
    const int spalte = std::max(tabelle_->currentColumn(), 0);
    ++stumm_;
    // The rows swap with their neighbour one at a time, the one in front first.
    std::vector<int> reihe = z;
    // Rows 1 and 2 moving up swap 1 with 0, then 2 with 1. Moving down has to begin with 2, or the
    // first swap would put row 1 where the second picks it up again.
    if (richtung > 0) std::reverse(reihe.begin(), reihe.end());
    for (int zeile : reihe) {
        const int ziel = zeile + richtung;
        for (int s = 0; s < tabelle_->columnCount(); ++s) {
            // The items themselves change places, and with them the file's object and other hidden
            // data; moving the texts alone would part a row from them.
            QTableWidgetItem* a = tabelle_->takeItem(zeile, s);
            QTableWidgetItem* b = tabelle_->takeItem(ziel, s);
            tabelle_->setItem(zeile, s, b);
            tabelle_->setItem(ziel, s, a);
        }
    }
    --stumm_;
    // The selection is rebuilt at the rows' new places, so pressing the key again moves the same
    // rows on.
    tabelle_->clearSelection();
    tabelle_->setCurrentCell(z.front() + richtung, spalte, QItemSelectionModel::NoUpdate);
    for (int zeile : z)
        tabelle_->selectionModel()->select(tabelle_->model()->index(zeile + richtung, spalte), QItemSelectionModel::Select);
    emit geaendert();
}

void Planliste::leereZellen()
{
    const QModelIndexList gewaehlt = tabelle_->selectionModel()->selectedIndexes();
    ++stumm_;
    for (const QModelIndex& i : gewaehlt)
        if (i.column() < eingabeSpalten_ && spalten_[std::size_t(i.column())].art != Spaltenart::Haken) zelle(i.row(), i.column())->setText({});
    --stumm_;
    // Sent after all cells are emptied, so a receiver sees the final table. It names each selected
    // cell, also one left as it was.
    for (const QModelIndex& i : gewaehlt) emit zelleGeaendert(i.row(), i.column());
    if (!gewaehlt.isEmpty()) emit geaendert();
}

// The dereference relies on fuegeEin having checked the ticks with leseHaken before.
void Planliste::setzeZelltext(int zeile, int spalte, const QString& text)
{
    if (spalten_[std::size_t(spalte)].art == Spaltenart::Haken) zelle(zeile, spalte)->setCheckState(*leseHaken(text) ? Qt::Checked : Qt::Unchecked);
    else zelle(zeile, spalte)->setText(text.trimmed());
}

void Planliste::fuegeEin(const QString& text)
{
    if (text.isEmpty()) return;
    std::vector<QStringList> zeilen = eingefuegteZellen(text);
    // A first line of column names places the cells by name, as the device list is written.
    std::vector<int> ziel;
    int ab = std::max(tabelle_->currentColumn(), 0);
    const auto eingabe = [this](const QString& n) { return spalte(n.trimmed()) >= 0 && spalte(n.trimmed()) < eingabeSpalten_; };
    // One cell that names no column open to typing makes the first line ordinary data.
    const bool kopf = std::all_of(zeilen.front().begin(), zeilen.front().end(), eingabe);
    if (kopf) {
        for (const QString& n : zeilen.front()) ziel.push_back(spalte(n.trimmed()));
        zeilen.erase(zeilen.begin());
    } else if (!csvSpalten_.isEmpty() && !text.contains(u'\t') && text.contains(u';')) {
        // Semicolon lines without tabs are taken in the fixed order of csvSpalten_, whatever the
        // current column. Shorter lines are allowed and leave the other cells alone.
        for (const QString& n : csvSpalten_) ziel.push_back(spalte(n));
        if (std::any_of(zeilen.begin(), zeilen.end(), [&](const QStringList& z) { return z.size() > csvSpalten_.size(); }))
            throw Fehler("Nicht eingefügt: die Zeilen haben mehr als die " + std::to_string(csvSpalten_.size()) + " Spalten " +
                         csvSpalten_.join(u';').toStdString());
    } else {
        const qsizetype breite = std::max_element(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); })->size();
        ab = std::min(ab, eingabeSpalten_ - 1);
        // With 3 open columns and the cursor in column 2, two cells need 2 + 2 = 4 columns and are
        // refused; the message says there is only 1.
        if (ab + breite > eingabeSpalten_)
            throw Fehler("Nicht eingefügt: die Zeilen haben " + std::to_string(breite) + " Spalten, die Tabelle hat ab " +
                         inAnfuehrung(spalten_[std::size_t(ab)].name) + " nur " + std::to_string(eingabeSpalten_ - ab));
        for (qsizetype i = 0; i < breite; ++i) ziel.push_back(ab + int(i));
    }
    // Lines under a head are appended; others overwrite from the current row on. In a table of 5
    // rows with row 4 current, three lines fill row 4 and add rows 5 and 6.
    const int erste = tabelle_->currentRow() < 0 || kopf ? tabelle_->rowCount() : tabelle_->currentRow();
    // Every tick is checked before any cell changes, so that nothing is half pasted.
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        for (qsizetype i = 0; i < zeilen[z].size() && i < qsizetype(ziel.size()); ++i)
            if (spalten_[std::size_t(ziel[std::size_t(i)])].art == Spaltenart::Haken && !leseHaken(zeilen[z][i]))
                falsch(erste + int(z), ziel[std::size_t(i)], "erwartet ist ja oder nein, nicht " + inAnfuehrung(zeilen[z][i]));
    ++stumm_;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const int zeile = erste + int(z);
        if (zeile >= tabelle_->rowCount()) {
            tabelle_->insertRow(zeile);
            initZeile(zeile, {});
            // Defaults first, then the pasted cells over them, so columns not pasted keep their
            // default.
            if (vorgabe_) vorgabe_(zeile);
        }
        for (qsizetype i = 0; i < zeilen[z].size() && i < qsizetype(ziel.size()); ++i) setzeZelltext(zeile, ziel[std::size_t(i)], zeilen[z][i]);
    }
    --stumm_;
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        for (qsizetype i = 0; i < zeilen[z].size() && i < qsizetype(ziel.size()); ++i) emit zelleGeaendert(erste + int(z), ziel[std::size_t(i)]);
    emit geaendert();
}

}  // namespace mischlupe
