// Any plan and any options go through the analysis: it answers or raises the program's error,
// what it answers holds together, and where the plan is small and in whole hertz it answers as
// the exact reference does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/analysis.h"
#include "calc/analysis_csv.h"
#include "calc/error.h"
#include "calc/number_text.h"
#include "naive_analysis.h"

namespace {

// As many rows as the table has: the hundred-row plans are where the two threads share the work.
constexpr std::size_t kZeilen = mischlupe::kStoerZeilen;

void pruefe(bool bedingung)
{
    if (!bedingung) std::abort();
}

// Plans this small and this exact are also worked out by the exact reference.
constexpr std::size_t kHoechstensExakt = 8;
constexpr double kHoechstensMHz = 1e4;
constexpr double kJeMHz = 1e6, kJeKHz = 1e3;

// A text's value in whole hertz, where it is one: read as the program reads it, the text names the
// same double as the exact text of those hertz. `jeEinheit`: hertz per unit of the text.
std::optional<naiv::Hz> ganzeHertz(const std::string& text, double jeEinheit)
{
    try {
        const double wert = mischlupe::leseDouble(text);
        if (!(std::fabs(wert) * jeEinheit / 1e6 <= kHoechstensMHz)) return std::nullopt;
        const auto hz = naiv::Hz(std::llround(wert * jeEinheit));
        if (mischlupe::leseDouble(jeEinheit == kJeMHz ? naiv::alsText(hz) : naiv::alsKHz(hz)) != wert) return std::nullopt;
        return hz;
    } catch (const mischlupe::Fehler&) {
        return std::nullopt;
    }
}

// The hits on F, each receiver's hits and spacing conflicts, and the counts, against the exact
// reference, where every text of the plan is a whole number of hertz.
void vergleicheExakt(const mischlupe::Analyse& a, const std::vector<std::string>& zeilen, const std::vector<std::string>& zellen,
                     const mischlupe::Analyseoptionen& optionen)
{
    const auto F = ganzeHertz(zeilen[0], kJeMHz), B = ganzeHertz(zeilen[1], kJeKHz), S = ganzeHertz(zeilen[2], kJeMHz);
    const auto T = ganzeHertz(optionen.sendebreite, kJeKHz);
    const auto A = optionen.abstand.empty() ? B : ganzeHertz(optionen.abstand, kJeKHz);
    if (!F || !B || !S || !T || !A) return;
    std::vector<naiv::Hz> x;
    std::vector<int> zeile;
    for (std::size_t r = 0; r < zellen.size(); ++r) {
        if (zellen[r].empty()) continue;
        const auto hz = ganzeHertz(zellen[r], kJeMHz);
        if (!hz || x.size() == kHoechstensExakt) return;
        x.push_back(*hz);
        zeile.push_back(int(r) + 1);
    }
    const std::vector<naiv::Naiv> produkte = naiv::alleProdukte(x, optionen.familien);
    // Doubled, so that half the bandwidth stays whole: |p − c| ≤ |B|/2 + n·T/2.
    const auto trifft = [&](naiv::Hz p, naiv::Hz c, int ordnung) { return 2 * std::llabs(p - c) <= std::llabs(*B) + ordnung * *T; };

    std::size_t aufF = 0;
    std::array<std::size_t, mischlupe::kFamilien> anzahl{}, imSpan{};
    for (const naiv::Naiv& p : produkte) {
        aufF += trifft(p.wert, *F, p.ordnung);
        ++anzahl[std::size_t(p.familie)];
        imSpan[std::size_t(p.familie)] += 2 * std::llabs(p.wert - *F) <= std::llabs(*S);
    }
    pruefe(a.trefferAnzahl == aufF && a.treffer.size() == aufF);
    pruefe(a.anzahl == anzahl);
    pruefe(a.imSpan == imSpan);
    pruefe(a.empfaenger.size() == x.size());
    for (std::size_t r = 0; r < x.size(); ++r) {
        const mischlupe::Empfaenger& e = a.empfaenger[r];
        pruefe(e.zeile == zeile[r]);
        int treffer = 0;
        for (const naiv::Naiv& p : produkte)
            if (std::find(p.zeilen.begin(), p.zeilen.end(), int(r)) == p.zeilen.end() && trifft(p.wert, x[r], p.ordnung)) ++treffer;
        std::vector<int> zuNah;
        for (std::size_t s = 0; s < x.size(); ++s)
            if (s != r && std::llabs(x[s] - x[r]) < std::llabs(*A)) zuNah.push_back(zeile[s]);
        pruefe(e.treffer == treffer);
        pruefe(e.zuNah == zuNah);
    }
}

}  // namespace

// One line each: F, B, S, the families, T, R, A, then the cells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    std::vector<std::string> zeilen(7);
    std::string_view rest(reinterpret_cast<const char*>(daten), groesse);
    for (std::size_t i = 0; !rest.empty(); ++i) {
        const std::size_t ende = std::min(rest.find('\n'), rest.size());
        if (i < zeilen.size()) {
            zeilen[i] = rest.substr(0, ende);
        } else if (zeilen.size() < 7 + kZeilen) {
            zeilen.emplace_back(rest.substr(0, ende));
        }
        rest.remove_prefix(std::min(ende + 1, rest.size()));
    }
    try {
        mischlupe::Analyseoptionen optionen;
        optionen.familien = mischlupe::leseFamilien(zeilen[3]);
        optionen.sendebreite = zeilen[4];
        optionen.raster = zeilen[5];
        optionen.abstand = zeilen[6];
        const std::vector<std::string> zellen(zeilen.begin() + 7, zeilen.end());
        const mischlupe::Analyse a = mischlupe::analysiere(zeilen[0], zeilen[1], zeilen[2], zellen, optionen);

        pruefe(std::is_sorted(a.treffer.begin(), a.treffer.end(),
                              [](const auto& x, const auto& y) { return x.frequenz < y.frequenz - 1e-9 * std::fabs(y.frequenz); }));
        for (const auto& p : a.treffer) pruefe(optionen.familien.test(std::size_t(mischlupe::gestalt(p.form).familie)));
        for (std::size_t k = 1; k < a.kanaele.size(); ++k) pruefe(a.kanaele[k - 1].frequenz < a.kanaele[k].frequenz);
        if (a.naechsterFreier) pruefe(a.kanaele.at(*a.naechsterFreier).frei());
        const auto gefuellt = std::count_if(zellen.begin(), zellen.end(), [](const std::string& z) { return !z.empty(); });
        pruefe(a.empfaenger.size() == std::size_t(gefuellt));
        for (std::size_t f = 0; f < mischlupe::kFamilien; ++f) pruefe(a.imSpan[f] <= a.anzahl[f]);
        vergleicheExakt(a, zeilen, zellen, optionen);
        // The exports read back what they write; none may fail on an answer.
        pruefe(!mischlupe::trefferCsv(a).empty() && !mischlupe::kanaeleCsv(a).empty() && !mischlupe::empfaengerCsv(a).empty());
    } catch (const mischlupe::Fehler&) {
    }
    return 0;
}
