#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include "calc/analysis.h"

class QPagedPaintDevice;

namespace mischlupe {

// What a plan sheet shows: the plan as the window holds it, the picture it draws, and the
// analysis with the options it was made with.
struct Planblatt {
    QString nutzfrequenz, bandbreite, funkdienst, span, ort, bemerkung;
    QStringList stoer = {};  // the interferer cells, by table row, empty ones included
    QString datei = {};      // the file's name, empty when the plan came from no file
    QDate datum = {};
    QImage spektrum = {};    // the window's picture, exactly as drawn
    Analyse analyse = {};
    Analyseoptionen optionen = {};
};

// Lays the sheet out on the device's pages, the same in page units at any resolution: on the
// first the heading, the plan, the verdict with the options it rests on, the window's picture
// and the analysis plot of the same span; from the second on the interferers, the hits with
// formula and values, the free channels on each side of F and the receivers that are not
// compatible. Usually two pages; long lists run on to further pages under their heading.
void zeichnePlanblatt(QPagedPaintDevice& geraet, const Planblatt& blatt);

// The same as a PDF file's bytes.
QByteArray planblattPdf(const Planblatt& blatt);

// The verdict's two lines: "Kanal frei" or "N Produkte treffen den Kanal", with the families
// checked beside it; "Alle Empfänger verträglich" or which receivers are not.
QStringList urteil(const Analyse& analyse);

}  // namespace mischlupe
