#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <span>

#include "calc/product_families.h"

namespace mischlupe {

// The texts give bandwidths and the raster in kHz; frequencies are counted in MHz.
inline constexpr double kKHzJeMHz = 1000;

// A product of order up to 7 made of doubles read from decimal texts lies within a few ulps of
// the sum of the magnitudes of its terms (the sum of |coefficient·row|) from the exact decimal
// value, and so do the frequency it is compared with and the comparison's own roundings; 16 ulps
// of those magnitudes cover them, so that a product exactly on an edge counts as on it, while
// staying far below any difference a frequency planner could mean. Each comparison takes the
// magnitudes it reads, so that no row of the plan widens the comparisons of other rows.
inline constexpr double kSpielJeBetrag = 16 * DBL_EPSILON;

// How far from a frequency a product of one order counts: B/2 + n·T/2 in MHz, widened by the
// allowance for the magnitudes of the product's terms.
struct Reichweite {
    double grund = 0;  // B/2 + n·T/2 with the allowance for its own roundings

    // For a product whose terms add up to `betrag` in magnitude; a product counts within it.
    double fuer(double betrag) const { return grund + kSpielJeBetrag * betrag; }
};

// What counts as 0: a product at or below the allowance of its own terms.
constexpr bool istNull(double betragDesProdukts, double betragDerTerme)
{
    return betragDesProdukts <= kSpielJeBetrag * betragDerTerme;
}

// The sum of |coefficient·row| over a product's terms, of which its roundings are a part.
template <class FormK>
double betragDerTerme(std::span<const double> x, int a, int b, int c)
{
    constexpr std::array<int, 3> k = gestalt(FormK::value).koeffizient;
    double betrag = k[0] * std::fabs(x[std::size_t(a)]);
    if constexpr (k[1] != 0) betrag += (k[1] < 0 ? -k[1] : k[1]) * std::fabs(x[std::size_t(b)]);
    if constexpr (k[2] != 0) betrag += (k[2] < 0 ? -k[2] : k[2]) * std::fabs(x[std::size_t(c)]);
    return betrag;
}

// Whether the product `roh` of these rows (indices into x) is none: the one rule for 0 that the
// counts, the plot and the tooltip share.
template <class FormK>
bool istNullprodukt(std::span<const double> x, double roh, int a, int b, int c)
{
    return istNull(std::fabs(roh), betragDerTerme<FormK>(x, a, b, c));
}

}  // namespace mischlupe
