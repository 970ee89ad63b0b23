#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/coordination_limits.h"
#include "calc/coordination_plan.h"
#include "calc/coordination_rule.h"

namespace mischlupe {

enum class Suchstatus { AllePlatziert, MaximumBewiesen, BestesGefunden, FesteUnvertraeglich };

// Why the search stopped short of a proof.
enum class Abbruch { Keiner, Zeit, Knoten, Halt };

// What binds a device that was not placed: of its raster positions, how many lie in exclusions,
// how many of the rest are too close to a placed device, and how many of the rest are hit by or
// would cause products. Together they are every candidate.
struct Bindung {
    std::size_t geraet = 0;
    std::size_t kandidaten = 0;
    std::size_t sperren = 0;
    std::size_t abstand = 0;
    std::size_t produkte = 0;
};

struct Koordination {
    Suchstatus status = Suchstatus::AllePlatziert;
    Abbruch abbruch = Abbruch::Keiner;
    Belegung frequenz;                // every device: fixed, assigned, or none
    std::vector<bool> zugewiesen;     // assigned by this search
    std::size_t platziert = 0;        // of those to place
    std::size_t zuPlatzieren = 0;
    std::vector<Konflikt> festeKonflikte;  // among the fixed devices
    std::vector<Bindung> bindungen;        // for each device not placed, in plan order
    std::uint64_t knoten = 0;
    std::size_t erstePlatziert = 0;  // what the first answer placed
};

// Assigns frequencies to the devices that are not fixed: first a quick answer, then a search on
// both cores for a better one and for the proof that no answer places more.
Koordination koordiniere(const Plan& plan, const Suchgrenzen& grenzen = {});

// The plan with a coordination's answer in it: each device that was to be placed holds its new
// frequency as assigned, or loses an old one when it was not placed. Fixed devices stay; an
// answer that placed nothing because the fixed devices clash leaves the plan as it is.
Plan mitErgebnis(Plan plan, const Koordination& koordination);

// The baseline of the established tools: `durchgaenge` greedy passes, each over the devices in a
// random order (from `saat`), each device put on its lowest fitting position; the most placed.
std::size_t besteGierige(const Plan& plan, int durchgaenge, std::uint64_t saat);

}  // namespace mischlupe
