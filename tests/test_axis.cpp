#include <gtest/gtest.h>

#include "error_of.h"

#include <string>

#include "calc/error.h"
#include "calc/number_text.h"
#include "display/axis.h"

using namespace mischlupe;

namespace {

const long double F145 = leseZahl("145,0");
const long double S2 = leseZahl("2");

}  // namespace

TEST(Axis, WorkedColumnsOfTheStartValues)
{
    struct Fall {
        double f;
        int spalte;
    };
    for (const Fall fall : {Fall{145, 400}, Fall{144, 11}, Fall{146, 789}, Fall{145 - 0.0125, 396},
                            Fall{145 + 0.0125, 404}, Fall{144.5, 206}}) {
        EXPECT_EQ(FreqToX(fall.f, F145, S2, kFensterbild), fall.spalte) << fall.f;
    }
}

TEST(Axis, WorkedFrequenciesOfTheStartValues)
{
    EXPECT_EQ(XToFreq(10, F145, S2, kFensterbild), 144.0L);
    EXPECT_EQ(XToFreq(400, F145, S2, kFensterbild), 145.0L);
    EXPECT_EQ(XToFreq(790, F145, S2, kFensterbild), 146.0L);
    EXPECT_NEAR(static_cast<double>(XToFreq(401, F145, S2, kFensterbild)), 145.0025641025641, 1e-12);
    EXPECT_EQ(dreiDezimalen(XToFreq(401, F145, S2, kFensterbild)), " 145,003");
}

TEST(Axis, GuardSpanAndWidthEdges)
{
    // 0,1 passes the guard; anything below collapses the axis.
    EXPECT_EQ(FreqToX(0.1, leseZahl("0,1"), S2, kFensterbild), 400);
    EXPECT_EQ(FreqToX(145, leseZahl("0,0999"), S2, kFensterbild), 0);
    EXPECT_EQ(XToFreq(700, leseZahl("0,0999"), S2, kFensterbild), 0.0L);

    // A negative span mirrors the axis.
    EXPECT_EQ(XToFreq(10, F145, -S2, kFensterbild), 146.0L);
    EXPECT_EQ(FreqToX(146, F145, -S2, kFensterbild), 11);

    // An odd plot width truncates the half: 801 - 20 = 781, centre 390 + 10.
    EXPECT_EQ(FreqToX(145, F145, S2, Bildgeometrie(801, 400)), 400);

    // Negative quotients truncate toward zero: 4.875 pixels below F is C - 4.
    EXPECT_EQ(FreqToX(145 - 0.0125, F145, S2, kFensterbild), 400 - 4);

    // Far outside the span the column is returned unclamped.
    const int weit = FreqToX(245, F145, S2, kFensterbild);
    EXPECT_TRUE(weit == 400 + 38999 || weit == 400 + 39000) << weit;
}

TEST(Axis, ErrorsOfTheMapping)
{
    EXPECT_EQ(fehlerVon([] { FreqToX(146, F145, 0, kFensterbild); }), "Gleitkommadivision durch Null");
    EXPECT_EQ(fehlerVon([] { FreqToX(145, F145, 0, kFensterbild); }), "Ungültige Gleitkommaoperation");
    EXPECT_EQ(XToFreq(10, F145, 0, kFensterbild), F145);
    // Beyond the 64-bit range the truncation itself is invalid.
    EXPECT_EQ(fehlerVon([] { FreqToX(1e300, F145, S2, kFensterbild); }), "Ungültige Gleitkommaoperation");
    // Inside it, only the low 32 bits are kept: the column wraps instead of failing.
    EXPECT_NO_THROW(FreqToX(145 + 1e10, F145, S2, kFensterbild));
}

TEST(Axis, TextFormReadsTheSpanOnlyAboveTheGuard)
{
    EXPECT_EQ(XToFreq(5, "0,05", "kein Wert", kFensterbild), 0.0L);
    EXPECT_EQ(fehlerVon([] { XToFreq(5, "145", "kein Wert", kFensterbild); }), "'kein Wert' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(fehlerVon([] { XToFreq(5, "", "2", kFensterbild); }), "'' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(XToFreq(400, "145,0", "2", kFensterbild), 145.0L);
}
