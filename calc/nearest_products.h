#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace mischlupe {

// The rows a product is made of (indices, kKeineZeile where a shape uses fewer than three).
inline constexpr std::uint8_t kKeineZeile = 0xff;
using Produktzeilen = std::array<std::uint8_t, 3>;

constexpr bool nutzt(const Produktzeilen& z, std::uint8_t zeile)
{
    return z[0] == zeile || z[1] == zeile || z[2] == zeile;
}

// A product kept: its key and its rows.
struct Kandidat {
    double schluessel;
    Produktzeilen zeilen;
};

// Of the products seen, those that can still be the best one for some row that must not be
// among its own rows: "best" is the smallest key. For every row r, the best product not using r
// is kept. A product is needed only while every better one uses some row that it does not; each
// one kept narrows the rows all kept ones share, so at most four are ever kept (one of three rows,
// then each further one drops a shared row). Everything else is turned away by one comparison.
class BesteProdukte {
public:
    void nimm(double schluessel, const Produktzeilen& zeilen)
    {
        if (schluessel >= grenze_) return;
        einfuegen(schluessel, zeilen);
    }

    // Keys from here on are turned away.
    double grenze() const { return grenze_; }

    // The best product that does not use the row.
    std::optional<Kandidat> besteOhne(std::uint8_t zeile) const
    {
        for (int i = 0; i < anzahl_; ++i)
            if (!nutzt(eintraege_[i].zeilen, zeile)) return eintraege_[i];
        return std::nullopt;
    }

    // Takes in what another part of the same products kept.
    void vereinige(const BesteProdukte& andere)
    {
        for (int i = 0; i < andere.anzahl_; ++i) nimm(andere.eintraege_[i].schluessel, andere.eintraege_[i].zeilen);
    }

private:
    void einfuegen(double schluessel, const Produktzeilen& zeilen);

    static constexpr int kPlaetze = 5;  // the four kept and the one coming in
    std::array<Kandidat, kPlaetze> eintraege_{};
    int anzahl_ = 0;
    // Keys from here on are not needed: set once the kept products share no row.
    double grenze_ = std::numeric_limits<double>::infinity();
};

}  // namespace mischlupe
