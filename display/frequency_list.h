#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include "calc/coordination_plan.h"

class QPagedPaintDevice;

namespace mischlupe {

// The list a planner tapes to the rack: the plan with its frequencies (a device's status follows
// from the plan: fixed, assigned, or none, with a mark beside it where its frequency breaks the
// rule), the date, the file's name and the plot.
struct Frequenzliste {
    Plan plan;
    QDate datum;
    QString datei;
    QImage plot;
};

// The list's name: on the entries that make it, and its title where neither plan nor file names one.
inline QString frequenzlisteName() { return QStringLiteral("Frequenzliste"); }

// Lays the list out on A4 pages: the title (the plan's, else the file's name), the date, every
// device in plan order with name, frequency, profile and status, the exclusions, and the plot.
// Long tables run on to further pages under their repeated heading row.
void zeichneFrequenzliste(QPagedPaintDevice& geraet, const Frequenzliste& liste);

// A frequency as the list shows it: MHz with the decimal comma, at least three decimals and every
// further one that is not zero: "606,500", "606,5125".
QString listenfrequenz(Hertz hz);

// The same as a PDF file's bytes.
QByteArray frequenzlistePdf(const Frequenzliste& liste);

}  // namespace mischlupe
