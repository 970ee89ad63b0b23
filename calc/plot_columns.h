#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/product_families.h"

// The pixel columns of a plot of products over a range of MHz, and the products counted into
// them: the analysis counts them for the first plot as it makes its products, and every plot
// counts them alike.
namespace mischlupe {

// How many products of each family fall into each pixel column of a plot.
using Familienspalten = std::vector<std::array<std::uint32_t, kFamilien>>;

// A range of MHz across a width of pixel columns of equal size.
class Spaltenraster {
public:
    // Any range of doubles, but never narrower than a hertz nor than the doubles there tell
    // apart across the columns, and never wider than a double can hold.
    Spaltenraster(double unten, double oben, int breite);

    double unten() const { return unten_; }
    double oben() const { return oben_; }
    int breite() const { return breite_; }
    double skala() const { return skala_; }  // columns per MHz

    // The pixel position of a frequency: far off the range a finite number of pixels off, a NaN
    // far left, so that it turns into a column. Compared rather than std::fmax and std::fmin,
    // which are calls: this runs per product.
    double x(double f) const { return begrenzt((f - unten_) * skala_); }
    static double begrenzt(double px) { return px > -kFern ? (px < kFern ? px : kFern) : -kFern; }

    // Counts a product at `mhz` into its column; nothing outside the range.
    void zaehle(Familienspalten& spalten, Familie familie, double mhz) const
    {
        if (mhz < unten_ || mhz >= oben_) return;
        const int s = static_cast<int>(x(mhz));
        if (s >= 0 && s < int(spalten.size())) ++spalten[std::size_t(s)][static_cast<std::size_t>(familie)];
    }

    static constexpr double kFern = 1e9;

private:
    double unten_, oben_;
    int breite_;
    double skala_;
};

// The range a plot of an analysis first shows: F in the middle, half the span or the whole
// channel bandwidth to either side, whichever is wider, and a kilohertz where both are 0.
Spaltenraster startraster(double F, double span, double bandbreiteKHz, int breite);

}  // namespace mischlupe
