#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/error.h"
#include "calc/scan_trace.h"

namespace mischlupe {

// The width a scan's point excludes where the plan does not say.
inline constexpr Hertz kVorgabeScanbreiteHz = 200'000;

// A plan as its file holds it: the plan, the exclusions as the planner gave them (a TV channel, a
// range, a scan), and every key this version does not know, so that saving keeps them.
struct Plandatei {
    Plan plan;
    QJsonObject roh;                 // the whole file as read
    std::vector<QJsonObject> geraetRoh;  // each device's object, by device
    QString ordner;                  // the folder the plan was read from: scans are named from it
    std::vector<Scanspur> scans;     // each scan exclusion with its points, in the file's order
};

// Where a refused plan holds the bad value: the list ("profile", "geraete", "sperren") and the
// element's place in it (from 0), or no list for a key of the plan itself; and the key.
struct Planstelle {
    std::string liste;
    std::size_t nr = 0;
    std::string schluessel;
    std::string was;  // what is wrong, without the place
};

// A refusal that says where, so that an editor can name its own row and column instead.
class Planfehler : public Fehler {
public:
    Planfehler(std::string meldung, Planstelle stelle) : Fehler(std::move(meldung)), stelle_(std::move(stelle)) {}
    const Planstelle& stelle() const { return stelle_; }

private:
    Planstelle stelle_;
};

// The points of a scan, by the file name the plan gives; empty: read from the file beside the plan.
using Scanquelle = std::function<std::vector<Scanpunkt>(const QString& datei)>;

// Reads the JSON of a plan; scans are read from files beside `ordner` unless `quelle` gives them.
// Throws Fehler (a Planfehler where a value is wrong) with a German message naming the key and the
// device, profile or exclusion; nothing is half read.
Plandatei lesePlan(const QByteArray& bytes, const QString& ordner, const Scanquelle& quelle = {});
// The same from the JSON object.
Plandatei lesePlanObjekt(const QJsonObject& objekt, const QString& ordner, const Scanquelle& quelle = {});

// Marks a JSON object as a plan of this version: its "format" and "version".
void kennzeichnePlan(QJsonObject& objekt);

// Reads a plan file.
Plandatei lesePlandatei(const QString& pfad);

// The JSON of the plan: known keys from the plan, unknown ones as read. Assigned frequencies are
// written with "zugewiesen": true.
QByteArray planInhalt(const Plandatei& datei);

// Writes the plan all or nothing. A scan named relative to the plan's folder is named relative
// to the new file's folder, so that it is still found.
void schreibePlandatei(const QString& pfad, const Plandatei& datei);

}  // namespace mischlupe
