#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cfloat>
#include <cmath>
#include <random>

#include "calc/number_text.h"
#include "golden_image.h"
#include "calc/error.h"
#include "display/analysis_plot.h"
#include "display/axis.h"
#include "display/plan_sheet.h"
#include "display/recomputation.h"
#include "display/spectrum_drawing.h"

using namespace mischlupe;

namespace {

const std::vector<std::string> kRelais = {"145,6875", "145,1125", "144,8", "145,4", "145,2", "144,925", "145,6", "145,3"};

QColor farbe(const QImage& bild, int x, int y) { return bild.pixelColor(x, y); }

// Sites close together, spread out, with rows so small that products turn negative, and with
// equal rows whose products are 0.
enum class Standortart { eng, verteilt, klein, gleich };

std::vector<std::string> zufallszeilen(std::mt19937_64& z, Standortart art, int n)
{
    const auto wert = [&](double von, double bis) { return std::uniform_real_distribution<double>(von, bis)(z); };
    std::vector<std::string> zeilen;
    for (int r = 0; r < n; ++r) {
        const double x = art == Standortart::eng        ? wert(144, 146)
                         : art == Standortart::verteilt ? wert(52, 866)
                         : art == Standortart::klein    ? wert(0.001, 3)
                                                        : 145 + (r % 3) * 0.0125;
        std::string t = std::to_string(x);
        std::replace(t.begin(), t.end(), '.', ',');
        zeilen.push_back(t);
    }
    return zeilen;
}

// The plot of the repeater site at a fixed size.
QImage plot(const Analyse& a, const Analyseachse& achse, std::optional<Produkt> markiert = std::nullopt)
{
    QImage bild(achse.breite(), 240, QImage::Format_RGB32);
    zeichneAnalyse(bild, achse, a, markiert);
    return bild;
}

// A colour as someone sees it, in CIE L*a*b* (D65): through a matrix that simulates a deficiency
// of colour vision, applied to linear RGB, as Machado, Oliveira and Fernandes (2009) give it.
using Matrix = std::array<std::array<double, 3>, 3>;
const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Their matrices for severity 1,0.
const Matrix kProtanopie = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopie = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

std::array<double, 3> lab(const QColor& c, const Matrix& m)
{
    const auto linear = [](int wert) {
        const double v = wert / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const std::array<double, 3> rgb = {linear(c.red()), linear(c.green()), linear(c.blue())};
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i) s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    const double X = 0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2];
    const double Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
    const double Z = 0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2];
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIE76: the distance in L*a*b*, the least of normal vision, protanopia and deuteranopia.
double abstand(const QColor& a, const QColor& b)
{
    double wenigste = 1e9;
    for (const Matrix* m : {&kNormal, &kProtanopie, &kDeuteranopie}) {
        const auto x = lab(a, *m), y = lab(b, *m);
        wenigste = std::min(wenigste, std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]));
    }
    return wenigste;
}

}  // namespace

// A ΔE of 2,3 is just noticeable between two large patches; thin lines beside each other need
// many times that. Okabe and Ito's palette, made for exactly this, has its closest pair at 17,9
// (bluish green and reddish purple under deuteranopia): every pair of the plot keeps at least 15.
constexpr double kMindestabstand = 15;

TEST(AnalysisPlot, FamilyColoursStayApartFromEachOtherAndTheChannelInEveryColourVision)
{
    // The simulation itself, against values worked out by hand: white stays white, black black,
    // and pure red under protanopia is the matrix's first column, of luminance
    // Y = 0,2126·0,152286 + 0,7152·0,114503 = 0,11427 and so L* = 116·∛Y − 16 = 40,29.
    for (const Matrix* m : {&kNormal, &kProtanopie, &kDeuteranopie}) {
        EXPECT_NEAR(lab(QColor(255, 255, 255), *m)[0], 100, 0.01);
        EXPECT_NEAR(lab(QColor(0, 0, 0), *m)[0], 0, 0.01);
    }
    EXPECT_NEAR(lab(QColor(255, 0, 0), kProtanopie)[0], 40.29, 0.01);
    // An ochre and a green far apart to normal eyes nearly meet under protanopia.
    EXPECT_GT(std::hypot(lab(QColor(205, 160, 0), kNormal)[1] - lab(QColor(0, 190, 0), kNormal)[1], 1.0), 50);
    EXPECT_LT(abstand(QColor(205, 160, 0), QColor(0, 190, 0)), kMindestabstand / 2);

    // What the lines stand on or beside: the background, the channel, its edges, the strip.
    std::vector<std::pair<std::string, QColor>> andere = {
        {"weiß", QColor(255, 255, 255)}, {"Kanal", kKanalFarbe}, {"Kanalrand", kKanalrandFarbe}, {"frei", kFreiFarbe}};
    for (int treffer : {1, 2, 5, 20, 100, 100000}) andere.push_back({"belegt " + std::to_string(treffer), belegtFarbe(treffer)});
    for (std::size_t f = 0; f < kFamilien; ++f) {
        const QColor a = familienFarbe(Familie(f));
        const std::string name(familienName(Familie(f)));
        for (std::size_t g = f + 1; g < kFamilien; ++g)
            EXPECT_GE(abstand(a, familienFarbe(Familie(g))), kMindestabstand) << name << " " << familienName(Familie(g));
        for (const auto& [was, farbe] : andere) EXPECT_GE(abstand(a, farbe), kMindestabstand) << name << " " << was;
    }
    // A free channel stands apart from a hit one.
    EXPECT_GE(abstand(kFreiFarbe, belegtFarbe(1)), kMindestabstand);
}

TEST(AnalysisPlot, AHitInsideTheChannelStandsInFrontOfItAndIsMarked)
{
    // 2·100 − 55 = 145: a product of order 3 on the channel's centre, and with F moved up by
    // half the bandwidth, on its lower edge.
    for (const char* F : {"145", "145,0125"}) {
        SCOPED_TRACE(F);
        const Analyse a = analysiere(F, "25", "1", std::vector<std::string>{"100", "55"}, Analyseoptionen{});
        ASSERT_EQ(a.treffer.size(), 1u);
        const Analyseachse achse(144.9, 145.1, 800);  // a kHz is four columns
        const QImage bild = plot(a, achse);
        const int s = static_cast<int>(achse.x(145));
        const int mittig = (Plotlage::kOben + Plotlage::achse(240)) * 2 / 3;
        // Three columns of its family's colour between two black ones, down to the axis.
        for (int x = s - 1; x <= s + 1; ++x) EXPECT_EQ(farbe(bild, x, mittig), familienFarbe(Familie::IM3)) << x;
        EXPECT_EQ(farbe(bild, s - 2, mittig), QColor(0, 0, 0));
        EXPECT_EQ(farbe(bild, s + 2, mittig), QColor(0, 0, 0));
        EXPECT_EQ(farbe(bild, s, Plotlage::achse(240) - 1), familienFarbe(Familie::IM3));
        // Beside it the channel, and above it a marker over the channel's bar.
        EXPECT_EQ(farbe(bild, s + 5, mittig), kKanalFarbe);
        EXPECT_EQ(farbe(bild, s, Plotlage::kOben - 4), familienFarbe(Familie::IM3));
        EXPECT_EQ(farbe(bild, s - 5, Plotlage::kOben - 9), QColor(0, 0, 0));
    }
}

TEST(AnalysisPlot, AReceiversHitsAreDrawnInFrontOfEverythingToo)
{
    // f1 = 100 as a receiver is hit by 2·f3 − f2 = 2·77,5 − 55 = 100, far from the channel.
    const Analyse a = analysiere("145", "25", "1", std::vector<std::string>{"100", "55", "77,5"}, Analyseoptionen{});
    const Produkt treffer{100, Form::IM3, {3, 2, 0}};
    const Analyseachse achse(99.9, 100.1, 800);
    QImage ohne(800, 240, QImage::Format_RGB32), mit(800, 240, QImage::Format_RGB32);
    zeichneAnalyse(ohne, achse, a, std::nullopt);
    zeichneAnalyse(mit, achse, a, std::nullopt, std::span<const Produkt>(&treffer, 1));
    const int s = static_cast<int>(achse.x(100));
    const int mittig = (Plotlage::kOben + Plotlage::achse(240)) * 2 / 3;
    // Without it, the shorter line of 2·f1 + f2 − 2·f3 = 100 stands in front of the hit there;
    // with it, the hit stands in front.
    EXPECT_EQ(farbe(ohne, s, mittig), familienFarbe(Familie::IM5x3));
    EXPECT_EQ(farbe(mit, s, mittig), familienFarbe(Familie::IM3));
    EXPECT_EQ(farbe(mit, s - 2, mittig), QColor(0, 0, 0));
    EXPECT_EQ(farbe(mit, s + 2, mittig), QColor(0, 0, 0));
    EXPECT_EQ(farbe(ohne, s - 2, mittig), QColor(255, 255, 255));
}

TEST(AnalysisAxis, ZoomingKeepsTheFrequencyUnderThePointerAndPanningMovesByPixels)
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

TEST(AnalysisAxis, TicksAreRoundStepsWithTheDecimalsTheyNeed)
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

TEST(AnalysisPlot, TheChannelStaysVisibleAndTheLinesOfLowerOrdersStandTaller)
{
    const Analyse a = analysiere("145,0875", "12,5", "2", kRelais, Analyseoptionen{});
    // Zoomed out to 200 MHz the channel is far below a pixel, yet shaded a few pixels wide.
    const Analyseachse weit(45, 245, 800);
    const QImage bild = plot(a, weit);
    const int mitte = static_cast<int>(weit.x(145.0875));
    // Its edges stand in front of the interferers there and beside the hits drawn in front of
    // them, and a bar above the lines marks it.
    int kante = 0, balken = 0;
    for (int x = mitte - 7; x <= mitte + 7; ++x) {
        if (farbe(bild, x, Plotlage::kOben + 2) == kKanalrandFarbe) ++kante;
        if (farbe(bild, x, Plotlage::kOben - 2) == kKanalrandFarbe) ++balken;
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

TEST(AnalysisAxis, ThePicturesAxisCutsItsColumnsAsThePictureDoes)
{
    // The picture's column of f is 400 + (f − F) / (S / 780) cut toward 0: the middle column
    // holds a column's width on each side of F.
    const struct {
        const char *F, *S;
        double f;
        int spalte;
    } faelle[] = {
        {"145", "20", 145, 400},
        {"145", "20", 144.99, 400},        // −0,39 columns
        {"145", "20", 145.01, 400},        // +0,39
        {"145", "20", 144.97, 399},        // −1,17
        {"145", "20", 145.03, 401},        // +1,17
        {"145", "20", 140.3037, 217},      // −183,16
        {"145", "20", 149.7037, 583},      // +183,44
        {"145", "20", 134.7, -1},          // −401,7: left of the picture
        {"145", "20", 134.75, 1},          // −399,75
        {"145", "20", 155.2, 797},
        {"145", "20", 155.3, 800},         // right of it
        {"145", "-20", 144.97, 401},       // mirrored
        {"145", "-20", 140.3037, 583},
        {"145", "-20", 149.7037, 217},
        {"145,0875", "0,1", 145.1125, 595},  // +195,000: just under, from the double's rounding, or on
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.F) + " " + f.S + " " + std::to_string(f.f));
        const auto achse = Analyseachse::wieDasBild(f.F, f.S, kFensterbild);
        ASSERT_TRUE(achse);
        EXPECT_EQ(achse->breite(), 800);
        const int bild = FreqToX(f.f, leseZahl(f.F), leseZahl(f.S), kFensterbild);
        if (f.spalte >= 0 && f.spalte < 800) {
            if (std::string(f.F) != "145,0875") {
                EXPECT_EQ(bild, f.spalte);
            }
            EXPECT_EQ(achse->spalte(f.f), bild);
        } else {
            EXPECT_EQ(achse->spalte(f.f), f.spalte);
        }
    }
    // Where the picture has no such axis.
    for (const auto& [F, S] : {std::pair{"0,05", "2"}, {"145", "0"}, {"145", "zwei"}, {"", "2"}})
        EXPECT_FALSE(Analyseachse::wieDasBild(F, S, kFensterbild)) << F << " " << S;
}

TEST(AnalysisPlot, OnThePicturesAxisItsLinesStandUnderThePicturesLines)
{
    // The window's picture and the plot on its axis: every interferer's red line in the picture
    // has the plot's interferer line in the same column, and none beside it; 144,99 lies in the
    // middle column with F, where cutting toward F and flooring part. The picture draws the line
    // of column x four wide, over the columns x − 2 to x + 1.
    const std::vector<std::string> zeilen = {"144,99", "140,3037", "149,7037"};
    for (const char* S : {"20", "-20"}) {
        SCOPED_TRACE(S);
        Neuberechnung berechnung(kFensterbild);
        berechnung.texte().setze("145", "12,5", S, zeilen);
        berechnung.Berechnen();
        const QImage bild = berechnung.bild();
        const Analyse a = analysiere("145", "12,5", S, zeilen, Analyseoptionen{});
        QImage plot(800, 240, QImage::Format_RGB32);
        zeichneAnalyse(plot, *Analyseachse::wieDasBild("145", S, kFensterbild), a, std::nullopt);
        std::vector<int> rote, linien;
        for (int x = 0; x < 800; ++x) {
            if (farbe(bild, x, 200) == clRed && farbe(bild, x - 1, 200) != clRed) rote.push_back(x + 2);
            if (farbe(plot, x, Plotlage::kOben + 2) == familienFarbe(Familie::S)) linien.push_back(x);
        }
        EXPECT_EQ(rote.size(), 3u);
        EXPECT_EQ(linien, rote);
    }
    // A channel wider than a column: its edges where the picture's band begins and ends.
    Neuberechnung berechnung(kFensterbild);
    berechnung.texte().setze("145", "200", "2", std::vector<std::string>{});
    berechnung.Berechnen();
    const QImage bild = berechnung.bild();
    QImage plot(800, 240, QImage::Format_RGB32);
    zeichneAnalyse(plot, *Analyseachse::wieDasBild("145", "2", kFensterbild), analysiere("145", "200", "2", {}, Analyseoptionen{}),
                   std::nullopt);
    std::vector<int> band, kanten;
    for (int x = 0; x < 800; ++x) {
        if (farbe(bild, x, 200) == clMoneyGreen) band.push_back(x);
        if (farbe(plot, x, Plotlage::kOben + 2) == kKanalrandFarbe) kanten.push_back(x);
    }
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(kanten, (std::vector<int>{band.front(), band.back() + 1}));
}

// The ticks of an axis: no more than fit at their distance, each above the one before.
void pruefeTeilung(const Analyseachse& achse)
{
    const Achsenteilung t = teilung(achse, Plotlage::kMarkenabstand);
    EXPECT_LE(t.marken.size(), std::size_t(achse.breite() / Plotlage::kMarkenabstand) + 2);
    for (std::size_t i = 1; i < t.marken.size(); ++i) EXPECT_GT(t.marken[i], t.marken[i - 1]);
}

TEST(AnalysisAxis, ZoomStopsWhereTheDoublesStopTellingColumnsApartAndWhereTheyEnd)
{
    // Closer and closer at 145,5 MHz: never narrower than a hertz, every column its own frequency.
    Analyseachse nah(144, 147, 800);
    for (int i = 0; i < 200; ++i) nah = nah.gezoomt(400, 1.5);
    EXPECT_NEAR(nah.oben() - nah.unten(), 1e-6, 1e-12);
    for (int x = 0; x < 800; ++x) EXPECT_LT(nah.frequenz(x), nah.frequenz(x + 1)) << x;
    pruefeTeilung(nah);

    // Where a hertz is below the doubles' resolution, the range is as wide as they allow.
    for (const double F : {1e13, 5e13, 1e300, DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(F);
        Analyseachse a(F, F, 800);
        EXPECT_TRUE(std::isfinite(a.unten()) && std::isfinite(a.oben()));
        EXPECT_GT(a.oben(), a.unten());
        EXPECT_LE(a.unten(), F);
        EXPECT_GE(a.oben(), F);
        for (int i = 0; i < 100; ++i) a = a.gezoomt(400, 1.5);
        for (int x = 0; x < 800; x += 40) EXPECT_LT(a.frequenz(x), a.frequenz(x + 40)) << x;
        pruefeTeilung(a);
    }

    // Farther and farther, and far to the side: the range stays within the doubles.
    Analyseachse weit(144, 147, 800);
    for (int i = 0; i < 2000; ++i) weit = weit.gezoomt(100, 1 / 1.5);
    EXPECT_TRUE(std::isfinite(weit.oben() - weit.unten()));
    pruefeTeilung(weit);
    for (int i = 0; i < 100; ++i) weit = weit.verschoben(-1e6);
    EXPECT_TRUE(std::isfinite(weit.unten()) && std::isfinite(weit.oben()));
    EXPECT_GT(weit.oben(), weit.unten());
    pruefeTeilung(weit);
    // And from no range at all.
    const Analyseachse nichts(std::nan(""), std::nan(""), 800);
    EXPECT_GT(nichts.oben(), nichts.unten());
    pruefeTeilung(nichts);
    // A frequency that is no number lies left of the plot, whatever the axis.
    EXPECT_EQ(Analyseachse(144, 147, 800).spalte(std::nan("")), -1);
    EXPECT_EQ(Analyseachse::wieDasBild("145", "2", kFensterbild)->spalte(std::nan("")), -1);
}

TEST(AnalysisPlot, AnyWantedFrequencyAndSpanIsDrawnAndPrintedInBoundedTime)
{
    // Once the ticks' numbers pass 2^53 a counter of steps stands still; beyond that a channel
    // spans no column, and a span of 0 gives no range of its own.
    const std::vector<std::string> zeilen = {"145,1", "145,3"};
    for (const char* F : {"1E13", "5E13", "100000000000000", "1E300", "1,7976931348623157E308"}) {
        for (const char* S : {"0", "0,000000001", "-0,001", "2"}) {
            for (const char* B : {"12,5", "0"}) {
                SCOPED_TRACE(std::string(F) + " " + S + " " + B);
                Analyse a;
                try {
                    a = analysiere(F, B, S, zeilen, Analyseoptionen{});
                } catch (const Fehler&) {
                    // What the analysis cannot answer, the plot still gets: F, the rows, B and S.
                    a.F = leseDouble(F);
                    a.fText = F;
                    a.x = {145.1, 145.3};
                    a.zeileVon = {1, 2};
                    a.familien.set();
                    a.bandbreiteKHz = leseDouble(B);
                    a.span = std::fabs(leseDouble(S));
                    a.rasterKHz = 12.5;
                }
                QImage bild(800, 240, QImage::Format_RGB32);
                std::vector<Analyseachse> achsen = {startachse(a, 800)};
                if (const auto wie = Analyseachse::wieDasBild(F, S, kFensterbild)) achsen.push_back(*wie);
                for (Analyseachse achse : std::vector<Analyseachse>(achsen)) {
                    for (int i = 0; i < 60; ++i) achse = achse.gezoomt(400, 1.5);
                    achsen.push_back(achse);
                }
                for (const Analyseachse& achse : achsen) {
                    pruefeTeilung(achse);
                    zeichneAnalyse(bild, achse, a, std::nullopt);
                }
                // The plan sheet with that analysis: two pages.
                Planblatt blatt{F, B, "Amateurfunk analog", S, "Quellbrunn", "", {"145,1", "145,3"}, "", QDate(2026, 1, 1),
                                gezeigtesSpektrum(QImage(), kFensterbild), a, Analyseoptionen{}};
                const QByteArray pdf = planblattPdf(blatt);
                EXPECT_TRUE(pdf.startsWith("%PDF"));
            }
        }
    }
}

TEST(AnalysisPlot, ItsColumnsCountEveryProductAsTakingThemOneByOneWould)
{
    // Sites close together, spread out, with equal rows whose products are 0, and with rows so
    // small that products turn negative; axes around F, across 0, zoomed in, as the picture's, and
    // one just above 0, where the roundings of products of 0 lie.
    std::mt19937_64 z(31);
    for (int lauf = 0; lauf < 40; ++lauf) {
        const Standortart art = Standortart(lauf % 4);
        const std::vector<std::string> zeilen = zufallszeilen(z, art, 3 + lauf % 9);
        const std::string F = art == Standortart::klein ? "1,5" : "145";
        const Analyse a = analysiere(F, "12,5", "2", zeilen, Analyseoptionen{});
        std::vector<Analyseachse> achsen = {startachse(a, 640), Analyseachse(-400, 900, 777), Analyseachse(-0.5, 0.5, 300),
                                            startachse(a, 640).gezoomt(320, 1.0 / 64), Analyseachse(1e-14, 2e-6, 50)};
        if (const auto wie = Analyseachse::wieDasBild(F, "2", kFensterbild)) achsen.push_back(*wie);
        for (const Analyseachse& achse : achsen) {
            SCOPED_TRACE(testing::Message() << "run " << lauf << ", axis " << achse.unten() << " to " << achse.oben());
            Familienspalten einzeln(std::size_t(achse.breite()), std::array<std::uint32_t, kFamilien>{});
            fuerJedesProdukt(a, [&](Familie f, double p) { zaehleInSpalte(einzeln, achse, f, p); });
            EXPECT_EQ(zaehleSpalten(a, achse, achse.breite()), einzeln);
        }
    }
    // 0,1 + 0,2 − 0,3 is 5,6·10⁻¹⁷ in doubles, a product of 0 also on an axis just above 0.
    const std::vector<std::string> zehntel = {"0,1", "0,2", "0,3"};
    const Analyse nullnah = analysiere("0,2", "12,5", "2", zehntel, Analyseoptionen{});
    const Analyseachse ueberNull(1e-17, 2e-6, 50);
    Familienspalten keine(50, std::array<std::uint32_t, kFamilien>{});
    fuerJedesProdukt(nullnah, [&](Familie f, double p) { zaehleInSpalte(keine, ueberNull, f, p); });
    EXPECT_EQ(zaehleSpalten(nullnah, ueberNull, 50), keine);
    // A product exactly on the axis's lower end, 145 + 145,25 − 145,5, counts; one exactly on its
    // upper end does not, one a double below it does.
    const std::vector<std::string> drei = {"145", "145,25", "145,5"};
    const Analyse a = analysiere("145", "12,5", "2", drei, Analyseoptionen{});
    for (const Analyseachse& achse :
         {Analyseachse(144.75, 145.25, 100), Analyseachse(144.25, 144.75, 100), Analyseachse(144.25, std::nextafter(144.75, 145.0), 100)}) {
        Familienspalten einzeln(100, std::array<std::uint32_t, kFamilien>{});
        fuerJedesProdukt(a, [&](Familie f, double p) { zaehleInSpalte(einzeln, achse, f, p); });
        EXPECT_EQ(zaehleSpalten(a, achse, 100), einzeln) << achse.unten();
    }
}

TEST(AnalysisPlot, TheAnalysisCountsTheFirstColumnsAsThePlotDoes)
{
    // Sites close together, spread out, small enough for products to turn, with equal rows; spans
    // wider and narrower than the channel, and none; some families only.
    std::mt19937_64 z(47);
    Analyseoptionen einige;
    einige.familien.reset();
    einige.familien.set(std::size_t(Familie::H2)).set(std::size_t(Familie::IM3)).set(std::size_t(Familie::IM5x3));
    for (int lauf = 0; lauf < 48; ++lauf) {
        const Standortart art = Standortart(lauf % 4);
        // Some with enough rows for the analysis to share them out between two threads.
        const std::vector<std::string> zeilen = zufallszeilen(z, art, lauf % 8 == 7 ? 40 : 3 + lauf % 11);
        const std::string F = art == Standortart::klein ? "1,5" : "145";
        const char* B = lauf % 3 == 0 ? "400" : "12,5";
        const char* S = lauf % 5 == 0 ? "0" : lauf % 5 == 1 ? "0,1" : "2";
        const int breite = lauf % 7 == 0 ? 1 : 640 - lauf;
        const Analyseoptionen& optionen = lauf % 6 == 5 ? einige : Analyseoptionen{};
        SCOPED_TRACE(testing::Message() << "run " << lauf << ", F " << F << ", B " << B << ", S " << S << ", width " << breite);
        const Analyse a = analysiere(F, B, S, zeilen, optionen, {}, nullptr, breite);
        EXPECT_EQ(a.spalten, zaehleSpalten(a, startachse(a, breite), breite));
        EXPECT_TRUE(analysiere(F, B, S, zeilen, optionen).spalten.empty());
    }
}

// The plot of a small plan against a golden image.
TEST(AnalysisPlot, EachColumnShowsWhatDrawingEveryLineInTurnWould)
{
    // The plain way: every family's line in full, the tallest first, each with its pen.
    const auto jedeLinie = [](QImage& bild, const Familienspalten& spalten, const Familienmenge& familien, int oben, int basis) {
        QPainter maler(&bild);
        std::array<std::size_t, kFamilien> reihe{};
        for (std::size_t f = 0; f < kFamilien; ++f) reihe[f] = f;
        std::stable_sort(reihe.begin(), reihe.end(),
                         [](std::size_t a, std::size_t b) { return familienOrdnung(Familie(a)) < familienOrdnung(Familie(b)); });
        for (std::size_t f : reihe) {
            if (!familien.test(f)) continue;
            maler.setPen(familienFarbe(Familie(f)));
            for (std::size_t s = 0; s < spalten.size(); ++s)
                if (spalten[s][f] > 0) maler.drawLine(int(s), linienspitze(Familie(f), oben, basis), int(s), basis - 1);
        }
    };
    std::mt19937 zufall(11);
    constexpr int kBreite = 64, kHoehe = 60;
    Familienspalten spalten(kBreite, std::array<std::uint32_t, kFamilien>{});
    for (auto& spalte : spalten)
        for (auto& anzahl : spalte) anzahl = zufall() % 3 == 0 ? 1 + zufall() % 4 : 0;
    Familienmenge einige;
    for (std::size_t f = 0; f < kFamilien; f += 2) einige.set(f);
    // From the usual height down to plots so low that a line's top falls on the axis or below.
    for (const Familienmenge& familien : {Familienmenge().set(), einige}) {
        for (const int hoehe : {40, 7, 3, 1, 0, -2}) {
            constexpr int kBasis = 50;
            QImage erwartet(kBreite, kHoehe, QImage::Format_RGB32), bild(kBreite, kHoehe, QImage::Format_RGB32);
            erwartet.fill(Qt::white);
            bild.fill(Qt::white);
            jedeLinie(erwartet, spalten, familien, kBasis - hoehe, kBasis);
            {
                QPainter maler(&bild);
                zeichneFamilienlinien(maler, spalten, familien, kBasis - hoehe, kBasis);
            }
            EXPECT_EQ(bild, erwartet) << "height " << hoehe << ", families " << familien.to_string();
        }
    }
}

TEST(AnalysisPlot, ASmallPlanMatchesItsGoldenImage)
{
    const Analyse a = analysiere("145,0875", "12,5", "0,5", kRelais, Analyseoptionen{});
    const QImage bild = plot(a, startachse(a, 600), a.treffer.front());
    EXPECT_TRUE(wieGolden(bild, QStringLiteral("analysis.png")));
    if (goldenNeu()) GTEST_SKIP() << "written anew";
}
