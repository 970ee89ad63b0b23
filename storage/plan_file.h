#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <vector>

#include "calc/coordination_plan.h"

namespace mischlupe {

// A plan as its file holds it: the plan, the exclusions as the planner gave them (a TV channel, a
// range, a scan), and every key this version does not know, so that saving keeps them.
struct Plandatei {
    Plan plan;
    QJsonObject roh;                 // the whole file as read
    std::vector<QJsonObject> geraetRoh;  // each device's object, by device
    QString ordner;                  // the folder the plan was read from: scans are named from it
};

// Reads the JSON of a plan; scans are read from files beside `ordner`. Throws Fehler with a German
// message naming the key and the device, profile or exclusion; nothing is half read.
Plandatei lesePlan(const QByteArray& bytes, const QString& ordner);

// Reads a plan file.
Plandatei lesePlandatei(const QString& pfad);

// The JSON of the plan: known keys from the plan, unknown ones as read. Assigned frequencies are
// written with "zugewiesen": true.
QByteArray planInhalt(const Plandatei& datei);

// Writes the plan all or nothing. A scan named relative to the plan's folder is named relative
// to the new file's folder, so that it is still found.
void schreibePlandatei(const QString& pfad, const Plandatei& datei);

}  // namespace mischlupe
