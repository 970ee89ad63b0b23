#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/product_families.h"

namespace mischlupe {

// A coordination's plan: devices, the rules of their kinds of equipment, and the ranges none may
// be put into. Every frequency is whole hertz, so the rule is decided exactly.
using Hertz = std::int64_t;

// The highest frequency a plan may hold: a product of order 7 of it still fits the integers with
// room to spare.
inline constexpr Hertz kHoechsteFrequenzHz = 1'000'000'000'000;

// The rules of one kind of equipment: the least carrier spacing, and the window of each product
// family that is checked for its receivers (none where the family is not checked).
struct Profil {
    std::string name;
    Hertz abstandHz = 0;
    std::array<std::optional<Hertz>, kFamilien> fensterHz{};

    bool operator==(const Profil&) const = default;
};

// A device: fixed by the planner, or to be put on its raster k·R within von…bis. An assigned
// frequency is the coordination's proposal, so a new coordination may move it.
struct Geraet {
    std::string name;
    std::size_t profil = 0;  // into Plan::profile
    std::optional<Hertz> frequenzHz;
    bool zugewiesen = false;
    Hertz vonHz = 0, bisHz = 0, rasterHz = 0;  // rasterHz 0: no tuning range
    bool sendetIm = true;    // its carrier takes part in products
    bool empfaenger = true;  // it must be protected

    bool fest() const { return frequenzHz && !zugewiesen; }
    bool abstimmbar() const { return rasterHz > 0; }
    bool operator==(const Geraet&) const = default;
};

// A range no device may be assigned into; both edges belong to it.
struct Sperre {
    std::string name;
    Hertz vonHz = 0, bisHz = 0;

    bool operator==(const Sperre&) const = default;
};

struct Plan {
    std::string titel;
    std::vector<Profil> profile;
    std::vector<Geraet> geraete;  // in order of priority
    std::vector<Sperre> sperren;

    bool operator==(const Plan&) const = default;
};

// The parts of a plan by name, as its tabs, its messages and its printed list call them.
inline constexpr std::string_view kGeraeteTeil = "Geräte";
inline constexpr std::string_view kProfileTeil = "Profile";
inline constexpr std::string_view kSperrenTeil = "Sperren";

// Why a device's or an exclusion's values are refused, in the words of every reader of a plan.
inline constexpr std::string_view kBisUnterVon = "Bis liegt unter Von";
inline constexpr std::string_view kWederFrequenzNochBereich = "weder eine Frequenz noch Von, Bis und Raster";
inline constexpr std::string_view kKeinProfilDiesesNamens = "kein Profil dieses Namens: ";
inline constexpr std::string_view kKeineZahlUeberNull = "keine Zahl größer als 0 mit Dezimalkomma: ";

// The families a profile may name: every family of the analysis except the carrier itself, which
// the spacing rule covers.
bool familieImProfil(Familie familie);

// The range of a TV channel of the European raster, "K21" to "K69" (UHF) or "K5" to "K12" (VHF);
// none for any other text.
std::optional<Sperre> fernsehkanal(std::string_view kanal);

// A frequency in MHz with the decimal comma, exact and without trailing zeros: "606,5".
std::string mhzText(Hertz hz);

// A distance in kHz with three decimals and the decimal comma: "175,000", "-12,500".
std::string khzText(Hertz hz);

}  // namespace mischlupe
