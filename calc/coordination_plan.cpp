/*
 * Turns TV channel names into exclusion ranges and whole hertz into text with a decimal comma. It
 * calculates in integers throughout, so no digit is lost to rounding.
 */
#include "calc/coordination_plan.h"

#include <charconv>

namespace mischlupe {

namespace {

constexpr Hertz kHzJeMHz = 1'000'000;
constexpr Hertz kHzJeKHz = 1'000;

struct Kanalband {
    int erster, letzter;
    Hertz untenMHz, breiteMHz;
};

// UHF channels 21 to 69 from 470 MHz in steps of 8 MHz, VHF channels 5 to 12 from 174 MHz in 7.
constexpr std::array<Kanalband, 2> kKanalbaender = {{{21, 69, 470, 8}, {5, 12, 174, 7}}};

}  // namespace

bool familieImProfil(Familie familie) { return familie != Familie::S; }

std::optional<Sperre> fernsehkanal(std::string_view kanal)
{
    if (kanal.size() < 2 || kanal.size() > 3 || (kanal[0] != 'K' && kanal[0] != 'k')) return std::nullopt;
    int n = 0;
    const auto [ende, fehler] = std::from_chars(kanal.data() + 1, kanal.data() + kanal.size(), n);
    // Refuses trailing characters and a leading zero, so "K05" is no channel. A number outside
    // both bands, such as 13, falls through the loop.
    if (fehler != std::errc() || ende != kanal.data() + kanal.size() || kanal[1] == '0') return std::nullopt;
    for (const Kanalband& b : kKanalbaender) {
        if (n < b.erster || n > b.letzter) continue;
        // K36 starts at 470 + 15 · 8 = 590 MHz and ends at 598, which is also where K37 starts.
        const Hertz unten = (b.untenMHz + Hertz(n - b.erster) * b.breiteMHz) * kHzJeMHz;
        return Sperre{"K" + std::to_string(n), unten, unten + b.breiteMHz * kHzJeMHz};
    }
    return std::nullopt;
}

std::string mhzText(Hertz hz)
{
    std::string text = hz < 0 ? "-" : "";
    const Hertz betrag = hz < 0 ? -hz : hz;
    text += std::to_string(betrag / kHzJeMHz);
    std::string rest = std::to_string(betrag % kHzJeMHz);
    if (rest != "0") {
        // The padding keeps the place value: 25000 Hz becomes "025000" and, trimmed, "025".
        rest.insert(0, 6 - rest.size(), '0');
        rest.erase(rest.find_last_not_of('0') + 1);
        (text += ',') += rest;
    }
    return text;
}

std::string khzText(Hertz hz)
{
    // The sign is written separately because dividing -500 Hz by 1000 gives 0 and would lose it;
    // the result is "-0,500".
    std::string text = hz < 0 ? "-" : "";
    const Hertz betrag = hz < 0 ? -hz : hz;
    std::string rest = std::to_string(betrag % kHzJeKHz);
    rest.insert(0, 3 - rest.size(), '0');
    return text + std::to_string(betrag / kHzJeKHz) + "," + rest;
}

}  // namespace mischlupe
