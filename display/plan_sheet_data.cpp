/*
 * Fills in what the plan's texts lack, taking picture and analysis from the same Neuberechnung.
 */
#include "display/plan_sheet_data.h"

#include "display/spectrum_drawing.h"

namespace mischlupe {

Planblatt planblattVon(Planblatt texte, Neuberechnung& berechnung, const Analyseoptionen& optionen)
{
    texte.datum = QDate::currentDate();
    texte.spektrum = gezeigtesSpektrum(berechnung.bild(), berechnung.geometrie());
    // Reuses the analysis kept for these options, or makes it now and lets its exception out
    // before any sheet is returned.
    texte.analyse = berechnung.analyse(optionen);
    texte.optionen = optionen;
    return texte;
}

}  // namespace mischlupe
