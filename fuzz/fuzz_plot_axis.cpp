// Any axis the analysis plot can be given, zoomed and panned any way, stays a finite range that
// grows wider when zoomed out, and its ticks end: at most as many as fit, ascending, inside the
// range or a step beyond it, each with a text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/analysis_plot.h"

namespace {

void pruefe(bool bedingung)
{
    if (!bedingung) std::abort();
}

// The tick spacing the plot asks for.
constexpr double kMarkenabstand = 90;
constexpr int kSchritte = 8;
constexpr double kGroessteBreite = 0x1p1020;

template <class T>
bool lies(const std::uint8_t*& daten, std::size_t& groesse, T& wert)
{
    if (groesse < sizeof(T)) return false;
    std::memcpy(&wert, daten, sizeof(T));
    daten += sizeof(T);
    groesse -= sizeof(T);
    return true;
}

void pruefeTeilung(const mischlupe::Analyseachse& achse)
{
    pruefe(std::isfinite(achse.unten()) && std::isfinite(achse.oben()) && achse.unten() < achse.oben());
    const mischlupe::Achsenteilung t = mischlupe::teilung(achse, kMarkenabstand);
    pruefe(t.marken.size() <= std::size_t(achse.breite() / kMarkenabstand) + 2);
    const double schrittMHz = t.schrittKHz / 1000;
    for (std::size_t i = 0; i < t.marken.size(); ++i) {
        const double m = t.marken[i];
        pruefe(std::isfinite(m) && std::isfinite(achse.x(m)));
        pruefe(i == 0 || m > t.marken[i - 1]);
        pruefe(m >= achse.unten() - schrittMHz && m <= achse.oben() + schrittMHz);
        pruefe(!mischlupe::markentext(m, t.nachkomma).isEmpty());
    }
}

}  // namespace

// Two doubles for the range, a width, then steps of one byte for the kind and a double each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    double unten = 0, oben = 0;
    std::uint16_t breite = 0;
    if (!lies(daten, groesse, unten) || !lies(daten, groesse, oben) || !lies(daten, groesse, breite)) return -1;
    mischlupe::Analyseachse achse(unten, oben, breite % 4000);
    pruefeTeilung(achse);
    std::uint8_t art = 0;
    double wert = 0;
    for (int s = 0; s < kSchritte && lies(daten, groesse, art) && lies(daten, groesse, wert); ++s) {
        const double x = std::fmod(std::fabs(wert), double(achse.breite()) + 1);
        if (art % 3 == 0) {
            const double breiter = achse.oben() - achse.unten();
            achse = achse.gezoomt(std::isfinite(x) ? x : 0, art & 4 ? 1.25 : 0.8);
            // Zoomed out, never narrower than before, where the wider range is still a double.
            if (!(art & 4) && breiter < kGroessteBreite) pruefe(achse.oben() - achse.unten() >= breiter * (1 - 1e-9));
        } else if (art % 3 == 1) {
            achse = achse.verschoben(wert);
        } else {
            achse = mischlupe::Analyseachse(wert, wert + std::fabs(x), achse.breite());
        }
        pruefeTeilung(achse);
    }
    return 0;
}
