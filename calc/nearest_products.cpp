/*
 * Inserts a product into a list sorted by key, then sweeps it once to drop entries that better
 * ones make needless, and resets the bound by which nimm rejects later products.
 */
#include "calc/nearest_products.h"

namespace mischlupe {

void BesteProdukte::einfuegen(double schluessel, const Produktzeilen& zeilen)
{
    int stelle = anzahl_;
    // Only strictly larger keys move up, so of equal keys the earlier arrival stays first.
    for (; stelle > 0 && eintraege_[stelle - 1].schluessel > schluessel; --stelle) eintraege_[stelle] = eintraege_[stelle - 1];
    eintraege_[stelle] = {schluessel, zeilen};
    ++anzahl_;

    // In key order, each product is kept when it leaves out a row that all better ones use.
    Produktzeilen gemeinsam = eintraege_[0].zeilen;
    int behalten = 1;
    for (int i = 1; i < anzahl_; ++i) {
        const Kandidat e = eintraege_[i];
        Produktzeilen bleibt = {kKeineZeile, kKeineZeile, kKeineZeile};
        int geteilt = 0;
        bool gebraucht = false;
        for (std::uint8_t zeile : gemeinsam) {
            if (zeile == kKeineZeile) continue;
            if (nutzt(e.zeilen, zeile)) {
                bleibt[geteilt++] = zeile;
            } else {
                gebraucht = true;
            }
        }
        // Rows {1,2,3}, {1,2,4}, {1,5,6}, {7,8,9} shrink the shared set to {1,2}, {1}, then none;
        // whatever follows is dropped.
        if (!gebraucht) continue;
        eintraege_[behalten++] = e;
        gemeinsam = bleibt;
    }
    anzahl_ = behalten;
    const bool nichtsGeteilt = gemeinsam[0] == kKeineZeile && gemeinsam[1] == kKeineZeile && gemeinsam[2] == kKeineZeile;
    // While a row is still shared, a product with any key may be the first without it.
    grenze_ = nichtsGeteilt ? eintraege_[anzahl_ - 1].schluessel : std::numeric_limits<double>::infinity();
}

}  // namespace mischlupe
