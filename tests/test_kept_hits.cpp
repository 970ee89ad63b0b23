#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <random>
#include <string>
#include <vector>

#include "calc/analysis.h"
#include "calc/analysis_csv.h"
#include "calc/kept_hits.h"

using namespace mischlupe;

namespace {

using Frequenzen = std::vector<double>;

// Hits around F = 145 MHz, each with its order and its distance from F in kHz.
const std::vector<Produkt> kUm145 = {
    {144.990, Form::IM3, {1, 2, 0}},      // order 3, 10 kHz
    {144.995, Form::IM5, {1, 2, 0}},      // order 5, 5 kHz
    {144.998, Form::IM3x3, {1, 2, 3}},    // order 3, 2 kHz
    {145.000, Form::IM7, {1, 2, 0}},      // order 7, on F
    {145.001, Form::Summe, {1, 2, 0}},    // order 2, 1 kHz
    {145.004, Form::IM3, {2, 1, 0}},      // order 3, 4 kHz
    {145.009, Form::Traeger, {1, 0, 0}},  // order 1, 9 kHz
};

// The frequencies kept when the products are offered in the order given, or split between two
// shares and joined.
Frequenzen behalten(const std::vector<Produkt>& angebot, const Trefferwahl& wahl, std::size_t& anzahl, bool geteilt = false)
{
    Trefferauslese eins(wahl, 145), zwei(wahl, 145);
    for (std::size_t i = 0; i < angebot.size(); ++i) (geteilt && i % 2 ? zwei : eins).nimm(angebot[i]);
    eins.vereinige(zwei);
    anzahl = eins.anzahl();
    Frequenzen f;
    for (const Produkt& p : eins.behalten()) f.push_back(p.frequenz);
    std::sort(f.begin(), f.end());
    return f;
}

}  // namespace

TEST(KeptHits, TheLowestOrdersAndOfOneOrderTheNearestToFAreKeptAndAllAreCounted)
{
    const struct {
        std::size_t hoechstens;
        Frequenzen behalten;
    } faelle[] = {
        {0, {}},
        {1, {145.009}},
        {2, {145.001, 145.009}},
        {3, {144.998, 145.001, 145.009}},
        {4, {144.998, 145.001, 145.004, 145.009}},
        {5, {144.990, 144.998, 145.001, 145.004, 145.009}},
        {6, {144.990, 144.995, 144.998, 145.001, 145.004, 145.009}},
        {7, {144.990, 144.995, 144.998, 145.000, 145.001, 145.004, 145.009}},
        {1000, {144.990, 144.995, 144.998, 145.000, 145.001, 145.004, 145.009}},
    };
    std::mt19937 zufall(5);
    for (const auto& f : faelle) {
        std::vector<Produkt> angebot = kUm145;
        for (int runde = 0; runde < 20; ++runde) {
            std::shuffle(angebot.begin(), angebot.end(), zufall);
            for (bool geteilt : {false, true}) {
                std::size_t anzahl = 0;
                EXPECT_EQ(behalten(angebot, {f.hoechstens}, anzahl, geteilt), f.behalten) << f.hoechstens;
                EXPECT_EQ(anzahl, kUm145.size());
            }
        }
    }
}

TEST(KeptHits, OfTwoHitsEquallyStrongAndNearTheLowerIsKept)
{
    std::size_t anzahl = 0;
    const std::vector<Produkt> zwei = {{145.5, Form::IM3, {2, 1, 0}}, {144.5, Form::IM3, {1, 2, 0}}};
    EXPECT_EQ(behalten(zwei, {1}, anzahl), Frequenzen{144.5});
}

TEST(KeptHits, APageKeepsTheLowestFrequenciesAboveItsStart)
{
    const Trefferwahl::Vorrang seite = Trefferwahl::Vorrang::Seite;
    const struct {
        std::size_t hoechstens;
        double ab;
        Frequenzen behalten;
    } faelle[] = {
        {2, -1, {144.990, 144.995}},
        {3, 144.995, {144.998, 145.000, 145.001}},
        {3, 145.001, {145.004, 145.009}},
        {3, 145.009, {}},
        {100, 144.9, {144.990, 144.995, 144.998, 145.000, 145.001, 145.004, 145.009}},
    };
    for (const auto& f : faelle) {
        std::size_t anzahl = 0;
        EXPECT_EQ(behalten(kUm145, {f.hoechstens, seite, f.ab}, anzahl, true), f.behalten) << f.ab;
        EXPECT_EQ(anzahl, kUm145.size());
    }
}

// A plan of 40 rows is shared between two threads: what a bounded analysis keeps is the same
// as the strongest of the unbounded one's hits, and so is the count.
TEST(KeptHits, ABoundedAnalysisKeepsTheStrongestOfAllItsHits)
{
    std::vector<std::string> zellen;
    for (int r = 0; r < 40; ++r) zellen.push_back(std::to_string(140 + r) + "," + std::to_string(r * 37 % 1000));
    Analyseoptionen optionen;
    optionen.sendebreite = "2000";
    const Analyse alle = analysiere("145", "12,5", "2", zellen, optionen);
    ASSERT_GT(alle.treffer.size(), 500u);
    ASSERT_EQ(alle.trefferAnzahl, alle.treffer.size());
    std::vector<Produkt> erwartet = alle.treffer;
    std::stable_sort(erwartet.begin(), erwartet.end(), [&](const Produkt& a, const Produkt& b) {
        return std::pair(gestalt(a.form).ordnung, std::fabs(a.frequenz - 145)) <
               std::pair(gestalt(b.form).ordnung, std::fabs(b.frequenz - 145));
    });
    for (std::size_t hoechstens : {std::size_t(0), std::size_t(1), std::size_t(100), alle.treffer.size() - 1}) {
        const Analyse wenige = analysiere("145", "12,5", "2", zellen, optionen, Trefferwahl{hoechstens});
        EXPECT_EQ(wenige.trefferAnzahl, alle.trefferAnzahl);
        ASSERT_EQ(wenige.treffer.size(), hoechstens);
        // In the order of the full list: a part of it, walked from the front.
        auto weiter = alle.treffer.begin();
        std::size_t gefunden = 0;
        for (const Produkt& p : wenige.treffer) {
            weiter = std::find_if(weiter, alle.treffer.end(), [&](const Produkt& q) {
                return q.frequenz == p.frequenz && q.form == p.form && q.zeilen == p.zeilen;
            });
            if (weiter == alle.treffer.end()) break;
            ++weiter;
            ++gefunden;
        }
        EXPECT_EQ(gefunden, hoechstens);
        // The last one kept is as strong and near as the hoechstens-th of all; none better is left out.
        if (hoechstens == 0) continue;
        const auto rang = [](const Produkt& p) { return std::pair(gestalt(p.form).ordnung, std::fabs(p.frequenz - 145)); };
        auto schwaechster = rang(wenige.treffer.front());
        for (const Produkt& p : wenige.treffer) schwaechster = std::max(schwaechster, rang(p));
        EXPECT_EQ(schwaechster, rang(erwartet[hoechstens - 1])) << hoechstens;
    }
    EXPECT_EQ(alle.empfaenger.size(), analysiere("145", "12,5", "2", zellen, optionen, Trefferwahl{1}).empfaenger.size());
}

namespace {

// Rows on a raster, and five on one frequency: many products share a frequency, so pages end
// inside runs of equal frequencies and some runs are longer than a page.
Rechentexte dichterPlan()
{
    Rechentexte t;
    std::vector<std::string> zellen;
    for (int r = 0; r < 30; ++r) zellen.push_back("145," + std::to_string(1000 + r * 125).substr(1));
    for (int r = 0; r < 5; ++r) zellen.push_back("145,1");
    t.setze("145,1", "12,5", "2", zellen);
    return t;
}

}  // namespace

TEST(KeptHits, AListWrittenPageByPageIsTheWholeListByteForByte)
{
    const Rechentexte t = dichterPlan();
    Analyseoptionen optionen;
    optionen.sendebreite = "300";
    const Analyse alle = analysiere(t.F, t.B, t.S, t.stoer, optionen);
    ASSERT_GT(alle.trefferAnzahl, 5000u);
    const std::string ganz = trefferCsv(alle);
    for (std::size_t jeSeite : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(1000), kTrefferJeSeite}) {
        std::string seitenweise;
        std::size_t stuecke = 0;
        schreibeTrefferCsv(t, optionen, [&](std::string_view s) { seitenweise += s, ++stuecke; }, jeSeite);
        EXPECT_EQ(seitenweise, ganz) << jeSeite;
        EXPECT_GT(stuecke, 1u) << "written in pieces, not whole";
    }
}

TEST(KeptHits, AReceiversListWrittenPageByPageIsItsWholeList)
{
    const Rechentexte t = dichterPlan();
    Analyseoptionen optionen;
    optionen.sendebreite = "20";
    const Analyse a = analysiere(t.F, t.B, t.S, t.stoer, optionen);
    // One page for all: the list as empfaengerTreffer makes it whole.
    std::string ganz;
    schreibeEmpfaengerTrefferCsv(a, [&](std::string_view s) { ganz += s; }, std::numeric_limits<std::size_t>::max());
    std::size_t treffer = 0;
    for (const Empfaenger& e : a.empfaenger) treffer += std::size_t(e.treffer);
    ASSERT_GT(treffer, 5000u);
    EXPECT_EQ(std::size_t(std::count(ganz.begin(), ganz.end(), '\n')), 1 + treffer);
    for (std::size_t jeSeite : {std::size_t(5), std::size_t(500), kTrefferJeSeite}) {
        std::string seitenweise;
        schreibeEmpfaengerTrefferCsv(a, [&](std::string_view s) { seitenweise += s; }, jeSeite);
        EXPECT_EQ(seitenweise, ganz) << jeSeite;
    }
}
