/*
 * Turns two arbitrary doubles into a finite range of nonzero width and a column scale. The
 * constructor repairs its input in steps that build on each other, and startraster hands it a
 * range around F.
 */
#include "calc/plot_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/reach.h"

namespace mischlupe {

namespace {

// The narrowest range a plot shows: a hertz.
constexpr double kKleinsteBreite = 1e-6;

}  // namespace

Spaltenraster::Spaltenraster(double unten, double oben, int breite) : breite_(std::max(1, breite))
{
    constexpr double kGroesste = std::numeric_limits<double>::max();
    if (std::isnan(unten) || std::isnan(oben)) unten = oben = 0;
    unten = std::clamp(unten, -kGroesste, kGroesste);
    oben = std::clamp(oben, -kGroesste, kGroesste);
    if (oben < unten) std::swap(unten, oben);
    if (!std::isfinite(oben - unten)) unten = oben - kGroesste;
    // At 1000 MHz and 1000 columns the second term is about 8.9e-10, so the hertz decides; it
    // takes over only for larger values or more columns.
    const double kleinste =
        std::max(kKleinsteBreite, std::max(std::fabs(unten), std::fabs(oben)) * std::numeric_limits<double>::epsilon() * 4 * breite_);
    if (!(oben - unten >= kleinste)) {
        const double mitte = unten / 2 + oben / 2;
        unten = std::max(-kGroesste, mitte - kleinste / 2);
        oben = std::min(kGroesste, unten + kleinste);
        // If oben was capped at the largest double, unten moves down to win the width back.
        unten = std::max(-kGroesste, oben - kleinste);
    }
    unten_ = unten;
    oben_ = oben;
    skala_ = breite_ / (oben_ - unten_);
}

Spaltenraster startraster(double F, double span, double bandbreiteKHz, int breite)
{
    const double halb = std::max(span / 2, std::fabs(bandbreiteKHz) / kKHzJeMHz);
    const double rand = halb > 0 ? halb : 0.001;
    return {F - rand, F + rand, breite};
}

}  // namespace mischlupe
