/*
 * Converts between frequencies and pixel columns through one shared scale, the centre column and
 * the MHz per column, both taken from the picture's geometry. FreqToX divides by that scale and so
 * checks the divisor and the quotient; XToFreq multiplies by it and needs neither check.
 */
#include "display/axis.h"

#include <cmath>

#include "calc/error.h"
#include "calc/number_text.h"

namespace mischlupe {

namespace {

// Below this wanted frequency the axis collapses: every column is 0 MHz, every frequency column 0.
constexpr long double kUntergrenze = 0.1L;

struct Teilung {
    std::int32_t C;
    long double m;
};

Teilung teilung(long double S, const Bildgeometrie& bild)
{
    return {bild.mitte(), S / static_cast<long double>(bild.plotbreite())};
}

}  // namespace

std::int32_t FreqToX(double f, long double F, long double S, const Bildgeometrie& bild)
{
    if (F < kUntergrenze) return 0;
    const auto [C, m] = teilung(S, bild);
    const long double d = static_cast<long double>(f) - F;
    if (m == 0) {
        throw Fehler(d == 0 ? "Ungültige Gleitkommaoperation" : "Gleitkommadivision durch Null");
    }
    // A NaN quotient fails the range comparison below as well, so it throws.
    const long double q = d / m;
    // Truncation to 64 bits is only defined inside the 64-bit range.
    if (!(std::fabs(q) < 0x1p63L)) throw Fehler("Ungültige Gleitkommaoperation");
    // Unsigned addition wraps where signed addition would be undefined. In the 800-pixel picture C
    // is 400, so q = -1.5 truncates to -1 and gives column 399.
    const auto spalte = static_cast<std::uint32_t>(static_cast<std::int64_t>(q));
    return static_cast<std::int32_t>(spalte + static_cast<std::uint32_t>(C));
}

long double XToFreq(std::int32_t x, long double F, long double S, const Bildgeometrie& bild)
{
    if (F < kUntergrenze) return 0;
    const auto [C, m] = teilung(S, bild);
    // Widened to 64 bits first, so that x - C cannot overflow.
    return static_cast<long double>(static_cast<std::int64_t>(x) - C) * m + F;
}

long double XToFreq(std::int32_t x, std::string_view fText, std::string_view sText, const Bildgeometrie& bild)
{
    const long double F = leseZahl(fText);
    if (F < kUntergrenze) return 0;
    return XToFreq(x, F, leseZahl(sText), bild);
}

}  // namespace mischlupe
