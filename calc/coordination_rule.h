#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/coordination_plan.h"

namespace mischlupe {

// One breach of the rule of compatibility among devices with a frequency.
struct Konflikt {
    // Spacing: geraet and the later device anderes lie closer than the larger spacing of their
    // profiles. Otherwise a product of the form over beteiligte hits the receiver geraet.
    bool abstand = false;
    std::size_t geraet = 0;
    std::size_t anderes = 0;
    Form form = Form::Traeger;
    std::array<std::size_t, 3> beteiligte{};  // devices in the shape's slots
    Hertz ablageHz = 0;                       // the other device or the product minus geraet

    bool operator==(const Konflikt&) const = default;
};

// The frequency of each device in a coordination: fixed, assigned, or none.
using Belegung = std::vector<std::optional<Hertz>>;

// The frequencies a plan holds: fixed and assigned alike.
Belegung belegungVon(const Plan& plan);

// Every breach among the devices with a frequency: spacings first by device, then the products
// by receiver and offset. Exclusions bind the search, not a given frequency.
std::vector<Konflikt> konflikte(const Plan& plan, const Belegung& belegung);

// Which of `geraete` devices take part in one of the conflicts: both of a spacing, the receiver
// and the makers of a product.
std::vector<bool> imKonflikt(std::size_t geraete, const std::vector<Konflikt>& konflikte);

// The checked product nearest to a receiver beyond its window.
struct NaechstesProdukt {
    Form form = Form::Traeger;
    std::array<std::size_t, 3> beteiligte{};
    Hertz ablageHz = 0;  // product minus receiver
    Hertz margeHz = 0;   // its distance beyond the window: |ablage| − window
};

// For each receiver with a frequency the checked product with the smallest margin; none for a
// device that is not a receiver or is reached by no checked product.
std::vector<std::optional<NaechstesProdukt>> naechsteProdukte(const Plan& plan, const Belegung& belegung);

// A product's formula with device names: "2·Gesang 1−Gesang 2".
std::string formelMitNamen(const Plan& plan, Form form, const std::array<std::size_t, 3>& beteiligte);

// The families some profile of the plan checks.
Familienmenge gepruefteFamilien(const Plan& plan);

}  // namespace mischlupe
