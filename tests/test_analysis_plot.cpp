#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "display/analysis_plot.h"

using namespace mischlupe;

namespace {

const std::vector<std::string> kRelais = {"145,6875", "145,1125", "144,8", "145,4", "145,2", "144,925", "145,6", "145,3"};

QColor farbe(const QImage& bild, int x, int y) { return bild.pixelColor(x, y); }

// The plot of the repeater site at a fixed size.
QImage plot(const Analyse& a, const Analyseachse& achse, std::optional<Produkt> markiert = std::nullopt)
{
    QImage bild(achse.breite(), 240, QImage::Format_RGB32);
    zeichneAnalyse(bild, achse, a, markiert);
    return bild;
}

}  // namespace

TEST(Analyseachse, ZoomingKeepsTheFrequencyUnderThePointerAndPanningMovesByPixels)
{
    const Analyseachse a(144, 146, 800);
    const Analyseachse z = a.gezoomt(200, 4);
    EXPECT_NEAR(z.frequenz(200), a.frequenz(200), 1e-12);
    EXPECT_NEAR(z.oben() - z.unten(), 0.5, 1e-12);
    const Analyseachse zurueck = z.gezoomt(200, 0.25);
    EXPECT_NEAR(zurueck.unten(), 144, 1e-12);
    EXPECT_NEAR(zurueck.oben(), 146, 1e-12);
    const Analyseachse v = a.verschoben(100);  // dragged 100 pixels to the right
    EXPECT_NEAR(v.x(145), a.x(145) + 100, 1e-9);
}

TEST(Analyseachse, TicksAreRoundStepsWithTheDecimalsTheyNeed)
{
    const struct {
        double unten, oben;
        int breite;
        double schrittKHz;
        int nachkomma;
        const char* erste;
    } faelle[] = {
        {144, 146, 900, 200, 1, "144,0"},
        {145.05, 145.15, 900, 10, 2, "145,05"},
        {145.0870, 145.0880, 800, 0.2, 4, "145,0870"},
        {100, 500, 800, 50000, 0, "100"},
        {144.9995, 145.0005, 800, 0.2, 4, "144,9996"},
        {0, 7, 800, 1000, 0, "0"},
        {140, 150, 600, 2000, 0, "140"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erste);
        const Achsenteilung t = teilung(Analyseachse(f.unten, f.oben, f.breite), Plotlage::kMarkenabstand);
        EXPECT_DOUBLE_EQ(t.schrittKHz, f.schrittKHz);
        EXPECT_EQ(t.nachkomma, f.nachkomma);
        ASSERT_FALSE(t.marken.empty());
        EXPECT_EQ(markentext(t.marken.front(), t.nachkomma).toStdString(), f.erste);
        EXPECT_GE(t.marken.front(), f.unten - 1e-9);
        EXPECT_LE(t.marken.back(), f.oben + 1e-9);
        // At least the chosen distance apart, and no farther than a step of the next size down allows.
        const double pixel = t.schrittKHz / 1000 * f.breite / (f.oben - f.unten);
        EXPECT_GE(pixel, Plotlage::kMarkenabstand - 1e-9);
        EXPECT_LT(pixel, 2.5 * Plotlage::kMarkenabstand + 1e-9);
    }
}

TEST(Analyseplot, TheChannelStaysVisibleAndTheLinesOfLowerOrdersStandTaller)
{
    const Analyse a = analysiere("145,0875", "12,5", "2", kRelais, Analyseoptionen{});
    // Zoomed out to 200 MHz the channel is far below a pixel, yet shaded a few pixels wide.
    const Analyseachse weit(45, 245, 800);
    const QImage bild = plot(a, weit);
    const int mitte = static_cast<int>(weit.x(145.0875));
    // Its edges stand in front of the interferers there, and a bar above the lines marks it.
    int kante = 0, balken = 0;
    for (int x = mitte - 5; x <= mitte + 5; ++x) {
        if (farbe(bild, x, Plotlage::kOben + 2) == QColor(0, 128, 0)) ++kante;
        if (farbe(bild, x, Plotlage::kOben - 2) == QColor(0, 128, 0)) ++balken;
    }
    EXPECT_EQ(kante, 2);
    EXPECT_GE(balken, 4);

    // Only the interferers (order 1) reach the top, and no product of order 7 rises above a
    // third of the height; the shorter lines stand in front of the taller ones.
    const Analyseachse nah(144.7, 145.7, 800);
    const QImage zoom = plot(a, nah);
    const int achse = Plotlage::achse(240);
    const int ueberIM7 = achse - static_cast<int>(std::lround(0.36 * (achse - Plotlage::kOben)));
    int oben = 0, siebte = 0;
    for (int x = 0; x < 800; ++x) {
        const QColor c = farbe(zoom, x, Plotlage::kOben + 2);
        if (c == familienFarbe(Familie::S)) ++oben;
        for (std::size_t f = 1; f < kFamilien; ++f) EXPECT_NE(c, familienFarbe(Familie(f))) << x;
        EXPECT_NE(farbe(zoom, x, ueberIM7), familienFarbe(Familie::IM7)) << x;
        if (farbe(zoom, x, achse - 2) == familienFarbe(Familie::IM7)) ++siebte;
    }
    EXPECT_EQ(oben, 8);  // one line per interferer
    EXPECT_GT(siebte, 0);
}

// The plot of a small plan against a golden image. MISCHLUPE_GOLDEN_NEU=1 writes it anew.
TEST(Analyseplot, ASmallPlanMatchesItsGoldenImage)
{
    const Analyse a = analysiere("145,0875", "12,5", "0,5", kRelais, Analyseoptionen{});
    const QImage bild = plot(a, startachse(a, 600), a.treffer.front());
    const QString pfad = QStringLiteral(MISCHLUPE_GOLDEN "/analysis.png");
    if (qEnvironmentVariableIsSet("MISCHLUPE_GOLDEN_NEU")) {
        EXPECT_TRUE(bild.save(pfad));
        return;
    }
    const QImage golden(pfad);
    ASSERT_FALSE(golden.isNull());
    EXPECT_TRUE(bild == golden.convertToFormat(QImage::Format_RGB32));
}
