// Every finite double written in the general form reads back to a value within the rounding
// to 15 significant digits of it, and that value writes to the same text; only where the
// 15-digit rounding leaves the double range does reading overflow instead.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "calc/error.h"
#include "calc/number_text.h"

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The shape of the form: at most 15 significant digits, no trailing zeros after the comma,
// exponent form only outside 0,0001 to below 1E15.
bool gueltigeForm(const std::string& t)
{
    std::size_t i = t[0] == '-' ? 1 : 0;
    int signifikant = 0;
    bool fuehrend = true;
    std::size_t komma = std::string::npos, e = std::string::npos;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (t[k] == ',') {
            if (komma != std::string::npos || e != std::string::npos) return false;
            komma = k;
        } else if (t[k] == 'E') {
            e = k;
            break;
        } else if (ziffer(t[k])) {
            if (t[k] != '0') fuehrend = false;
            if (!fuehrend) ++signifikant;
        } else {
            return false;
        }
    }
    const std::size_t mantisseEnde = e == std::string::npos ? t.size() : e;
    if (signifikant > 15 || mantisseEnde == i) return false;
    if (komma != std::string::npos && t[mantisseEnde - 1] == '0') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse != sizeof(double)) return -1;
    double v;
    std::memcpy(&v, daten, sizeof v);
    if (!std::isfinite(v)) return -1;

    const std::string text = mischlupe::allgemeineForm(v);
    if (!gueltigeForm(text)) std::abort();
    try {
        const double zurueck = mischlupe::leseDouble(text);
        if (mischlupe::allgemeineForm(zurueck) != text) std::abort();
        // Half a unit of the 15th digit, and half a step of the doubles where they are sparse.
        const double erlaubt = std::fabs(v) * (5e-15 + DBL_EPSILON) + std::numeric_limits<double>::denorm_min();
        if (!(std::fabs(zurueck - v) <= erlaubt)) std::abort();
    } catch (const mischlupe::Fehler& f) {
        // Only the largest magnitudes round up past the largest double.
        if (f.meldung() != "Gleitkommaüberlauf" || text.find("1,79769313486232E308") == std::string::npos)
            std::abort();
    }
    return 0;
}
