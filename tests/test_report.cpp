/*
 * Checks Bericht, which adds to each row of a product list its origin in table rows, its offset
 * from the wanted frequency in kHz and whether it falls into the band of width B around that
 * frequency. The list is calculated first and then handed to Bericht with the texts of F and B.
 * The F given to the list only decides which intermodulation products exist, so some tests give it
 * another value than the report, to keep unwanted rows out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/report.h"
#include "cell_table.h"
#include "error_of.h"

using namespace mischlupe;

namespace {

struct Reihe {
    std::string frequenz, art, herkunft, ablage;
    bool treffer;
    bool operator==(const Reihe&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Reihe.
// Without it a failing comparison would print the bytes of the objects.
void PrintTo(const Reihe& r, std::ostream* os)
{
    *os << r.frequenz << ' ' << r.art << ' ' << r.herkunft << ' ' << r.ablage << (r.treffer ? " ja" : "");
}

std::vector<Reihe> reihen(const Bericht& b)
{
    std::vector<Reihe> r;
    for (std::size_t nr = 1; nr <= b.anzahl(); ++nr)
        r.push_back({std::string(b.frequenz(nr)), std::string(b.art(nr)), b.herkunft(nr), b.ablage(nr), b.istTreffer(nr)});
    return r;
}

ProduktListe liste(std::string_view F, std::initializer_list<std::pair<int, std::string>> zellen)
{
    ProduktListe l;
    berechneProduktliste(F, tabelle(zellen), l);
    return l;
}

}  // namespace

TEST(Report, WorkedExamplesWithOriginOffsetAndHits)
{
    const ProduktListe a = liste("145,0", {{0, "100"}, {1, "150"}});
    // The offset is the product less F, times 1000: 200 − 145 = 55 MHz reads 55000,000. |2·f1−f2|
    // = 50 lies below the limit of 72,5 and is missing, so the origins have to step over it to
    // name the next row |2·f2−f1|.
    EXPECT_EQ(reihen(Bericht("145,0", "25", a)),
              (std::vector<Reihe>{{"200", "H2", "2·f1", "55000,000", false},
                                  {"300", "H2", "2·f2", "155000,000", false},
                                  {"300", "H3", "3·f1", "155000,000", false},
                                  {"450", "H3", "3·f2", "305000,000", false},
                                  {"200", "IM2", "f1+f1", "55000,000", false},
                                  {"250", "IM2", "f1+f2", "105000,000", false},
                                  {"250", "IM2", "f2+f1", "105000,000", false},
                                  {"300", "IM2", "f2+f2", "155000,000", false},
                                  {"100", "IM3", "|2·f1−f1|", "-45000,000", false},
                                  {"200", "IM3", "|2·f2−f1|", "55000,000", false},
                                  {"150", "IM3", "|2·f2−f2|", "5000,000", false},
                                  {"100", "S", "f1", "-45000,000", false},
                                  {"150", "S", "f2", "5000,000", false}}));

    const ProduktListe b = liste("145,0", {{0, "144,6"}, {1, "145,4"}});
    EXPECT_EQ(reihen(Bericht("145,0", "25", b)),
              (std::vector<Reihe>{{"289,2", "H2", "2·f1", "144200,000", false},
                                  {"290,8", "H2", "2·f2", "145800,000", false},
                                  {"433,8", "H3", "3·f1", "288800,000", false},
                                  {"436,2", "H3", "3·f2", "291200,000", false},
                                  {"289,2", "IM2", "f1+f1", "144200,000", false},
                                  {"290", "IM2", "f1+f2", "145000,000", false},
                                  {"290", "IM2", "f2+f1", "145000,000", false},
                                  {"290,8", "IM2", "f2+f2", "145800,000", false},
                                  {"144,6", "IM3", "|2·f1−f1|", "-400,000", false},
                                  {"143,8", "IM3", "|2·f1−f2|", "-1200,000", false},
                                  {"146,2", "IM3", "|2·f2−f1|", "1200,000", false},
                                  {"145,4", "IM3", "|2·f2−f2|", "400,000", false},
                                  {"144,6", "S", "f1", "-400,000", false},
                                  {"145,4", "S", "f2", "400,000", false}}));
}

TEST(Report, InterferersAreNamedByTheirTableRowAndDifferencesKeepTheirOrder)
{
    // Cells 2 and 6 are named f3 and f7. F = -1 filters nothing, so both orders of each pair
    // appear, the first operand changing slowest.
    const ProduktListe l = liste("-1", {{2, "10"}, {6, "4"}});
    const Bericht b("-1", "25", l);
    std::vector<std::string> herkunft;
    for (std::size_t nr = 1; nr <= b.anzahl(); ++nr) herkunft.push_back(b.herkunft(nr));
    EXPECT_EQ(herkunft, (std::vector<std::string>{"2·f3", "2·f7", "3·f3", "3·f7", "|f3−f3|", "|f3−f7|", "|f7−f3|",
                                                  "|f7−f7|", "f3+f3", "f3+f7", "f7+f3", "f7+f7", "|2·f3−f3|",
                                                  "|2·f3−f7|", "|2·f7−f3|", "|2·f7−f7|", "f3", "f7"}));
}

TEST(Report, BandEdgesAreHitsAndJustOutsideIsNot)
{
    // Half of 1000 lies above every intermodulation product of these cells, so no IM3 row near 145
    // adds to the count of hits.
    const ProduktListe l = liste("1000", {{0, "144,9875"}, {1, "145,0125"}, {2, "144,98749"}, {3, "145,01251"}, {4, "145"},
                                          {5, "145,012500000001"}});
    const Bericht b("145,0", "25", l);
    std::vector<std::pair<std::string, bool>> s;
    for (std::size_t nr = 1; nr <= b.anzahl(); ++nr)
        if (b.art(nr) == "S") s.emplace_back(b.ablage(nr), b.istTreffer(nr));
    // The last cell is 12,500000001 kHz off: it shows as 12,500 but is no hit, so hits cannot be
    // decided from the rounded offset.
    EXPECT_EQ(s, (std::vector<std::pair<std::string, bool>>{
                     {"-12,500", true}, {"12,500", true}, {"-12,510", false}, {"12,510", false}, {"0,000", true},
                     {"12,500", false}}));
    EXPECT_EQ(b.treffer(), 3u);
}

TEST(Report, CsvWithHeaderSemicolonsAndLf)
{
    const ProduktListe l = liste("145", {{0, "145"}});
    const Bericht b("145", "25", l);
    EXPECT_EQ(berichtCsv(b, false), "Nr;Frequenz_MHz;Art;Herkunft;Ablage_kHz;Treffer\n"
                                    "1;290;H2;2·f1;145000,000;\n"
                                    "2;435;H3;3·f1;290000,000;\n"
                                    "3;290;IM2;f1+f1;145000,000;\n"
                                    "4;145;IM3;|2·f1−f1|;0,000;ja\n"
                                    "5;145;S;f1;0,000;ja\n");
    // The rows keep their numbers from the full list, so the first one here is 4.
    EXPECT_EQ(berichtCsv(b, true), "Nr;Frequenz_MHz;Art;Herkunft;Ablage_kHz;Treffer\n"
                                   "4;145;IM3;|2·f1−f1|;0,000;ja\n"
                                   "5;145;S;f1;0,000;ja\n");
}

TEST(Report, UnreadableWantedFrequencyOrBandwidthIsAnError)
{
    const ProduktListe l = liste("145", {{0, "145"}});
    EXPECT_EQ(fehlerVon([&] { Bericht("145", "x", l); }), "'x' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(fehlerVon([&] { Bericht("", "25", l); }), "'' ist kein gültiger Gleitkommawert");
}

namespace {

// A decimal text in units of 1E-7 (MHz), written as the program writes it: comma, no
// trailing zeros.
std::string dezimal(long long einheiten)
{
    const bool negativ = einheiten < 0;
    // Splitting the magnitude keeps the sign out of the remainder: -1 becomes -0,0000001. Such a
    // value occurs below, where 0,1 MHz with 200 kHz puts the lower edge at 0 and the unit outside
    // it at -1.
    const unsigned long long a = static_cast<unsigned long long>(negativ ? -einheiten : einheiten);
    std::string nachkomma = std::to_string(a % 10'000'000);
    // The remainder has at most seven digits, so the count cannot wrap. The zeros hold the place
    // value: 1'450'062'500 leaves 62500, padded to 0062500, and ends as 145,00625 instead of
    // 145,625.
    nachkomma.insert(0, 7 - nachkomma.size(), '0');
    while (!nachkomma.empty() && nachkomma.back() == '0') nachkomma.pop_back();
    return (negativ ? "-" : "") + std::to_string(a / 10'000'000) + (nachkomma.empty() ? "" : "," + nachkomma);
}

}  // namespace

// A product exactly on a band edge hits, whatever the rounding of reading the decimal texts
// does; one unit of the 7th decimal outside does not.
TEST(Report, ExactBandEdgesHitForEveryWantedFrequencyAndBandwidth)
{
    // Wanted frequencies in units of 1E-7 MHz, bandwidths in units of 0,01 kHz.
    const long long frequenzen[] = {1'450'000'000, 4'339'200'000, 12'962'000'000, 103'681'000'000, 1'000'000,
                                    71'000'000,    285'000'000,   503'000'000,    1'448'000'000,   4'466'250'000};
    const long long bandbreiten[] = {1250, 2500, 625, 20000, 1600, 300, 50, 1};
    for (const long long F : frequenzen) {
        for (const long long B : bandbreiten) {
            // 0,01 kHz is 100 of these units, so half of it is 50 and both edges are exact
            // integers: 25 kHz is B = 2500 and gives 125000 units, or 0,0125 MHz.
            const long long halb = B * 50;  // B / 2 kHz in units of 1E-7 MHz
            const std::string fText = dezimal(F);
            // Adding 100 and dropping the first digit keeps a leading zero: 1 gives 101, then 01,
            // and so the text 0,01.
            const std::string bText = std::to_string(B / 100) + (B % 100 ? "," + std::to_string(B % 100 + 100).substr(1) : "");
            SCOPED_TRACE(fText + " MHz, " + bText + " kHz");
            // With F = 1E30 no intermodulation product is listed. H2 and H3 rows still are, and
            // the check for S below leaves them out.
            const ProduktListe l = liste("1E30", {{0, dezimal(F - halb)}, {1, dezimal(F + halb)}, {2, dezimal(F - halb - 1)},
                                                  {3, dezimal(F + halb + 1)}});
            const Bericht b(fText, bText, l);
            std::vector<bool> s;
            for (std::size_t nr = 1; nr <= b.anzahl(); ++nr)
                if (b.art(nr) == "S") s.push_back(b.istTreffer(nr));
            // The S rows keep the order of the cells: both edges, then one unit outside each.
            EXPECT_EQ(s, (std::vector<bool>{true, true, false, false}));
        }
    }
}
