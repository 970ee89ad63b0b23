#pragma once

#include <QJsonArray>
#include <QWidget>
#include <functional>
#include <vector>

#include "calc/coordination_search.h"
#include "storage/plan_file.h"

namespace mischlupe {

class Dateidialog;
class Planliste;

// The tab "Geräte": each device in a row, in the order of priority, with its answer after a search.
class Geraeteseite : public QWidget {
    Q_OBJECT
public:
    // `profilnamen` gives the name of each profile's row, `plan` the plan as edited for the export.
    Geraeteseite(std::function<QStringList()> profilnamen, std::function<Plan()> plan, QWidget* eltern = nullptr);

    void setze(const Plan& plan, const std::vector<QJsonObject>& roh);
    // Appends devices of the profiles as they are named now, whatever else is still wrong.
    void fuegeHinzu(const std::vector<Geraet>& geraete);
    // The devices as the plan file holds them; throws Fehler naming row and column.
    QJsonArray json() const;
    // Names the row and column of a value the plan's reader refused.
    [[noreturn]] void falschBei(const Planstelle& stelle) const;

    // The rows whose device uses the profile.
    std::vector<int> nutzer(const QString& profil) const;
    QString name(int zeile) const;
    void profilUmbenannt(const QString& alt, const QString& neu);

    void zeigeErgebnis(const Plan& plan, const Koordination& k);
    void vergissErgebnis();

signals:
    void geaendert();

private:
    void zeigeArt(int zeile);
    void setzeZeile(int zeile, const Geraet& g, const Plan& plan);

    // A plan of nothing but the profiles' names: the index a device's profile has.
    Plan nurProfile() const;

    Planliste* liste_;
    std::function<QStringList()> profilnamen_;
    std::function<Plan()> plan_;
    Dateidialog* importDialog_ = nullptr;
    Dateidialog* exportDialog_ = nullptr;
};

}  // namespace mischlupe
