/*
 * Checks the stop flag of analysiere on a hundred rows: a clear flag gives the same answer as no
 * flag at all, and one set before the call ends it with no products, hits or channels.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <string>
#include <vector>

#include "calc/analysis.h"

using namespace mischlupe;

namespace {

// A hundred rows between 144 and 145 MHz, 29 kHz apart modulo 1 MHz: none twice and no product 0.
std::vector<std::string> hundertZeilen()
{
    std::vector<std::string> zeilen;
    // Adding 1000 and cutting the first digit keeps three digits with their zeros: i = 1 gives
    // 1029 and 144,029, i = 35 gives 2015 and 144,015.
    for (int i = 0; i < 100; ++i) zeilen.push_back("144," + std::to_string(1000 + 29 * i).substr(1));
    return zeilen;
}

std::size_t alleProdukte(const Analyse& a) { return std::accumulate(a.anzahl.begin(), a.anzahl.end(), std::size_t(0)); }

}  // namespace

TEST(AnalysisStop, AFlagThatStaysClearChangesNothing)
{
    const std::vector<std::string> zeilen = hundertZeilen();
    const std::atomic<bool> weiter{false};
    // In the sum below, 9900 is the 100 · 99 ordered pairs, 485100 is 100 · 99 · 98 / 2, and
    // 1455300 is three times that.
    const Analyse mit = analysiere("145,5", "12,5", "2", zeilen, Analyseoptionen{}, {}, &weiter);
    // Every product of a hundred rows: 100 + 400 + 4 · 9900 + 485100 + 1455300.
    EXPECT_EQ(alleProdukte(mit), 1'980'500u);
    const Analyse ohne = analysiere("145,5", "12,5", "2", zeilen, Analyseoptionen{});
    EXPECT_EQ(mit.anzahl, ohne.anzahl);
    EXPECT_EQ(mit.imSpan, ohne.imSpan);
    EXPECT_EQ(mit.treffer.size(), ohne.treffer.size());
    EXPECT_EQ(mit.kanaele.size(), ohne.kanaele.size());
    EXPECT_EQ(mit.empfaenger.size(), 100u);
}

TEST(AnalysisStop, ASetFlagEndsItWithAnUnfinishedAnswer)
{
    const std::vector<std::string> zeilen = hundertZeilen();
    const std::atomic<bool> halt{true};
    const Analyse a = analysiere("145,5", "12,5", "2", zeilen, Analyseoptionen{}, {}, &halt);
    EXPECT_EQ(alleProdukte(a), 0u);
    EXPECT_TRUE(a.treffer.empty());
    EXPECT_TRUE(a.kanaele.empty());
    EXPECT_TRUE(a.empfaenger.empty());
}
