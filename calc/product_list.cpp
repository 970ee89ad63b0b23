#include "calc/product_list.h"

#include <algorithm>
#include <cmath>

#include "calc/error.h"
#include "calc/number_text.h"

namespace mischlupe {

std::string_view artText(Art art)
{
    switch (art) {
    case Art::H2: return "H2";
    case Art::H3: return "H3";
    case Art::IM2Differenz:
    case Art::IM2Summe: return "IM2";
    case Art::IM3: return "IM3";
    case Art::S: return "S";
    }
    return {};
}

void ProduktListe::anhaengen(double wert, Art art, int erster, int zweiter)
{
    zeilen_.push_back({wert, art, static_cast<std::uint8_t>(erster), static_cast<std::uint8_t>(zweiter), 0});
}

Herkunft ProduktListe::herkunft(std::size_t zeile) const
{
    const Zeile& z = zeilen_[zeile - 1];
    return {z.art, z.erster, z.zweiter};
}

std::string_view ProduktListe::wert(std::size_t zeile) const
{
    if (zeile == 0 || zeile > zeilen_.size()) return {};
    Zeile& z = zeilen_[zeile - 1];
    if (texte_.size() < zeilen_.size()) texte_.resize(zeilen_.size());
    char* text = texte_[zeile - 1].data();
    if (z.laenge == 0) z.laenge = static_cast<std::uint8_t>(schreibeAllgemein(z.wert, text));
    return {text, z.laenge};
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
    if (!std::isfinite(produkt)) wirfUeberlauf();
    return produkt;
}

}  // namespace

void berechneProduktliste(std::string_view fText, std::span<const std::string> stoerZellen,
                          ProduktListe& liste)
{
    berechneProduktliste(leseDouble(fText), stoerZellen, liste);
}

void berechneProduktliste(double F, std::span<const std::string> stoerZellen, ProduktListe& liste)
{
    liste.leeren();

    // The values in table order, with the table row (1 to 100) each came from.
    std::array<double, kStoerZeilen> x{};
    std::array<int, kStoerZeilen> zeile{};
    std::size_t n = 0;
    for (std::size_t r = 0; r < std::min(stoerZellen.size(), kStoerZeilen); ++r) {
        if (stoerZellen[r].empty()) continue;
        x[n] = leseDouble(stoerZellen[r]);
        zeile[n++] = int(r) + 1;
    }
    // Strictly above the exact half of F: where F / 2 rounds up (a subnormal F ties to even),
    // a product equal to the rounded half already lies above the exact one.
    const double schwelle = F / 2;
    const bool aufgerundet = 2.0L * schwelle > static_cast<long double>(F);

    for (std::size_t i = 0; i < n; ++i) liste.anhaengen(gespeichert(2 * x[i]), Art::H2, zeile[i]);
    for (std::size_t i = 0; i < n; ++i) liste.anhaengen(gespeichert(3 * x[i]), Art::H3, zeile[i]);
    const auto paare = [&](auto produkt, Art art) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const double p = gespeichert(std::fabs(produkt(x[i], x[j])));
                if (p > schwelle || (aufgerundet && p == schwelle)) liste.anhaengen(p, art, zeile[i], zeile[j]);
            }
        }
    };
    paare([](double a, double b) { return a - b; }, Art::IM2Differenz);
    paare([](double a, double b) { return a + b; }, Art::IM2Summe);
    paare([](double a, double b) { return 2 * a - b; }, Art::IM3);
    for (std::size_t i = 0; i < n; ++i) liste.anhaengen(x[i], Art::S, zeile[i]);
}

}  // namespace mischlupe
