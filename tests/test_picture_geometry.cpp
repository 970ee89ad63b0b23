/*
 * Checks the rows and columns that Bildgeometrie derives from a picture size, first for the fixed
 * window picture, then for an odd width, for sizes that are too small and for the readout area.
 */
#include <gtest/gtest.h>

#include "display/picture_geometry.h"

using namespace mischlupe;

TEST(PictureGeometry, TheWindowsPictureHasItsAxisAtRow370AndItsCentreAtColumn400)
{
    const Bildgeometrie& g = kFensterbild;
    EXPECT_EQ(g.groesse(), QSize(800, 400));
    EXPECT_EQ(g.plotbreite(), 780);
    EXPECT_EQ(g.mitte(), 400);
    EXPECT_EQ(g.achsenzeile(), 370);
    EXPECT_EQ(g.achseLinks(), 10);
    EXPECT_EQ(g.achseRechts(), 790);
    EXPECT_EQ(g.tickUnten(), 380);
    EXPECT_EQ(g.tickOben(), 369);
    EXPECT_EQ(g.labelzeile(), 380);
    EXPECT_EQ(g.bandUnten(), 369);
    EXPECT_EQ(g.linienfuss(), 367);
}

TEST(PictureGeometry, EveryRowAndColumnFollowsTheSize)
{
    // The margins stay as in the window picture: 601 - 20 = 581 columns of plot, and the axis at
    // 300 - 30 = 270.
    const Bildgeometrie g(601, 300);
    EXPECT_EQ(g.plotbreite(), 581);
    EXPECT_EQ(g.mitte(), 300);  // the half is truncated
    EXPECT_EQ(g.achsenzeile(), 270);
    EXPECT_EQ(g.achseRechts(), 591);
    EXPECT_EQ(g.tickUnten(), 280);
    EXPECT_EQ(g.bandUnten(), 269);
    EXPECT_EQ(g.linienfuss(), 267);
}

TEST(PictureGeometry, ASizeBelowTheSmallestIsRaisedToIt)
{
    for (const QSize klein : {QSize(0, 0), QSize(-5, 10), QSize(20, 98)}) {
        const Bildgeometrie g(klein);
        // Width and height are raised independently of each other.
        EXPECT_EQ(g.breite(), std::max(klein.width(), Bildgeometrie::kMinBreite));
        EXPECT_EQ(g.hoehe(), Bildgeometrie::kMinHoehe);
        EXPECT_GE(g.plotbreite(), 1);
        EXPECT_GT(g.bandUnten(), Bildgeometrie::kBandOben);
        for (const int oben : Bildgeometrie::kLinienOben) EXPECT_GT(g.linienfuss(), oben);
    }
    // The size 21 x 99 is kept as it is; its plot is 21 - 20 = 1 column wide.
    EXPECT_EQ(Bildgeometrie(21, 99).groesse(), QSize(21, 99));
}

TEST(PictureGeometry, TheReadoutShowsInsideTheAxisAreaBoundsIncluded)
{
    struct Fall {
        int x, y;
        bool sichtbar;
    };
    // The columns are those of the axis, 10 to 790; the rows run from 40 to 390, 20 below the
    // axis.
    for (const Fall f : {Fall{10, 40, true}, Fall{790, 390, true}, Fall{400, 200, true}, Fall{9, 200, false},
                         Fall{791, 200, false}, Fall{400, 39, false}, Fall{400, 391, false}, Fall{-10, -10, false}}) {
        EXPECT_EQ(kFensterbild.imAnzeigebereich(f.x, f.y), f.sichtbar) << f.x << "," << f.y;
    }
}
