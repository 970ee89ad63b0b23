#include "calc/product_list.h"

#include <algorithm>
#include <cmath>

#include "calc/fehler.h"

namespace mischlupe {

std::string_view artText(Art art)
{
    switch (art) {
    case Art::H2: return "H2";
    case Art::H3: return "H3";
    case Art::IM2: return "IM2";
    case Art::IM3: return "IM3";
    case Art::S: return "S";
    }
    return {};
}

void ProduktListe::anhaengen(double wert, Art art)
{
    Zeile& z = zeilen_.emplace_back();
    z.laenge = static_cast<std::uint8_t>(schreibeAllgemein(wert, z.text.data()));
    z.art = art;
}

std::string_view ProduktListe::wert(std::size_t zeile) const
{
    if (zeile == 0 || zeile > zeilen_.size()) return {};
    const Zeile& z = zeilen_[zeile - 1];
    return {z.text.data(), z.laenge};
}

std::string_view ProduktListe::art(std::size_t zeile) const
{
    if (zeile == 0 || zeile > zeilen_.size()) return {};
    return artText(zeilen_[zeile - 1].art);
}

namespace {

// A product is stored as a double; one beyond the double range is an overflow error
// (also where an overflowing intermediate made it inf - inf).
double gespeichert(double produkt)
{
    if (!std::isfinite(produkt)) throw Fehler("Gleitkommaüberlauf");
    return produkt;
}

}  // namespace

void berechneProduktliste(std::string_view fText, std::span<const std::string> stoerZellen,
                          ProduktListe& liste)
{
    const double F = leseDouble(fText);
    liste.leeren();

    std::array<double, kStoerZeilen> x{};
    std::size_t n = 0;
    for (const std::string& zelle : stoerZellen.first(std::min(stoerZellen.size(), kStoerZeilen))) {
        if (!zelle.empty()) x[n++] = leseDouble(zelle);
    }
    const std::span<const double> werte(x.data(), n);
    const double schwelle = F / 2;

    for (double xi : werte) liste.anhaengen(gespeichert(2 * xi), Art::H2);
    for (double xi : werte) liste.anhaengen(gespeichert(3 * xi), Art::H3);
    const auto paare = [&](auto produkt, Art art) {
        for (double xi : werte) {
            for (double xj : werte) {
                const double p = gespeichert(std::fabs(produkt(xi, xj)));
                if (p > schwelle) liste.anhaengen(p, art);
            }
        }
    };
    paare([](double a, double b) { return a - b; }, Art::IM2);
    paare([](double a, double b) { return a + b; }, Art::IM2);
    paare([](double a, double b) { return 2 * a - b; }, Art::IM3);
    for (double xi : werte) liste.anhaengen(xi, Art::S);
}

}  // namespace mischlupe
