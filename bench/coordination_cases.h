#pragma once

// The plans the coordination is measured on: optimal Golomb rulers, single TV channels, the full band.
#include <array>
#include <string>

#include "calc/coordination_plan.h"

namespace mischlupe::faelle {

inline constexpr Hertz kRaster = 25'000;
inline constexpr Hertz kUnten = 470'000'000;

// The lengths of the optimal Golomb rulers of 2 to 15 marks.
inline constexpr std::array<int, 14> kGolombLaenge = {1, 3, 6, 11, 17, 25, 34, 44, 55, 72, 85, 106, 127, 151};

inline int golombLaenge(int marken) { return kGolombLaenge[std::size_t(marken - 2)]; }

inline Plan einProfil(Hertz abstand, std::initializer_list<std::pair<Familie, Hertz>> fenster, int geraete, Hertz von, Hertz bis)
{
    Plan plan;
    Profil p{"Analog", abstand, {}};
    for (auto [f, w] : fenster) p.fensterHz[std::size_t(f)] = w;
    plan.profile.push_back(p);
    for (int i = 0; i < geraete; ++i) {
        Geraet g;
        g.name = "Gerät " + std::to_string(i + 1);
        g.vonHz = von;
        g.bisHz = bis;
        g.rasterHz = kRaster;
        plan.geraete.push_back(g);
    }
    return plan;
}

// n + 1 devices on the raster positions of a ruler of n marks: pure IM3 rules, spacing one step.
inline Plan golomb(int marken)
{
    return einProfil(kRaster, {{Familie::IM3, 0}, {Familie::IM3x3, 0}}, marken + 1, kUnten,
                     kUnten + Hertz(golombLaenge(marken)) * kRaster);
}

// One TV channel of 6 or 8 MHz from 470 MHz, with as many devices as positions could ever hold.
inline Plan kanal(int mhz, Hertz abstand, std::initializer_list<std::pair<Familie, Hertz>> fenster)
{
    const Hertz bis = kUnten + Hertz(mhz) * 1'000'000 - kRaster;
    return einProfil(abstand, fenster, int((bis - kUnten) / abstand) + 1, kUnten, bis);
}

// 470 to 694 MHz with six TV channels on air, 100 devices on one profile.
inline Plan vollesBand()
{
    Plan plan = einProfil(400'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 125'000}}, 100, kUnten, 694'000'000);
    for (const char* k : {"K23", "K28", "K34", "K40", "K45", "K47"}) plan.sperren.push_back(*fernsehkanal(k));
    return plan;
}

}  // namespace mischlupe::faelle
