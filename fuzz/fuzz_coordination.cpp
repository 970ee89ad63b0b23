// Small plans made from the bytes go through the search: every answer keeps the rule, as an
// exhaustive check written apart from the program sees it, and a proven maximum is the maximum.
#include <cstdint>
#include <cstdlib>

#include "calc/coordination_search.h"
#include "tests/coordination_checker.h"

namespace {

using namespace mischlupe;

constexpr Hertz kRaster = 12'500;
constexpr Hertz kBasis = 145'000'000;

void pruefe(bool bedingung)
{
    if (!bedingung) std::abort();
}

}  // namespace

// Byte 0: spacing, bytes 1 to 10: the windows of the families H2 to IM7 (a byte 255: not
// checked), then three bytes a device: kind and flags, position, width.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse < 11) return 0;
    Plan plan;
    Profil p{"P", Hertz(daten[0] % 8) * kRaster / 2 + daten[0] / 128, {}};
    for (std::size_t f = 1; f < kFamilien; ++f)
        if (daten[f] != 255) p.fensterHz[f] = Hertz(daten[f] % 8) * kRaster / 2;
    plan.profile.push_back(p);
    for (std::size_t i = 11; i + 2 < groesse && plan.geraete.size() < 5; i += 3) {
        Geraet g;
        g.name = "G" + std::to_string(plan.geraete.size() + 1);
        g.sendetIm = (daten[i] & 2) == 0;
        g.empfaenger = (daten[i] & 4) == 0;
        const Hertz lage = kBasis + Hertz(daten[i + 1] % 16) * kRaster;
        if (daten[i] & 1) {
            g.frequenzHz = lage;
        } else {
            g.vonHz = lage;
            g.bisHz = lage + Hertz(daten[i + 2] % 6) * kRaster;
            g.rasterHz = kRaster;
        }
        plan.geraete.push_back(g);
    }
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    grenzen.knoten = 5'000;
    const Koordination k = koordiniere(plan, grenzen);
    const int maximum = pruefer::hoechstens(plan);
    if (maximum < 0) {
        pruefe(k.status == Suchstatus::FesteUnvertraeglich);
        return 0;
    }
    pruefe(pruefer::vertraeglich(plan, k.frequenz, k.zugewiesen));
    pruefe(int(k.platziert) <= maximum);
    if (k.status != Suchstatus::BestesGefunden) pruefe(int(k.platziert) == maximum);
    return 0;
}
