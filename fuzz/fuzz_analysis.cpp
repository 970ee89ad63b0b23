// Any plan and any options go through the analysis: it answers or raises the program's error,
// and what it answers holds together.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/analysis.h"
#include "calc/analysis_csv.h"
#include "calc/error.h"

namespace {

// As many rows as the table has: the hundred-row plans are where the two threads share the work.
constexpr std::size_t kZeilen = mischlupe::kStoerZeilen;

void pruefe(bool bedingung)
{
    if (!bedingung) std::abort();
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
        // The exports read back what they write; none may fail on an answer.
        pruefe(!mischlupe::trefferCsv(a).empty() && !mischlupe::kanaeleCsv(a).empty() && !mischlupe::empfaengerCsv(a).empty());
    } catch (const mischlupe::Fehler&) {
    }
    return 0;
}
