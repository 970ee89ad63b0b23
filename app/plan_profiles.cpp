/*
 * Shows the plan's equipment profiles as a table with one row each: name, spacing, and a window
 * column for each family that familieImProfil admits. setze fills it from the plan and the
 * matching raw JSON, and json writes the rows back over that raw JSON. The name last known is
 * stored with each name cell, so a typed change can be reported as umbenannt with the old and the
 * new name.
 */
#include "app/plan_profiles.h"

#include <QJsonObject>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/plan_table.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

// kErstesFenster is the first family column: the family at index f of familien_ stands in column 2
// + f.
enum Spalte { kName, kAbstand, kErstesFenster };
// The name a row had before the user changed it, so that its devices follow a new name.
constexpr int kNameRolle = Qt::UserRole + 2;

std::vector<Familie> profilFamilien()
{
    std::vector<Familie> f;
    for (std::size_t k = 0; k < kFamilien; ++k)
        if (familieImProfil(Familie(k))) f.push_back(Familie(k));
    return f;
}

std::vector<Planspalte> spalten(const std::vector<Familie>& familien)
{
    std::vector<Planspalte> s = {{QStringLiteral("Name")}, {QStringLiteral("Abstand_kHz"), Spaltenart::Text, QStringLiteral("Mindestabstand der Träger")}};
    for (Familie f : familien)
        s.push_back({q(familienName(f)), Spaltenart::Text, QStringLiteral("Fenster in kHz; leer: nicht geprüft")});
    return s;
}

}  // namespace

// familien_ is declared before liste_, so it is already filled when spalten reads it.
Profilseite::Profilseite(QWidget* eltern)
    : QWidget(eltern), familien_(profilFamilien()), liste_(new Planliste(q(kProfileTeil), spalten(familien_), this))
{
    liste_->tabelle()->setObjectName(QStringLiteral("profile"));
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(liste_);
    connect(liste_, &Planliste::zelleGeaendert, this, [this](int zeile, int spalte) {
        if (spalte != kName) return;
        QTableWidgetItem* zelle = liste_->zelle(zeile, kName);
        // With "A" stored, emptying the cell reports nothing and keeps "A"; typing "B" then sends
        // umbenannt("A", "B"). A new row has no stored name and only stores its first.
        const QString alt = zelle->data(kNameRolle).toString();
        const QString neu = liste_->text(zeile, kName);
        // An emptied name is on its way to a new one: the devices keep following the old.
        if (neu.isEmpty()) return;
        liste_->ohneSignal([&] { zelle->setData(kNameRolle, neu); });
        if (!alt.isEmpty() && alt != neu) emit umbenannt(alt, neu);
    });
    connect(liste_, &Planliste::geaendert, this, &Profilseite::geaendert);
}

void Profilseite::setzeEinspruch(std::function<std::optional<QString>(const QString& profil)> einspruch)
{
    // Turns the table's row numbers into names; the first reason found stops the removal of all
    // chosen rows.
    liste_->setzeEinspruch([this, einspruch](const std::vector<int>& zeilen) -> std::optional<QString> {
        for (int z : zeilen)
            if (std::optional<QString> grund = einspruch(liste_->text(z, kName))) return grund;
        return std::nullopt;
    });
}

void Profilseite::setze(const Plan& plan, const QJsonArray& roh)
{
    liste_->leere();
    for (std::size_t i = 0; i < plan.profile.size(); ++i) {
        const Profil& p = plan.profile[i];
        // Objects and profiles pair by index; profiles past the end of roh get an empty object.
        const int z = liste_->haengeAn(qsizetype(i) < roh.size() ? roh[qsizetype(i)].toObject() : QJsonObject());
        const QString name = QString::fromStdString(p.name);
        liste_->setzeText(z, kName, name);
        // Stored at loading too, or the first rename would have no old name to report.
        liste_->ohneSignal([&] { liste_->zelle(z, kName)->setData(kNameRolle, name); });
        liste_->setzeText(z, kAbstand, khzZelle(p.abstandHz));
        for (std::size_t f = 0; f < familien_.size(); ++f)
            if (const auto fenster = p.fensterHz[std::size_t(familien_[f])]) liste_->setzeText(z, kErstesFenster + int(f), khzZelle(*fenster));
    }
}

QStringList Profilseite::namen() const
{
    QStringList n;
    for (int z = 0; z < liste_->zeilen(); ++z) n << liste_->text(z, kName);
    return n;
}

QJsonArray Profilseite::json() const
{
    QJsonArray profile;
    for (int z = 0; z < liste_->zeilen(); ++z) {
        QJsonObject o = liste_->roh(z);
        // Used only for the spelling of its keys: the windows are built anew, so an emptied cell
        // loses its entry.
        const QJsonObject altesFenster = o.value(QLatin1String("fenster_hz")).toObject();
        o.insert(QLatin1String("name"), liste_->text(z, kName));
        const std::optional<Hertz> abstand = liste_->hertz(z, kAbstand, kHzJeKHz, 0);
        if (!abstand) liste_->falsch(z, kAbstand, "der Abstand fehlt");
        o.insert(QLatin1String("abstand_hz"), double(*abstand));
        QJsonObject fenster;
        for (std::size_t f = 0; f < familien_.size(); ++f) {
            const std::optional<Hertz> w = liste_->hertz(z, kErstesFenster + int(f), kHzJeKHz, 0);
            if (!w) continue;
            // The family under the name the file gave it, ASCII or not.
            const QString ascii = q(familienAsciiName(familien_[f]));
            fenster.insert(altesFenster.contains(ascii) ? ascii : q(familienName(familien_[f])), double(*w));
        }
        // o still holds the file's old windows, so even an empty object has to replace them.
        // Without windows and without the key nothing is added.
        if (!fenster.isEmpty() || o.contains(QLatin1String("fenster_hz"))) o.insert(QLatin1String("fenster_hz"), fenster);
        profile.append(o);
    }
    return profile;
}

void Profilseite::falschBei(const Planstelle& stelle) const
{
    // Every number is read before, so only the name is left for the reader to refuse.
    const int zeile = int(stelle.nr);
    // falsch throws, so the line below is reached only for keys other than the name.
    if (stelle.schluessel == "name") liste_->falsch(zeile, kName, stelle.was);
    liste_->falsch(zeile, "Schlüssel \"" + stelle.schluessel + "\"", stelle.was);
}

}  // namespace mischlupe
