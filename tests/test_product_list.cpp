/*
 * Pins down which products berechneProduktliste writes for a wanted frequency F and a table of
 * interferer texts, in which order and as which number text. The rows come family by family: H2,
 * H3, IM2 differences, IM2 sums, IM3, then the interferers themselves as S. Only IM2 and IM3 rows
 * are filtered; they must lie strictly above F / 2. Most checks use a fresh list, while those on
 * shorter lists and errors reuse one to see what is left of its former rows.
 */
#include <gtest/gtest.h>

#include "cell_table.h"
#include "error_of.h"

#include <string>
#include <utility>
#include <vector>

#include "calc/error.h"
#include "calc/product_list.h"

using namespace mischlupe;

namespace {

using Zeilen = std::vector<std::pair<std::string, std::string>>;

Zeilen zeilenVon(const ProduktListe& liste)
{
    Zeilen z;
    // Rows count from 1, and wert is empty past the last one, which ends the loop. A product of
    // zero reads "0" and does not end it.
    for (std::size_t r = 1; !liste.wert(r).empty(); ++r) z.emplace_back(liste.wert(r), liste.art(r));
    return z;
}

Zeilen berechnet(std::string_view F, std::initializer_list<std::pair<int, std::string>> zellen)
{
    ProduktListe liste;
    berechneProduktliste(F, tabelle(zellen), liste);
    return zeilenVon(liste);
}

}  // namespace

TEST(ProductList, WorkedExamplesRowForRow)
{
    // With F = 145 the limit is 72,5, so |100−150| = 50 and |2·100−150| = 50 are missing, while
    // the sum 250 appears once for each order of the pair.
    EXPECT_EQ(berechnet("145,0", {{0, "100"}, {1, "150"}}),
              (Zeilen{{"200", "H2"}, {"300", "H2"}, {"300", "H3"}, {"450", "H3"}, {"200", "IM2"}, {"250", "IM2"},
                      {"250", "IM2"}, {"300", "IM2"}, {"100", "IM3"}, {"200", "IM3"}, {"150", "IM3"}, {"100", "S"},
                      {"150", "S"}}));
    EXPECT_EQ(berechnet("145,0", {{0, "144,6"}, {1, "145,4"}}),
              (Zeilen{{"289,2", "H2"}, {"290,8", "H2"}, {"433,8", "H3"}, {"436,2", "H3"}, {"289,2", "IM2"},
                      {"290", "IM2"}, {"290", "IM2"}, {"290,8", "IM2"}, {"144,6", "IM3"}, {"143,8", "IM3"},
                      {"146,2", "IM3"}, {"145,4", "IM3"}, {"144,6", "S"}, {"145,4", "S"}}));
}

TEST(ProductList, ThresholdIsStrictAndSignsAsDescribed)
{
    const Zeilen f100 = berechnet("100", {{0, "100"}, {1, "150"}});
    EXPECT_EQ(std::count(f100.begin(), f100.end(), std::pair<std::string, std::string>{"50", "IM2"}), 0);
    const Zeilen f998 = berechnet("99,8", {{0, "100"}, {1, "150"}});
    // Half of 99,8 is 49,9, so 50 now passes, once as |f1−f2| and once as |f2−f1|.
    EXPECT_EQ(std::count(f998.begin(), f998.end(), std::pair<std::string, std::string>{"50", "IM2"}), 2);

    // F = 0: self-differences dropped, everything else listed (2 H2, 2 H3, 2 diff, 4 sum, 4 IM3, 2 S).
    EXPECT_EQ(berechnet("0", {{0, "100"}, {1, "150"}}).size(), 16u);
    // Half of F is -5 here, so even the difference 0 of the interferer with itself is listed.
    EXPECT_EQ(berechnet("-10", {{0, "5"}}),
              (Zeilen{{"10", "H2"}, {"15", "H3"}, {"0", "IM2"}, {"10", "IM2"}, {"5", "IM3"}, {"5", "S"}}));
    // A negative interferer keeps its sign in H2, H3 and S; intermodulation is never negative.
    EXPECT_EQ(berechnet("145", {{0, "-5"}}), (Zeilen{{"-10", "H2"}, {"-15", "H3"}, {"-5", "S"}}));
}

TEST(ProductList, CellsAreReadInRowOrderAsNumberText)
{
    EXPECT_EQ(berechnet("1000", {{99, "3"}, {0, "1"}, {5, "2"}}),
              (Zeilen{{"2", "H2"}, {"4", "H2"}, {"6", "H2"}, {"3", "H3"}, {"6", "H3"}, {"9", "H3"}, {"1", "S"},
                      {"2", "S"}, {"3", "S"}}));
    const Zeilen gelesen = berechnet("1000", {{0, " 5 "}, {1, "5,"}, {2, ","}, {3, ",5"}});
    // The four S rows come last and show how the cells were read: blanks around a number are
    // ignored, and digits may be missing on either side of the comma, or on both.
    EXPECT_EQ(Zeilen(gelesen.end() - 4, gelesen.end()), (Zeilen{{"5", "S"}, {"5", "S"}, {"0", "S"}, {"0,5", "S"}}));
    EXPECT_EQ(berechnet("1000", {{0, "0,00005"}}), (Zeilen{{"0,0001", "H2"}, {"0,00015", "H3"}, {"5E-5", "S"}}));
}

TEST(ProductList, FullTableHoldsEveryProductAndShorterListLeavesNoRest)
{
    std::vector<std::string> voll(kStoerZeilen);
    for (std::size_t i = 0; i < voll.size(); ++i) voll[i] = std::to_string(100 + i) + ",5";
    ProduktListe liste;
    berechneProduktliste("-1", voll, liste);
    // Unfiltered, n interferers give 3·n² + 3·n rows: 100 cells make 30000 + 300. F = -1 puts the
    // limit at -0,5, which even a zero difference passes.
    ASSERT_EQ(liste.anzahl(), 30300u);
    EXPECT_EQ(liste.wert(30300), "199,5");
    EXPECT_EQ(liste.art(30300), "S");
    EXPECT_EQ(liste.wert(30301), "");
    EXPECT_EQ(liste.wert(0), "");
    EXPECT_EQ(liste.art(0), "");

    berechneProduktliste("-1", tabelle({{0, "7"}}), liste);
    EXPECT_EQ(liste.anzahl(), 6u);
    EXPECT_EQ(liste.wert(7), "");
    EXPECT_EQ(liste.wert(10001), "");
}

TEST(ProductList, ErrorsLeaveTheListAsFarAsItGot)
{
    ProduktListe liste;
    berechneProduktliste("145", tabelle({{0, "100"}}), liste);
    ASSERT_EQ(liste.anzahl(), 5u);

    // An unreadable wanted frequency leaves the previous list untouched.
    EXPECT_EQ(fehlerVon([&] { berechneProduktliste("1.5", tabelle({}), liste); }),
              "'1.5' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(liste.anzahl(), 5u);

    // An unreadable cell leaves the list empty.
    for (const char* zelle : {" ", "-", "1.5"}) {
        EXPECT_EQ(fehlerVon([&] { berechneProduktliste("145", tabelle({{0, "1"}, {3, zelle}}), liste); }),
                  std::string("'") + zelle + "' ist kein gültiger Gleitkommawert");
        // The readable cell in row 0 has left no products either.
        EXPECT_EQ(liste.anzahl(), 0u);
    }

    // An overflowing product keeps the rows written before it.
    EXPECT_EQ(fehlerVon([&] { berechneProduktliste("145", tabelle({{0, "1"}, {1, "1E308"}}), liste); }),
              "Gleitkommaüberlauf");
    // 2·1 is written, then 2·1E308 exceeds the largest double, about 1,8E308, and ends the
    // calculation.
    EXPECT_EQ(zeilenVon(liste), (Zeilen{{"2", "H2"}}));
    EXPECT_EQ(fehlerVon([&] { berechneProduktliste("145", tabelle({{0, "1E309"}}), liste); }), "Gleitkommaüberlauf");
}

// Intermodulation products are kept strictly above the exact half of F, also where F / 2
// rounds to a neighbouring double (subnormal F ties to even).
TEST(ProductList, ThresholdComparesWithTheExactHalfOfF)
{
    const std::string einheiten2 = "9,88131291682493E-324";  // 2 units of the least subnormal
    struct Fall {
        const char* name;
        std::string F;
        std::vector<std::string> stoer;
        int imZeilen;  // IM2 and IM3 rows
    };
    // Cells of 2 and 0 units give six IM values of 2 units, two of 4 and four of 0. F = 3 units
    // must keep the eight above 1,5; a limit rounded to 2 would keep only the two of 4 units.
    const Fall faelle[] = {
        {"half exact: the differences of 50 equal it", "100", {"100", "150"}, 7},
        {"half just below 50: the differences lie above", "99,8", {"100", "150"}, 10},
        {"half 1,5 units rounds up to 2: 2 units lie above", "1,48219693752374E-323", {einheiten2, "0"}, 8},
        {"half 2 units exact: 2 units do not lie above", "1,97626258336499E-323", {einheiten2, "0"}, 2},
        {"half 2,5 units rounds down to 2: 2 units do not lie above", "2,47032822920623E-323", {einheiten2, "0"}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> t(kStoerZeilen);
        std::copy(f.stoer.begin(), f.stoer.end(), t.begin());
        ProduktListe liste;
        berechneProduktliste(f.F, t, liste);
        int im = 0;
        for (const auto& [wert, art] : zeilenVon(liste)) im += art.starts_with("IM");
        EXPECT_EQ(im, f.imZeilen);
    }
}
