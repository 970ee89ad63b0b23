/*
 * Draws a coordination plan as layers on a frequency axis and answers what lies under the pointer.
 * koordinationsachse derives the axis from the plan, and the caller passes an axis to both
 * zeichneKoordination and koordinationBei; picture and tooltip agree only if it is the same one.
 * Inside the drawing, pegelskala fixes the level range of the scans once and Pegelskala::zeile
 * turns each level into a row. Vertical texts go through Senkrechte, which expects ascending
 * columns, so devices and exclusions are sorted before they are labelled. The painter's font has
 * to be set before the helpers measure text with it.
 */
#include "display/coordination_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/analysis_answers.h"
#include "calc/coordination_csv.h"
#include "calc/coordination_products.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

// The plan holds whole hertz, the axis works in MHz.
constexpr double kHzJeMHz = 1e6;
// A plan with nothing on the axis shows the UHF range that wireless equipment shares with TV.
constexpr double kLeerUnten = 470, kLeerOben = 694;
// Room beside the outermost frequencies, so that their markers and names show whole.
constexpr double kRandAnteil = 0.02;
constexpr double kKleinsterRandMHz = 0.1;
// A level's label every so many dB at least this many pixels apart.
constexpr std::array<double, 4> kPegelschritte = {10, 20, 50, 100};
constexpr int kPegelabstand = 18;
constexpr int kPegelLinks = 3;
// The threshold dashed: pixels on, pixels off.
constexpr qreal kStrich = 4, kLuecke = 2;
// Labels of neighbours at least this far apart, or the later is left out; an exclusion's label
// this far inside its band.
constexpr int kTextluecke = 2;
constexpr int kTexteinzug = 3;
// Around the pointer, the tooltip takes this many pixels on each side, and lists at most this
// many products.
constexpr double kTooltipPixel = 2;
constexpr std::size_t kTooltipZeilen = 10;
const QColor kWeiss(255, 255, 255);
const QColor kSchwarz(0, 0, 0);

const QString kFest = q(kStatusFest);
const QString kZugewiesen = q(kStatusZugewiesen);
const QString kSchwelle = QStringLiteral("Schwelle");
const QString kSperre = QStringLiteral("Sperre");

double mhz(Hertz hz) { return static_cast<double>(hz) / kHzJeMHz; }

// A device's marker: a triangle pointing down into the box, filled when the planner fixed the
// device, hollow when the coordination assigned it.
void marke(QPainter& maler, const QRect& kasten, bool fest)
{
    maler.setPen(kSchwarz);
    maler.setBrush(fest ? kSchwarz : kWeiss);
    maler.drawPolygon(QPolygon({kasten.topLeft(), kasten.topRight(), QPoint(kasten.center().x(), kasten.bottom())}));
    // The brush is reset so that shapes drawn later with this painter are not filled; the pen
    // stays black.
    maler.setBrush(Qt::NoBrush);
}

// Texts written across the plot, one per column, left out where they would overlap the one
// before: from `oben` downward (abwaerts) or ending at `oben` upward.
class Senkrechte {
public:
    // The font metrics are taken here, so the painter needs its final font before construction.
    // The painter is held by reference and must outlive this object.
    Senkrechte(QPainter& maler, QColor farbe, bool abwaerts, int oben, int laenge)
        : maler_(maler), masse_(maler.font()), farbe_(farbe), abwaerts_(abwaerts), oben_(oben), laenge_(laenge)
    {
    }

    // Call it with ascending columns: only the right edge of the last text written is remembered.
    // With a line height of 14, a text at column 100 covers 93 up to 107; one at 115 would start
    // at 108, less than 2 pixels on, and is dropped, while one at 116 starts at 109 and is
    // written. A dropped text leaves the edge where it was.
    void schreibe(int s, const QString& text)
    {
        // The line's height across the column, its middle on it.
        const int links = s - masse_.height() / 2;
        if (links < rechts_ + kTextluecke) return;
        rechts_ = links + masse_.height();
        const QString kurz = masse_.elidedText(text, Qt::ElideRight, laenge_);
        maler_.save();
        maler_.setPen(farbe_);
        // Turned clockwise, the letters' tops point right, so the baseline lies one descent from
        // the left edge; turned the other way the tops point left and it lies one ascent from it.
        // Either way the text fills the same columns.
        if (abwaerts_) {
            maler_.translate(links + masse_.descent(), oben_);
            maler_.rotate(90);
        } else {
            maler_.translate(links + masse_.ascent(), oben_);
            maler_.rotate(-90);
        }
        maler_.drawText(0, 0, kurz);
        maler_.restore();
    }

private:
    QPainter& maler_;
    QFontMetrics masse_;
    QColor farbe_;
    bool abwaerts_;
    int oben_, laenge_;
    // Far left of the plot, so that the first text finds no neighbour.
    int rechts_ = std::numeric_limits<int>::min() / 2;
};

void zeichneSperren(QPainter& maler, const Analyseachse& achse, const Plan& plan, int w, int basis)
{
    using L = Koordinationslage;
    for (const Sperre& s : plan.sperren) {
        // Clamping to one column outside the picture on either side keeps a band that lies wholly
        // off the plot invisible, instead of leaving a stripe on the edge column. Both corners of
        // the rectangle are inclusive, so a band narrower than a pixel still fills one column.
        const int links = std::clamp(achse.spalte(mhz(s.vonHz)), -1, w);
        const int rechts = std::clamp(achse.spalte(mhz(s.bisHz)), -1, w);
        maler.fillRect(QRect(QPoint(links, L::kOben), QPoint(rechts, basis - 1)), kSperrFarbe);
    }
}

void beschrifteSperren(QPainter& maler, const Analyseachse& achse, const Plan& plan, int w, int basis)
{
    using L = Koordinationslage;
    std::vector<const Sperre*> sperren;
    for (const Sperre& s : plan.sperren) sperren.push_back(&s);
    // The sum of both ends is twice the middle, so this sorts by middle without dividing, in the
    // order Senkrechte needs.
    std::stable_sort(sperren.begin(), sperren.end(), [](const Sperre* a, const Sperre* b) { return a->vonHz + a->bisHz < b->vonHz + b->bisHz; });
    Senkrechte texte(maler, kSperrSchrift, true, L::kOben + kTexteinzug, basis - L::kOben - 2 * kTexteinzug);
    for (const Sperre* s : sperren) {
        const double mitte = (achse.x(mhz(s->vonHz)) + achse.x(mhz(s->bisHz))) / 2;
        // Tested before the cast, because -0.5 would truncate to column 0. A band whose middle is
        // off the plot gets no label, even if part of its shading shows.
        if (mitte < 0 || mitte >= w) continue;
        texte.schreibe(static_cast<int>(mitte), QString::fromStdString(s->name));
    }
}

// The devices with a frequency, by frequency.
std::vector<const Geraet*> geraeteMitFrequenz(const Plan& plan)
{
    // The pointers refer into the plan, which must outlive the list and stay unchanged. Devices on
    // the same frequency keep their plan order, so the earlier one gets its name written and the
    // later one's is left out.
    std::vector<const Geraet*> mit;
    for (const Geraet& g : plan.geraete)
        if (g.frequenzHz) mit.push_back(&g);
    std::stable_sort(mit.begin(), mit.end(), [](const Geraet* a, const Geraet* b) { return *a->frequenzHz < *b->frequenzHz; });
    return mit;
}

void zeichneScans(QPainter& maler, const Analyseachse& achse, const std::vector<Scanspur>& scans, int w, int h)
{
    const Pegelskala skala = pegelskala(scans, h);
    // A step of 0 is pegelskala's sign that there are no levels to show.
    if (skala.schritt == 0) return;
    maler.setPen(kScanFarbe);
    for (const Scanspur& scan : scans) {
        // Sorted in a copy, since the skipping below relies on ascending frequencies and the scans
        // are const.
        std::vector<Scanpunkt> punkte = scan.punkte;
        std::stable_sort(punkte.begin(), punkte.end(), [](const Scanpunkt& a, const Scanpunkt& b) { return a.hz < b.hz; });
        // The points on the plot and one beyond on each side, whose lines reach into it.
        QPolygonF linie;
        for (std::size_t i = 0; i < punkte.size(); ++i) {
            const double x = achse.x(mhz(punkte[i].hz));
            // A point is dropped when its successor is still left of the plot, or its predecessor
            // already right of it. With points at -30, -10 and 5, the first is dropped and the
            // second kept, so the line enters from the edge at the right slope.
            const bool davor = i + 1 < punkte.size() && achse.x(mhz(punkte[i + 1].hz)) < 0;
            const bool dahinter = i > 0 && achse.x(mhz(punkte[i - 1].hz)) >= w;
            if (davor || dahinter) continue;
            linie << QPointF(x, skala.zeile(punkte[i].dbm, h));
        }
        // A polyline needs two points, so a lone one is drawn as a dot.
        if (linie.size() == 1) maler.drawPoint(linie.front());
        maler.drawPolyline(linie);
    }
    QPen strich(kSchwellenFarbe);
    strich.setDashPattern({kStrich, kLuecke});
    maler.setPen(strich);
    for (const Scanspur& scan : scans) {
        // Without points, the iterators below would have nothing to refer to.
        if (scan.punkte.empty()) continue;
        const auto [erster, letzter] = std::minmax_element(scan.punkte.begin(), scan.punkte.end(),
                                                           [](const Scanpunkt& a, const Scanpunkt& b) { return a.hz < b.hz; });
        const int y = skala.zeile(scan.schwelleDbm, h);
        const int links = std::clamp(achse.spalte(mhz(erster->hz)), 0, w - 1);
        const int rechts = std::clamp(achse.spalte(mhz(letzter->hz)), 0, w - 1);
        maler.drawLine(links, y, rechts, y);
    }
    // The scale's levels at the left edge.
    maler.setPen(kScanFarbe);
    const QFontMetrics masse(maler.font());
    // Both ends are multiples of a whole-number step, so repeated addition stays exact and the top
    // level gets its label too.
    for (double pegel = skala.unten; pegel <= skala.oben; pegel += skala.schritt) {
        const QString text = QString::number(pegel, 'f', 0) + QStringLiteral(" dBm");
        maler.drawText(QRect(kPegelLinks, skala.zeile(pegel, h) - masse.height() / 2, masse.horizontalAdvance(text) + 1, masse.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void zeichneProdukte(QPainter& maler, const Analyseachse& achse, const Plan& plan, int w, int basis)
{
    // The callback feeds each product straight into its column's counters, so memory grows with
    // the picture's width and not with the number of products.
    Familienspalten spalten(std::size_t(w), std::array<std::uint32_t, kFamilien>{});
    fuerJedesPlanprodukt(plan, belegungVon(plan),
                         [&](const Planprodukt& p) { zaehleInSpalte(spalten, achse, gestalt(p.form).familie, mhz(p.hz)); });
    zeichneFamilienlinien(maler, spalten, gepruefteFamilien(plan), Koordinationslage::kOben, basis);
}

void zeichneLegende(QPainter& maler, const Koordinationsansicht& ansicht)
{
    // x is handed from entry to entry: each call returns where the next one starts.
    int x = Plotlage::kLegendeLinks;
    if (ansicht.mitProdukten) x = familienlegende(maler, gepruefteFamilien(ansicht.plan), x);
    const auto hat = [&](bool fest) {
        return std::any_of(ansicht.plan.geraete.begin(), ansicht.plan.geraete.end(),
                           [&](const Geraet& g) { return g.frequenzHz && g.fest() == fest; });
    };
    // The inner lambda copies `fest`, because it runs after the outer call has returned.
    const auto dreieck = [](bool fest) { return [fest](QPainter& m, const QRect& r) { marke(m, r, fest); }; };
    if (hat(true)) x = legendeneintrag(maler, x, kFest, dreieck(true));
    if (hat(false)) x = legendeneintrag(maler, x, kZugewiesen, dreieck(false));
    for (const Scanspur& scan : ansicht.scans) {
        x = legendeneintrag(maler, x, QString::fromStdString(scan.name), [](QPainter& m, const QRect& r) {
            m.setPen(kScanFarbe);
            m.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        });
    }
    // One entry stands for the thresholds of all scans, as they share one pen.
    if (!ansicht.scans.empty()) {
        x = legendeneintrag(maler, x, kSchwelle, [](QPainter& m, const QRect& r) {
            QPen strich(kSchwellenFarbe);
            strich.setDashPattern({kStrich, kLuecke});
            m.setPen(strich);
            m.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        });
    }
}

}  // namespace

// A tunable device contributes its whole range, even while it has no frequency.
Analyseachse koordinationsachse(const Koordinationsansicht& ansicht, int breite)
{
    std::vector<Hertz> frequenzen;
    for (const Geraet& g : ansicht.plan.geraete) {
        if (g.frequenzHz) frequenzen.push_back(*g.frequenzHz);
        if (g.abstimmbar()) frequenzen.insert(frequenzen.end(), {g.vonHz, g.bisHz});
    }
    for (const Sperre& s : ansicht.plan.sperren) frequenzen.insert(frequenzen.end(), {s.vonHz, s.bisHz});
    // Must come before the search for the extremes, which would dereference the end of an empty
    // list.
    if (frequenzen.empty()) return {kLeerUnten, kLeerOben, breite};
    const auto [unten, oben] = std::minmax_element(frequenzen.begin(), frequenzen.end());
    // Frequencies from 470 to 694 MHz get 224 * 0.02 = 4.48 MHz on each side. A single frequency
    // has no extent, and the fixed minimum keeps its axis from shrinking to zero width: 606.5
    // gives 606.4 to 606.6.
    const double rand = std::max(kKleinsterRandMHz, (mhz(*oben) - mhz(*unten)) * kRandAnteil);
    return {mhz(*unten) - rand, mhz(*oben) + rand, breite};
}

int Pegelskala::zeile(double dbm, int h) const
{
    using L = Koordinationslage;
    const int tiefste = Plotlage::achse(h) - 1 - L::kPegelrand;
    // The lowest level lands on the lowest row and the highest on kOben + kPegelrand = 130, as
    // rows count downward. An empty range would divide by zero, so it maps to the lowest row.
    const double anteil = oben > unten ? (dbm - unten) / (oben - unten) : 0;
    return tiefste - static_cast<int>(std::lround(anteil * (tiefste - L::kOben - L::kPegelrand)));
}

Pegelskala pegelskala(const std::vector<Scanspur>& scans, int h)
{
    double wenigste = INFINITY, meiste = -INFINITY;
    for (const Scanspur& s : scans) {
        if (s.punkte.empty()) continue;
        wenigste = std::min(wenigste, s.schwelleDbm);
        meiste = std::max(meiste, s.schwelleDbm);
        for (const Scanpunkt& p : s.punkte) {
            wenigste = std::min(wenigste, p.dbm);
            meiste = std::max(meiste, p.dbm);
        }
    }
    // The extremes are still infinite if no scan has a point; the default scale with step 0 then
    // tells the caller so.
    if (!std::isfinite(wenigste) || !std::isfinite(meiste)) return {};
    // The same height that Pegelskala::zeile spreads the levels over; change both together, or the
    // label spacing is judged wrongly.
    const int hoehe = Plotlage::achse(h) - 1 - Koordinationslage::kOben - 2 * Koordinationslage::kPegelrand;
    Pegelskala skala;
    // Takes the first step whose labels have room, or the last one if none has. Levels from -97 to
    // -42 dBm give -100 to -40 at step 10, six gaps; in 100 pixels that is about 16 each, too
    // tight. Step 20 gives the same ends with three gaps of about 33.
    for (double schritt : kPegelschritte) {
        skala.schritt = schritt;
        skala.unten = std::floor(wenigste / schritt) * schritt;
        // At least one step high: with every level at exactly -80, floor and ceiling coincide and
        // the division below would be by zero.
        skala.oben = std::max(skala.unten + schritt, std::ceil(meiste / schritt) * schritt);
        if (hoehe * schritt / (skala.oben - skala.unten) >= kPegelabstand) break;
    }
    return skala;
}

void zeichneKoordination(QImage& bild, const Analyseachse& achse, const Koordinationsansicht& ansicht)
{
    using L = Koordinationslage;
    const int w = bild.width();
    const int h = bild.height();
    const int basis = Plotlage::achse(h);
    bild.fill(kWeiss);
    QPainter maler(&bild);
    maler.setFont(plotschrift());

    // Later layers cover earlier ones: the shading goes first so that device lines, products and
    // traces stay visible on it, and the exclusions' labels follow once those are drawn.
    zeichneSperren(maler, achse, ansicht.plan, w, basis);
    const std::vector<const Geraet*> geraete = geraeteMitFrequenz(ansicht.plan);
    maler.setPen(kGeraetLinie);
    for (const Geraet* g : geraete) {
        const int s = achse.spalte(mhz(*g->frequenzHz));
        maler.drawLine(s, L::kOben, s, basis - 1);
    }
    if (ansicht.mitProdukten) zeichneProdukte(maler, achse, ansicht.plan, w, basis);
    zeichneScans(maler, achse, ansicht.scans, w, h);

    // Names end 2 pixels above the markers, at row 110, and are shortened to the 90 pixels up to
    // kNamenOben.
    Senkrechte namen(maler, kSchwarz, false, L::kMarke - 2, L::kMarke - 2 - L::kNamenOben);
    for (const Geraet* g : geraete) {
        const double x = achse.x(mhz(*g->frequenzHz));
        // Lets through markers that are cut by the picture's edge. The negated form also skips a
        // NaN position.
        if (!(x >= -L::kMarkenbreite - 1 && x <= w + L::kMarkenbreite)) continue;
        const int s = achse.spalte(mhz(*g->frequenzHz));
        marke(maler, QRect(QPoint(s - L::kMarkenbreite, L::kMarke), QPoint(s + L::kMarkenbreite, L::kMarke + L::kMarkenhoehe)), g->fest());
        if (s >= 0 && s < w) namen.schreibe(s, QString::fromStdString(g->name));
    }
    beschrifteSperren(maler, achse, ansicht.plan, w, basis);
    zeichneFrequenzachse(maler, achse, w, h);
    zeichneLegende(maler, ansicht);
}

QString koordinationBei(const Analyseachse& achse, const Koordinationsansicht& ansicht, int x)
{
    // Whole hertz from the pointer's surroundings, held within what a plan's products reach.
    constexpr double kGrenze = kHoechsteOrdnung * static_cast<double>(kHoechsteFrequenzHz);
    // Clamped before the cast, since converting a double outside the integer's range is undefined.
    const auto hertz = [&](double px) { return static_cast<Hertz>(std::ceil(std::clamp(achse.frequenz(px) * kHzJeMHz, -kGrenze, kGrenze))); };
    // Columns x − 2 to x + 2: from the first's left edge to just below the right edge of the last.
    const Hertz von = hertz(x - kTooltipPixel), bis = hertz(x + kTooltipPixel + 1) - 1;
    const Plan& plan = ansicht.plan;
    QStringList zeilen;
    for (const Geraet& g : plan.geraete)
        if (g.frequenzHz && *g.frequenzHz >= von && *g.frequenzHz <= bis)
            zeilen << QString::fromStdString(g.name) + QStringLiteral("   ") + (g.fest() ? kFest : kZugewiesen) + QStringLiteral("   ") +
                          q(mhzText(*g.frequenzHz)) + QStringLiteral(" MHz");
    // Two inclusive ranges overlap when each begins no later than the other ends, which also finds
    // a band wider than the whole pointer range.
    for (const Sperre& s : plan.sperren)
        if (s.vonHz <= bis && s.bisHz >= von)
            zeilen << QString::fromStdString(s.name) + QStringLiteral("   ") + kSperre + QStringLiteral("   ") + q(mhzText(s.vonHz)) +
                          u'\u2013' + q(mhzText(s.bisHz)) + QStringLiteral(" MHz");
    if (ansicht.mitProdukten) {
        // Filled by the call in the loop's head with the full count: with 37 products, the line
        // after the loop reports the 27 beyond the first 10.
        std::size_t alle = 0;
        for (const Planprodukt& p : planprodukteZwischen(plan, belegungVon(plan), von, bis, kTooltipZeilen, alle))
            zeilen << q(planproduktZeile(plan, p));
        if (alle > kTooltipZeilen) zeilen << q(undWeitere(alle - kTooltipZeilen));
    }
    // Empty when nothing lies there.
    return zeilen.join(u'\n');
}

}  // namespace mischlupe
