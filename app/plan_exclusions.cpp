/*
 * Shows a plan's exclusions on one page, as a table of ranges, a grid of ticks for TV channels and
 * a table of scans, and turns them back into the plan file's JSON. setze fills the page from a
 * plan, ladeScan adds a scan from a file, and user edits go out as geaendert. Rows and ticks keep
 * the JSON objects they came from, and json writes the shown values over them, so keys the page
 * doesn't show survive. The order json writes, ranges then channels then scans, is also the order
 * falschBei counts in.
 */
#include "app/plan_exclusions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/plan_table.h"
#include "calc/error.h"
#include "display/qt_text.h"
#include "storage/calc_file.h"
#include "storage/scan_file.h"

// Lets a scan's points be kept in a QVariant on a table cell. The macro specialises a global
// template, so it stands outside the namespace.
Q_DECLARE_METATYPE(std::vector<mischlupe::Scanpunkt>)

namespace mischlupe {

namespace {

// The highest channel number any band of the raster may have, to find them all.
constexpr int kHoechsterKanal = 99;
// Channels side by side in the tab.
constexpr int kKanalSpalten = 6;
// Rows a table of the tab shows at least, whatever the channels take.
constexpr int kSichtbareZeilen = 5;
// A scan's points travel with its row.
constexpr int kPunkteRolle = Qt::UserRole + 3;

// Column numbers, which must follow the order of the column lists in the constructor.
enum BereichSpalte { kBName, kBVon, kBBis };
enum ScanSpalte { kSName, kSSchwelle, kSBreite, kSDatei };

// A level as typed, with the decimal comma: "-80", "-72,5".
std::optional<double> lesePegel(const QString& text)
{
    QString t = text.trimmed();
    if (t.contains(u'.')) return std::nullopt;
    t.replace(u',', u'.');
    bool gut = false;
    const double wert = t.toDouble(&gut);
    if (!gut || !std::isfinite(wert)) return std::nullopt;
    return wert;
}

QString pegelText(double dbm) { return QString::number(dbm, 'g', 15).replace(u'.', u','); }

}  // namespace

Sperrenseite::Sperrenseite(QWidget* eltern)
    : QWidget(eltern),
      bereiche_(new Planliste(q(kSperrenTeil) + QStringLiteral(", Bereiche"),
                              {{QStringLiteral("Name")}, {QStringLiteral("Von_MHz")}, {QStringLiteral("Bis_MHz")}}, this)),
      scans_(new Planliste(q(kSperrenTeil) + QStringLiteral(", Scans"),
                           {{QStringLiteral("Name")},
                            {QStringLiteral("Schwelle_dBm"), Spaltenart::Text, QStringLiteral("Ab diesem Pegel ist die Frequenz gesperrt")},
                            {QStringLiteral("Breite_kHz"), Spaltenart::Text, QStringLiteral("Gesperrte Breite um jeden Punkt; leer: 200")},
                            {QStringLiteral("Datei"), Spaltenart::Text, {}, false}},
                           this))
{
    bereiche_->tabelle()->setObjectName(QStringLiteral("bereiche"));
    scans_->tabelle()->setObjectName(QStringLiteral("scans"));
    for (Planliste* l : {bereiche_, scans_}) {
        QTableWidget* t = l->tabelle();
        t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + kSichtbareZeilen * t->verticalHeader()->defaultSectionSize() +
                            2 * t->frameWidth());
    }
    // A row added by hand would have no points behind it, so the button and key for new rows go.
    scans_->ohneLeereZeilen();
    scanDialog_ = new Dateidialog(this, QFileDialog::AcceptOpen, QStringLiteral("Scans (*.csv *.txt);;Alle Dateien (*)"), {},
                                  [this](const QString& pfad) { bewacht([&] { ladeScan(pfad); }); });
    scanDialog_->setObjectName(QStringLiteral("scanDialog"));
    auto* laden = new QPushButton(QStringLiteral("Scan laden …"), this);
    laden->setAutoDefault(false);
    connect(laden, &QPushButton::clicked, this, [this] { bewacht([this] { scanDialog_->oeffne(); }); });
    scans_->knoepfe()->insertWidget(0, laden);

    auto* gruppe = new QGroupBox(QStringLiteral("Fernsehkanäle"), this);
    auto* raster = new QGridLayout(gruppe);
    int zeile = 0, spalte = 0;
    std::optional<Hertz> letztesEnde;
    for (int n = 1; n <= kHoechsterKanal; ++n) {
        // Numbers without a channel are skipped. A band is recognised by frequency, not by number:
        // it ends where the next channel doesn't begin at the end of the last one.
        const std::optional<Sperre> k = fernsehkanal("K" + std::to_string(n));
        if (!k) continue;
        // Each band begins a line of its own.
        if (spalte == kKanalSpalten || (letztesEnde && *letztesEnde != k->vonHz && spalte > 0)) {
            ++zeile;
            spalte = 0;
        }
        letztesEnde = k->bisHz;
        const QString name = QString::fromStdString(k->name);
        auto* haken = new QCheckBox(name + QStringLiteral(" (") + mhzZelle(k->vonHz) + QStringLiteral("–") + mhzZelle(k->bisHz) + QStringLiteral(" MHz)"), gruppe);
        haken->setObjectName(name);
        raster->addWidget(haken, zeile, spalte++);
        // clicked is not sent for setChecked, so filling the page in setze reports no change.
        connect(haken, &QCheckBox::clicked, this, &Sperrenseite::geaendert);
        kanaele_.push_back({haken, {}});
    }

    auto* inhalt = new QWidget;
    auto* aufbau = new QVBoxLayout(inhalt);
    aufbau->addWidget(new QLabel(QStringLiteral("Bereiche"), inhalt));
    aufbau->addWidget(bereiche_);
    aufbau->addWidget(gruppe);
    aufbau->addWidget(new QLabel(QStringLiteral("Scans"), inhalt));
    aufbau->addWidget(scans_);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setWidget(inhalt);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rollen);
    for (Planliste* l : {bereiche_, scans_}) connect(l, &Planliste::geaendert, this, &Sperrenseite::geaendert);
}

void Sperrenseite::setze(const Plandatei& datei)
{
    ordner_ = datei.ordner;
    bereiche_->leere();
    scans_->leere();
    for (Kanal& k : kanaele_) {
        k.haken->setChecked(false);
        k.roh.clear();
        k.haken->setToolTip({});
    }
    // A plan made by the program rather than read holds its exclusions as ranges only.
    if (!datei.roh.contains(QLatin1String("sperren")))
        for (const Sperre& s : datei.plan.sperren) {
            const int z = bereiche_->haengeAn();
            bereiche_->setzeText(z, kBName, QString::fromStdString(s.name));
            bereiche_->setzeText(z, kBVon, mhzZelle(s.vonHz));
            bereiche_->setzeText(z, kBBis, mhzZelle(s.bisHz));
        }
    // Counts the scan entries only: the nth entry with a "scan" key takes the nth of datei.scans,
    // whatever ranges and channels stand between. With no points left the row gets an empty list.
    std::size_t scan = 0;
    for (const QJsonValue& v : datei.roh.value(QLatin1String("sperren")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QLatin1String("name")).toString();
        if (o.contains(QLatin1String("kanal"))) {
            const std::optional<Sperre> k = fernsehkanal(o.value(QLatin1String("kanal")).toString().toStdString());
            for (Kanal& kanal : kanaele_)
                if (k && kanal.haken->objectName() == QString::fromStdString(k->name)) {
                    kanal.haken->setChecked(true);
                    // Two entries on one channel give one tick, two objects and a tooltip of two
                    // lines, and json writes both again.
                    kanal.roh.push_back(o);
                    // The labels the plan gives it, such as the transmitters' names.
                    const QString bisher = kanal.haken->toolTip();
                    kanal.haken->setToolTip(bisher.isEmpty() ? name : bisher + u'\n' + name);
                }
        } else if (o.contains(QLatin1String("scan"))) {
            const int z = scans_->haengeAn(o);
            scans_->setzeText(z, kSName, name);
            scans_->setzeText(z, kSSchwelle, pegelText(o.value(QLatin1String("schwelle_dbm")).toDouble()));
            // Without the key the cell stays empty, which scans reads as the default width and
            // json writes as no key.
            if (o.contains(QLatin1String("breite_hz"))) scans_->setzeText(z, kSBreite, khzZelle(Hertz(o.value(QLatin1String("breite_hz")).toDouble())));
            scans_->setzeText(z, kSDatei, o.value(QLatin1String("scan")).toString());
            const std::vector<Scanpunkt> punkte = scan < datei.scans.size() ? datei.scans[scan++].punkte : std::vector<Scanpunkt>();
            // setData would fire itemChanged and so report a change by the user. The points share
            // the name cell with the row's object, each under its own role.
            scans_->ohneSignal([&] { scans_->zelle(z, kSName)->setData(kPunkteRolle, QVariant::fromValue(punkte)); });
        } else {
            const int z = bereiche_->haengeAn(o);
            bereiche_->setzeText(z, kBName, name);
            bereiche_->setzeText(z, kBVon, mhzZelle(Hertz(o.value(QLatin1String("von_hz")).toDouble())));
            bereiche_->setzeText(z, kBBis, mhzZelle(Hertz(o.value(QLatin1String("bis_hz")).toDouble())));
        }
    }
}

void Sperrenseite::ladeScan(const QString& pfad)
{
    // Read before a row is added, so a file that fails to read leaves the table as it was.
    const std::vector<Scanpunkt> punkte = leseScan(leseBytes(pfad));
    const QString datei = ordner_.isEmpty() ? QFileInfo(pfad).absoluteFilePath() : QDir(ordner_).relativeFilePath(pfad);
    const int z = scans_->haengeAn();
    scans_->setzeText(z, kSName, QFileInfo(pfad).completeBaseName());
    scans_->setzeText(z, kSBreite, khzZelle(kVorgabeScanbreiteHz));
    scans_->setzeText(z, kSDatei, datei);
    scans_->ohneSignal([&] { scans_->zelle(z, kSName)->setData(kPunkteRolle, QVariant::fromValue(punkte)); });
    // The threshold is the planner's to give.
    scans_->tabelle()->setCurrentCell(z, kSSchwelle);
    emit geaendert();
}

QJsonArray Sperrenseite::json() const
{
    QJsonArray sperren;
    for (int z = 0; z < bereiche_->zeilen(); ++z) {
        QJsonObject o = bereiche_->roh(z);
        o.insert(QLatin1String("name"), bereiche_->text(z, kBName));
        // hertz throws for text that is no frequency and gives none for an empty cell, which is
        // refused just below. The dereferences after that rely on falsch not returning.
        const std::optional<Hertz> von = bereiche_->hertz(z, kBVon, kHzJeMHz, 0);
        const std::optional<Hertz> bis = bereiche_->hertz(z, kBBis, kHzJeMHz, 0);
        if (!von) bereiche_->falsch(z, kBVon, "der Anfang fehlt");
        if (!bis) bereiche_->falsch(z, kBBis, "das Ende fehlt");
        if (*bis < *von) bereiche_->falsch(z, kBBis, std::string(kBisUnterVon));
        o.insert(QLatin1String("von_hz"), double(*von));
        o.insert(QLatin1String("bis_hz"), double(*bis));
        sperren.append(o);
    }
    for (const Kanal& k : kanaele_) {
        if (!k.haken->isChecked()) continue;
        // A box the file had no entry for gets one empty object here, which takes the channel's
        // name as its label. A box unticked and ticked again still has its old objects in roh, and
        // with them its labels.
        for (QJsonObject o : k.roh.empty() ? std::vector<QJsonObject>(1) : k.roh) {
            if (!o.contains(QLatin1String("name"))) o.insert(QLatin1String("name"), k.haken->objectName());
            o.insert(QLatin1String("kanal"), k.haken->objectName());
            sperren.append(o);
        }
    }
    for (int z = 0; z < scans_->zeilen(); ++z) {
        QJsonObject o = scans_->roh(z);
        o.insert(QLatin1String("name"), scans_->text(z, kSName));
        o.insert(QLatin1String("scan"), scans_->text(z, kSDatei));
        const std::optional<double> schwelle = lesePegel(scans_->text(z, kSSchwelle));
        if (!schwelle) scans_->falsch(z, kSSchwelle, "kein Pegel in dBm mit Dezimalkomma: " + inAnfuehrung(scans_->text(z, kSSchwelle)));
        o.insert(QLatin1String("schwelle_dbm"), *schwelle);
        // The old width is dropped first, so that a cell the user emptied doesn't keep the file's
        // value.
        o.remove(QLatin1String("breite_hz"));
        if (const std::optional<Hertz> breite = scans_->hertz(z, kSBreite, kHzJeKHz, 0)) o.insert(QLatin1String("breite_hz"), double(*breite));
        sperren.append(o);
    }
    return sperren;
}

// Finds the cell for entry number stelle.nr of the array from json, by taking off the ranges, then
// the objects of each ticked channel. With 3 ranges and one ticked channel of two objects, number
// 5 becomes 2, then 0: the first scan. The page must not change between json and this call.
void Sperrenseite::falschBei(const Planstelle& stelle) const
{
    int i = int(stelle.nr);
    if (i < bereiche_->zeilen()) {
        // falsch throws, so at most one of these lines takes effect, and the last catches the keys
        // without a column.
        if (stelle.schluessel == "name") bereiche_->falsch(i, kBName, stelle.was);
        if (stelle.schluessel == "von_hz") bereiche_->falsch(i, kBVon, stelle.was);
        if (stelle.schluessel == "bis_hz") bereiche_->falsch(i, kBBis, stelle.was);
        bereiche_->falsch(i, "Schlüssel \"" + stelle.schluessel + "\"", stelle.was);
    }
    i -= bereiche_->zeilen();
    for (const Kanal& k : kanaele_) {
        if (!k.haken->isChecked()) continue;
        // At least 1, since json writes one object for a ticked box without any from the file.
        if (i < int(std::max<std::size_t>(k.roh.size(), 1)))
            throw Fehler(std::string(kSperrenTeil) + ", Fernsehkanal " + k.haken->objectName().toStdString() + ": " + stelle.was);
        i -= int(std::max<std::size_t>(k.roh.size(), 1));
    }
    if (stelle.schluessel == "name") scans_->falsch(i, kSName, stelle.was);
    if (stelle.schluessel == "scan") scans_->falsch(i, kSDatei, stelle.was);
    if (stelle.schluessel == "breite_hz") scans_->falsch(i, kSBreite, stelle.was);
    scans_->falsch(i, kSSchwelle, stelle.was);
}

Scanquelle Sperrenseite::quelle() const
{
    // The function holds this page and looks at the rows when called, so it must not outlive the
    // page, and a scan loaded later is found too. Of two rows with the same file name the first
    // counts.
    return [this](const QString& datei) {
        for (int z = 0; z < scans_->zeilen(); ++z)
            if (scans_->text(z, kSDatei) == datei.trimmed()) return scans_->zelle(z, kSName)->data(kPunkteRolle).value<std::vector<Scanpunkt>>();
        throw Fehler("der Scan " + inAnfuehrung(datei) + " ist nicht geladen");
    };
}

// Unlike json this skips a row that doesn't read instead of throwing, so it can be called while
// one is still being typed.
std::vector<Scanspur> Sperrenseite::scans() const
{
    std::vector<Scanspur> spuren;
    for (int z = 0; z < scans_->zeilen(); ++z) {
        const std::optional<double> schwelle = lesePegel(scans_->text(z, kSSchwelle));
        const std::optional<Hertz> breite = leseFrequenz(scans_->text(z, kSBreite).toStdString(), ',', kHzJeKHz);
        // Level "-80" with an empty width is taken with the default; the same level with width
        // "abc" is skipped, and so is a row without a level, as ladeScan leaves it.
        if (!schwelle || (!breite && !scans_->text(z, kSBreite).isEmpty())) continue;
        spuren.push_back({scans_->text(z, kSName).toStdString(), scans_->zelle(z, kSName)->data(kPunkteRolle).value<std::vector<Scanpunkt>>(),
                          *schwelle, breite.value_or(kVorgabeScanbreiteHz)});
    }
    return spuren;
}

}  // namespace mischlupe
