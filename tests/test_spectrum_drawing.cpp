#include <gtest/gtest.h>

#include <QImage>

#include "calc/error.h"
#include "golden_image.h"
#include "error_of.h"
#include "calc/number_text.h"
#include "calc/product_list.h"
#include "display/spectrum_drawing.h"

using namespace mischlupe;

namespace {

const QSize kFlaeche = kFensterbild.groesse();

// The texts of the three fields the drawing reads.
struct Zeichentexte {
    std::string_view F, S, B;
};

// A drawing as the recomputation makes it, with the wanted frequency read first and a
// painter of its own.
void zeichneSpektrum(QImage& bild, QSize flaeche, const Zeichentexte& texte, const ProduktListe& produkte)
{
    Produktlinien linien(Bildgeometrie::kLinienOben);
    mischlupe::zeichneSpektrum(bild, Bildgeometrie(flaeche), {leseZahl(texte.F), texte.S, texte.B}, produkte, linien);
}
const Zeichentexte kStart{"145,0", "2", "25"};

QColor farbe(const QImage& bild, int x, int y) { return bild.pixelColor(x, y); }

bool dunkel(const QColor& c) { return c.lightness() < 128; }

// Whether any pixel of the rectangle is dark: where a label's glyphs stand.
bool schriftIn(const QImage& bild, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (dunkel(farbe(bild, x, y))) return true;
    return false;
}

QImage gezeichnet(const Zeichentexte& texte, const ProduktListe& liste = {})
{
    QImage bild;
    zeichneSpektrum(bild, kFlaeche, texte, liste);
    return bild;
}

ProduktListe liste(std::initializer_list<std::pair<double, Art>> zeilen)
{
    ProduktListe l;
    for (const auto& [wert, art] : zeilen) l.anhaengen(wert, art);
    return l;
}

}  // namespace

TEST(Spectrum, StartValuesGiveAxisTicksBandAndLabels)
{
    const QImage bild = gezeichnet(kStart);
    ASSERT_EQ(bild.size(), kFlaeche);

    for (int x = 10; x <= 790; ++x) ASSERT_EQ(farbe(bild, x, 370), clBlack) << x;
    EXPECT_EQ(farbe(bild, 9, 370), clWhite);
    EXPECT_EQ(farbe(bild, 791, 370), clWhite);

    // Ticks of F and of both span ends, rows 369 to 380; the labels' white ground then covers
    // their lower ends from row 380.
    for (int x : {400, 11, 789}) {
        EXPECT_EQ(farbe(bild, x, 379), clBlack) << x;
        EXPECT_EQ(farbe(bild, x, 372), clBlack) << x;
        EXPECT_EQ(farbe(bild, x, 365), x == 400 ? clMoneyGreen : clWhite) << x;
    }

    // The band: columns 396 to 403, rows 41 to 369.
    for (const QPoint p : {QPoint(396, 41), QPoint(403, 41), QPoint(396, 369), QPoint(403, 369), QPoint(400, 200)})
        EXPECT_EQ(farbe(bild, p.x(), p.y()), clMoneyGreen) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(395, 200), QPoint(404, 200), QPoint(400, 40)})
        EXPECT_EQ(farbe(bild, p.x(), p.y()), clWhite) << p.x() << "," << p.y();

    // Labels " 145,000" at (375, 380), " 144,000" at (-4, 380), " 146,000" at (749, 380): the
    // leading blank keeps the first columns white, the digits follow within the cell height.
    EXPECT_TRUE(schriftIn(bild, QRect(380, 381, 60, 17)));
    EXPECT_FALSE(schriftIn(bild, QRect(300, 381, 70, 18)));
    EXPECT_TRUE(schriftIn(bild, QRect(0, 381, 60, 17)));
    EXPECT_TRUE(schriftIn(bild, QRect(754, 381, 45, 17)));
    EXPECT_FALSE(schriftIn(bild, QRect(450, 381, 290, 18)));
}

TEST(Spectrum, EachKindHasItsColourAndTopRow)
{
    struct Fall {
        Art art;
        QColor farbe;
        int oben;
    };
    for (const Fall fall : {Fall{Art::S, clRed, 50}, Fall{Art::IM3, clAqua, 60}, Fall{Art::IM2Differenz, clYellow, 65},
                            Fall{Art::H2, clBlue, 60}, Fall{Art::H3, clBlue, 60}}) {
        const QImage bild = gezeichnet(kStart, liste({{144.5, fall.art}}));
        EXPECT_EQ(farbe(bild, 206, 367), fall.farbe);
        EXPECT_EQ(farbe(bild, 206, fall.oben), fall.farbe);
        EXPECT_EQ(farbe(bild, 206, fall.oben - 1), clWhite);
        EXPECT_EQ(farbe(bild, 206, 369), clBlack);  // the axis below the line's foot
    }
    // The later row of two at one frequency decides the colour.
    EXPECT_EQ(farbe(gezeichnet(kStart, liste({{144.5, Art::S}, {144.5, Art::IM2Summe}})), 206, 100), clYellow);
}

TEST(Spectrum, EarlyEnds)
{
    // Span 0: nothing is drawn, the old picture stays.
    QImage bild = gezeichnet(kStart);
    const QImage vorher = bild;
    zeichneSpektrum(bild, kFlaeche, {"145", "0", "25"}, liste({{144.5, Art::S}}));
    EXPECT_EQ(bild, vorher);
    EXPECT_TRUE(gezeichnet({"145", "0", "25"}).isNull());

    // A bandwidth below 1 kHz stops after the wanted frequency's label; 1 kHz itself draws a band.
    const QImage schmal = gezeichnet({"145", "2", "0,5"}, liste({{144.5, Art::S}}));
    EXPECT_EQ(farbe(schmal, 400, 375), clBlack);
    EXPECT_EQ(farbe(schmal, 11, 375), clWhite);
    EXPECT_EQ(farbe(schmal, 400, 200), clWhite);
    EXPECT_EQ(farbe(schmal, 206, 200), clWhite);
    const QImage einKilohertz = gezeichnet({"145", "0,01", "1"});
    // 1 kHz at 0,01 MHz over 780 pixels is 78 columns wide.
    EXPECT_EQ(farbe(einKilohertz, 363, 200), clMoneyGreen);
    EXPECT_EQ(farbe(einKilohertz, 437, 200), clMoneyGreen);
    EXPECT_EQ(farbe(einKilohertz, 359, 200), clWhite);
    EXPECT_EQ(farbe(einKilohertz, 441, 200), clWhite);

    // A value text sorting before "0" ends the list: a negative value stops the drawing.
    const QImage halb = gezeichnet(kStart, liste({{144.5, Art::S}, {-5, Art::H2}, {145.5, Art::S}}));
    EXPECT_EQ(farbe(halb, 206, 200), clRed);
    EXPECT_EQ(farbe(halb, 595, 200), clWhite);
    EXPECT_EQ(farbe(gezeichnet(kStart, liste({{145.5, Art::S}})), 595, 200), clRed);
}

TEST(Spectrum, OnlyTheFirstTenThousandRowsAreDrawn)
{
    ProduktListe l;
    for (int i = 0; i < 9999; ++i) l.anhaengen(300, Art::H2);
    l.anhaengen(144.5, Art::S);
    l.anhaengen(145.5, Art::S);
    const QImage bild = gezeichnet(kStart, l);
    EXPECT_EQ(farbe(bild, 206, 200), clRed);
    EXPECT_EQ(farbe(bild, 595, 200), clWhite);
}

TEST(Spectrum, LowWantedFrequencyAndMirroredSpan)
{
    // Below 0,1 MHz every column is 0: the product lines stand at the left edge.
    const QImage tief = gezeichnet({"0,05", "2", "25"}, liste({{144.5, Art::S}}));
    EXPECT_EQ(farbe(tief, 0, 200), clRed);
    EXPECT_EQ(farbe(tief, 206, 200), clWhite);

    // A negative span mirrors the axis; the band still lies between its two columns.
    const QImage gespiegelt = gezeichnet({"145", "-2", "25"}, liste({{144.5, Art::S}}));
    EXPECT_EQ(farbe(gespiegelt, 594, 200), clRed);
    EXPECT_EQ(farbe(gespiegelt, 397, 200), clMoneyGreen);
    EXPECT_EQ(farbe(gespiegelt, 404, 200), clMoneyGreen);
    EXPECT_EQ(farbe(gespiegelt, 396, 200), clWhite);
}

TEST(Spectrum, BesideThePictureItsLabelsRunOnWhole)
{
    constexpr int kLinks = 40, kRechts = 200;
    const struct {
        Zeichentexte texte;
        bool links, rechts;  // whether a label runs past that edge
    } faelle[] = {
        {kStart, false, true},                  // 146,000 from column 750; 144,000's "1" inks from 1
        {{"145,0875", "0,1", "12,5"}, false, true},
        {{"0,05", "2", "25"}, true, false},     // every label from column 0 less its offset
        {{"145", "-2", "25"}, false, true},     // mirrored: 144,000 from 750
        {{"145", "2", "0,5"}, false, false},    // below 1 kHz only F's label, in the middle
        {{"145", "0", "25"}, false, false},     // span 0: nothing drawn
    };
    const Bildgeometrie g(kFlaeche);
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.texte.F) + " " + std::string(f.texte.S) + " " + std::string(f.texte.B));
        QImage bild = gezeichnet(kStart);  // what a span of 0 leaves
        zeichneSpektrum(bild, kFlaeche, f.texte, {});
        const QImage breit = mitGanzenBeschriftungen(bild, g, f.texte.F, f.texte.S, f.texte.B, kLinks, kRechts);
        ASSERT_EQ(breit.size(), QSize(kLinks + 800 + kRechts, 400));
        EXPECT_EQ(breit.copy(kLinks, 0, 800, 400), bild);
        // Glyphs beside the picture only in the label's rows, and none at the outer edges.
        const QRect zeilen(0, g.labelzeile(), breit.width(), 18);
        EXPECT_EQ(schriftIn(breit, QRect(0, zeilen.top(), kLinks, zeilen.height())), f.links);
        EXPECT_EQ(schriftIn(breit, QRect(kLinks + 800, zeilen.top(), kRechts, zeilen.height())), f.rechts);
        EXPECT_FALSE(schriftIn(breit, QRect(0, 0, kLinks, zeilen.top())));
        EXPECT_FALSE(schriftIn(breit, QRect(kLinks + 800, 0, kRechts, zeilen.top())));
        EXPECT_FALSE(schriftIn(breit, QRect(0, 0, 1, 400)));
        EXPECT_FALSE(schriftIn(breit, QRect(breit.width() - 1, 0, 1, 400)));
    }
}

TEST(Spectrum, ErrorsKeepWhatWasDrawn)
{
    QImage bild;
    EXPECT_THROW(zeichneSpektrum(bild, kFlaeche, {"145", "2", "x"}, liste({{144.5, Art::S}})), Fehler);
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(farbe(bild, 400, 375), clBlack);
    EXPECT_EQ(farbe(bild, 11, 375), clWhite);

    QImage unberuehrt;
    EXPECT_THROW(zeichneSpektrum(unberuehrt, kFlaeche, {"1.5", "2", "25"}, {}), Fehler);
    EXPECT_THROW(zeichneSpektrum(unberuehrt, kFlaeche, {"145", "", "25"}, {}), Fehler);
    EXPECT_TRUE(unberuehrt.isNull());
}

// The band is filled between its two columns however far outside the picture they lie.
TEST(Spectrum, ABandWiderThanTheColumnRangeStillFillsThePicture)
{
    struct Fall {
        Zeichentexte texte;
        bool ganz;  // the band covers the whole plot
    };
    const Fall faelle[] = {
        {{"145", "2", "5,5E9"}, true},
        {{"145", "2", "5,51E9"}, true},
        {{"145", "2", "5,64E9"}, true},
        {{"145", "2", "1E12"}, true},
        {{"145", "6e-9", "25"}, true},
        {{"145", "-6e-9", "25"}, true},
        {{"145", "2", "25"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.texte.S) + " MHz, " + std::string(f.texte.B) + " kHz");
        const QImage bild = gezeichnet(f.texte);
        for (int x : {0, 10, 200, 400, 600, 799})
            EXPECT_EQ(farbe(bild, x, 200), f.ganz || x == 400 ? clMoneyGreen : clWhite) << x;
        EXPECT_EQ(farbe(bild, 400, 40), clWhite);
        EXPECT_EQ(farbe(bild, 400, 41), clMoneyGreen);
        EXPECT_EQ(farbe(bild, 400, 369), clMoneyGreen);
    }
}

// Whole pictures against golden images: every pixel of the axis, ticks, labels, band and
// lines.
TEST(Spectrum, PicturesMatchTheirGoldenImages)
{
    struct Fall {
        const char* datei;
        Zeichentexte texte;
        ProduktListe produkte;
    };
    const Fall faelle[] = {
        {"start.png", kStart, {}},
        // Labels of every kind: the wanted frequency, a negative left end that rounds to zero,
        // the right end; lines of every kind.
        {"labels.png", {"0,1", "0,2008", "25"},
         liste({{0.05, Art::H2}, {0.06, Art::H3}, {0.07, Art::IM2Differenz}, {0.08, Art::IM2Summe}, {0.13, Art::IM3},
                {0.15, Art::S}})},
        // Long labels running past both edges on a mirrored axis.
        {"mirrored.png", {"12345678,9", "-3", "100"}, liste({{12345678.0, Art::S}, {12345679.5, Art::IM3}})},
        // Below 0,1 MHz every column is 0: the labels start left of the picture.
        {"low.png", {"0,05", "2", "25"}, liste({{144.5, Art::S}})},
    };
    for (const Fall& f : faelle) EXPECT_TRUE(wieGolden(gezeichnet(f.texte, f.produkte), QLatin1String(f.datei)));
    if (goldenNeu()) GTEST_SKIP() << "written anew";
}

TEST(Spectrum, TheLinesBeforeAFailingRowStayDrawn)
{
    // At a span of 1E-15 MHz a product a MHz away leaves the 64-bit column range and fails.
    QImage bild;
    const ProduktListe l = liste({{145, Art::S}, {1e6, Art::IM2Summe}, {145, Art::H2}});
    EXPECT_EQ(fehlerVon([&] { zeichneSpektrum(bild, kFlaeche, {"145", "1E-15", "25"}, l); }),
              "Ungültige Gleitkommaoperation");
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(farbe(bild, 400, 55), clRed);  // the first row; the last row's blue would cover it
    EXPECT_EQ(farbe(bild, 400, 200), clRed);
}
