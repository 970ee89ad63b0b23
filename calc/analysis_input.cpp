/*
 * Parses the texts of a plan and derives from them the limits that the analysis searches within.
 * The steps build on each other: rows are read and sorted, their largest magnitude bounds the
 * reach of each order, the span gives the range of raster channels, and all of these together give
 * the frequency window per order. Unreadable or overflowing input ends in an exception, whereas a
 * raster that cannot be checked only leaves a message in the analysis and an empty channel range.
 */
#include "calc/analysis_input.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "calc/analysis_options.h"
#include "calc/error.h"
#include "calc/number_text.h"
#include "calc/product_list.h"

namespace mischlupe {

namespace {

// Channel indices stay exact doubles, so the raster frequencies stay distinct.
constexpr double kGroessterKanalindex = 4503599627370496.0;  // 2^52


// Strips blanks only, no tabs or line ends, and returns a view into the caller's characters, which
// is why the callers copy it into a string.
std::string_view ohneBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

Umfeld lies(Analyse& analyse, std::string_view fText, std::string_view bText, std::string_view sText,
            std::span<const std::string> zellen, const Analyseoptionen& optionen, int spaltenbreite)
{
    Umfeld u{};
    // In the order of a recomputation: F, then the cells; the first unreadable text is the error.
    u.F = leseDouble(fText);
    analyse.F = u.F;
    analyse.fText = std::string(ohneBlanks(fText));
    std::vector<std::pair<double, int>> zeilen;
    for (std::size_t r = 0; r < std::min(zellen.size(), kStoerZeilen); ++r) {
        if (zellen[r].empty()) continue;
        // The row number comes from the cell's position, so gaps survive: cells 1 and 3 filled
        // give rows 1 and 3.
        zeilen.emplace_back(leseDouble(zellen[r]), int(r) + 1);
        analyse.zeilenText[r + 1] = std::string(ohneBlanks(zellen[r]));
    }
    // A bandwidth is a width whatever its sign, as the span is.
    analyse.bandbreiteKHz = std::fabs(leseDouble(bText));
    analyse.span = std::fabs(leseDouble(sText));
    const double halbeBreite = analyse.bandbreiteKHz / 2 / kKHzJeMHz;
    const double halberSpan = analyse.span / 2;
    const double T = optionswert(optionen, &Analyseoptionen::sendebreite);
    u.rasterKHz = optionswert(optionen, &Analyseoptionen::raster);
    // An empty text for A means the bandwidth, already made positive above.
    const double A = optionen.abstand.empty() ? analyse.bandbreiteKHz : optionswert(optionen, &Analyseoptionen::abstand);

    if (optionen.mitNutzfrequenz) {
        zeilen.emplace_back(u.F, kZeileF);
        analyse.zeilenText[kZeileF] = analyse.fText;
    }
    // Pairs compare by frequency and then by row number, so rows of equal frequency have a fixed
    // order.
    std::sort(zeilen.begin(), zeilen.end());
    double groesste = std::fabs(u.F) + halberSpan;
    for (const auto& [x, r] : zeilen) {
        // Taken before the push, when the size is still the index F is about to get.
        if (r == kZeileF) u.indexVonF = int(u.x.size());
        u.x.push_back(x);
        u.zeile.push_back(r);
        groesste = std::max(groesste, std::fabs(x));
    }
    // Every product is at most kHoechsteOrdnung times the largest row: it must stay a double.
    if (groesste > DBL_MAX / (2 * kHoechsteOrdnung)) wirfUeberlauf();
    // Relies on the sorting: the largest magnitude can only sit at one of the two ends.
    u.groessterBetrag = u.x.empty() ? 0 : std::max(std::fabs(u.x.front()), std::fabs(u.x.back()));
    const double T2 = T / 2 / kKHzJeMHz;
    for (std::size_t n = 0; n <= kHoechsteOrdnung; ++n) {
        // Half the bandwidth plus half a transmitter width per order, in MHz: B = 12,5 kHz, T = 10
        // kHz and n = 3 give 6,25 + 15 = 21,25 kHz, or 0,02125.
        const double grund = halbeBreite + double(n) * T2;
        u.reichweite[n] = {grund + kSpielJeBetrag * grund};
        u.weitesteReichweite[n] = u.reichweite[n].fuer(double(n) * u.groessterBetrag);
    }
    if (!std::isfinite(u.weitesteReichweite[kHoechsteOrdnung])) wirfUeberlauf();
    // The span's ends and its channels depend on F and S alone, and so does their allowance.
    const double spanSpiel = kSpielJeBetrag * (std::fabs(u.F) + halberSpan);
    u.spanUnten = u.F - halberSpan - spanSpiel;
    u.spanOben = u.F + halberSpan + spanSpiel;
    u.mindestabstand = A / kKHzJeMHz;

    u.rasterMHz = u.rasterKHz / kKHzJeMHz;
    // A raster of 12,5 kHz gives 80 channels per MHz, so 145,0875 MHz is index 11607.
    u.jeMHz = kKHzJeMHz / u.rasterKHz;
    const double indexUnten = u.spanUnten * u.jeMHz;
    const double indexOben = u.spanOben * u.jeMHz;
    // Raster channels that cannot be taken leave the other answers standing, without channels.
    if (!(std::fabs(indexUnten) < kGroessterKanalindex && std::fabs(indexOben) < kGroessterKanalindex)) {
        // The condition is negated as a whole so that a NaN index ends up here too, before any
        // cast to an integer.
        analyse.keineKanaele = "Das Raster ist für diese Frequenzen zu fein";
    } else {
        // Rounding goes inwards, and the allowance in the span's ends keeps a channel lying
        // exactly on one. F = 145,0875, S = 0,1 and 12,5 kHz give 11603 to 11611, nine channels.
        u.kMin = static_cast<std::int64_t>(std::ceil(indexUnten));
        u.kMax = static_cast<std::int64_t>(std::floor(indexOben));
        if (u.kMax - u.kMin + 1 > std::int64_t(kMaxKanaele))
            analyse.keineKanaele = "Im Span liegen " + std::to_string(u.kMax - u.kMin + 1) + " Rasterkanäle, höchstens " +
                                   std::to_string(kMaxKanaele) +
                                   " lassen sich prüfen: das Raster vergrößern oder den Span verkleinern";
    }
    if (!analyse.keineKanaele.empty()) {
        // An upper index below the lower one marks the range as empty; the windows below test for
        // exactly that.
        u.kMin = 0;
        u.kMax = -1;
    }
    u.kanalUnten = u.kanal(u.kMin);
    u.kanalOben = u.kanal(u.kMax);
    // Has to be set before the loop below, which widens the windows to cover the plot's columns.
    if (spaltenbreite > 0) u.raster.emplace(startraster(analyse.F, analyse.span, analyse.bandbreiteKHz, spaltenbreite));
    for (std::size_t n = 0; n < u.umF.size(); ++n) {
        const double w = u.weitesteReichweite[n];
        double unten = std::min(u.spanUnten, u.F - w), oben = std::max(u.spanOben, u.F + w);
        if (u.kMin <= u.kMax) {
            // The outer channels are widened by the reach w, since a product that far away can
            // still hit them; the span's ends and the plot's range are taken as they are.
            unten = std::min(unten, u.kanalUnten - w);
            oben = std::max(oben, u.kanalOben + w);
        }
        if (u.raster) {
            unten = std::min(unten, u.raster->unten());
            oben = std::max(oben, u.raster->oben());
        }
        u.umF[n] = {unten, oben};
    }
    return u;
}

}  // namespace mischlupe
