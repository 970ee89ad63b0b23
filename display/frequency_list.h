#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include "calc/coordination_plan.h"

class QPagedPaintDevice;

namespace mischlupe {

// The list a planner tapes to the rack: the plan with its frequencies (a device's status follows
// from the plan: fixed, assigned, or none), the date, the file's name and the plot.
struct Frequenzliste {
    Plan plan;
    QDate datum;
    QString datei;
    QImage plot;
};

// Lays the list out on A4 pages: title, date, every device with name, frequency, profile and
// status, the exclusions, and the plot.
void zeichneFrequenzliste(QPagedPaintDevice& geraet, const Frequenzliste& liste);

// The same as a PDF file's bytes.
QByteArray frequenzlistePdf(const Frequenzliste& liste);

}  // namespace mischlupe
