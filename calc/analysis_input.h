#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/analysis.h"
#include "calc/reach.h"

// What the analysis reads, checked and prepared for its shares: used by the analysis alone.
namespace mischlupe {

// Everything read, in MHz, with the rows sorted by frequency.
struct Umfeld {
    double F;
    std::array<Reichweite, kHoechsteOrdnung + 1> reichweite;  // by order
    // Bounds over every product of the plan, from its largest row. They only narrow a search or
    // choose a way of counting; no answer is decided by them.
    double groessterBetrag;  // of the rows
    std::array<double, kHoechsteOrdnung + 1> weitesteReichweite;  // by order
    double spanUnten, spanOben;
    double rasterKHz;
    std::int64_t kMin, kMax;  // the raster channels of the span; none when kMax < kMin
    double mindestabstand;  // A in MHz
    std::vector<double> x;   // ascending
    std::vector<int> zeile;  // the row number of each
    int indexVonF = -1;      // into x, where F's carrier sends too
    // The receivers' answers for the products of three rows come from the sums of two rows; where
    // such products may turn negative, from both images of each.
    bool dreiUeberSummen = false;
    bool dreiGespiegelt = false;

    double kanalUnten, kanalOben;  // the frequencies of the first and the last
    // By order: from the lowest to the highest frequency that counts for the span, the channel,
    // a raster channel or, where asked for, the plot's columns.
    std::array<std::pair<double, double>, kHoechsteOrdnung + 1> umF;

    // The plot's columns the products are counted into, where asked for; umF covers their range.
    std::optional<Spaltenraster> raster;

    double rasterMHz;  // R / 1000
    double jeMHz;      // 1000 / R: channels per MHz

    double kanal(std::int64_t k) const { return double(k) * rasterMHz; }

    // Whether two frequencies (rows, or a row and a channel) lie closer than A; exactly A apart is
    // allowed, with the allowance of the two.
    bool zuNah(double a, double b) const
    {
        return std::fabs(a - b) < mindestabstand - kSpielJeBetrag * (std::fabs(a) + std::fabs(b));
    }

    // The channels in [u, o] among kMin … kMax: the indices of the first and the last, taken from
    // the quotients. An edge that the allowance moved a channel across is decided by the
    // allowance; a decimal text never lies that close to one.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> kanaeleIn(double u, double o) const
    {
        const double a = std::min(std::max(u * jeMHz, double(kMin)), double(kMax) + 1);
        const double b = std::min(std::max(o * jeMHz, double(kMin) - 1), double(kMax));
        auto k1 = static_cast<std::int64_t>(a);  // toward 0; ceil below
        if (double(k1) < a) ++k1;
        auto k2 = static_cast<std::int64_t>(b);  // toward 0; floor below
        if (double(k2) > b) --k2;
        return {k1, k2};
    }
};

// Reads F, B, S, the cells and the options in the order of a recomputation (the first unreadable
// text is the error), fills the texts of `analyse`, and prepares what every share needs. Throws
// Fehler for a text that is not number text, an option out of range or a product beyond the
// double range. With a `spaltenbreite`, the products are to be counted into that many columns of
// the plot's first range too.
Umfeld lies(Analyse& analyse, std::string_view fText, std::string_view bText, std::string_view sText,
            std::span<const std::string> zellen, const Analyseoptionen& optionen, int spaltenbreite);

}  // namespace mischlupe
