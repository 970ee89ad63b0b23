// The rule of compatibility and the coordination's answers on plans worked out by hand.
#include <gtest/gtest.h>

#include <random>

#include "calc/coordination_csv.h"
#include "calc/coordination_rule.h"
#include "calc/coordination_search.h"
#include "coordination_checker.h"

using namespace mischlupe;

namespace {

constexpr Hertz kMHz = 1'000'000;

Plan planMit(Hertz abstand, std::vector<std::pair<Familie, Hertz>> fenster)
{
    Plan plan;
    Profil p{"P", abstand, {}};
    for (auto [f, w] : fenster) p.fensterHz[std::size_t(f)] = w;
    plan.profile.push_back(p);
    return plan;
}

void fest(Plan& plan, const std::string& name, Hertz hz, bool empfaenger = true, bool sendet = true)
{
    Geraet g;
    g.name = name;
    g.frequenzHz = hz;
    g.empfaenger = empfaenger;
    g.sendetIm = sendet;
    plan.geraete.push_back(g);
}

void frei(Plan& plan, const std::string& name, Hertz von, Hertz bis, Hertz raster)
{
    Geraet g;
    g.name = name;
    g.vonHz = von;
    g.bisHz = bis;
    g.rasterHz = raster;
    plan.geraete.push_back(g);
}

struct Fall {
    const char* was;
    Plan plan;
    std::string csv;  // the conflicts as --pruefe writes them
};

}  // namespace

TEST(CoordinationRule, HandWorkedConflicts)
{
    const std::string kopf = "Art;Geraet;Formel;Abstand_kHz\n";
    std::vector<Fall> faelle;
    {
        Plan p = planMit(400'000, {});
        fest(p, "A", 100 * kMHz);
        fest(p, "B", 100 * kMHz + 400'000);
        faelle.push_back({"exactly the spacing apart", p, kopf});
    }
    {
        Plan p = planMit(400'000, {});
        fest(p, "A", 100 * kMHz);
        fest(p, "B", 100 * kMHz + 399'999);
        faelle.push_back({"one hertz closer", p, kopf + "Abstand;A;B;399,999\n"});
    }
    {
        // 2·100,2 − 100 = 100,4 MHz; the receiver 175 kHz above it is on the edge of the window.
        Plan p = planMit(0, {{Familie::IM3, 175'000}});
        fest(p, "A", 100 * kMHz, false);
        fest(p, "B", 100 * kMHz + 200'000, false);
        fest(p, "R", 100 * kMHz + 575'000, true, false);
        faelle.push_back({"IM3 on the window's edge", p, kopf + "IM3;R;2·B−A;-175,000\n"});
    }
    {
        Plan p = planMit(0, {{Familie::IM3, 175'000}});
        fest(p, "A", 100 * kMHz, false);
        fest(p, "B", 100 * kMHz + 200'000, false);
        fest(p, "R", 100 * kMHz + 575'001, true, false);
        faelle.push_back({"one hertz beyond the edge", p, kopf});
    }
    {
        Plan p = planMit(0, {{Familie::IM3, 175'000}});
        fest(p, "A", 100 * kMHz, false);
        fest(p, "B", 100 * kMHz + 200'000, false, false);
        fest(p, "R", 100 * kMHz + 400'000, true, false);
        faelle.push_back({"a device without products makes none", p, kopf});
    }
    {
        Plan p = planMit(0, {{Familie::IM3, 0}});
        fest(p, "A", 100 * kMHz, false);
        fest(p, "B", 100 * kMHz + 200'000, false);
        fest(p, "R", 100 * kMHz + 400'000, false, false);
        faelle.push_back({"a foreign transmitter is not protected", p, kopf});
    }
    {
        // 100 + 100,3 − 100,1 = 100,2: only the receiver not in the product is hit.
        Plan p = planMit(0, {{Familie::IM3x3, 0}});
        fest(p, "A", 100 * kMHz);
        fest(p, "B", 100 * kMHz + 300'000);
        fest(p, "C", 100 * kMHz + 100'000);
        fest(p, "R", 100 * kMHz + 200'000, true, false);
        faelle.push_back({"three transmitters", p, kopf + "IM3·3;R;A+B−C;0,000\n"});
    }
    {
        // 3·50 − 2·75 = 0 is dropped; |2·50 − 75| = 25 is no receiver's.
        Plan p = planMit(0, {{Familie::IM5, 0}, {Familie::IM3, 0}});
        fest(p, "A", 50 * kMHz);
        fest(p, "B", 75 * kMHz);
        fest(p, "R", 25 * kMHz, true, false);
        faelle.push_back({"a product of zero is dropped", p, kopf + "IM3;R;2·A−B;0,000\n"});
    }
    {
        // The receiver's profile decides: R checks no IM3.
        Plan p = planMit(0, {{Familie::IM3, 175'000}});
        p.profile.push_back({"Digital", 0, {}});
        fest(p, "A", 100 * kMHz);
        fest(p, "B", 100 * kMHz + 200'000);
        fest(p, "R", 100 * kMHz + 400'000, true, false);
        p.geraete[2].profil = 1;
        faelle.push_back({"the receiver's profile decides", p, kopf});
    }
    {
        Plan p = planMit(400'000, {});
        p.profile.push_back({"Breit", 600'000, {}});
        fest(p, "A", 100 * kMHz);
        fest(p, "B", 100 * kMHz + 500'000);
        p.geraete[1].profil = 1;
        faelle.push_back({"the larger spacing counts", p, kopf + "Abstand;A;B;500,000\n"});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(konfliktCsv(f.plan, konflikte(f.plan, belegungVon(f.plan))), f.csv);
    }
}

TEST(CoordinationRule, HandWorkedPlans)
{
    {
        // A fixed device inside an exclusion keeps its frequency; the exclusion's edges belong to it.
        Plan p = planMit(25'000, {});
        fest(p, "Relais", 100 * kMHz + 50'000);
        frei(p, "Mikro", 100 * kMHz, 100 * kMHz + 125'000, 25'000);
        p.sperren.push_back({"Bühne", 100 * kMHz, 100 * kMHz + 75'000});
        const Koordination k = koordiniere(p);
        EXPECT_EQ(k.status, Suchstatus::AllePlatziert);
        EXPECT_EQ(k.frequenz[0], 100 * kMHz + 50'000);
        EXPECT_EQ(k.frequenz[1], 100 * kMHz + 100'000);
        EXPECT_EQ(statusZeile(p, k), "Alle platziert: 1 von 1.\n");
    }
    {
        Plan p = planMit(25'000, {});
        fest(p, "A", 100 * kMHz);
        const Koordination k = koordiniere(p);
        EXPECT_EQ(statusZeile(p, k), "Alle platziert: 0 von 0.\n");
        EXPECT_EQ(koordinationCsv(p, k), "Name;Frequenz_MHz;Status;Produkt;Abstand_kHz\nA;100;fest;;\n");
    }
    {
        // Two fixed devices too close: no search, the conflict named.
        Plan p = planMit(400'000, {});
        fest(p, "Relais 1", 100 * kMHz);
        fest(p, "Relais 2", 100 * kMHz + 300'000);
        frei(p, "Mikro", 101 * kMHz, 102 * kMHz, 25'000);
        const Koordination k = koordiniere(p);
        EXPECT_EQ(k.status, Suchstatus::FesteUnvertraeglich);
        EXPECT_EQ(statusZeile(p, k),
                  "Feste Geräte unverträglich: „Relais 1“ und „Relais 2“ liegen 300,000 kHz auseinander, enger als der Mindestabstand.\n");
    }
    {
        // Three positions 100, 100,2, 100,4 MHz, spacing 200 kHz, IM3 exact: 2·100,2 − 100 = 100,4, so
        // only two fit; the third is bound by the product on its one free position, the others by spacing.
        // Every product uses both placed devices, so neither has a product near it.
        Plan p = planMit(200'000, {{Familie::IM3, 0}});
        for (const char* n : {"M1", "M2", "M3"}) frei(p, n, 100 * kMHz, 100 * kMHz + 400'000, 200'000);
        const Koordination k = koordiniere(p);
        EXPECT_EQ(statusZeile(p, k), "Maximum bewiesen: 2 von 3.\n");
        EXPECT_EQ(k.frequenz[0], 100 * kMHz);
        EXPECT_EQ(k.frequenz[1], 100 * kMHz + 200'000);
        EXPECT_EQ(bindungsZeilen(p, k), "„M3“ nicht platziert: auf jedem seiner 3 Rasterpunkte bindet etwas – Abstand 2, Produkte 1.\n");
        EXPECT_EQ(koordinationCsv(p, k), "Name;Frequenz_MHz;Status;Produkt;Abstand_kHz\n"
                                         "M1;100;zugewiesen;;\nM2;100,2;zugewiesen;;\nM3;;nicht platziert;;\n");
    }
}

TEST(CoordinationRule, NearestProductAndMargin)
{
    // Two fixed transmitters at 100 and 101 MHz and a device on 100,6: of the products that do not
    // use the device, 2·101 − 100 = 102 is nearest, 1400 kHz away, 1225 kHz beyond the window.
    Plan p = planMit(400'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 175'000}});
    fest(p, "F1", 100 * kMHz, false);
    fest(p, "F2", 101 * kMHz, false);
    frei(p, "M", 100 * kMHz + 600'000, 100 * kMHz + 600'000, 25'000);
    const Koordination k = koordiniere(p);
    EXPECT_EQ(koordinationCsv(p, k), "Name;Frequenz_MHz;Status;Produkt;Abstand_kHz\nF1;100;fest;;\nF2;101;fest;;\n"
                                     "M;100,6;zugewiesen;2·F2−F1;1225,000\n");
}

TEST(CoordinationRule, TvChannels)
{
    EXPECT_EQ(fernsehkanal("K21"), (Sperre{"K21", 470 * kMHz, 478 * kMHz}));
    EXPECT_EQ(fernsehkanal("K38"), (Sperre{"K38", 606 * kMHz, 614 * kMHz}));
    EXPECT_EQ(fernsehkanal("K69"), (Sperre{"K69", 854 * kMHz, 862 * kMHz}));
    EXPECT_EQ(fernsehkanal("K5"), (Sperre{"K5", 174 * kMHz, 181 * kMHz}));
    EXPECT_EQ(fernsehkanal("K12"), (Sperre{"K12", 223 * kMHz, 230 * kMHz}));
    for (const char* falsch : {"K4", "K13", "K20", "K70", "K05", "21", "K", "K2x", "K-5"}) EXPECT_FALSE(fernsehkanal(falsch)) << falsch;
}

TEST(CoordinationRule, ConflictsAreFoundExactlyWhereTheExhaustiveCheckFindsABreach)
{
    // Several profiles whose windows differ family by family: a product must be held against
    // every receiver within the widest window of its family, whichever profile gives it.
    std::mt19937_64 z(2026);
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    int gebrochen = 0;
    for (int lauf = 0; lauf < 400; ++lauf) {
        Plan plan;
        for (int p = 0, profile = zahl(1, 3); p < profile; ++p) {
            Profil pr{"P" + std::to_string(p), Hertz(zahl(0, 2)) * 25'000, {}};
            for (std::size_t f = 1; f < kFamilien; ++f)
                if (zahl(0, 1) == 0) pr.fensterHz[f] = Hertz(zahl(0, 8)) * 12'500;
            plan.profile.push_back(pr);
        }
        for (int d = 0, n = zahl(3, 7); d < n; ++d) {
            fest(plan, "G" + std::to_string(d), 100 * kMHz + Hertz(zahl(0, 40)) * 25'000, zahl(0, 3) > 0, zahl(0, 3) > 0);
            plan.geraete.back().profil = std::size_t(zahl(0, int(plan.profile.size()) - 1));
        }
        const bool vertraeglich = pruefer::vertraeglich(plan, belegungVon(plan), std::vector<bool>(plan.geraete.size(), false));
        SCOPED_TRACE(lauf);
        EXPECT_EQ(konflikte(plan, belegungVon(plan)).empty(), vertraeglich);
        gebrochen += vertraeglich ? 0 : 1;
    }
    // The draw covers both answers.
    EXPECT_GT(gebrochen, 50);
    EXPECT_LT(gebrochen, 350);
}

TEST(CoordinationRule, TheDevicesInAConflictAreTheTwoOfASpacingAndAllOfAProduct)
{
    // 2·A − B = 100,2 MHz hits C; D stands 50 kHz beside E, 100 kHz being the spacing.
    Plan plan = planMit(100'000, {{Familie::IM3, 10'000}});
    fest(plan, "A", 100'100'000);
    fest(plan, "B", 100'000'000);
    fest(plan, "C", 100'200'000);
    fest(plan, "Fern", 333'300'000);
    fest(plan, "D", 200'000'000);
    fest(plan, "E", 200'050'000);
    const std::vector<Konflikt> k = konflikte(plan, belegungVon(plan));
    EXPECT_EQ(imKonflikt(plan.geraete.size(), k), std::vector<bool>({true, true, true, false, true, true}));
}
