#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "calc/analysis.h"
#include "calc/plot_columns.h"
#include "display/picture_geometry.h"

class QFont;
class QFontMetrics;
class QPainter;
class QRect;

namespace mischlupe {

// The frequency axis of the analysis plot: a range of MHz across a width of pixels, as a value
// that zooming and panning turn into another.
class Analyseachse {
public:
    Analyseachse(double unten, double oben, int breite);

    // The axis of the window's picture of these texts of F and S, column for column as the picture
    // cuts its columns (toward F, mirrored for a negative span), so that a plot drawn on it lines
    // up under the picture. None where the picture has no such axis: F below 0,1, a span of 0, a
    // text that is not number text.
    static std::optional<Analyseachse> wieDasBild(std::string_view F, std::string_view S, const Bildgeometrie& bild);

    double unten() const { return raster_.unten(); }
    double oben() const { return raster_.oben(); }
    int breite() const { return raster_.breite(); }
    const Spaltenraster& raster() const { return raster_; }

    // The pixel position of a frequency, and the frequency at a pixel position. A position far off
    // the plot is a finite number of pixels off, a NaN far left, so that it turns into a column.
    double x(double f) const { return bild_ ? Spaltenraster::begrenzt(bild_->C + (f - bild_->mitte) / bild_->m) : raster_.x(f); }
    double frequenz(double x) const { return bild_ ? bild_->mitte + (x - bild_->C) * bild_->m : unten() + x / raster_.skala(); }
    // The pixel column a frequency falls in, -1 left of the plot and its width right of it.
    int spalte(double f) const;
    bool wieEinBild() const { return bild_.has_value(); }

    // Closer by `faktor` (above 1) or farther (below 1), the frequency at pixel x staying there, as
    // close as the doubles there tell the columns apart and as far as they reach.
    Analyseachse gezoomt(double x, double faktor) const;
    // Moved so that what was at pixel x is at pixel x + dx.
    Analyseachse verschoben(double dx) const;

private:
    // The picture's axis: F and S as it read them, F as a double, its MHz per column (negative
    // when mirrored) and its middle column.
    struct Bildachse {
        long double F, S;
        double mitte, m;
        int C;
        Bildgeometrie geometrie;
    };
    Spaltenraster raster_;
    std::optional<Bildachse> bild_;
};

// The range a plot of the analysis shows at first: the span around the wanted frequency, and at
// least the channel.
Analyseachse startachse(const Analyse& analyse, int breite);

// Ticks at round steps of 1, 2 or 5 × 10^k kHz, at least `abstand` pixels apart, and the
// decimals of MHz such a step needs.
struct Achsenteilung {
    double schrittKHz;
    int nachkomma;
    std::vector<double> marken;  // MHz
};
Achsenteilung teilung(const Analyseachse& achse, double abstand);

// A tick's text: MHz with the decimal comma and the given decimals.
QString markentext(double mhz, int nachkomma);

// The colours of the families: the palette of Okabe and Ito for the families that matter most,
// the harmonics as blues of their own, so that people with a red-green deficiency tell them apart.
QColor familienFarbe(Familie familie);

// The plot's other colours, none of them near a family's: the channel as a neutral band with
// dark edges, and the raster strip light green where a channel is free and dark grey where it
// is hit, the darker the more products hit it.
inline const QColor kKanalFarbe{235, 235, 235};
inline const QColor kKanalrandFarbe{90, 90, 90};
inline const QColor kFreiFarbe{190, 230, 190};
QColor belegtFarbe(int treffer);

// Where the plot puts what, in an image of height h.
struct Plotlage {
    static constexpr int kLegende = 4;        // top of the legend
    static constexpr int kLegendeLinks = 4;   // where its first entry starts
    static constexpr int kOben = 26;          // top of the tallest line
    static constexpr int kUnterAchse = 44;    // from the axis to the bottom
    static constexpr int kStreifen = 8;       // free-channel strip under the ticks
    static constexpr double kMarkenabstand = 90;
    static int achse(int h) { return h - kUnterAchse; }
    static int streifenOben(int h) { return achse(h) + 7; }
    static int beschriftung(int h) { return streifenOben(h) + kStreifen + 3; }
};

// The pieces every plot on this axis draws alike.

// The face and size of a plot's texts.
QFont plotschrift();

// Counts a product at `mhz` into the column the plot draws it in; nothing outside the range.
inline void zaehleInSpalte(Familienspalten& spalten, const Analyseachse& achse, Familie familie, double mhz)
{
    if (!achse.wieEinBild()) return achse.raster().zaehle(spalten, familie, mhz);
    if (mhz < achse.unten() || mhz >= achse.oben()) return;
    const int s = achse.spalte(mhz);
    if (s >= 0 && s < int(spalten.size())) ++spalten[std::size_t(s)][static_cast<std::size_t>(familie)];
}

// The top row of a family's lines standing on `basis` and reaching at most up to `oben`: the
// lower the order, the taller.
int linienspitze(Familie familie, int oben, int basis);

// One line per pixel column and family with products there, in the family's colour, from its top
// down to above the axis; the tallest first, so that the shorter stand in front of them.
void zeichneFamilienlinien(QPainter& maler, const Familienspalten& spalten, const Familienmenge& familien, int oben, int basis);

// The axis above the bottom of an image of height h, its ticks and labels, and "MHz" at its right
// end; no label is cut off.
void zeichneFrequenzachse(QPainter& maler, const Analyseachse& achse, int w, int h);

// One entry of a legend from x on: its sign drawn into a small square, its name beside it.
// Returns where the next entry starts.
int legendeneintrag(QPainter& maler, int x, const QString& name, const std::function<void(QPainter&, const QRect&)>& zeichen);

// The legend's entries of these families, a square of its colour each, from x on; returns where
// the next entry starts.
int familienlegende(QPainter& maler, const Familienmenge& familien, int x);

// The products of the analysis counted into the columns of the axis, w of them: every product
// once, the two halves side by side where there are many.
Familienspalten zaehleSpalten(const Analyse& analyse, const Analyseachse& achse, int w);

// Draws the analysis into the image at the axis's range: one coloured line per family and pixel
// column however many products fall there, lower orders taller, the interferers marked above,
// the channel shaded at least a few pixels wide with its edges, the raster channels as a strip
// under the axis, the ticks, "MHz" and a legend. The products that hit the channel, and those
// given as `hervorgehoben` (a receiver's hits), stand in front of all that: wide, edged in black
// and marked above. A marked product is drawn over everything.
// `gezaehlt` holds the columns of this axis counted beforehand; none counts them here.
void zeichneAnalyse(QImage& bild, const Analyseachse& achse, const Analyse& analyse, const std::optional<Produkt>& markiert,
                    std::span<const Produkt> hervorgehoben = {}, const Familienspalten* gezaehlt = nullptr);

}  // namespace mischlupe
