#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/analysis_options.h"
#include "calc/kept_hits.h"
#include "calc/nearest_products.h"
#include "calc/plot_columns.h"
#include "calc/product_families.h"
#include "calc/product_list.h"
#include "calc/reach.h"
#include "calc/recomputation_texts.h"
#include "calc/row_name.h"

namespace mischlupe {

// A raster channel of the span.
struct Rasterkanal {
    double frequenz;  // MHz
    int treffer;      // products and interferers within reach
    bool zuNah;       // a row lies closer than A
    bool frei() const { return treffer == 0 && !zuNah; }
};

// A filled row taken as a receiver.
struct Empfaenger {
    int zeile;  // 1 to 100
    double frequenz;
    int treffer;                            // products of the other rows within reach
    std::optional<double> naechstesProdukt;  // the nearest such product by centre, MHz
    std::vector<int> zuNah;                  // the other rows closer than A
    bool gestoert() const { return treffer > 0 || !zuNah.empty(); }
};

struct Analyse {
    // What was read, for the texts.
    double F = 0;
    std::string fText;
    // The trimmed cell text of each filled row, by row number; F's at kZeileF where it sends too.
    std::array<std::string, kZeileF + 1> zeilenText;
    // And for a plot that draws every product: the rows ascending, their numbers, the families,
    // the channel bandwidth and the span.
    std::vector<double> x;
    std::vector<int> zeileVon;
    Familienmenge familien;
    double bandbreiteKHz = 0;  // |B|
    double span = 0;
    double rasterKHz = 0;
    std::array<Reichweite, kHoechsteOrdnung + 1> reichweite{};  // of a product, by order

    // The hits on the wanted channel, by frequency; none made with F's own carrier. All of them
    // are counted, and those the Trefferwahl chose are kept.
    std::size_t trefferAnzahl = 0;
    std::vector<Produkt> treffer;
    std::vector<Rasterkanal> kanaele;
    std::optional<std::size_t> naechsterFreier;  // into kanaele: the free channel nearest to F
    // Why there are no raster channels where the span has some: too many, or a raster too fine
    // for the frequencies. Empty when they are taken.
    std::string keineKanaele;
    std::vector<Empfaenger> empfaenger;  // in row order; F's carrier is none
    std::array<std::size_t, kFamilien> anzahl{};  // products of each switched-on family
    std::array<std::size_t, kFamilien> imSpan{};  // of those, inside the span
    // Where a plot's width was asked for: the products of each family in each of its columns
    // over the range it first shows (startraster), counted as they were made.
    Familienspalten spalten;

    bool vertraeglich() const;
};

// The most raster channels the analysis takes; with more in the span it answers without them.
inline constexpr std::size_t kMaxKanaele = 1'000'000;

// Reads the texts of a recomputation (F in MHz, B in kHz, S in MHz, the interferer cells) and the
// options, and answers the four questions of the analysis. Throws Fehler for a text that is not
// number text, an option out of range or a product beyond the double range.
// It keeps the hits that `wahl` chooses and counts them all.
// With `halt`, it looks at the flag between the products of one row and the next and between its
// steps; once the flag is set, it returns early with an unfinished answer for a caller that no
// longer wants it.
// With a `spaltenbreite`, it also counts the products into that many columns of a plot (spalten).
Analyse analysiere(std::string_view fText, std::string_view bText, std::string_view sText,
                   std::span<const std::string> zellen, const Analyseoptionen& optionen,
                   const Trefferwahl& wahl = {}, const std::atomic<bool>* halt = nullptr, int spaltenbreite = 0);

// Calls tue(familie, frequenz) for every product of the analysis, in no particular order, with
// the products of 0 left out as the counts leave them out. For a plot that draws them all; made anew, so nothing is stored.
// With teil and teile, only that share of them, as erzeugeProdukte deals them out.
template <class Tue>
void fuerJedesProdukt(const Analyse& analyse, Tue&& tue, int teil = 0, int teile = 1)
{
    erzeugeProdukte(analyse.x, analyse.familien, teil, teile, [&](auto form, double roh, int a, int b, int c) {
        if (!istNullprodukt<decltype(form)>(analyse.x, roh, a, b, c)) tue(gestalt(decltype(form)::value).familie, roh < 0 ? -roh : roh);
    });
}

// The hits of the row with this number as a receiver: the products within its reach that do not
// use it, by the rule and with the allowance of its count Empfaenger::treffer, by frequency; those
// that `wahl` chooses, the strongest being the nearest to the row. None for a number that is no
// filled row.
std::vector<Produkt> empfaengerTreffer(const Analyse& analyse, int zeile, const Trefferwahl& wahl = {});

// The hits of a page that a list written in full asks for at a time: its memory, not the
// count of hits, bounds what such a list costs.
inline constexpr std::size_t kTrefferJeSeite = std::size_t(1) << 18;

// Every hit on the wanted channel of the analysis of these texts, in the order of
// Analyse::treffer, a page at a time, each as the analysis that kept it. The analysis is made
// anew for each page.
void fuerJedeTrefferseite(const Rechentexte& texte, const Analyseoptionen& optionen,
                          const std::function<void(const Analyse&)>& tue, std::size_t jeSeite = kTrefferJeSeite);

// Every hit of a receiver of this analysis, in the order of empfaengerTreffer, a page at a time.
void fuerJedeEmpfaengerTrefferseite(const Analyse& analyse, const Empfaenger& empfaenger,
                                    const std::function<void(const std::vector<Produkt>&)>& tue,
                                    std::size_t jeSeite = kTrefferJeSeite);

// The products from `von` to `bis` MHz, at most `hoechstens` of them, lowest order first; `alle`
// is set to how many there are.
std::vector<Produkt> produkteZwischen(const Analyse& analyse, double von, double bis, std::size_t hoechstens,
                                      std::size_t& alle);

// Its formula (f1+f3−f4) and the same with each row's text (145,6875+144,8−145,4).
std::string formel(const Produkt& produkt);
std::string werte(const Produkt& produkt, const Analyse& analyse);

}  // namespace mischlupe
