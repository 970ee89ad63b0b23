#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/analysis.h"
#include "calc/analysis_csv.h"
#include "calc/error.h"
#include "error_of.h"

using namespace mischlupe;

namespace {

Analyseoptionen optionen(const std::string& familien, const std::string& T = "0")
{
    Analyseoptionen o;
    o.familien = leseFamilien(familien);
    o.sendebreite = T;
    return o;
}

const std::string kAlle = "S+H2+H3+H4+H5+IM2+IM3+IM3·3+IM5+IM5·3+IM7";
const std::string kTrefferKopf = "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";

struct Trefferfall {
    const char* name;
    std::string F, B;
    std::vector<std::string> zeilen;
    std::string familien, T;
    std::string csv;  // without the header
};

}  // namespace

TEST(Analysis, TheHitsOnTheWantedChannelAreTheHandWorkedProducts)
{
    const std::vector<Trefferfall> faelle = {
        {"repeater site: f1 + f3 - f4 lands on the channel", "145,0875", "12,5", {"145,6875", "144,5", "144,8", "145,4"},
         "IM3·3", "0", "145,0875;0,000;IM3·3;3;f1+f3−f4;145,6875+144,8−145,4\n"},
        {"three-transmitter products that coincide are each listed", "102", "1", {"100", "101", "102", "103", "104"},
         "IM3x3", "0",
         "102;0,000;IM3·3;3;f1+f4−f2;100+103−101\n102;0,000;IM3·3;3;f1+f5−f3;100+104−102\n"
         "102;0,000;IM3·3;3;f2+f4−f3;101+103−102\n102;0,000;IM3·3;3;f2+f5−f4;101+104−103\n"},
        {"a product exactly on the band edge hits", "145", "25", {"145,1", "145,1875"}, "IM3", "0",
         "145,0125;12,500;IM3;3;2·f1−f2;2·145,1−145,1875\n"},
        {"a product 1 Hz beyond the band edge does not", "145", "25", {"145,1", "145,187499"}, "IM3", "0", ""},
        {"a negative product is folded to positive", "145", "1", {"10", "165"}, "IM3", "0", "145;0,000;IM3;3;2·f1−f2;2·10−165\n"},
        {"duplicate rows stay two rows; their difference of 0 is dropped", "290", "1", {"145", "145"}, kAlle, "0",
         "290;0,000;H2;2;2·f1;2·145\n290;0,000;H2;2;2·f2;2·145\n290;0,000;IM2;2;f1+f2;145+145\n"},
        {"the transmitter bandwidth widens the reach by n·T/2", "145", "12,5", {"145,1", "145,1875"}, "IM3", "10",
         "145,0125;12,500;IM3;3;2·f1−f2;2·145,1−145,1875\n"},
        {"without it the same product misses", "145", "12,5", {"145,1", "145,1875"}, "IM3", "0", ""},
        {"fifth order", "145", "1", {"145,25", "145,375"}, "IM5", "0", "145;0,000;IM5;5;3·f1−2·f2;3·145,25−2·145,375\n"},
        {"fifth order of three", "145", "1", {"145,25", "145,125", "145,625"}, "IM5x3", "0",
         "145;0,000;IM5·3;5;3·f1−f2−f3;3·145,25−145,125−145,625\n"},
        {"seventh order", "145", "1", {"145,75", "146"}, "IM7", "0", "145;0,000;IM7;7;4·f1−3·f2;4·145,75−3·146\n"},
        {"a product written between bars, empty rows skipped", "0,25", "1", {"145,25", "", "145"}, "IM2", "0",
         "0,25;0,000;IM2;2;|f1−f3|;|145,25−145|\n"},
        {"blanks around a cell are not part of its value text", "290,4", "1", {" 145,3", "145,1 "}, "IM2", "0",
         "290,4;0,000;IM2;2;f1+f2;145,3+145,1\n"},
        // 0,1 + 0,2 − 0,3 is not 0 in doubles; 0,1 + 0,3 − 0,2 = 0,2 is a product.
        {"a product of 0 in decimal is none, though its doubles are not", "0", "1", {"0,1", "0,2", "0,3"}, "IM3x3", "0", ""},
        // In doubles 0,138 + 0,583 + 116,54332 lies a little more than 6,25 kHz from 117,27057: the
        // allowance of the product grows with the magnitude of each term, also a negative one.
        {"a product exactly on the edge, with a large negative term", "117,27057", "12,5", {"0,138", "0,583", "-116,54332"},
         "IM3x3", "0", "117,26432;-6,250;IM3·3;3;f1+f2−f3;0,138+0,583−-116,54332\n"},
        {"its sister products are", "0,2", "1", {"0,1", "0,2", "0,3"}, "IM3x3", "0", "0,2;0,000;IM3·3;3;f1+f3−f2;0,1+0,3−0,2\n"},
    };
    for (const Trefferfall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Analyse a = analysiere(f.F, f.B, "2", f.zeilen, optionen(f.familien, f.T));
        EXPECT_EQ(trefferCsv(a), kTrefferKopf + f.csv);
    }
}

TEST(Analysis, EveryRowIsAReceiverOfTheOtherRowsProducts)
{
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        std::string abstand;
        std::string csv;
    };
    const std::vector<Fall> faelle = {
        // f2's own product f1 + f3 − f2 does not count; of 144,95 and 145,1, equally near, the lower is named.
        {"products of the other rows only, the lower of two equally near", {"145", "145,025", "145,05"}, "",
         "f1;145;1;0,000;\nf2;145,025;0;-75,000;\nf3;145,05;1;0,000;\n"},
        {"duplicate rows are too close to each other", {"145", "145,025", "145,05", "145,05"}, "",
         "f1;145;2;0,000;\nf2;145,025;0;-25,000;\nf3;145,05;1;0,000;f4\nf4;145,05;1;0,000;f3\n"},
        {"a row exactly A away is allowed, one closer is not", {"145", "145,025", "145,05"}, "25",
         "f1;145;1;0,000;\nf2;145,025;0;-75,000;\nf3;145,05;1;0,000;\n"},
        {"closer than A", {"145", "145,025", "145,05"}, "25,001",
         "f1;145;1;0,000;f2\nf2;145,025;0;-75,000;f1 f3\nf3;145,05;1;0,000;f2\n"},
        {"a single row has no product of the others", {"145"}, "", "f1;145;0;;\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Analyseoptionen o = optionen("IM3+IM3·3");
        o.abstand = f.abstand;
        const Analyse a = analysiere("145", "12,5", "2", f.zeilen, o);
        EXPECT_EQ(empfaengerCsv(a), "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n" + f.csv);
    }
}

TEST(Analysis, RasterChannelsOfTheSpanWithBothEndsAndTheNearestFreeOne)
{
    // One interferer on F: its own channel is hit and blocked; the neighbours 12,5 kHz away are
    // exactly A away and free, and of the two the lower is the nearest free channel.
    const std::string erwartet = "Kanal_MHz;Frei;Treffer\n144,975;ja;0\n144,9875;ja;0\n145;;1\n145,0125;ja;0\n145,025;ja;0\n";
    for (const std::string& familien : {kAlle, std::string("H2")}) {
        SCOPED_TRACE(familien);
        const Analyse a = analysiere("145", "12,5", "0,05", std::vector<std::string>{"145"}, optionen(familien));
        EXPECT_EQ(kanaeleCsv(a), erwartet);
        ASSERT_TRUE(a.naechsterFreier);
        EXPECT_EQ(a.kanaele[*a.naechsterFreier].frequenz, 144.9875);
    }
}

TEST(Analysis, EveryProductOfEveryFamilyIsCountedOnce)
{
    std::vector<std::string> zeilen;
    for (int i = 0; i < 100; ++i) zeilen.push_back(std::to_string(143000 + 37 * i).insert(3, ","));
    const Analyse a = analysiere("145", "25", "2", zeilen, Analyseoptionen{});
    const std::array<std::size_t, kFamilien> erwartet = {100, 100, 100, 100, 100, 9900, 9900, 485100, 9900, 1455300, 9900};
    EXPECT_EQ(a.anzahl, erwartet);
    EXPECT_EQ(a.kanaele.size(), 161u);  // 2 MHz at 12,5 kHz, both ends
}

// The span F ± S/2 with both ends included: products of three rows exactly on each end, and a
// hertz inside and beyond, counted in fractions. Of the 60 products of these six rows, 7 lie in
// 144,95 … 145,05 MHz, among them 144,95, 144,950001, 145,049999 and 145,05, while 144,949999
// and 145,050001 lie beyond.
TEST(Analysis, TheCountInTheSpanTakesBothEndsAndNothingBeyond)
{
    Analyseoptionen nur;
    nur.familien = leseFamilien("IM3x3");
    const std::vector<std::string> zeilen{"145,2", "145,25", "145,4", "145,399999", "145,15", "145,400001"};
    const Analyse a = analysiere("145", "12,5", "0,1", zeilen, nur);
    EXPECT_EQ(a.anzahl[std::size_t(Familie::IM3x3)], 60u);
    EXPECT_EQ(a.imSpan[std::size_t(Familie::IM3x3)], 7u);
    // The same span mirrored by a negative S.
    EXPECT_EQ(analysiere("145", "12,5", "-0,1", zeilen, nur).imSpan[std::size_t(Familie::IM3x3)], 7u);
    // Three rows whose products of three rows lie around the span's upper end: one inside.
    const Analyse drei = analysiere("145", "12,5", "0,1", std::vector<std::string>{"145,003", "145,1", "145,05"}, nur);
    EXPECT_EQ(drei.imSpan[std::size_t(Familie::IM3x3)], 1u);
}

TEST(Analysis, UnreadableTextsAndOptionsAreErrorsInGerman)
{
    const std::vector<std::string> zeilen = {"145", "14,5,1"};
    const auto mit = [](auto setze) {
        Analyseoptionen o;
        setze(o);
        return o;
    };
    const struct {
        const char* name;
        std::string F;
        std::vector<std::string> zeilen;
        Analyseoptionen o;
        std::string meldung;
    } faelle[] = {
        {"wanted frequency", "abc", zeilen, {}, "'abc' ist kein gültiger Gleitkommawert"},
        {"a cell", "145", zeilen, {}, "'14,5,1' ist kein gültiger Gleitkommawert"},
        {"T", "145", {"145"}, mit([](auto& o) { o.sendebreite = "x"; }), "Sendebreite: 'x' ist kein gültiger Gleitkommawert"},
        {"negative T", "145", {"145"}, mit([](auto& o) { o.sendebreite = "-1"; }), "Die Sendebreite darf nicht negativ sein"},
        {"R of 0", "145", {"145"}, mit([](auto& o) { o.raster = "0"; }), "Das Raster muss größer als 0 sein"},
        {"negative A", "145", {"145"}, mit([](auto& o) { o.abstand = "-0,1"; }), "Der Mindestabstand darf nicht negativ sein"},
        {"a product beyond the double range", "145", {"1E308"}, {}, "Gleitkommaüberlauf"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fehlerVon([&] { analysiere(f.F, "25", "2", f.zeilen, f.o); }), f.meldung);
    }
    EXPECT_EQ(fehlerVon([] { leseFamilien("IM3+IM4"); }),
              "Unbekannte Produktfamilie \"IM4\"; bekannt sind S H2 H3 H4 H5 IM2 IM3 IM3·3 IM5 IM5·3 IM7");
    EXPECT_EQ(fehlerVon([] { leseFamilien(""); }), "Die Liste der Produktfamilien ist leer");
    // A long value is cut, never inside a character.
    const std::string lang = "IM3+" + std::string(39, 'X') + "\u00b7" + std::string(100000, 'Y');
    EXPECT_EQ(fehlerVon([&] { leseFamilien(lang); }),
              "Unbekannte Produktfamilie \"" + std::string(39, 'X') + "\u2026\"; bekannt sind S H2 H3 H4 H5 IM2 IM3 IM3·3 IM5 IM5·3 IM7");
    EXPECT_EQ(fehlerVon([] { leseFamilien(std::string(40, 'Z')); }),
              "Unbekannte Produktfamilie \"" + std::string(40, 'Z') + "\"; bekannt sind S H2 H3 H4 H5 IM2 IM3 IM3·3 IM5 IM5·3 IM7");
}

TEST(Analysis, RasterChannelsThatCannotBeTakenLeaveTheOtherAnswers)
{
    Analyseoptionen fein = optionen("S"), grob = optionen("S");
    fein.raster = "0,001";
    const struct {
        const char* name;
        std::string F;
        Analyseoptionen o;
        std::string warum;
    } faelle[] = {
        {"too many channels", "145", fein,
         "Im Span liegen 2000001 Rasterkanäle, höchstens 1000000 lassen sich prüfen: das Raster vergrößern oder den "
         "Span verkleinern"},
        {"a raster too fine for the frequencies", "1E300", grob, "Das Raster ist für diese Frequenzen zu fein"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The carriers of f1 and f2 lie on F, and each on the other as a receiver.
        const Analyse a = analysiere(f.F, "25", "2", std::vector<std::string>{f.F, f.F}, f.o);
        EXPECT_EQ(a.keineKanaele, f.warum);
        EXPECT_TRUE(a.kanaele.empty());
        EXPECT_FALSE(a.naechsterFreier);
        EXPECT_EQ(trefferCsv(a), kTrefferKopf + f.F + ";0,000;S;1;f1;" + f.F + "\n" + f.F + ";0,000;S;1;f2;" + f.F + "\n");
        ASSERT_EQ(a.empfaenger.size(), 2u);
        EXPECT_EQ(a.empfaenger[0].treffer, 1);
        EXPECT_EQ(a.empfaenger[1].treffer, 1);
    }
    // With the channels taken, there is no such sentence.
    EXPECT_EQ(analysiere("145", "25", "2", std::vector<std::string>{"145"}, Analyseoptionen{}).keineKanaele, "");
}

// F = 145 sending beside 145,1 and 145,2, worked out by hand: 2·145,1 − 145 = 145,2 hits f2, which
// no product of the table's rows alone does; 2·f1 − f2 = 145 hits F, and 2·F − f1 = 144,9 and
// 2·f1 − F = 145,2, made with F, do not. A row 10 kHz from F is too close to it.
TEST(Analysis, FSendingTooIsOneMoreRowNamedF)
{
    Analyseoptionen o = optionen("IM3");
    o.mitNutzfrequenz = true;
    const Analyse a = analysiere("145", "25", "0,1", std::vector<std::string>{"145,1", "145,2"}, o);
    EXPECT_EQ(trefferCsv(a), kTrefferKopf + "145;0,000;IM3;3;2·f1−f2;2·145,1−145,2\n");
    EXPECT_EQ(empfaengerCsv(a), "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\nf1;145,1;0;-300,000;\nf2;145,2;1;0,000;\n");
    const std::vector<Produkt> f2 = empfaengerTreffer(a, 2);
    ASSERT_EQ(f2.size(), 1u);
    EXPECT_EQ(formel(f2[0]), "2·f1−F");
    EXPECT_EQ(werte(f2[0], a), "2·145,1−145");

    const Analyse nah = analysiere(" 145,0 ", "25", "0,1", std::vector<std::string>{"145,01", "", "145,1"}, o);
    EXPECT_EQ(empfaengerCsv(nah), "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\nf1;145,01;0;-110,000;F\nf3;145,1;0;-80,000;\n");

    // Off, F takes no part.
    o.mitNutzfrequenz = false;
    EXPECT_EQ(empfaengerCsv(analysiere("145", "25", "0,1", std::vector<std::string>{"145,1", "145,2"}, o)),
              "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\nf1;145,1;0;;\nf2;145,2;0;;\n");
}

TEST(Analysis, AProductNearOneOfItsOwnRowsIsNoHitOfThatRow)
{
    // f1 + f2 − f3 lies 10 kHz above or below f3, within its reach of 12,5 kHz; the rows are spread
    // so wide that products of three rows turn negative, and with 200 that one does.
    const struct {
        std::vector<std::string> zeilen;
        std::string csv;
    } faelle[] = {
        {{"10", "100", "54,995", "60"}, "f1;10;0;4995,000;\nf2;100;0;4995,000;\nf3;54,995;0;-4995,000;\nf4;60;0;-4995,000;\n"},
        {{"10", "100", "55,005", "60"}, "f1;10;0;5005,000;\nf2;100;0;5005,000;\nf3;55,005;0;-5005,000;\nf4;60;0;-5005,000;\n"},
        {{"10", "100", "54,995", "200"},
         "f1;10;0;35005,000;\nf2;100;0;35005,000;\nf3;54,995;0;35005,000;\nf4;200;0;-55005,000;\n"},
        {{"10", "100", "55,005", "200"},
         "f1;10;0;34995,000;\nf2;100;0;34995,000;\nf3;55,005;0;34995,000;\nf4;200;0;-54995,000;\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen[2] + " " + f.zeilen[3]);
        const Analyse a = analysiere("145", "25", "2", f.zeilen, optionen("IM3·3"));
        EXPECT_EQ(empfaengerCsv(a), "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n" + f.csv);
    }
}

TEST(Analysis, AProductOfZeroIsNoReceiversNearestProduct)
{
    // Without row 1, the products of three rows are 10 + 20 − 30 = 0, which is none, 20 and 40:
    // the nearest to 1 is 20, though 0 lies closer.
    const Analyse a = analysiere("145", "25", "2", std::vector<std::string>{"1", "10", "20", "30"}, optionen("IM3·3"));
    ASSERT_TRUE(a.empfaenger[0].naechstesProdukt.has_value());
    EXPECT_EQ(*a.empfaenger[0].naechstesProdukt, 20.0);
    EXPECT_EQ(a.empfaenger[0].treffer, 0);
}

TEST(Analysis, AProductOfZeroIsNoneForTheCountsThePlotAndTheTooltip)
{
    // 0,1 + 0,2 − 0,3 is 5.6e-17 in doubles: a product of 0, which no answer may take.
    Analyseoptionen optionen;
    optionen.familien = leseFamilien("IM3x3");
    const Analyse a = analysiere("0,2", "12,5", "1", std::vector<std::string>{"0,1", "0,2", "0,3"}, optionen);
    std::size_t gezaehlt = 0;
    for (std::size_t n : a.anzahl) gezaehlt += n;
    EXPECT_EQ(gezaehlt, 2u);  // 0,1 + 0,3 − 0,2 and 0,2 + 0,3 − 0,1
    std::size_t gezeichnet = 0;
    fuerJedesProdukt(a, [&](Familie, double) { ++gezeichnet; });
    EXPECT_EQ(gezeichnet, gezaehlt);
    std::size_t alle = 0;
    const std::vector<Produkt> tooltip = produkteZwischen(a, 0, 1, 10, alle);
    EXPECT_EQ(alle, gezaehlt);
    for (const Produkt& p : tooltip) EXPECT_GT(p.frequenz, 0.1) << formel(p);
}
