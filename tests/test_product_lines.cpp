/*
 * Checks that Produktlinien, which is given all lines of a drawing before it paints any, leaves
 * the same pixels as painting them one by one. nacheinander is the plain reference; gesammelt
 * sends the same random lines through beginne, linie and zeichne, and the two pictures must be
 * equal. A second test covers a drawing without lines.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "display/product_lines.h"

using namespace mischlupe;

namespace {

constexpr std::array<int, Produktlinien::kTopZeilen> kOben{50, 60, 65};

// The lines drawn one after another, each over the ones before.
struct Linie {
    int x, top;
    QRgb farbe;
};

QImage nacheinander(const std::vector<Linie>& linien, QSize groesse, int fuss)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    for (const Linie& l : linien) {
        // The foot may lie above the top, so the ends are put in order first, and both end rows
        // are painted. Top 60 with foot 20 gives rows 20 to 60, of which a picture 30 high keeps
        // 20 to 29.
        for (int y = std::min(kOben[l.top], fuss); y <= std::max(kOben[l.top], fuss); ++y)
            for (int x = l.x - 2; x <= l.x + 1; ++x)
                if (bild.valid(x, y)) bild.setPixel(x, y, l.farbe);
    }
    return bild;
}

QImage gesammelt(const std::vector<Linie>& linien, QSize groesse, int fuss)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Anything beginne did not reset from the drawing before, perhaps one of another size, would
    // show as a difference.
    static Produktlinien p(kOben);  // reused, as a drawing reuses it
    p.beginne(groesse.width(), fuss);
    for (const Linie& l : linien) p.linie(l.x, l.top, l.farbe);
    p.zeichne(bild);
    return bild;
}

}  // namespace

TEST(ProductLines, PaintTheSamePixelsAsDrawingEachLineInTurn)
{
    const QRgb farben[] = {qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    std::mt19937 zufall(7);
    // The foot lies below all three tops (367), above them (20) or between the first two (55).
    for (const auto& [groesse, fuss] : {std::pair{QSize(800, 400), 367}, std::pair{QSize(40, 30), 20},
                                        std::pair{QSize(60, 100), 55}}) {
        for (int runde = 0; runde < 40; ++runde) {
            std::vector<Linie> linien;
            const int anzahl = 1 + int(zufall() % 300);
            for (int i = 0; i < anzahl; ++i) {
                // Crowded positions, some beyond both edges.
                const int x = int(zufall() % unsigned(groesse.width() / 8 + 10)) - 5 +
                              (runde % 2 ? int(zufall() % unsigned(groesse.width())) : 0);
                linien.push_back({x, int(zufall() % 3), farben[zufall() % 4]});
            }
            ASSERT_EQ(gesammelt(linien, groesse, fuss), nacheinander(linien, groesse, fuss))
                << groesse.width() << " runde " << runde;
        }
    }
}

TEST(ProductLines, NoLinesLeaveThePictureAlone)
{
    QImage bild(20, 20, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const QImage vorher = bild;
    Produktlinien linien(kOben);
    linien.beginne(20, 15);
    linien.zeichne(bild);
    EXPECT_EQ(bild, vorher);
}
