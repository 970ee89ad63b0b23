#include "calc/coordination_gaps.h"

#include <algorithm>

namespace mischlupe {

Positionen Lueckenschranke::anfang(std::span<const Gesetzt> feste, std::size_t n) const
{
    Positionen erlaubt((n + 2 + kPositionenJeWort - 1) / kPositionenJeWort, ~std::uint64_t(0));
    for (std::size_t b = 1; b < feste.size(); ++b) verbiete(erlaubt, feste.first(b), feste[b].x);
    return erlaubt;
}

void Lueckenschranke::verbiete(Positionen& erlaubt, std::span<const Gesetzt> vorher, Hertz x) const
{
    for (const Gesetzt& g : vorher) {
        const Hertz d = g.x > x ? g.x - x : x - g.x;
        const Hertz unten = std::max<Hertz>(0, d - radius), oben = d + radius;
        sperre(erlaubt, std::size_t((unten + raster - 1) / raster), std::size_t(oben / raster));
    }
}

std::size_t Lueckenschranke::passen(const Positionen& erlaubt, std::size_t r, std::size_t laenge) const
{
    // The smallest allowed gap, then each next one at least `trennung` above: no choice of gaps
    // has a smaller k-th gap for any k, so none has a smaller sum.
    const std::size_t ende = erlaubt.size() * kPositionenJeWort;
    std::size_t summe = 0, t = 0;
    for (std::size_t g = naechste(erlaubt, schritte, ende); t < r && g < ende; g = naechste(erlaubt, g + trennung, ende)) {
        summe += g;
        if (summe > laenge) break;
        ++t;
    }
    return t;
}

std::optional<Lueckenschranke> lueckenschranke(const Plan& plan, const Kandidatenklasse& k)
{
    const Profil& p = plan.profile[k.profil];
    const auto& im3 = p.fensterHz[std::size_t(Familie::IM3)];
    const auto& im3x3 = p.fensterHz[std::size_t(Familie::IM3x3)];
    if (!k.sendetIm || !k.empfaenger || !im3 || !im3x3 || p.abstandHz <= 0 || k.positionen == 0) return std::nullopt;
    for (const Geraet& g : plan.geraete)
        if (g.fest() && (g.profil != k.profil || !g.sendetIm || !g.empfaenger)) return std::nullopt;
    Lueckenschranke s;
    s.raster = k.raster;
    s.schritte = std::max<std::size_t>(k.schritte, 1);
    // Of two differences b − a and d − c, b + c − a hits d in IM3·3 when they share no device, and
    // 2·b − a hits d in IM3 when b = c: both products are positive. Two from one device differ by
    // the distance of their other ends, at least the spacing.
    s.radius = std::min({*im3, *im3x3, p.abstandHz - 1});
    s.trennung = std::size_t(s.radius / k.raster) + 1;
    return s;
}

}  // namespace mischlupe
