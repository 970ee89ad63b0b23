/*
 * Translates between sets of product families and their names. Writing and reading share the same
 * name tables, where a family's index is both its enum value and its bit in the set.
 */
#include "calc/product_families.h"

#include <string>

#include "calc/error.h"

namespace mischlupe {

namespace {

// The order must follow Familie: a swapped pair would print the wrong name and set the wrong bit
// on reading.
constexpr std::array<std::string_view, kFamilien> kNamen = {
    "S", "H2", "H3", "H4", "H5", "IM2", "IM3", "IM3\u00b73", "IM5", "IM5\u00b73", "IM7"};

// The names in plain ASCII, for a command line that cannot type "·".
constexpr std::array<std::string_view, kFamilien> kAsciiNamen = {
    "S", "H2", "H3", "H4", "H5", "IM2", "IM3", "IM3x3", "IM5", "IM5x3", "IM7"};

// A name quoted in a message, cut with "…" where a long value would bury the message.
std::string gekuerzt(std::string_view name)
{
    constexpr std::size_t kHoechstens = 40;
    if (name.size() <= kHoechstens) return std::string(name);
    // Counts bytes, not characters. If a two-byte "·" starts at byte 39, byte 40 is its second
    // half, so the cut moves back to 39 and drops the character whole.
    std::size_t ende = kHoechstens;
    // Not inside a character of several bytes.
    while (ende > 0 && (static_cast<unsigned char>(name[ende]) & 0xC0) == 0x80) --ende;
    return std::string(name.substr(0, ende)) + "\u2026";
}

}  // namespace

std::string_view familienName(Familie familie)
{
    return kNamen[static_cast<std::size_t>(familie)];
}

std::string_view familienAsciiName(Familie familie)
{
    return kAsciiNamen[static_cast<std::size_t>(familie)];
}

std::string geprueftText(const Familienmenge& familien)
{
    if (familien.all()) return "alle Familien";
    if (familien.none()) return "keine Familie";
    std::string text = "nur ";
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (!familien.test(f)) continue;
        // 4 is the length of "nur ", so only the first name goes without a comma.
        if (text.size() > 4) text += ", ";
        text += kNamen[f];
    }
    return text;
}

Familienmenge leseFamilien(std::string_view liste)
{
    if (liste.empty()) throw Fehler("Die Liste der Produktfamilien ist leer");
    Familienmenge menge;
    // "IM3+" leaves an empty last name, which matches no entry and throws; "IM3+IM3" just sets the
    // same bit twice.
    while (true) {
        const std::size_t plus = liste.find('+');
        const std::string_view name = liste.substr(0, plus);
        std::size_t f = 0;
        while (f < kFamilien && name != kNamen[f] && name != kAsciiNamen[f]) ++f;
        if (f == kFamilien) {
            std::string bekannt;
            for (std::string_view n : kNamen) (bekannt += ' ') += n;
            throw Fehler("Unbekannte Produktfamilie \"" + gekuerzt(name) + "\"; bekannt sind" + bekannt);
        }
        menge.set(f);
        if (plus == std::string_view::npos) return menge;
        liste.remove_prefix(plus + 1);
    }
}

}  // namespace mischlupe
