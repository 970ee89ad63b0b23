#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "calc/coordination_domain.h"

namespace mischlupe {

// Where the rule keeps every two differences of members apart, the gaps between neighbouring
// members still to come must keep clear of the differences already made and of each other: the
// least sum of such gaps bounds how many more members fit in a length.
struct Lueckenschranke {
    Hertz raster = 1;
    std::size_t schritte = 1;  // the least gap, in raster steps
    Hertz radius = 0;          // two differences of members never lie within this of each other
    std::size_t trennung = 1;  // the least steps between two gaps

    // The gaps, in raster steps up to one past the range's n positions, that the differences
    // among the fixed devices leave allowed.
    Positionen anfang(std::span<const Gesetzt> feste, std::size_t n) const;
    // Clears the gaps that lie within the radius of a difference from x to one of `vorher`.
    void verbiete(Positionen& erlaubt, std::span<const Gesetzt> vorher, Hertz x) const;
    // How many gaps, at most r, of the allowed ones fit together in `laenge` steps.
    std::size_t passen(const Positionen& erlaubt, std::size_t r, std::size_t laenge) const;
};

// The bound for the class where the rule keeps differences apart: every member sends and
// receives, IM3 and IM3·3 are checked, and the fixed devices are like members, on its profile.
std::optional<Lueckenschranke> lueckenschranke(const Plan& plan, const Kandidatenklasse& k);

}  // namespace mischlupe
