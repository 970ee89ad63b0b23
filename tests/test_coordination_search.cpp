// The coordination's search against an exhaustive maximum, and a table of plans worked by hand.
#include <gtest/gtest.h>

#include <random>

#include "bench/coordination_cases.h"
#include "calc/coordination_search.h"
#include "coordination_checker.h"

using namespace mischlupe;

namespace {

constexpr Hertz kkHz = 1000;
constexpr Hertz kMHz = 1'000'000;

Geraet fest(std::string name, Hertz hz, bool empfaenger = true, bool sendet = true)
{
    Geraet g;
    g.name = std::move(name);
    g.frequenzHz = hz;
    g.empfaenger = empfaenger;
    g.sendetIm = sendet;
    return g;
}

Geraet frei(std::string name, Hertz von, Hertz bis, Hertz raster)
{
    Geraet g;
    g.name = std::move(name);
    g.vonHz = von;
    g.bisHz = bis;
    g.rasterHz = raster;
    return g;
}

std::vector<bool> zugewiesenVon(const Koordination& k) { return k.zugewiesen; }

// A small plan drawn at random: one or two profiles, a few fixed and a few devices to place.
Plan zufallsplan(std::mt19937_64& z)
{
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    constexpr Hertz raster = 25 * kkHz;
    Plan plan;
    const int profile = zahl(1, 2);
    for (int p = 0; p < profile; ++p) {
        Profil pr{"P" + std::to_string(p), Hertz(zahl(0, 3)) * raster + zahl(0, 1), {}};
        for (std::size_t f = 1; f < kFamilien; ++f)
            if (zahl(0, 2) == 0) pr.fensterHz[f] = Hertz(zahl(0, 4)) * raster / 2;
        plan.profile.push_back(pr);
    }
    const Hertz basis = Hertz(zahl(100, 102)) * kMHz;
    const int feste = zahl(0, 2), freie = zahl(1, 5);
    for (int i = 0; i < feste; ++i) {
        Geraet g = fest("F" + std::to_string(i), basis + Hertz(zahl(-4, 12)) * raster, zahl(0, 3) > 0, zahl(0, 3) > 0);
        g.profil = std::size_t(zahl(0, profile - 1));
        plan.geraete.push_back(g);
    }
    for (int i = 0; i < freie; ++i) {
        const Hertz von = basis + Hertz(zahl(0, 3)) * raster;
        Geraet g = frei("G" + std::to_string(i), von, von + Hertz(zahl(2, 6)) * raster, raster);
        g.profil = std::size_t(zahl(0, profile - 1));
        g.empfaenger = zahl(0, 4) > 0;
        g.sendetIm = zahl(0, 4) > 0;
        plan.geraete.push_back(g);
    }
    std::shuffle(plan.geraete.begin(), plan.geraete.end(), z);
    if (zahl(0, 2) == 0) {
        const Hertz s = basis + Hertz(zahl(0, 8)) * raster;
        plan.sperren.push_back({"S", s, s + Hertz(zahl(0, 2)) * raster});
    }
    return plan;
}

void pruefeAntwort(const Plan& plan, const Koordination& k)
{
    std::vector<bool> zugewiesen = zugewiesenVon(k);
    ASSERT_TRUE(pruefer::vertraeglich(plan, k.frequenz, zugewiesen));
    for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
        if (plan.geraete[d].fest()) {
            EXPECT_EQ(k.frequenz[d], plan.geraete[d].frequenzHz);
        }
    }
}

// Searches the plan without a budget, as a window would with time to spare, and holds the answer
// against the exhaustive maximum. Whether it proved a maximum short of placing all; false for a
// plan whose fixed devices conflict.
bool ohneGrenzeWieErschoepfend(const Plan& plan)
{
    const int maximum = pruefer::hoechstens(plan);
    if (maximum < 0) return false;
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    const Koordination k = koordiniere(plan, grenzen);
    pruefeAntwort(plan, k);
    EXPECT_EQ(int(k.platziert), maximum);
    EXPECT_NE(k.status, Suchstatus::BestesGefunden);
    return k.status == Suchstatus::MaximumBewiesen;
}

}  // namespace

TEST(CoordinationSearch, EqualsExhaustiveMaximumOnRandomPlans)
{
    std::mt19937_64 z(20240611);
    int bewiesen = 0, unvertraeglich = 0;
    for (int lauf = 0; lauf < 600; ++lauf) {
        const Plan plan = zufallsplan(z);
        const int maximum = pruefer::hoechstens(plan);
        Suchgrenzen grenzen;
        grenzen.sekunden.reset();
        grenzen.knoten = 10'000'000;
        const Koordination k = koordiniere(plan, grenzen);
        SCOPED_TRACE(lauf);
        if (maximum < 0) {
            EXPECT_EQ(k.status, Suchstatus::FesteUnvertraeglich);
            EXPECT_FALSE(k.festeKonflikte.empty());
            ++unvertraeglich;
            continue;
        }
        ASSERT_NE(k.status, Suchstatus::FesteUnvertraeglich);
        pruefeAntwort(plan, k);
        EXPECT_EQ(int(k.platziert), maximum);
        EXPECT_EQ(k.status, int(k.platziert) == int(k.zuPlatzieren) ? Suchstatus::AllePlatziert : Suchstatus::MaximumBewiesen);
        if (k.status == Suchstatus::MaximumBewiesen) ++bewiesen;
        EXPECT_EQ(k.bindungen.size(), k.zuPlatzieren - k.platziert);
        for (const Bindung& b : k.bindungen) EXPECT_EQ(b.sperren + b.abstand + b.produkte, b.kandidaten);
    }
    // The draw covers all three outcomes.
    EXPECT_GT(bewiesen, 20);
    EXPECT_GT(unvertraeglich, 5);
}

TEST(CoordinationSearch, TinyNodeBudgetStillKeepsTheRule)
{
    std::mt19937_64 z(77);
    for (int lauf = 0; lauf < 200; ++lauf) {
        const Plan plan = zufallsplan(z);
        const int maximum = pruefer::hoechstens(plan);
        if (maximum < 0) continue;
        Suchgrenzen grenzen;
        grenzen.sekunden.reset();
        grenzen.knoten = 3;
        const Koordination k = koordiniere(plan, grenzen);
        SCOPED_TRACE(lauf);
        pruefeAntwort(plan, k);
        EXPECT_LE(int(k.platziert), maximum);
        if (k.status != Suchstatus::BestesGefunden) EXPECT_EQ(int(k.platziert), maximum);
        else EXPECT_EQ(k.abbruch, Abbruch::Knoten);
    }
}

TEST(CoordinationSearch, MirroredRangesEqualExhaustiveMaximum)
{
    // One class of devices, no fixed ones, only odd intermodulation: the search takes one answer of
    // each mirror pair, and must still find the maximum.
    std::mt19937_64 z(99);
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    constexpr Hertz raster = 25 * kkHz;
    const Familie ungerade[] = {Familie::IM3, Familie::IM3x3, Familie::IM5, Familie::IM5x3, Familie::IM7};
    int gespiegelt = 0;
    for (int lauf = 0; lauf < 150; ++lauf) {
        Plan plan;
        Profil p{"P", Hertz(zahl(0, 2)) * raster + zahl(0, 1), {}};
        for (Familie f : ungerade)
            if (zahl(0, 1) == 0) p.fensterHz[std::size_t(f)] = Hertz(zahl(0, 3)) * raster / 2;
        plan.profile.push_back(p);
        const Hertz von = 100 * kMHz, bis = von + Hertz(zahl(4, 11)) * raster;
        for (int i = 0, n = zahl(2, 5); i < n; ++i) plan.geraete.push_back(frei("G" + std::to_string(i), von, bis, raster));
        if (zahl(0, 2) == 0) {
            // An exclusion in the middle keeps the range symmetric.
            const Hertz mitte = (von + bis) / 2;
            plan.sperren.push_back({"S", mitte - raster / 2, mitte + raster / 2});
        }
        Suchgrenzen grenzen;
        grenzen.sekunden.reset();
        grenzen.knoten = 10'000'000;
        const Koordination k = koordiniere(plan, grenzen);
        SCOPED_TRACE(lauf);
        pruefeAntwort(plan, k);
        EXPECT_EQ(int(k.platziert), pruefer::hoechstens(plan));
        EXPECT_NE(k.status, Suchstatus::BestesGefunden);
        gespiegelt += k.status == Suchstatus::MaximumBewiesen ? 1 : 0;
    }
    EXPECT_GT(gespiegelt, 30);
}

TEST(CoordinationSearch, LeastLengthsOfOneClassKeepTheExhaustiveMaximum)
{
    // One class under odd intermodulation only, with fixed devices and exclusions anywhere: without
    // a node budget the search bounds itself by the least span of each count of members, which
    // must never cut off a better answer.
    std::mt19937_64 z(4711);
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    constexpr Hertz raster = 25 * kkHz;
    const Familie ungerade[] = {Familie::IM3, Familie::IM3x3, Familie::IM5, Familie::IM5x3, Familie::IM7};
    int bewiesen = 0;
    for (int lauf = 0; lauf < 200; ++lauf) {
        Plan plan;
        Profil p{"P", Hertz(zahl(1, 3)) * raster - zahl(0, 1), {}};
        for (Familie f : ungerade)
            if (zahl(0, 1) == 0) p.fensterHz[std::size_t(f)] = Hertz(zahl(0, 3)) * raster / 2;
        plan.profile.push_back(p);
        const Hertz von = 100 * kMHz, bis = von + Hertz(zahl(6, 14)) * raster;
        for (int i = 0, n = zahl(3, 6); i < n; ++i) plan.geraete.push_back(frei("G" + std::to_string(i), von, bis, raster));
        for (int i = 0, n = zahl(0, 1); i < n; ++i)
            plan.geraete.push_back(fest("F" + std::to_string(i), von + Hertz(zahl(-3, 17)) * raster, zahl(0, 2) > 0, zahl(0, 2) > 0));
        if (zahl(0, 2) == 0) {
            const Hertz s = von + Hertz(zahl(0, 12)) * raster;
            plan.sperren.push_back({"S", s, s + Hertz(zahl(0, 2)) * raster});
        }
        SCOPED_TRACE(lauf);
        bewiesen += ohneGrenzeWieErschoepfend(plan) ? 1 : 0;
    }
    EXPECT_GT(bewiesen, 40);
}

TEST(CoordinationSearch, GapsOfOneClassKeepTheExhaustiveMaximum)
{
    // One class under IM3 and IM3·3, where every two differences of members lie apart: the gaps
    // still to come bound the search, beside fixed devices that behave as members, and must never
    // cut off a better answer.
    std::mt19937_64 z(1701);
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    constexpr Hertz raster = 25 * kkHz;
    int bewiesen = 0;
    for (int lauf = 0; lauf < 500; ++lauf) {
        Plan plan;
        Profil p{"P", Hertz(zahl(1, 3)) * raster - zahl(0, 1), {}};
        p.fensterHz[std::size_t(Familie::IM3)] = Hertz(zahl(0, 6)) * raster / 2 - zahl(0, 1);
        p.fensterHz[std::size_t(Familie::IM3x3)] = Hertz(zahl(0, 6)) * raster / 2 - zahl(0, 1);
        if (zahl(0, 3) == 0) p.fensterHz[std::size_t(Familie::IM5)] = Hertz(zahl(0, 2)) * raster / 2;
        for (auto& w : p.fensterHz) w = w ? std::optional(std::max<Hertz>(*w, 0)) : std::nullopt;
        plan.profile.push_back(p);
        const Hertz von = 100 * kMHz, bis = von + Hertz(zahl(8, 16)) * raster;
        for (int i = 0, n = zahl(3, 5); i < n; ++i) plan.geraete.push_back(frei("G" + std::to_string(i), von, bis, raster));
        // Now and then a fixed device that does not behave as a member: it hears nothing, sends
        // nothing, neither, or keeps other windows.
        Profil anders{"Q", p.abstandHz, {}};
        anders.fensterHz[std::size_t(Familie::IM3)] = Hertz(zahl(0, 2)) * raster;
        plan.profile.push_back(anders);
        for (int i = 0, n = zahl(0, 2); i < n; ++i) {
            Geraet f = fest("F" + std::to_string(i), von + Hertz(zahl(-3, 19)) * raster + zahl(0, 1) * raster / 2);
            const int art = zahl(0, 8);
            f.empfaenger = art != 0 && art != 3;
            f.sendetIm = art != 1 && art != 3;
            f.profil = art == 2 ? 1 : 0;
            plan.geraete.push_back(f);
        }
        if (zahl(0, 3) == 0) {
            const Hertz s = von + Hertz(zahl(0, 14)) * raster;
            plan.sperren.push_back({"S", s, s + Hertz(zahl(0, 2)) * raster});
        }
        SCOPED_TRACE(lauf);
        bewiesen += ohneGrenzeWieErschoepfend(plan) ? 1 : 0;
    }
    EXPECT_GT(bewiesen, 100);
}

TEST(CoordinationSearch, GapsFromOneDeviceNeedOnlyLieTheSpacingApart)
{
    // Windows three times the spacing: 100, 100,1, 100,125 and 100,325 MHz fit, although the
    // differences from 100 MHz to the middle two lie only the spacing apart.
    Plan plan;
    Profil p{"P", 25 * kkHz, {}};
    p.fensterHz[std::size_t(Familie::IM3)] = 75 * kkHz - 1;
    p.fensterHz[std::size_t(Familie::IM3x3)] = 75 * kkHz;
    p.fensterHz[std::size_t(Familie::IM5)] = 12'500;
    plan.profile.push_back(p);
    for (int i = 0; i < 4; ++i) plan.geraete.push_back(frei("G" + std::to_string(i), 100 * kMHz, 100 * kMHz + 325 * kkHz, 25 * kkHz));
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    const Koordination k = koordiniere(plan, grenzen);
    pruefeAntwort(plan, k);
    EXPECT_EQ(k.status, Suchstatus::AllePlatziert);
}

TEST(CoordinationSearch, AFixedDeviceThatNeitherSendsNorHearsBindsOnlyBySpacing)
{
    // Its differences to the others take part in no product: four devices still fit beside it.
    Plan plan;
    Profil p{"P", 50 * kkHz - 1, {}};
    p.fensterHz[std::size_t(Familie::IM3)] = 62'500;
    p.fensterHz[std::size_t(Familie::IM3x3)] = 62'500;
    plan.profile.push_back(p);
    for (int i = 0; i < 4; ++i) plan.geraete.push_back(frei("G" + std::to_string(i), 100 * kMHz, 100 * kMHz + 375 * kkHz, 25 * kkHz));
    plan.geraete.push_back(fest("Stumm", 99'937'500, false, false));
    plan.sperren.push_back({"S", 100'300'000, 100'300'000});
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    const Koordination k = koordiniere(plan, grenzen);
    pruefeAntwort(plan, k);
    EXPECT_EQ(k.status, Suchstatus::AllePlatziert);
}

TEST(CoordinationSearch, GolombRulersArePlacedAndTheirMaximumProven)
{
    // Pure IM3 rules in a band of exactly the optimal ruler's length for n marks: n fit, n + 1 never,
    // as the known optimal rulers prove.
    // Windows just under a raster step ask the same: no two differences alike.
    for (const Hertz fenster : {Hertz(0), faelle::kRaster - 1})
        for (int marken = 4; marken <= 10; ++marken) {
            Plan plan = faelle::golomb(marken);
            for (auto& w : plan.profile[0].fensterHz)
                if (w) w = fenster;
            Suchgrenzen grenzen;
            grenzen.sekunden.reset();
            const Koordination k = koordiniere(plan, grenzen);
            SCOPED_TRACE(testing::Message() << marken << " marks, windows " << fenster);
            pruefeAntwort(plan, k);
            EXPECT_EQ(int(k.platziert), marken);
            EXPECT_EQ(k.status, Suchstatus::MaximumBewiesen);
        }
}
