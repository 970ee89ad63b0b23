#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calc/analysis.h"

namespace mischlupe {

// The answers of the analysis as every front end gives them: the columns of its tables, its
// sentences, a product as one line and the offsets. The window, the command, the plan sheet and
// the plot's tooltip only convert them, so that they can never say one thing in two ways.

// A row of a list of hits: a product of this analysis, and the row of the receiver it hits, 0 for
// the wanted channel. Its offset is taken from that row's text or F's.
struct Trefferzeile {
    const Analyse& analyse;
    const Produkt& produkt;
    int empfaenger = 0;
};

struct Kanalzeile {
    const Analyse& analyse;
    const Rasterkanal& kanal;
};

struct Empfaengerzeile {
    const Analyse& analyse;
    const Empfaenger& empfaenger;
};

// A column of one of the answers' tables: its header, its cell of a row, and how it sorts.
template <class Zeile>
struct Antwortspalte {
    std::string_view kopf;
    // Appends the row's cell to `aus`: a list of millions of rows is written without a string per cell.
    void (*text)(std::string& aus, const Zeile& zeile) = nullptr;
    // The number it sorts by; none: it sorts by its text.
    long double (*wert)(const Zeile& zeile) = nullptr;
    // It sorts in the answer's own order, which neither its text nor its number gives: the hits
    // by frequency with the lower orders first among products that differ only by rounding.
    bool antwortfolge = false;
};

// The hits on the wanted channel: Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte.
std::span<const Antwortspalte<Trefferzeile>> trefferSpalten();
// The hits on the receivers: Zeile, then the columns of the hits on the channel.
std::span<const Antwortspalte<Trefferzeile>> empfaengerTrefferSpalten();
// The raster channels: Kanal_MHz;Frei;Treffer.
std::span<const Antwortspalte<Kanalzeile>> kanalSpalten();
// The receivers: Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah.
std::span<const Antwortspalte<Empfaengerzeile>> empfaengerSpalten();

// A cell as one text.
template <class Zeile>
std::string zelle(const Antwortspalte<Zeile>& spalte, const Zeile& zeile)
{
    std::string text;
    spalte.text(text, zeile);
    return text;
}

// The offset of a hit from the wanted frequency and the margin of a receiver, in kHz with three
// decimals: exact from the texts as they are written, so that a product exactly on F is 0,000 and
// not a rounding away, and a half is rounded away from zero.
std::string ablageText(const Produkt& produkt, const Analyse& analyse);
std::string abstandText(const Empfaenger& empfaenger, const Analyse& analyse);
// The same as numbers, to sort and to draw by.
long double ablageKHz(const Produkt& produkt, const Analyse& analyse);
long double abstandKHz(const Empfaenger& empfaenger, const Analyse& analyse);
// A raster channel's offset from the wanted frequency, the same way: "-50,000".
std::string kanalAblageText(const Rasterkanal& kanal, const Analyse& analyse);
// A raster channel with it: "145,0375 MHz (-50,000 kHz)".
std::string kanalMitAblage(const Rasterkanal& kanal, const Analyse& analyse);

// A product as one line for people: formula = values, family, frequency and its offset in kHz
// from the text `von`, F's or a receiver's row's:
// "f1+f3−f4 = 145,6875+144,8−145,4   IM3·3   145,0875 MHz   0,000 kHz".
std::string produktZeile(const Produkt& produkt, const Analyse& analyse, const std::string& von);

// What a list leaves out after its last line: "… und 12 weitere".
std::string undWeitere(std::size_t anzahl);

// How many products hit something, as the sentences say it: "Kein Produkt trifft den Kanal",
// "1 Produkt trifft f3", "4 Produkte treffen den Kanal".
std::string treffenText(std::size_t anzahl, std::string_view was);
inline constexpr std::string_view kDenKanal = "den Kanal";

// The check of the channel, with all products counted and F and B as the plan writes them:
// "4 von 936 Produkten treffen den Kanal (145,0875 MHz, 12,5 kHz; geprüft: alle Familien)."
std::string kanalPruefSatz(const Analyse& analyse, std::string_view f, std::string_view b);
// The verdict on the channel: "Kanal frei (geprüft: nur IM3·3)", "4 Produkte treffen den Kanal
// (geprüft: alle Familien)".
std::string kanalUrteil(const Analyse& analyse);

// The nearest free channel: "Nächster freier Kanal: 145,0375 MHz". Only where there is one.
std::string naechsterFreierText(const Analyse& analyse);
inline constexpr std::string_view kKeinFreierKanal = "Kein freier Kanal im Span";
// With the raster channels checked: "Kein freier Kanal im Span (9 Rasterkanäle geprüft)."
std::string keinFreierSatz(const Analyse& analyse);
// The check of the free channels: the nearest with its offset, "Nächster freier Kanal:
// 145,0375 MHz (-50,000 kHz von der Nutzfrequenz).", or keinFreierSatz.
std::string freiPruefSatz(const Analyse& analyse);

// One sentence on the receivers: whether the set is compatible, or which rows are not.
std::string empfaengerSatz(const Analyse& analyse);
// The verdict on them: "Alle Empfänger verträglich" or "Nicht verträglich: f1 f2".
std::string empfaengerUrteil(const Analyse& analyse);
// What troubles a receiver: "f3 (6 Treffer: 2·f5−f7, 3·f5−2·f4, 2·f4+f5−2·f7 und 3 weitere,
// zu nah: f4)", the formulas of the first `formeln` hits.
std::string empfaengerBefund(const Analyse& analyse, const Empfaenger& empfaenger, std::size_t formeln);

// One sentence on the hits of the receivers: how many on which, or none.
std::string empfaengerTrefferSatz(const Analyse& analyse);

}  // namespace mischlupe
