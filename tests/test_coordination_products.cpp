// The products a plan checks, on a plan worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "calc/coordination_products.h"

using namespace mischlupe;

namespace {

constexpr Hertz kMHz = 1'000'000;
constexpr std::size_t A = 0, B = 1, C = 2, D = 3, kKein = kKeinBeteiligter;

// A at 100, B at 101 (assigned) and C at 200 MHz make products; D at 150 MHz makes none, E has no
// frequency. P checks IM3 and IM5, Q checks IM3·3, R checks nothing.
Plan handplan()
{
    Plan plan;
    Profil p{"P", 0, {}}, qp{"Q", 0, {}}, r{"R", 0, {}};
    p.fensterHz[std::size_t(Familie::IM3)] = 0;
    p.fensterHz[std::size_t(Familie::IM5)] = 10'000;
    qp.fensterHz[std::size_t(Familie::IM3x3)] = 0;
    plan.profile = {p, qp, r};
    const auto geraet = [&](std::string name, std::size_t profil, std::optional<Hertz> hz, bool zugewiesen, bool sendet) {
        Geraet g;
        g.name = std::move(name);
        g.profil = profil;
        g.frequenzHz = hz;
        g.zugewiesen = zugewiesen;
        if (zugewiesen || !hz) {
            g.vonHz = 90 * kMHz;
            g.bisHz = 210 * kMHz;
            g.rasterHz = 25'000;
        }
        g.sendetIm = sendet;
        plan.geraete.push_back(g);
    };
    geraet("A", 0, 100 * kMHz, false, true);
    geraet("B", 0, 101 * kMHz, true, true);
    geraet("C", 2, 200 * kMHz, false, true);
    geraet("D", 1, 150 * kMHz, false, false);
    geraet("E", 0, std::nullopt, false, true);
    return plan;
}

bool vorher(const Planprodukt& a, const Planprodukt& b) { return std::tie(a.hz, a.form, a.beteiligte) < std::tie(b.hz, b.form, b.beteiligte); }

}  // namespace

TEST(CoordinationProducts, EveryCheckedProductOfTheSendingDevicesOnceAndNoneOfZero)
{
    const Plan plan = handplan();
    std::vector<Planprodukt> alle;
    fuerJedesPlanprodukt(plan, belegungVon(plan), [&](const Planprodukt& p) { alle.push_back(p); });
    std::sort(alle.begin(), alle.end(), vorher);

    // IM3 2a−b: 2·100−101 = 99, 2·100−200 = 0 (left out), 2·101−100 = 102, 2·101−200 = 2,
    // 2·200−100 = 300, 2·200−101 = 299. IM3·3 a+b−c: 100+101−200 = 1, 100+200−101 = 199,
    // 101+200−100 = 201. IM5 3a−2b: 300−202 = 98, |300−400| = 100, 303−200 = 103, |303−400| = 97,
    // 600−200 = 400, 600−202 = 398. D sends nothing and E has no frequency.
    std::vector<Planprodukt> erwartet = {
        {Form::IM3, 99 * kMHz, {A, B, kKein}},     {Form::IM3, 102 * kMHz, {B, A, kKein}},   {Form::IM3, 2 * kMHz, {B, C, kKein}},
        {Form::IM3, 300 * kMHz, {C, A, kKein}},    {Form::IM3, 299 * kMHz, {C, B, kKein}},   {Form::IM3x3, 1 * kMHz, {A, B, C}},
        {Form::IM3x3, 199 * kMHz, {A, C, B}},      {Form::IM3x3, 201 * kMHz, {B, C, A}},     {Form::IM5, 98 * kMHz, {A, B, kKein}},
        {Form::IM5, 100 * kMHz, {A, C, kKein}},    {Form::IM5, 103 * kMHz, {B, A, kKein}},   {Form::IM5, 97 * kMHz, {B, C, kKein}},
        {Form::IM5, 400 * kMHz, {C, A, kKein}},    {Form::IM5, 398 * kMHz, {C, B, kKein}},
    };
    std::sort(erwartet.begin(), erwartet.end(), vorher);
    EXPECT_EQ(alle, erwartet);
    for (const Planprodukt& p : alle) EXPECT_EQ(std::count(p.beteiligte.begin(), p.beteiligte.end(), D), 0);
}

TEST(CoordinationProducts, ExactInWholeHertz)
{
    // One hertz apart: 2·(100 MHz + 1 Hz) − 100 MHz lies 2 Hz above 100 MHz, and none of the
    // products is 0 although two of them nearly cancel.
    Plan plan = handplan();
    plan.geraete.resize(2);
    plan.geraete[1].frequenzHz = 100 * kMHz + 1;
    std::size_t alle = 0;
    const auto p = planprodukteZwischen(plan, belegungVon(plan), 100 * kMHz + 2, 100 * kMHz + 2, 10, alle);
    ASSERT_EQ(alle, 1u);
    EXPECT_EQ(p[0], (Planprodukt{Form::IM3, 100 * kMHz + 2, {B, A, kKein}}));
    // 3·(100 MHz) − 2·(100 MHz + 1 Hz) = 100 MHz − 2 Hz.
    EXPECT_EQ(planprodukteZwischen(plan, belegungVon(plan), 100 * kMHz - 2, 100 * kMHz - 2, 10, alle).at(0).form, Form::IM5);
}

TEST(CoordinationProducts, ARangeListsTheLowestOrdersFirstAndCountsThemAll)
{
    const Plan plan = handplan();
    std::size_t alle = 0;
    // From 97 to 100 MHz, edges included: IM3 at 99; IM5 at 97, 98 and 100.
    auto p = planprodukteZwischen(plan, belegungVon(plan), 97 * kMHz, 100 * kMHz, 2, alle);
    EXPECT_EQ(alle, 4u);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].hz, 99 * kMHz);
    EXPECT_EQ(p[1].hz, 97 * kMHz);
    p = planprodukteZwischen(plan, belegungVon(plan), 97 * kMHz + 1, 100 * kMHz - 1, 10, alle);
    EXPECT_EQ(alle, 2u);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].hz, 98 * kMHz);
    EXPECT_TRUE(planprodukteZwischen(plan, belegungVon(plan), 97 * kMHz, 100 * kMHz, 0, alle).empty());
    EXPECT_EQ(alle, 4u);
}

TEST(CoordinationProducts, ALineNamesTheFormulaTheFamilyAndTheFrequency)
{
    const Plan plan = handplan();
    EXPECT_EQ(planproduktZeile(plan, {Form::IM3, 2 * kMHz, {B, C, kKein}}), "2·B−C   IM3   2 MHz");
    EXPECT_EQ(planproduktZeile(plan, {Form::IM3x3, 199 * kMHz + 500, {A, C, B}}), "A+C−B   IM3·3   199,0005 MHz");
}
