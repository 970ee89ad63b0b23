#include <gtest/gtest.h>

#include <vector>

#include "calc/shown_rows.h"

using namespace mischlupe;

namespace {

using Zeilen = std::vector<std::size_t>;

// Raster channels around F = 145 MHz: free, hit, or with a row too close.
Analyse kanaeleUm145()
{
    Analyse a;
    a.F = 145;
    a.kanaele = {
        {144.90, 0, false},  // 0: free, 100 kHz
        {144.95, 2, false},  // 1: hit, 50 kHz
        {145.00, 1, false},  // 2: hit, on F
        {145.05, 0, false},  // 3: free, 50 kHz
        {145.10, 0, true},   // 4: a row too close, 100 kHz
        {145.15, 0, false},  // 5: free, 150 kHz
    };
    return a;
}

}  // namespace

TEST(ShownRows, FreeChannelsComeFirstThenTheOthersEachNearestToF)
{
    const Analyse a = kanaeleUm145();
    const struct {
        std::size_t hoechstens;
        Zeilen gezeigt;
    } faelle[] = {
        {1, {3}},
        {2, {0, 3}},
        {3, {0, 3, 5}},
        {4, {0, 2, 3, 5}},
        {5, {0, 1, 2, 3, 5}},
        {6, {0, 1, 2, 3, 4, 5}},
        {kGezeigteZeilen, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& f : faelle) EXPECT_EQ(gezeigteKanaele(a, f.hoechstens), f.gezeigt) << f.hoechstens;
}

TEST(ShownRows, AMillionChannelsKeepTheCapAndTheNearestFreeOne)
{
    Analyse a;
    a.F = 0;
    // Only every 1000th channel is free; the one at 37,5 kHz, index 500'003, is the nearest to F.
    for (int k = -500'000; k < 500'000; ++k) a.kanaele.push_back({k * 0.0125, (k - 3) % 1000 == 0 ? 0 : 1, false});
    const Zeilen z = gezeigteKanaele(a);
    ASSERT_EQ(z.size(), kGezeigteZeilen);
    EXPECT_TRUE(std::is_sorted(z.begin(), z.end()));
    EXPECT_TRUE(std::binary_search(z.begin(), z.end(), std::size_t(500'003)));
    std::size_t frei = 0;
    for (std::size_t i : z) frei += a.kanaele[i].frei();
    EXPECT_EQ(frei, kGezeigteZeilen);  // there are 1000 free ones, and they come first
}
