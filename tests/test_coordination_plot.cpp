// The coordination plot: what it draws where, its golden image, and the widget driven as a user
// drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "app/coordination_plot_widget.h"
#include "calc/coordination_search.h"
#include "display/coordination_plot.h"
#include "golden_image.h"
#include "storage/plan_file.h"
#include "storage/scan_file.h"

using namespace mischlupe;

namespace {

constexpr Hertz kMHz = 1'000'000;
constexpr int kBreite = 1000, kHoehe = 360;
// 100 to 110 MHz across 1000 columns: a MHz is 100 columns, column = (f − 100 MHz) · 100.
const Analyseachse kAchse(100, 110, kBreite);

Geraet geraet(std::string name, Hertz hz, bool zugewiesen)
{
    Geraet g;
    g.name = std::move(name);
    g.frequenzHz = hz;
    g.zugewiesen = zugewiesen;
    if (zugewiesen) {
        g.vonHz = 101 * kMHz;
        g.bisHz = 109 * kMHz;
        g.rasterHz = 25'000;
    }
    return g;
}

// A fixed at 102, B assigned at 104,5 (its range 101 to 109) and C fixed at 108 MHz, an exclusion
// from 105 to 106 MHz. Their IM3 products on the plot: 2·C−B = 111,5 and 2·A−C = 96 lie beside it,
// 2·B−A = 107 and 2·B−C = 101 on it; of IM3·3 only A+C−B = 105,5.
Koordinationsansicht handansicht(bool mitProdukten)
{
    Koordinationsansicht a;
    Profil p{"P", 100'000, {}};
    p.fensterHz[std::size_t(Familie::IM3)] = 10'000;
    p.fensterHz[std::size_t(Familie::IM3x3)] = 0;
    a.plan.profile = {p};
    a.plan.geraete = {geraet("A", 102 * kMHz, false), geraet("B", 104 * kMHz + 500'000, true), geraet("C", 108 * kMHz, false)};
    a.plan.sperren = {{"Bühne", 105 * kMHz, 106 * kMHz}};
    a.mitProdukten = mitProdukten;
    return a;
}

// A scan from 101 to 109 MHz between −100 and −60 dBm, its threshold at −80 dBm: half-way up.
Scanspur handscan()
{
    Scanspur s{"Scan Halle", {}, -80, 200'000};
    for (int i = 0; i <= 80; ++i) s.punkte.push_back({101 * kMHz + i * 100'000, i % 2 == 0 ? -100.0 : -60.0});
    return s;
}

QImage plot(const Koordinationsansicht& a, const Analyseachse& achse = kAchse, int hoehe = kHoehe)
{
    QImage bild(achse.breite(), hoehe, QImage::Format_RGB32);
    zeichneKoordination(bild, achse, a);
    return bild;
}

QColor farbe(const QImage& bild, int x, int y) { return bild.pixelColor(x, y); }

const QColor kSchwarz(0, 0, 0), kWeiss(255, 255, 255);

int basis() { return Plotlage::achse(kHoehe); }

}  // namespace

TEST(CoordinationPlot, AFixedDeviceIsAFilledMarkerAnAssignedOneAHollowOneAtTheirColumns)
{
    using L = Koordinationslage;
    const QImage bild = plot(handansicht(false));
    const int innen = L::kMarke + 2;
    // A at column 200 and C at 800: filled.
    for (int s : {200, 800}) {
        EXPECT_EQ(farbe(bild, s, innen), kSchwarz) << s;
        EXPECT_EQ(farbe(bild, s, L::kMarke + L::kMarkenhoehe - 1), kSchwarz) << s;
    }
    // B at column 450: edged, white inside.
    EXPECT_EQ(farbe(bild, 450, L::kMarke), kSchwarz);
    EXPECT_EQ(farbe(bild, 450, innen), kWeiss);
    // Beside the markers nothing.
    for (int s : {190, 210, 440, 460}) EXPECT_EQ(farbe(bild, s, innen), kWeiss) << s;
    // Each device's column down to the axis.
    for (int s : {200, 450, 800}) EXPECT_EQ(farbe(bild, s, basis() - 3), kGeraetLinie) << s;
}

TEST(CoordinationPlot, ADeviceWithoutAFrequencyIsNotDrawn)
{
    Koordinationsansicht a = handansicht(false);
    a.plan.geraete[1].frequenzHz.reset();
    a.plan.geraete[1].zugewiesen = false;
    const QImage bild = plot(a);
    EXPECT_EQ(farbe(bild, 450, Koordinationslage::kMarke), kWeiss);
    EXPECT_EQ(farbe(bild, 450, basis() - 3), kWeiss);
}

TEST(CoordinationPlot, AnExclusionIsShadedBetweenItsEdges)
{
    const QImage bild = plot(handansicht(false));
    // 105 to 106 MHz: columns 500 to 600, both edges included.
    for (int y : {Koordinationslage::kOben, basis() - 20, basis() - 1}) {
        EXPECT_EQ(farbe(bild, 500, y), kSperrFarbe) << y;
        EXPECT_EQ(farbe(bild, 600, y), kSperrFarbe) << y;
        EXPECT_EQ(farbe(bild, 499, y), kWeiss) << y;
        EXPECT_EQ(farbe(bild, 601, y), kWeiss) << y;
    }
    EXPECT_EQ(farbe(bild, 530, Koordinationslage::kOben - 1), kWeiss);
    EXPECT_EQ(farbe(bild, 530, basis()), kSchwarz);  // the axis
}

TEST(CoordinationPlot, AnExclusionIsLabelledWithItsName)
{
    Koordinationsansicht ohne = handansicht(false);
    ohne.plan.sperren[0].name.clear();
    const QImage mit = plot(handansicht(false)), leer = plot(ohne);
    // The name, written down the band from its top at its middle, column 550.
    const auto dunkel = [](const QImage& bild) {
        int n = 0;
        for (int x = 540; x <= 560; ++x)
            for (int y = Koordinationslage::kOben; y < Koordinationslage::kOben + 60; ++y) n += farbe(bild, x, y) != kSperrFarbe;
        return n;
    };
    EXPECT_GT(dunkel(mit), 20);
    EXPECT_EQ(dunkel(leer), 0);
}

TEST(CoordinationPlot, TheThresholdLineStandsAtItsLevelsRow)
{
    Koordinationsansicht a = handansicht(false);
    a.plan.geraete.clear();
    a.plan.sperren.clear();
    a.scans = {handscan()};
    const QImage bild = plot(a);
    // −100 dBm on the lowest row of the levels, −60 dBm on their top row: −80 half-way.
    const int unten = basis() - 1 - Koordinationslage::kPegelrand, oben = Koordinationslage::kOben + Koordinationslage::kPegelrand;
    ASSERT_EQ((unten - oben) % 2, 0);
    const int zeile = unten - (unten - oben) / 2;
    const auto rote = [&](int y) {
        int n = 0;
        for (int x = 110; x <= 890; ++x) n += farbe(bild, x, y) == kSchwellenFarbe;
        return n;
    };
    // Dashed: most of its columns, none above or below; not beyond the scan's ends.
    EXPECT_GT(rote(zeile), 400);
    EXPECT_EQ(rote(zeile - 1), 0);
    EXPECT_EQ(rote(zeile + 1), 0);
    for (int x : {95, 905}) EXPECT_NE(farbe(bild, x, zeile), kSchwellenFarbe) << x;
    // The trace reaches both ends of the scale: at 101 MHz −100 dBm, at 101,1 MHz −60 dBm.
    EXPECT_EQ(farbe(bild, 100, unten), kScanFarbe);
    EXPECT_EQ(farbe(bild, 110, oben), kScanFarbe);
}

TEST(CoordinationPlot, TheLevelScaleFitsTheScansInWholeSteps)
{
    Scanspur s = handscan();
    Pegelskala p = pegelskala({s}, kHoehe);
    EXPECT_EQ(p.unten, -100);
    EXPECT_EQ(p.oben, -60);
    EXPECT_EQ(p.schritt, 10);
    // A threshold above every point widens it; levels off the steps round outward.
    s.schwelleDbm = -42;
    s.punkte.push_back({101 * kMHz, -101.5});
    p = pegelskala({s}, kHoehe);
    EXPECT_EQ(p.unten, -110);
    EXPECT_EQ(p.oben, -40);
    // Without points there is no scale.
    EXPECT_EQ(pegelskala({}, kHoehe).schritt, 0);
}

TEST(CoordinationPlot, ProductsStandAtTheirColumnsInTheirFamiliesColours)
{
    const QImage ohne = plot(handansicht(false)), mit = plot(handansicht(true));
    const int unten = basis() - 2;
    // 2·B−A = 107 and 2·B−C = 101 MHz: IM3 at columns 700 and 100; A+C−B = 105,5 MHz: IM3·3 at 550.
    for (int s : {100, 700}) {
        EXPECT_EQ(farbe(mit, s, unten), familienFarbe(Familie::IM3)) << s;
        EXPECT_EQ(farbe(ohne, s, unten), kWeiss) << s;
        EXPECT_EQ(farbe(mit, s + 1, unten), kWeiss) << s;
    }
    EXPECT_EQ(farbe(mit, 550, unten), familienFarbe(Familie::IM3x3));
    EXPECT_EQ(farbe(ohne, 550, unten), kSperrFarbe);
    // As tall as the analysis plot draws its order, and no taller.
    const int spitze = linienspitze(Familie::IM3, Koordinationslage::kOben, basis());
    EXPECT_EQ(farbe(mit, 700, spitze), familienFarbe(Familie::IM3));
    EXPECT_EQ(farbe(mit, 700, spitze - 1), kWeiss);
}

TEST(CoordinationPlot, ALowerOrderStandsTaller)
{
    Koordinationsansicht a = handansicht(true);
    a.plan.profile[0].fensterHz[std::size_t(Familie::IM2)] = 0;
    a.plan.geraete.resize(2);
    a.plan.sperren.clear();
    // A at 50 and B at 56 MHz: A+B = 106 MHz, column 600; their other products lie off the plot.
    a.plan.geraete[0].frequenzHz = 50 * kMHz;
    a.plan.geraete[1].frequenzHz = 56 * kMHz;
    const QImage bild = plot(a);
    const int im2 = linienspitze(Familie::IM2, Koordinationslage::kOben, basis());
    const int im3 = linienspitze(Familie::IM3, Koordinationslage::kOben, basis());
    EXPECT_LT(im2, im3);
    EXPECT_EQ(farbe(bild, 600, im2), familienFarbe(Familie::IM2));
    EXPECT_EQ(farbe(bild, 600, im2 - 1), kWeiss);
}

TEST(CoordinationPlot, TheStartRangeIsThePlansBand)
{
    // Devices and ranges from 101 to 109 MHz, 2 % of that beside them.
    const Analyseachse a = koordinationsachse(handansicht(false), kBreite);
    EXPECT_NEAR(a.unten(), 101 - 0.16, 1e-9);
    EXPECT_NEAR(a.oben(), 109 + 0.16, 1e-9);
    // An exclusion far below widens it.
    Koordinationsansicht weit = handansicht(false);
    weit.plan.sperren.push_back({"K5", 174 * kMHz, 181 * kMHz});
    weit.plan.sperren.push_back({"Tief", 60 * kMHz, 61 * kMHz});
    const Analyseachse b = koordinationsachse(weit, kBreite);
    EXPECT_NEAR(b.unten(), 60 - 121 * 0.02, 1e-9);
    EXPECT_NEAR(b.oben(), 181 + 121 * 0.02, 1e-9);
    // Nothing on the axis: the UHF range.
    const Analyseachse leer = koordinationsachse(Koordinationsansicht{}, kBreite);
    EXPECT_EQ(leer.unten(), 470);
    EXPECT_EQ(leer.oben(), 694);
}

TEST(CoordinationPlot, TheTooltipListsDevicesExclusionsAndProductsUnderTheColumn)
{
    const Koordinationsansicht a = handansicht(true);
    EXPECT_EQ(koordinationBei(kAchse, a, 200), QStringLiteral("A   fest   102 MHz"));
    EXPECT_EQ(koordinationBei(kAchse, a, 450), QStringLiteral("B   zugewiesen   104,5 MHz"));
    EXPECT_EQ(koordinationBei(kAchse, a, 550), QStringLiteral("Bühne   Sperre   105–106 MHz\nA+C−B   IM3·3   105,5 MHz"));
    EXPECT_EQ(koordinationBei(kAchse, a, 700), QStringLiteral("2·B−A   IM3   107 MHz"));
    // Two columns beside it still, three no more: 102 MHz is column 200's left edge.
    EXPECT_EQ(koordinationBei(kAchse, a, 198), QStringLiteral("A   fest   102 MHz"));
    EXPECT_EQ(koordinationBei(kAchse, a, 197), QString());
    EXPECT_EQ(koordinationBei(kAchse, a, 202), QStringLiteral("A   fest   102 MHz"));
    EXPECT_EQ(koordinationBei(kAchse, a, 203), QString());
    // Without products, none.
    EXPECT_EQ(koordinationBei(kAchse, handansicht(false), 700), QString());
}

TEST(CoordinationPlot, TheTooltipListsTenProductsAndCountsTheRest)
{
    Koordinationsansicht a = handansicht(true);
    a.plan.sperren.clear();
    // Zoomed far out, every product lies under the middle: 6 of IM3 and 3 of IM3·3 from three
    // devices, and with a fourth 12 + 12 = 24.
    a.plan.geraete.push_back(geraet("D", 103 * kMHz, false));
    const Analyseachse weit(-1e6, 1e6, 3);
    const QStringList zeilen = koordinationBei(weit, a, 1).split(u'\n');
    ASSERT_EQ(zeilen.size(), 4 + 10 + 1);
    EXPECT_EQ(zeilen.back(), QStringLiteral("… und 14 weitere"));
}

TEST(CoordinationPlot, TheExamplePlanAfterACoordinationLooksAsItDid)
{
    Plandatei datei = lesePlandatei(QStringLiteral(MISCHLUPE_BEISPIELE "/sommerfest.mlplan"));
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    grenzen.knoten = 20'000;
    const Koordination k = koordiniere(datei.plan, grenzen);
    Koordinationsansicht a;
    a.plan = datei.plan;
    for (std::size_t d = 0; d < a.plan.geraete.size(); ++d) {
        if (!k.zugewiesen[d]) continue;
        a.plan.geraete[d].frequenzHz = k.frequenz[d];
        a.plan.geraete[d].zugewiesen = true;
    }
    QFile scan(QStringLiteral(MISCHLUPE_BEISPIELE "/sommerfest-scan.csv"));
    ASSERT_TRUE(scan.open(QIODevice::ReadOnly));
    a.scans = {Scanspur{"Scan Bühne", leseScan(scan.readAll()), -75, 200'000}};
    a.mitProdukten = true;
    const QImage bild = plot(a, koordinationsachse(a, 800), kHoehe);
    EXPECT_TRUE(wieGolden(bild, QStringLiteral("koordination.png")));
    if (goldenNeu()) GTEST_SKIP() << "written anew";
}

// The widget, driven by wheel, mouse and keys.
class CoordinationPlotWidget : public testing::Test {
protected:
    void SetUp() override
    {
        bild.resize(kBreite, kHoehe);
        bild.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bild));
        bild.setzeAnsicht(std::make_shared<Koordinationsansicht>(handansicht(true)));
    }

    void rad(QPointF wo, int rasten)
    {
        QWheelEvent e(wo, bild.mapToGlobal(wo), {}, QPoint(0, 120 * rasten), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bild, &e);
    }

    double weite() const { return bild.achse().oben() - bild.achse().unten(); }

    Koordinationsbild bild;
};

TEST_F(CoordinationPlotWidget, WheelDragKeysAndADoubleClickMoveTheRangeAsInTheAnalysisPlot)
{
    const Analyseachse start = bild.achse();
    EXPECT_NEAR(start.unten(), 100.84, 1e-9);
    EXPECT_NEAR(start.oben(), 109.16, 1e-9);

    // One notch closer around the pointer: what was under it stays.
    rad(QPointF(250, 200), 1);
    EXPECT_NEAR(bild.achse().frequenz(250), start.frequenz(250), 1e-9);
    EXPECT_NEAR(weite(), 8.32 / 1.25, 1e-9);

    // Dragged 50 pixels to the right: what was at 300 is at 350.
    const Analyseachse nah = bild.achse();
    QTest::mousePress(&bild, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(&bild, QPoint(350, 200));
    QTest::mouseRelease(&bild, Qt::LeftButton, {}, QPoint(350, 200));
    EXPECT_NEAR(bild.achse().x(nah.frequenz(300)), 350, 1e-6);

    // "−" farther, "+" closer, arrows an eighth of the width.
    const double vorher = weite();
    QTest::keyClick(&bild, Qt::Key_Minus);
    EXPECT_NEAR(weite(), vorher * 1.5, 1e-9);
    QTest::keyClick(&bild, Qt::Key_Plus);
    EXPECT_NEAR(weite(), vorher, 1e-9);
    const double links = bild.achse().frequenz(0);
    QTest::keyClick(&bild, Qt::Key_Left);
    EXPECT_NEAR(bild.achse().x(links), kBreite / 8.0, 1e-6);
    QTest::keyClick(&bild, Qt::Key_Right);
    EXPECT_NEAR(bild.achse().x(links), 0, 1e-6);

    // A double click: the band again.
    QTest::mouseDClick(&bild, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NEAR(bild.achse().unten(), start.unten(), 1e-12);
    EXPECT_NEAR(bild.achse().oben(), start.oben(), 1e-12);
}

TEST_F(CoordinationPlotWidget, WhatTheUserSeesFollowsTheZoom)
{
    using L = Koordinationslage;
    // Zoomed in right of A at 102 MHz: its marker moves away from the pointer as the range narrows.
    const int a = static_cast<int>(bild.achse().x(102));
    rad(QPointF(a + 100, 200), 3);
    const int neu = static_cast<int>(bild.achse().x(102));
    EXPECT_LT(neu, a - 50);
    EXPECT_GT(neu, 10);
    const QImage gesehen = bild.grab().toImage();
    EXPECT_EQ(gesehen.pixelColor(neu, L::kMarke + 2), kSchwarz);
    EXPECT_EQ(gesehen.pixelColor(a, L::kMarke + 2), kWeiss);
}

TEST_F(CoordinationPlotWidget, ANewPlanKeepsTheUsersRangeUnlessItLiesOutsideIt)
{
    rad(QPointF(500, 200), 2);
    const Analyseachse gezoomt = bild.achse();
    // The same plan after a search: the range stays.
    bild.setzeAnsicht(std::make_shared<Koordinationsansicht>(handansicht(true)));
    EXPECT_EQ(bild.achse().unten(), gezoomt.unten());
    EXPECT_EQ(bild.achse().oben(), gezoomt.oben());
    // A plan at 600 MHz: its band.
    Koordinationsansicht fern;
    fern.plan.profile = handansicht(true).plan.profile;
    fern.plan.geraete = {geraet("X", 600 * kMHz, false), geraet("Y", 610 * kMHz, false)};
    bild.setzeAnsicht(std::make_shared<Koordinationsansicht>(fern));
    EXPECT_NEAR(bild.achse().unten(), 600 - 0.2, 1e-9);
    EXPECT_NEAR(bild.achse().oben(), 610 + 0.2, 1e-9);
}

TEST_F(CoordinationPlotWidget, HoveringOverADeviceNamesIt)
{
    const QPoint bei(static_cast<int>(bild.achse().x(102)), 200);
    QHelpEvent hilfe(QEvent::ToolTip, bei, bild.mapToGlobal(bei));
    QApplication::sendEvent(&bild, &hilfe);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("A   fest   102 MHz"));
    const QPoint sperre(static_cast<int>(bild.achse().x(105.2)), 200);
    QHelpEvent dort(QEvent::ToolTip, sperre, bild.mapToGlobal(sperre));
    QApplication::sendEvent(&bild, &dort);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Bühne   Sperre   105–106 MHz"));
}
