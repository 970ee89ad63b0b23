#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/coordination_rule.h"

namespace mischlupe {

// Where a search stops when it has not finished: by default after two seconds.
inline constexpr double kVorgabeSekunden = 2.0;

// How far the search has come: the most devices placed so far and the share of the search done.
struct Fortschritt {
    std::size_t platziert = 0;
    std::size_t zuPlatzieren = 0;
    double anteil = 0;  // 0 to 1
};

struct Suchgrenzen {
    std::optional<double> sekunden = kVorgabeSekunden;
    // A node budget makes the answer the same on every machine; with it the time is not looked at.
    std::optional<std::uint64_t> knoten;
    const std::atomic<bool>* halt = nullptr;  // set from elsewhere to stop the search
    std::function<void(const Fortschritt&)> fortschritt;  // called from the search's threads, one at a time
};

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

// The baseline of the established tools: `durchgaenge` greedy passes, each over the devices in a
// random order (from `saat`), each device put on its lowest fitting position; the most placed.
std::size_t besteGierige(const Plan& plan, int durchgaenge, std::uint64_t saat);

}  // namespace mischlupe
