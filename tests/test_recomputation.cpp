#include <gtest/gtest.h>

#include <QSignalSpy>

#include "calc/shown_rows.h"
#include "display/recomputation.h"
#include "error_of.h"

using namespace mischlupe;

namespace {

void setze(Neuberechnung& b, const char* F, const char* B, const char* S, std::initializer_list<const char*> stoer)
{
    b.texte().setze(F, B, S, std::vector<std::string>(stoer.begin(), stoer.end()));
}

}  // namespace

TEST(Recomputation, ItAnnouncesEveryResultAlsoAFailedOne)
{
    Neuberechnung b(kFensterbild);
    QSignalSpy berechnet(&b, &Neuberechnung::berechnet);
    setze(b, "145,0", "25", "2", {"144,5", "145,4"});
    b.Berechnen();
    EXPECT_EQ(berechnet.count(), 1);
    EXPECT_EQ(b.fehler(), "");
    EXPECT_EQ(b.produkte().anzahl(), 14u);
    EXPECT_EQ(b.bild().pixelColor(206, 55), QColor(255, 0, 0));

    setze(b, "145,0", "25", "2", {"144,5", "-"});
    EXPECT_EQ(fehlerVon([&] { b.Berechnen(); }), "'-' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(berechnet.count(), 2);
    EXPECT_EQ(b.fehler(), "'-' ist kein gültiger Gleitkommawert");
    // The list was emptied before the failing cell; the picture keeps the last drawing.
    EXPECT_EQ(b.produkte().anzahl(), 0u);
    EXPECT_EQ(b.bild().pixelColor(206, 55), QColor(255, 0, 0));

    setze(b, "145,0", "25", "2", {});
    b.Berechnen();
    EXPECT_EQ(b.fehler(), "");
    EXPECT_EQ(b.bild().pixelColor(206, 55), QColor(255, 255, 255));
}

TEST(Recomputation, ItAnnouncesTheTextsReadBeforeTheListAndPictureAreMade)
{
    Neuberechnung b(kFensterbild);
    setze(b, "145,0", "25", "2", {"144,5", "145,4"});
    b.Berechnen();
    // What each announcement finds: the texts read, the list's size, the error, and whether the
    // result was announced yet.
    struct Gesehen {
        std::string F;
        std::size_t produkte;
        std::string fehler;
        int ergebnisse;
    };
    std::vector<Gesehen> gesehen;
    int ergebnisse = 0;
    QObject::connect(&b, &Neuberechnung::berechnet, [&] { ++ergebnisse; });
    QObject::connect(&b, &Neuberechnung::texteGelesen,
                     [&] { gesehen.push_back({b.gelesen().F, b.produkte().anzahl(), b.fehler(), ergebnisse}); });

    setze(b, "145,1", "25", "2", {"144,5"});
    b.Berechnen();
    // Also where the wanted frequency cannot be read: the texts are all there is to go on.
    setze(b, "x", "25", "2", {"144,5"});
    EXPECT_EQ(fehlerVon([&] { b.Berechnen(); }), "'x' ist kein gültiger Gleitkommawert");
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_EQ(gesehen[0].F, "145,1");
    EXPECT_EQ(gesehen[0].produkte, 14u);
    EXPECT_EQ(gesehen[0].ergebnisse, 0);
    EXPECT_EQ(gesehen[1].F, "x");
    EXPECT_EQ(gesehen[1].produkte, 5u);
    EXPECT_EQ(gesehen[1].fehler, "");
    EXPECT_EQ(gesehen[1].ergebnisse, 1);
    EXPECT_EQ(ergebnisse, 2);
}

TEST(Recomputation, TheReportIsMadeFromTheTextsOfTheLastRecomputation)
{
    Neuberechnung b(kFensterbild);
    setze(b, "145,0", "25", "2", {"144,9875", "145,5"});
    b.Berechnen();
    // Texts filled for the next recomputation do not change the report of the last.
    b.texte().B = "kein Wert";
    const Bericht& bericht = b.bericht();
    EXPECT_EQ(bericht.anzahl(), b.produkte().anzahl());
    EXPECT_EQ(bericht.treffer(), 2u);  // the interferer on the band edge and its IM3 with itself

    setze(b, "145,0", "x", "2", {"144,9875"});
    EXPECT_THROW(b.Berechnen(), Fehler);
    EXPECT_EQ(fehlerVon([&] { b.bericht(); }), "'x' ist kein gültiger Gleitkommawert");
}

TEST(Recomputation, TheAnalysisFollowsTheLastRecomputationAndItsOptions)
{
    Neuberechnung b(kFensterbild);
    Analyseoptionen dreier;
    dreier.familien = leseFamilien("IM3x3");
    setze(b, "145,0875", "12,5", "0,1", {"145,6875", "144,5", "144,8", "145,4"});
    b.Berechnen();
    // Texts filled for the next recomputation do not change the analysis of the last.
    b.texte().stoer[0] = "kein Wert";
    EXPECT_EQ(b.analyse(Analyseoptionen{}).treffer.size(), 2u);  // f1+f3−f4 and 2·f2+f1−2·f3
    ASSERT_EQ(b.analyse(dreier).treffer.size(), 1u);
    EXPECT_EQ(formel(b.analyse(dreier).treffer[0]), "f1+f3−f4");

    setze(b, "145,0875", "12,5", "0,1", {"145,6875", "144,5", "144,8"});
    b.Berechnen();
    EXPECT_TRUE(b.analyse(dreier).treffer.empty());
    dreier.raster = "0";
    EXPECT_EQ(fehlerVon([&] { b.analyse(dreier); }), "Das Raster muss größer als 0 sein");
}

TEST(Recomputation, AnAnalysisMadeElsewhereIsKeptOnlyForTheTextsLastRead)
{
    Neuberechnung b(kFensterbild);
    Analyseoptionen dreier;
    dreier.familien = leseFamilien("IM3x3");
    setze(b, "145,0875", "12,5", "0,1", {"145,6875", "144,5", "144,8", "145,4"});
    b.Berechnen();
    const Rechentexte gelesen = b.gelesen();

    // Made beside the recomputation, of the texts it read: the next request takes it as it is.
    const auto daneben = std::make_shared<const Analyse>(analysiereTexte(gelesen, dreier));
    ASSERT_EQ(daneben->treffer.size(), 1u);  // f1+f3−f4
    b.nimmAnalyse(gelesen, dreier, daneben);
    EXPECT_EQ(&b.analyse(dreier), daneben.get());
    // Other options are another analysis.
    EXPECT_EQ(b.analyse(Analyseoptionen{}).treffer.size(), 2u);

    // One of texts read before the last recomputation is not its analysis.
    setze(b, "145,0875", "12,5", "0,1", {"145,6875", "144,5", "144,8"});
    b.Berechnen();
    b.nimmAnalyse(gelesen, dreier, daneben);
    EXPECT_NE(&b.analyse(dreier), daneben.get());
    EXPECT_TRUE(b.analyse(dreier).treffer.empty());
}

TEST(Recomputation, ASpanOfZeroLeavesThePictureUntouched)
{
    Neuberechnung b(kFensterbild);
    setze(b, "100", "30", "0", {"100,01"});
    b.Berechnen();
    EXPECT_TRUE(b.bild().isNull());
    setze(b, "100", "30", "2", {});
    b.Berechnen();
    const QImage vorher = b.bild();
    setze(b, "100", "30", "0", {"100,01"});
    b.Berechnen();
    EXPECT_EQ(b.bild(), vorher);
    EXPECT_EQ(b.produkte().anzahl(), 5u);
}

TEST(Recomputation, TheAnalysisForPeopleKeepsTheHitsAListShowsAndCountsAll)
{
    Neuberechnung b(kFensterbild);
    std::vector<std::string> zellen;
    for (int r = 0; r < 40; ++r) zellen.push_back("145," + std::to_string(100 + r * 7));
    b.texte().setze("145,2", "12,5", "2", zellen);
    b.Berechnen();
    Analyseoptionen breit;
    breit.sendebreite = "1E308";  // every product hits
    const Analyse& a = b.analyse(breit);
    std::size_t alle = 0;
    for (std::size_t n : a.anzahl) alle += n;
    EXPECT_EQ(a.trefferAnzahl, alle);
    EXPECT_EQ(a.treffer.size(), kGezeigteZeilen);
}
