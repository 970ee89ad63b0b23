#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "calc/kept_hits.h"

namespace mischlupe {

// From indices into the sorted rows to row numbers, in the order the formula writes them.
void inZeilenNummern(Produkt& p, const std::vector<int>& zeile);

// The hits kept, their rows still indices into the sorted rows, as they are listed: with their
// rows' numbers, by frequency, and of products that differ only by their roundings the lower
// orders, the stronger ones, first. A page with more after it ends before the last frequency it
// may not hold whole, so that the next page begins with a frequency of its own; one that holds
// not even one whole frequency is empty.
std::vector<Produkt> trefferliste(Trefferauslese& auslese, const std::vector<int>& zeile);

// The hits of a list that `mache(wahl)` keeps and counts, handed to `tue` a page of at most
// about `jeSeite` at a time in the list's order. Each page begins after the highest frequency of
// the one before; a page too small for one whole frequency is asked for again twice the size.
// `mache` returns what it kept with the count of all, as {hits, count} or an analysis.
template <class Mache, class Liste, class Anzahl, class Tue>
void blaettere(Mache&& mache, Liste&& liste, Anzahl&& anzahl, Tue&& tue, std::size_t jeSeite)
{
    Trefferwahl wahl{std::max<std::size_t>(jeSeite, 1), Trefferwahl::Vorrang::Seite};
    for (std::size_t gegeben = 0;;) {
        const auto seite = mache(wahl);
        const std::vector<Produkt>& treffer = liste(seite);
        if (gegeben >= anzahl(seite)) return;
        if (treffer.empty()) {
            // A page as large as the whole list is cut by nothing: there is no more.
            if (wahl.hoechstens >= anzahl(seite)) return;
            wahl.hoechstens *= 2;
            continue;
        }
        gegeben += treffer.size();
        wahl.ab = std::max_element(treffer.begin(), treffer.end(), [](const Produkt& a, const Produkt& b) {
                      return a.frequenz < b.frequenz;
                  })->frequenz;
        tue(seite);
    }
}

}  // namespace mischlupe
