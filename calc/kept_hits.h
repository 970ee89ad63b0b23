#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "calc/product_families.h"

namespace mischlupe {

// One product, as much as is kept of it: its value, its shape and its rows (1 to 100, in the
// shape's order). Its texts are made only when it is shown.
struct Produkt {
    double frequenz;
    Form form;
    std::array<std::uint8_t, 3> zeilen;  // 0 where the shape uses fewer rows
};

// Which hits an analysis keeps; it counts them all.
struct Trefferwahl {
    // Where there are more: for a list to look at, the lowest orders, the strongest, and of one
    // order those nearest to F; for one page of a list written in full, the lowest frequencies
    // above `ab`.
    enum class Vorrang { Staerkste, Seite };
    std::size_t hoechstens = std::numeric_limits<std::size_t>::max();
    Vorrang vorrang = Vorrang::Staerkste;
    double ab = -std::numeric_limits<double>::infinity();
};

// Keeps at most the number of products a Trefferwahl allows, the first by its order, and counts
// every one offered: millions of hits cost no more memory than the rows that are kept.
class Trefferauslese {
public:
    Trefferauslese(const Trefferwahl& wahl, double F) : wahl_(wahl), F_(F) {}

    void nimm(const Produkt& p)
    {
        ++anzahl_;
        if (wahl_.vorrang == Trefferwahl::Vorrang::Seite && !(p.frequenz > wahl_.ab)) return;
        ++angenommen_;
        reihe(p);
    }

    // Another share's products, counted once.
    void vereinige(const Trefferauslese& andere)
    {
        anzahl_ += andere.anzahl_;
        angenommen_ += andere.angenommen_;
        for (const Produkt& p : andere.behalten_) reihe(p);
    }

    std::size_t anzahl() const { return anzahl_; }
    // Whether this is a page with hits after it that it could not keep.
    bool seiteMitRest() const { return wahl_.vorrang == Trefferwahl::Vorrang::Seite && angenommen_ > behalten_.size(); }
    std::vector<Produkt>& behalten() { return behalten_; }

private:
    // A total order, so that the same products are kept however they were shared out.
    auto rang(const Produkt& p) const
    {
        const bool seite = wahl_.vorrang == Trefferwahl::Vorrang::Seite;
        const std::uint32_t zeilen = std::uint32_t(p.zeilen[0]) << 16 | std::uint32_t(p.zeilen[1]) << 8 | p.zeilen[2];
        return std::tuple(seite ? 0 : gestalt(p.form).ordnung, seite ? p.frequenz : std::fabs(p.frequenz - F_),
                          p.frequenz, int(p.form), zeilen);
    }
    bool vor(const Produkt& a, const Produkt& b) const { return rang(a) < rang(b); }

    // Once the list is full it is a heap with the last kept in front, which a better one replaces.
    void reihe(const Produkt& p)
    {
        const auto schlechter = [this](const Produkt& a, const Produkt& b) { return vor(a, b); };
        if (behalten_.size() < wahl_.hoechstens) {
            behalten_.push_back(p);
            if (behalten_.size() == wahl_.hoechstens) std::make_heap(behalten_.begin(), behalten_.end(), schlechter);
            return;
        }
        if (behalten_.empty() || !vor(p, behalten_.front())) return;
        std::pop_heap(behalten_.begin(), behalten_.end(), schlechter);
        behalten_.back() = p;
        std::push_heap(behalten_.begin(), behalten_.end(), schlechter);
    }

    Trefferwahl wahl_;
    double F_;
    std::size_t anzahl_ = 0;
    std::size_t angenommen_ = 0;  // of those, the ones a page may hold
    std::vector<Produkt> behalten_;
};

}  // namespace mischlupe
