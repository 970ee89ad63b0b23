#pragma once

#include <string>
#include <string_view>

#include "calc/analysis.h"
#include "calc/text_sink.h"

namespace mischlupe {

// The answers of the analysis as CSV, as the command writes them and the window exports them:
// a header line with the column names, then one line per row; fields separated by ";", numbers
// with the decimal comma (MHz in the general form, kHz with three decimals), lines ending in LF,
// UTF-8.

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

// How many products hit something, as the sentences say it: "Kein Produkt trifft den Kanal",
// "1 Produkt trifft f3", "4 Produkte treffen den Kanal".
std::string treffenText(std::size_t anzahl, std::string_view was);

// One sentence on the receivers: whether the set is compatible, or which rows are not.
std::string empfaengerSatz(const Analyse& analyse);

// The hits of every receiver, by row and then by frequency, the offset taken from the row; all of
// them, written a page at a time.
std::string empfaengerTrefferCsv(const Analyse& analyse);
void schreibeEmpfaengerTrefferCsv(const Analyse& analyse, const Schreiber& schreibe, std::size_t jeSeite = kTrefferJeSeite);

// One sentence on them: how many hits on which receivers, or none.
std::string empfaengerTrefferSatz(const Analyse& analyse);

// The offset of a hit from the wanted frequency and the margin of a receiver, in kHz with three
// decimals: exact from the texts as they are written, so that a product exactly on F is 0,000 and
// not a rounding away, and a half is rounded away from zero.
std::string ablageText(const Produkt& produkt, const Analyse& analyse);

// A product as one line for people: formula = values, family, frequency and its offset in kHz
// from the text `von`, F's or a receiver's row's:
// "f1+f3−f4 = 145,6875+144,8−145,4   IM3·3   145,0875 MHz   0,000 kHz".
std::string produktZeile(const Produkt& produkt, const Analyse& analyse, const std::string& von);
std::string abstandText(const Empfaenger& empfaenger, const Analyse& analyse);
// The same as numbers, to sort and to draw by.
long double ablageKHz(const Produkt& produkt, const Analyse& analyse);
long double abstandKHz(const Empfaenger& empfaenger, const Analyse& analyse);

}  // namespace mischlupe
