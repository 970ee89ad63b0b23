#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "calc/coordination_rule.h"

namespace mischlupe {

// A product of a plan's frequencies: its shape, its frequency in whole hertz, and the devices in
// the shape's slots (kKeinBeteiligter where the shape has no such slot).
struct Planprodukt {
    Form form = Form::Traeger;
    Hertz hz = 0;
    std::array<std::size_t, 3> beteiligte{};

    bool operator==(const Planprodukt&) const = default;
};

inline constexpr std::size_t kKeinBeteiligter = static_cast<std::size_t>(-1);

// Calls tue(produkt) for every product the plan checks: made of the devices with a frequency that
// take part in products, of the families some profile checks, each once, those of 0 left out.
// Made anew on every call, so nothing is stored however many there are.
void fuerJedesPlanprodukt(const Plan& plan, const Belegung& belegung, const std::function<void(const Planprodukt&)>& tue);

// The products from von to bis hertz, both included: at most `hoechstens` of them, the lowest
// order first, then by frequency and formula; `alle` is set to how many there are.
std::vector<Planprodukt> planprodukteZwischen(const Plan& plan, const Belegung& belegung, Hertz von, Hertz bis,
                                              std::size_t hoechstens, std::size_t& alle);

// A product as a list names it: "2·IEM 1−IEM 2   IM3   606,45 MHz".
std::string planproduktZeile(const Plan& plan, const Planprodukt& produkt);

}  // namespace mischlupe
