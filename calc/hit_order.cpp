#include "calc/hit_order.h"

#include <cfloat>
#include <cstdint>
#include <utility>

#include "calc/nearest_products.h"

namespace mischlupe {

namespace {

// Two hits this close, relative to their size, are one frequency computed in two ways.
constexpr double kGleichJeBetrag = 8 * DBL_EPSILON;

// Whether, by frequency, hit i begins a frequency of its own rather than being hit i−1 rounded
// another way.
bool neueFrequenz(const std::vector<Produkt>& t, std::size_t i)
{
    return t[i].frequenz - t[i - 1].frequenz > kGleichJeBetrag * t[i].frequenz;
}

// Of products sorted by frequency, those that differ only by their roundings are one frequency,
// and of those the lower orders, the stronger ones, come first.
void ordneGleicheFrequenzen(std::vector<Produkt>& t)
{
    const auto rang = [](const Produkt& p) {
        return std::uint64_t(gestalt(p.form).ordnung) << 32 | std::uint64_t(p.form) << 24 | std::uint64_t(p.zeilen[0]) << 16 |
               std::uint64_t(p.zeilen[1]) << 8 | p.zeilen[2];
    };
    for (std::size_t lauf = 0; lauf < t.size();) {
        std::size_t ende = lauf + 1;
        while (ende < t.size() && !neueFrequenz(t, ende)) ++ende;
        std::sort(t.begin() + std::ptrdiff_t(lauf), t.begin() + std::ptrdiff_t(ende),
                  [&](const Produkt& a, const Produkt& b) { return rang(a) < rang(b); });
        lauf = ende;
    }
}

}  // namespace

void inZeilenNummern(Produkt& p, const std::vector<int>& zeile)
{
    for (std::uint8_t& z : p.zeilen) z = z == kKeineZeile ? 0 : static_cast<std::uint8_t>(zeile[z]);
    const int tausch = gestalt(p.form).tauschbarAb;
    if (tausch >= 0 && p.zeilen[std::size_t(tausch)] > p.zeilen[std::size_t(tausch) + 1])
        std::swap(p.zeilen[std::size_t(tausch)], p.zeilen[std::size_t(tausch) + 1]);
}

std::vector<Produkt> trefferliste(Trefferauslese& auslese, const std::vector<int>& zeile)
{
    const bool mitRest = auslese.seiteMitRest();
    std::vector<Produkt> t = std::move(auslese.behalten());
    for (Produkt& p : t) inZeilenNummern(p, zeile);
    std::sort(t.begin(), t.end(), [](const Produkt& a, const Produkt& b) { return a.frequenz < b.frequenz; });
    if (mitRest) {
        // Everything below the kept highest frequency is here; of that frequency, perhaps not all.
        std::size_t schnitt = t.size() - 1;
        while (schnitt > 0 && !neueFrequenz(t, schnitt)) --schnitt;
        t.resize(schnitt);
    }
    ordneGleicheFrequenzen(t);
    return t;
}

}  // namespace mischlupe
