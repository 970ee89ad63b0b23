#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/coordination_plan.h"

namespace mischlupe {

// The raster positions a device may still take, one bit each.
using Positionen = std::vector<std::uint64_t>;
inline constexpr std::size_t kPositionenJeWort = 64;

// Devices to be assigned that are interchangeable: the same profile, range, raster and flags. A
// search puts the members of a class in priority order on ascending positions, so it never tries
// two orderings of one set.
struct Kandidatenklasse {
    std::vector<std::size_t> mitglieder;  // device indices in priority order
    std::size_t profil = 0;
    bool sendetIm = true, empfaenger = true;
    Hertz basis = 0, raster = 1;  // position i is basis + i·raster
    std::size_t positionen = 0;
    std::size_t schritte = 1;  // the least spacing of two members, in raster steps; 0: they may share one

    Hertz frequenz(std::size_t i) const { return basis + Hertz(i) * raster; }
};

// The most raster positions a device's range may hold.
inline constexpr std::size_t kHoechstePositionen = 1u << 22;

// The classes of the devices marked in zuPlatzieren, in the order of their first member.
std::vector<Kandidatenklasse> klassenVon(const Plan& plan, const std::vector<bool>& zuPlatzieren);

// The positions of the class's range that lie outside every exclusion.
Positionen startpositionen(const Plan& plan, const Kandidatenklasse& klasse);

// A device that has its frequency, as the propagation needs it.
struct Gesetzt {
    std::size_t geraet;
    Hertz x;
};

// The devices with a frequency so far, kept apart as transmitters and receivers.
class Gesetzte {
public:
    explicit Gesetzte(const Plan& plan);
    void dazu(const Gesetzt& g);
    void weg();  // the last one added
    std::span<const Gesetzt> alle() const { return alle_; }

private:
    friend class Propagation;
    const Plan& plan_;
    std::vector<Gesetzt> alle_;
    std::vector<Hertz> senderX_;
    std::vector<std::size_t> senderG_;
    std::vector<Hertz> empfX_;
    std::vector<std::size_t> empfG_;
    std::vector<std::size_t> empfP_;  // the receivers' profiles
};

// What placing one device forbids the members of a class: every position where a member would
// break the rule together with it and those placed before it. Applied for each placed device in
// turn, it leaves exactly the positions where a member fits beside all of them.
class Propagation {
public:
    explicit Propagation(const Plan& plan);
    // z is the device just placed; vorher holds those placed before it (z not yet among them).
    void beschraenke(const Kandidatenklasse& k, Positionen& frei, const Gesetzte& vorher, const Gesetzt& z) const;
    // The windows of each profile, -1 where a family is not checked.
    const std::array<Hertz, kFamilien>& fenster(std::size_t profil) const { return fenster_[profil]; }

private:
    const Plan& plan_;
    std::vector<std::array<Hertz, kFamilien>> fenster_;
    std::vector<Form> formen_;  // the shapes of the families some profile checks
};

// How many members can take positions from `ab` on, at least `schritte` apart: at most `hoechstens`.
std::size_t verteilbar(const Positionen& frei, std::size_t ab, std::size_t schritte, std::size_t hoechstens);

// Clears every position from `ab` on.
void sperreAb(Positionen& frei, std::size_t ab);

// Clears the positions from `von` to `bis`, both included, as far as there are any.
void sperre(Positionen& frei, std::size_t von, std::size_t bis);

// Whether the rule among the class's members is the same wherever in its range they stand: only
// products whose coefficients add up to 1 (odd intermodulation) are checked, and all of them are
// positive over the range. Then a set of members fits wherever it is moved to.
bool verschiebbar(const Plan& plan, const Kandidatenklasse& k);

// Whether the class's problem looks the same mirrored about the middle of its range: no fixed
// devices, free positions and exclusions symmetric, and the rule the same wherever members stand.
// Then every answer has a mirror image, and a search need only take those whose first gap is at
// most their last.
bool spiegelbildlich(const Plan& plan, const Kandidatenklasse& k, const Positionen& frei, bool festeDa);

// The first position from `ab` on that is free; `ende` when there is none.
std::size_t naechste(const Positionen& frei, std::size_t ab, std::size_t ende);

}  // namespace mischlupe
