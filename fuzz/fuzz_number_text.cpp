// Any text the number reader accepts matches the number grammar, every text that matches
// it is accepted (or overflows), and the value read is the one from_chars gives.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/error.h"
#include "calc/number_text.h"

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The grammar, written out independently: blanks, a sign, digits with an optional comma
// (at least one digit or the comma), an exponent whose value stays below 500, blanks.
// On a match, `referenz` holds the same number in the form from_chars reads.
bool passt(std::string_view t, std::string& referenz)
{
    std::size_t i = 0;
    const auto weiter = [&](std::string& ziel) {
        while (i < t.size() && ziffer(t[i])) ziel += t[i++];
    };
    while (i < t.size() && t[i] == ' ') ++i;
    std::string vorzeichen, ganz, bruch, exponent;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) vorzeichen = t[i++] == '-' ? "-" : "";
    weiter(ganz);
    bool komma = false;
    if (i < t.size() && t[i] == ',') {
        komma = true;
        ++i;
        weiter(bruch);
    }
    if (ganz.empty() && !komma) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent += t[i++];
        int wert = 0;
        while (i < t.size() && ziffer(t[i])) {
            wert = wert * 10 + (t[i] - '0');
            if (wert >= 500) return false;
            exponent += t[i++];
        }
    }
    while (i < t.size() && t[i] == ' ') ++i;
    if (i != t.size()) return false;
    if (exponent.empty() || !ziffer(exponent.back())) exponent = "0";
    referenz = vorzeichen + (ganz.empty() ? "0" : ganz) + "." + (bruch.empty() ? "0" : bruch) + "e" + exponent;
    return true;
}

std::string erwarteteMeldung(std::string_view text)
{
    return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::string referenz;
    const bool grammatik = passt(text, referenz);
    try {
        const long double wert = mischlupe::leseZahl(text);
        if (!grammatik) std::abort();
        long double erwartet = 0;
        const auto [ende, fehler] = std::from_chars(referenz.data(), referenz.data() + referenz.size(), erwartet);
        if (fehler == std::errc() && (ende != referenz.data() + referenz.size() || wert != erwartet)) std::abort();
    } catch (const mischlupe::Fehler& f) {
        const std::string& meldung = f.meldung();
        if (meldung == "Gleitkommaüberlauf") {
            if (!grammatik) std::abort();
        } else if (grammatik || meldung != erwarteteMeldung(text)) {
            std::abort();
        }
    }
    return 0;
}
