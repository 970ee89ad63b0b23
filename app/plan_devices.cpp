/*
 * Holds a plan's devices as table rows and translates both ways: setzeZeile writes a device into a
 * row as text and ticks, json turns the rows back into objects of the plan file and refuses
 * incomplete frequency data. Keys of the file that no column shows stay with their row and come
 * out again. A search's answer is laid over the same rows, matched by position, in three columns
 * that are hidden until then; vergissErgebnis clears it.
 */
#include "app/plan_devices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/plan_table.h"
#include "calc/coordination_csv.h"
#include "display/qt_text.h"
#include "storage/calc_file.h"
#include "storage/device_csv.h"

namespace mischlupe {

namespace {

// Cells are reached by these numbers, so spalten() has to list its columns in the same order. The
// last three hold a search's answer.
enum Spalte { kName, kProfil, kFrequenz, kVon, kBis, kRaster, kFest, kSendetIm, kEmpfaenger, kStatus, kProdukt, kAbstand };

std::vector<Planspalte> spalten()
{
    // The titles come from the CSV's columns but in another order: the profile is the sixth column
    // there and the second here.
    return {{q(kGeraeteSpalten[0])},
            {q(kGeraeteSpalten[5]), Spaltenart::Auswahl},
            {q(kGeraeteSpalten[1]), Spaltenart::Text, QStringLiteral("Feste oder zugewiesene Frequenz")},
            {q(kGeraeteSpalten[2]), Spaltenart::Text, QStringLiteral("Abstimmbereich: unten")},
            {q(kGeraeteSpalten[3]), Spaltenart::Text, QStringLiteral("Abstimmbereich: oben")},
            {q(kGeraeteSpalten[4])},
            {QStringLiteral("Fest"), Spaltenart::Haken, QStringLiteral("Die Frequenz bleibt, wo sie ist")},
            {QStringLiteral("Sendet IM"), Spaltenart::Haken, QStringLiteral("Der Träger bildet Produkte")},
            {QStringLiteral("Empfänger"), Spaltenart::Haken, QStringLiteral("Das Gerät wird geschützt")},
            {q(kAntwortSpalten[2]), Spaltenart::Text, {}, false},
            {q(kAntwortSpalten[3]), Spaltenart::Text, {}, false},
            {q(kAntwortSpalten[4]), Spaltenart::Text, {}, false}};
}

// The plan file's key of each column of input.
const std::map<std::string, Spalte> kSchluessel = {{"name", kName},         {"profil", kProfil},     {"frequenz_hz", kFrequenz},
                                                   {"von_hz", kVon},         {"bis_hz", kBis},         {"raster_hz", kRaster},
                                                   {"zugewiesen", kFest},    {"sendet_im", kSendetIm}, {"empfaenger", kEmpfaenger}};

const QColor kNichtPlatziert(200, 0, 0);

}  // namespace

// Both functions are kept and called at each use, so an import sees the profiles, and an export
// the plan, as they are at that moment.
Geraeteseite::Geraeteseite(std::function<QStringList()> profilnamen, std::function<Plan()> plan, QWidget* eltern)
    : QWidget(eltern), liste_(new Planliste(q(kGeraeteTeil), spalten(), this)), profilnamen_(std::move(profilnamen)),
      plan_(std::move(plan))
{
    liste_->tabelle()->setObjectName(QStringLiteral("geraete"));
    // Unnamed profiles are not offered, since a device refers to its profile by name. nurProfile
    // keeps them, because there the position counts.
    const auto benannte = [this] {
        QStringList namen = profilnamen_();
        namen.removeAll(QString());
        return namen;
    };
    liste_->setzeAuswahl(benannte);
    // Starting values of a row: the first named profile and both ticks. While no profile has a
    // name, the profile cell is left alone.
    liste_->setzeVorgabe([this, benannte](int zeile) {
        const QStringList namen = benannte();
        if (!namen.isEmpty()) liste_->setzeText(zeile, kProfil, namen.front());
        liste_->setzeHaken(zeile, kSendetIm, true);
        liste_->setzeHaken(zeile, kEmpfaenger, true);
    });
    for (int s : {kStatus, kProdukt, kAbstand}) liste_->tabelle()->setColumnHidden(s, true);
    QStringList csvSpalten;
    for (std::string_view spalte : kGeraeteSpalten) csvSpalten << q(spalte);
    liste_->setzeCsvSpalten(csvSpalten);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(liste_);

    const QString filter = kCsvDateien;
    importDialog_ = new Dateidialog(this, QFileDialog::AcceptOpen, filter, QStringLiteral("csv"), [this](const QString& pfad) {
        // The whole file is read before fuegeHinzu runs, so a reading that throws adds no rows.
        bewacht([&] { fuegeHinzu(leseGeraeteCsv(leseBytes(pfad), nurProfile())); });
    });
    importDialog_->setObjectName(QStringLiteral("geraeteImport"));
    exportDialog_ = new Dateidialog(this, QFileDialog::AcceptSave, filter, QStringLiteral("csv"), [this](const QString& pfad) {
        // The plan is built and checked before schreibeBytes is called, so a table that json
        // refuses does not touch the chosen file.
        bewacht([&] { schreibeBytes(pfad, QByteArray::fromStdString(geraeteCsv(plan_()))); });
    });
    exportDialog_->setObjectName(QStringLiteral("geraeteExport"));
    for (auto [text, dialog] : {std::pair{QStringLiteral("CSV importieren …"), importDialog_}, {QStringLiteral("CSV exportieren …"), exportDialog_}}) {
        auto* knopf = new QPushButton(text, this);
        // In a dialog, Enter could otherwise press this button.
        knopf->setAutoDefault(false);
        // Copies the pointer, as the loop's variable is gone by the time of the click.
        connect(knopf, &QPushButton::clicked, this, [d = dialog] { bewacht([d] { d->oeffne(); }); });
        liste_->knoepfe()->addWidget(knopf);
    }

    connect(liste_, &Planliste::zelleGeaendert, this, [this](int zeile, int spalte) {
        // A frequency the user types is the one the device keeps; an empty one is not fixed.
        if (spalte == kFrequenz) liste_->setzeHaken(zeile, kFest, !liste_->text(zeile, kFrequenz).isEmpty());
        // Comes last because it reads the tick that may just have been set.
        zeigeArt(zeile);
    });
    connect(liste_, &Planliste::geaendert, this, &Geraeteseite::geaendert);
}

void Geraeteseite::zeigeArt(int zeile)
{
    // A frequency without the tick is the coordination's proposal, told apart from a fixed one.
    QTableWidgetItem* f = liste_->zelle(zeile, kFrequenz);
    const bool zugewiesen = !liste_->text(zeile, kFrequenz).isEmpty() && !liste_->haken(zeile, kFest);
    QFont schrift = f->font();
    schrift.setItalic(zugewiesen);
    // Qt emits itemChanged for a new font or tooltip just as for new text, hence ohneSignal.
    liste_->ohneSignal([&] {
        f->setFont(schrift);
        f->setToolTip(zugewiesen ? q(kStatusZugewiesen) : QString());
    });
}

// Fills an existing row. The plan serves only to turn the index g.profil into a name, so it must
// be the plan that index was made for; an index past its profiles leaves the cell empty.
// Frequencies go in as MHz and the raster as kHz, the units json reads back. A device without a
// tuning range gets three empty range cells.
void Geraeteseite::setzeZeile(int zeile, const Geraet& g, const Plan& plan)
{
    liste_->setzeText(zeile, kName, QString::fromStdString(g.name));
    liste_->setzeText(zeile, kProfil, g.profil < plan.profile.size() ? QString::fromStdString(plan.profile[g.profil].name) : QString());
    liste_->setzeText(zeile, kFrequenz, g.frequenzHz ? mhzZelle(*g.frequenzHz) : QString());
    liste_->setzeText(zeile, kVon, g.abstimmbar() ? mhzZelle(g.vonHz) : QString());
    liste_->setzeText(zeile, kBis, g.abstimmbar() ? mhzZelle(g.bisHz) : QString());
    liste_->setzeText(zeile, kRaster, g.abstimmbar() ? khzZelle(g.rasterHz) : QString());
    liste_->setzeHaken(zeile, kFest, g.fest());
    liste_->setzeHaken(zeile, kSendetIm, g.sendetIm);
    liste_->setzeHaken(zeile, kEmpfaenger, g.empfaenger);
    // Needs both the frequency and its tick, so it follows them.
    zeigeArt(zeile);
}

void Geraeteseite::setze(const Plan& plan, const std::vector<QJsonObject>& roh)
{
    liste_->leere();
    // The raw objects are paired with the devices by position; a device beyond their end gets an
    // empty one.
    for (std::size_t i = 0; i < plan.geraete.size(); ++i) setzeZeile(liste_->haengeAn(i < roh.size() ? roh[i] : QJsonObject()), plan.geraete[i], plan);
    // Also hides the answer columns that an earlier plan's search had opened.
    vergissErgebnis();
}

// Takes the unnamed profiles too, so that index i here is the profile row i. Leaving one out would
// shift the devices after it to a wrong profile.
Plan Geraeteseite::nurProfile() const
{
    Plan plan;
    for (const QString& name : profilnamen_()) plan.profile.push_back({name.toStdString()});
    return plan;
}

// The index g.profil must count the profile rows as they stand now. The change is signalled once
// after the last row, and an empty list signals nothing.
void Geraeteseite::fuegeHinzu(const std::vector<Geraet>& geraete)
{
    const Plan plan = nurProfile();
    for (const Geraet& g : geraete) setzeZeile(liste_->haengeAn(), g, plan);
    if (!geraete.empty()) emit geaendert();
}

QJsonArray Geraeteseite::json() const
{
    QJsonArray geraete;
    for (int z = 0; z < liste_->zeilen(); ++z) {
        QJsonObject o = liste_->roh(z);
        // The known keys go first, so that a cell the user has emptied leaves no old value from
        // the file behind. Those still valid are put back below.
        for (const auto& [schluessel, spalte] : kSchluessel) o.remove(QString::fromStdString(schluessel));
        o.insert(QLatin1String("name"), liste_->text(z, kName));
        o.insert(QLatin1String("profil"), liste_->text(z, kProfil));
        const std::optional<Hertz> frequenz = liste_->hertz(z, kFrequenz, kHzJeMHz, 1);
        const std::optional<Hertz> von = liste_->hertz(z, kVon, kHzJeMHz, 1);
        const std::optional<Hertz> bis = liste_->hertz(z, kBis, kHzJeMHz, 1);
        const std::optional<Hertz> raster = liste_->hertz(z, kRaster, kHzJeKHz, 1);
        // One filled cell of the three demands the other two: with Von and Raster filled but Bis
        // empty, the loop stops at Bis. falsch throws, so all three values exist when they are
        // dereferenced further down.
        const bool bereich = von || bis || raster;
        if (bereich) {
            for (auto [wert, spalte] : {std::pair{von, kVon}, {bis, kBis}, {raster, kRaster}})
                if (!wert) liste_->falsch(z, spalte, "ein Abstimmbereich braucht Von, Bis und Raster");
            // Equal limits pass; only Bis below Von is refused.
            if (*bis < *von) liste_->falsch(z, kBis, std::string(kBisUnterVon));
        }
        // What passes the next checks is a fixed frequency with or without a range, an assigned
        // frequency with a range, or a range alone.
        const bool fest = liste_->haken(z, kFest);
        if (fest && !frequenz) liste_->falsch(z, kFrequenz, "ein festes Gerät braucht eine Frequenz");
        if (!frequenz && !bereich) liste_->falsch(z, kFrequenz, std::string(kWederFrequenzNochBereich));
        if (frequenz && !fest && !bereich)
            liste_->falsch(z, kFest, "eine zugewiesene Frequenz braucht Von, Bis und Raster; eine feste braucht den Haken");
        if (frequenz) o.insert(QLatin1String("frequenz_hz"), double(*frequenz));
        // The reverse of the tick, written only when true; a fixed device has its frequency
        // without this key.
        if (frequenz && !fest) o.insert(QLatin1String("zugewiesen"), true);
        if (bereich) {
            o.insert(QLatin1String("von_hz"), double(*von));
            o.insert(QLatin1String("bis_hz"), double(*bis));
            o.insert(QLatin1String("raster_hz"), double(*raster));
        }
        // The defaults are written only where the file named them, so that a plan keeps its bytes.
        const QJsonObject alt = liste_->roh(z);
        // A tick is the default: a ticked cell writes true only if the row's raw object had the
        // key, while an unticked one writes false in any case. The raw object is asked again
        // because o has lost these keys by now.
        for (auto [schluessel, spalte] : {std::pair{"sendet_im", kSendetIm}, {"empfaenger", kEmpfaenger}})
            if (!liste_->haken(z, spalte) || alt.contains(QLatin1String(schluessel))) o.insert(QLatin1String(schluessel), liste_->haken(z, spalte));
        geraete.append(o);
    }
    return geraete;
}

// The position's number serves as the row, which holds because json writes one object per row in
// row order. A key without a column is named in the message itself; that call throws, so the line
// after it has a valid entry.
void Geraeteseite::falschBei(const Planstelle& stelle) const
{
    const auto s = kSchluessel.find(stelle.schluessel);
    if (s == kSchluessel.end()) liste_->falsch(int(stelle.nr), "Schlüssel \"" + stelle.schluessel + "\"", stelle.was);
    liste_->falsch(int(stelle.nr), s->second, stelle.was);
}

// Compares the names exactly, capitals included. The rows come in ascending order, so the first
// one is the topmost device.
std::vector<int> Geraeteseite::nutzer(const QString& profil) const
{
    std::vector<int> z;
    for (int i = 0; i < liste_->zeilen(); ++i)
        if (liste_->text(i, kProfil) == profil) z.push_back(i);
    return z;
}

QString Geraeteseite::name(int zeile) const { return liste_->text(zeile, kName); }

void Geraeteseite::profilUmbenannt(const QString& alt, const QString& neu)
{
    // The rows are collected once, before the first name is changed.
    for (int z : nutzer(alt)) liste_->setzeText(z, kProfil, neu);
}

void Geraeteseite::zeigeErgebnis(const Plan& plan, const Koordination& k)
{
    // Rows and answer are matched by position alone, so an answer for another number of devices is
    // ignored.
    if (k.frequenz.size() != std::size_t(liste_->zeilen())) return;
    const std::vector<Geraeteantwort> antworten = geraeteAntworten(plan, k);
    std::vector<std::optional<std::string>> bindung(antworten.size());
    // Sorted by device index; of several entries for one device the last one stays.
    for (const Bindung& b : k.bindungen) bindung[b.geraet] = bindungsGrund(b);
    for (int z = 0; z < liste_->zeilen(); ++z) {
        const Geraeteantwort& a = antworten[std::size_t(z)];
        // The search's frequencies become the plan's, to be kept when it is saved.
        if (k.status != Suchstatus::FesteUnvertraeglich && !plan.geraete[std::size_t(z)].fest()) {
            liste_->setzeText(z, kFrequenz, QString::fromStdString(a.frequenz));
            // These devices lack the tick, so a frequency set here appears in italics as assigned.
            zeigeArt(z);
        }
        liste_->setzeText(z, kStatus, QString::fromStdString(a.status));
        // What binds a device takes the place of its nearest product.
        liste_->setzeText(z, kProdukt, QString::fromStdString(bindung[std::size_t(z)].value_or(a.produkt)));
        liste_->setzeText(z, kAbstand, QString::fromStdString(a.abstand));
        liste_->ohneSignal([&] {
            for (int s = 0; s < liste_->tabelle()->columnCount(); ++s) {
                QTableWidgetItem* zelle = liste_->zelle(z, s);
                // An empty brush gives the cell its normal text colour back, which clears the red
                // of an earlier answer.
                zelle->setForeground(a.platziert ? QBrush() : QBrush(kNichtPlatziert));
                // The frequency cell is left out because its tooltip belongs to zeigeArt.
                if (s != kFrequenz) zelle->setToolTip(bindung[std::size_t(z)] ? QString::fromStdString(*bindung[std::size_t(z)]) : QString());
            }
        });
    }
    for (int s : {kStatus, kProdukt, kAbstand}) liste_->tabelle()->setColumnHidden(s, false);
}

// Removes texts, colours and tooltips of the answer but leaves the assigned frequencies, which are
// part of the plan by now.
void Geraeteseite::vergissErgebnis()
{
    for (int s : {kStatus, kProdukt, kAbstand}) liste_->tabelle()->setColumnHidden(s, true);
    for (int z = 0; z < liste_->zeilen(); ++z) {
        for (int s : {kStatus, kProdukt, kAbstand}) liste_->setzeText(z, s, {});
        liste_->ohneSignal([&] {
            for (int s = 0; s < liste_->tabelle()->columnCount(); ++s) {
                liste_->zelle(z, s)->setForeground(QBrush());
                if (s != kFrequenz) liste_->zelle(z, s)->setToolTip({});
            }
        });
    }
}

}  // namespace mischlupe
