#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/coordination_rule.h"
#include "calc/report.h"
#include "calc/coordination_search.h"

namespace mischlupe {

// A device's status in one word: the planner's own frequency, one from a coordination, or none.
inline constexpr std::string_view kStatusFest = "fest";
inline constexpr std::string_view kStatusZugewiesen = "zugewiesen";
inline constexpr std::string_view kStatusNichtPlatziert = "nicht platziert";

// Beside the status of a device whose frequency breaks the rule, as in a plan edited since its
// coordination; after a comma.
inline constexpr std::string_view kStatusKonflikt = "Konflikt";

// The status word of a device that has `frequenz` after a coordination.
std::string_view statuswort(const Geraet& g, const std::optional<Hertz>& frequenz);

// The columns of a coordination's answer, as the CSV and the window name them.
inline constexpr std::array<std::string_view, 5> kAntwortSpalten = {"Name", kFrequenzSpalte, "Status", "Produkt", "Abstand_kHz"};

// One device's answer in words: its frequency, its status word, the nearest checked product as a
// formula with device names, and its margin beyond the window.
struct Geraeteantwort {
    std::string frequenz, status, produkt, abstand;
    bool platziert = true;
};

// The answer of every device, in plan order.
std::vector<Geraeteantwort> geraeteAntworten(const Plan& plan, const Koordination& k);

// The coordination as CSV: "Name;Frequenz_MHz;Status;Produkt;Abstand_kHz", one row per device in
// plan order; the nearest checked product of each receiver and its margin beyond the window.
std::string koordinationCsv(const Plan& plan, const Koordination& k);

// The first line of the answer: "Alle platziert: n von n.", "Maximum bewiesen: k von n.",
// "Bestes gefunden: k von n (Zeitgrenze)." or "Feste Geräte unverträglich: …".
std::string statusZeile(const Plan& plan, const Koordination& k);

// For each device not placed, one line saying what binds it on its candidates.
std::string bindungsZeilen(const Plan& plan, const Koordination& k);

// What binds one device not placed, as its line says after the name: "auf jedem seiner 3
// Rasterpunkte bindet etwas – Abstand 2, Produkte 1".
std::string bindungsGrund(const Bindung& b);

// Every conflict as CSV: "Art;Geraet;Formel;Abstand_kHz".
std::string konfliktCsv(const Plan& plan, const std::vector<Konflikt>& konflikte);

// One conflict in words, for a message.
std::string konfliktText(const Plan& plan, const Konflikt& k);

}  // namespace mischlupe
