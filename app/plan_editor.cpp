/*
 * Joins three tabs and a title field into one plan. setzePlan keeps the given file and spreads it
 * over the tabs; plan() goes the other way, laying the tabs' JSON over the kept raw object and
 * sending it through the reader for plan files. A change in one of the tabs first drops the shown
 * answer and is then passed on as geaendert.
 */
#include "app/plan_editor.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

#include "app/plan_devices.h"
#include "app/plan_exclusions.h"
#include "app/plan_profiles.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

// Room for a festival's or a site's name.
constexpr int kTitelbreite = 320;

}  // namespace

Planeditor::Planeditor(QWidget* eltern)
    : QTabWidget(eltern), profile_(new Profilseite(this)), sperren_(new Sperrenseite(this))
{
    setObjectName(QStringLiteral("planeditor"));
    // Created after profile_, which the first function reads. The second calls plan(), which needs
    // geraete_ and titel_, so it must not run before both are set.
    geraete_ = new Geraeteseite([this] { return profile_->namen(); }, [this] { return plan().plan; }, this);
    addTab(geraete_, q(kGeraeteTeil));
    addTab(profile_, q(kProfileTeil));
    addTab(sperren_, q(kSperrenTeil));
    // The plan's title, which heads its printed list, beside the tabs.
    auto* ecke = new QWidget(this);
    auto* zeile = new QHBoxLayout(ecke);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* beschriftung = new QLabel(QStringLiteral("&Titel"), ecke);
    titel_ = new QLineEdit(ecke);
    titel_->setObjectName(QStringLiteral("titel"));
    titel_->setMinimumWidth(kTitelbreite);
    beschriftung->setBuddy(titel_);
    zeile->addWidget(beschriftung);
    zeile->addWidget(titel_);
    setCornerWidget(ecke, Qt::TopRightCorner);
    // textEdited stays silent on setText, so setzePlan does not look like a change by the user.
    // The title bypasses nachAenderung, and a shown answer survives its editing.
    connect(titel_, &QLineEdit::textEdited, this, &Planeditor::geaendert);
    // An empty result means no objection. With rows 2 and 5 using the profile, the text counts two
    // devices and names that of row 2.
    profile_->setzeEinspruch([this](const QString& profil) -> std::optional<QString> {
        const std::vector<int> nutzer = geraete_->nutzer(profil);
        if (nutzer.empty()) return std::nullopt;
        return QStringLiteral("Das Profil „%1“ bleibt: %2 nutzen es, zuerst „%3“. Diese Geräte brauchen zuvor ein anderes Profil.")
            .arg(profil, nutzer.size() == 1 ? QStringLiteral("ein Gerät") : QStringLiteral("%1 Geräte").arg(nutzer.size()), geraete_->name(nutzer.front()));
    });
    // Devices hold their profile by name, so a new name has to be carried into their rows.
    connect(profile_, &Profilseite::umbenannt, geraete_, &Geraeteseite::profilUmbenannt);
    connect(geraete_, &Geraeteseite::geaendert, this, &Planeditor::nachAenderung);
    connect(profile_, &Profilseite::geaendert, this, &Planeditor::nachAenderung);
    connect(sperren_, &Sperrenseite::geaendert, this, &Planeditor::nachAenderung);
}

void Planeditor::nachAenderung()
{
    // An answer to another plan would mislead.
    geraete_->vergissErgebnis();
    emit geaendert();
}

void Planeditor::setzePlan(const Plandatei& datei)
{
    datei_ = datei;
    titel_->setText(QString::fromStdString(datei.plan.titel));
    profile_->setze(datei.plan, datei.roh.value(QLatin1String("profile")).toArray());
    geraete_->setze(datei.plan, datei.geraetRoh);
    sperren_->setze(datei);
}

Plandatei Planeditor::plan() const
{
    QJsonObject o = datei_.roh;
    kennzeichnePlan(o);
    // A title once given stays a key of the plan, empty or not, as files keep it.
    if (!titel_->text().isEmpty() || o.contains(QLatin1String("titel"))) o.insert(QLatin1String("titel"), titel_->text());
    o.insert(QLatin1String("profile"), profile_->json());
    o.insert(QLatin1String("geraete"), geraete_->json());
    const QJsonArray sperren = sperren_->json();
    // An empty list is written only where the file had the key, so a plan without exclusions gains
    // none.
    if (!sperren.isEmpty() || o.contains(QLatin1String("sperren"))) o.insert(QLatin1String("sperren"), sperren);
    // Read as a file is read, so that the editor holds no plan that a file could not.
    try {
        return lesePlanObjekt(o, datei_.ordner, sperren_->quelle());
    } catch (const Planfehler& f) {
        // The list's name picks the tab that can turn the position into row and column. A position
        // in none of the three lists passes on as the reader reported it.
        const Planstelle& stelle = f.stelle();
        if (stelle.liste == "profile") profile_->falschBei(stelle);
        if (stelle.liste == "geraete") geraete_->falschBei(stelle);
        if (stelle.liste == "sperren") sperren_->falschBei(stelle);
        throw;
    }
}

std::vector<Scanspur> Planeditor::scans() const { return sperren_->scans(); }

void Planeditor::fuegeGeraeteHinzu(const std::vector<Geraet>& geraete) { geraete_->fuegeHinzu(geraete); }

// Reads the plan anew, so this throws, before the table is touched, if the rows form no valid
// plan.
void Planeditor::zeigeErgebnis(const Koordination& koordination) { geraete_->zeigeErgebnis(plan().plan, koordination); }

}  // namespace mischlupe
