#pragma once

#include <string>
#include <string_view>

#include "calc/analysis.h"
#include "calc/text_sink.h"

namespace mischlupe {

// The answers of the analysis as CSV, as the command writes them and the window exports them:
// a header line with the columns' names, then one line per row with the cells of its columns;
// fields separated by ";", numbers with the decimal comma (MHz in the general form, kHz with three
// decimals), lines ending in LF, UTF-8.

// The hits on the wanted channel that the analysis kept, by frequency.
std::string trefferCsv(const Analyse& analyse);
// All of them, of the analysis of these texts, written as they are found, a page of `jeSeite`
// at a time: memory stays bounded however many there are.
void schreibeTrefferCsv(const Rechentexte& texte, const Analyseoptionen& optionen, const Schreiber& schreibe,
                        std::size_t jeSeite = kTrefferJeSeite);

// The raster channels of the span, ascending.
std::string kanaeleCsv(const Analyse& analyse);
void schreibeKanaeleCsv(const Analyse& analyse, const Schreiber& schreibe);

// Every filled row as a receiver, in row order.
std::string empfaengerCsv(const Analyse& analyse);

// The hits of every receiver, by row and then by frequency, the offset taken from the row; all of
// them, written a page at a time.
std::string empfaengerTrefferCsv(const Analyse& analyse);
void schreibeEmpfaengerTrefferCsv(const Analyse& analyse, const Schreiber& schreibe, std::size_t jeSeite = kTrefferJeSeite);

}  // namespace mischlupe
