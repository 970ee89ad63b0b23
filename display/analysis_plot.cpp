#include "display/analysis_plot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "calc/error.h"
#include "calc/number_text.h"
#include "calc/two_shares.h"
#include "display/axis.h"
#include "display/font.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

constexpr int kSchrift = 11;
// The channel stays visible as this many pixels however far out the plot is zoomed: wider than a
// hit drawn in front of it, so that its edges show beside the hit.
constexpr double kKleinsterKanal = 9;
// A product drawn in front: its colour this many columns wide, a black column on each side, and a
// marker of this half-width and height above the lines.
constexpr int kHervorKern = 3;
constexpr int kHervorMarke = 5;
constexpr int kHervorMarkeHoehe = 8;

// The share of the plot's height a line of each order takes: the lower the order, the taller.
double hoehe(int ordnung)
{
    switch (ordnung) {
    case 1: return 1.0;
    case 2: return 0.85;
    case 3: return 0.7;
    case 4: return 0.6;
    case 5: return 0.5;
    default: return 0.35;
    }
}

const QColor kWeiss(255, 255, 255);
const QColor kAchse(0, 0, 0);
const QColor kMarkiert(0, 0, 0);
const QColor kHervorRand(0, 0, 0);

// Counts every product into its column. Of a sequence summe − faktor·x[k], which falls as k
// rises, it looks only at the runs of k whose magnitude can lie in the axis's range, found by
// bisection: one on each side of 0, or one across 0 where the range reaches down to it.
class Spaltenzaehler {
public:
    Spaltenzaehler(const Analyse& analyse, const Analyseachse& achse, Familienspalten& spalten)
        : analyse_(analyse), achse_(achse), spalten_(spalten)
    {
        for (double x : analyse.x) groessterBetrag_ = std::max(groessterBetrag_, std::fabs(x));
    }

    template <class FormK>
    void operator()(FormK, double roh, int a, int b, int c)
    {
        if (!istNullprodukt<FormK>(analyse_.x, roh, a, b, c))
            zaehleInSpalte(spalten_, achse_, gestalt(FormK::value).familie, roh < 0 ? -roh : roh);
    }

    template <class FormK>
    void folge(FormK form, double summe, double faktor, int i, int j, int kAb)
    {
        const int n = static_cast<int>(analyse_.x.size());
        const auto wert = [&](int k) { return summe - faktor * analyse_.x[std::size_t(k)]; };
        // The first k from kAb on whose product meets `unter`, which holds from there on.
        const auto erstes = [&](auto unter) {
            int von = kAb, bis = n;
            while (von < bis) {
                const int mitte = von + (bis - von) / 2;
                if (unter(wert(mitte))) bis = mitte;
                else von = mitte + 1;
            }
            return von;
        };
        const double unten = achse_.unten(), oben = achse_.oben();
        // Where the range keeps clear of what counts as 0 for the largest terms, no product in it
        // is taken for 0.
        constexpr Formgestalt g = gestalt(FormK::value);
        const double groessteTerme = (std::abs(g.koeffizient[0]) + std::abs(g.koeffizient[1]) + std::abs(g.koeffizient[2])) * groessterBetrag_;
        const bool klarVonNull = unten > 0 && !istNull(unten, groessteTerme);
        const auto zaehle = [&](int von, int bis) {
            if (klarVonNull)
                detail::fuerAndereAb(von, bis, i, j, [&](int k) { zaehleInSpalte(spalten_, achse_, g.familie, std::fabs(wert(k))); });
            else
                detail::fuerAndereAb(von, bis, i, j, [&](int k) { (*this)(form, wert(k), i, j, k); });
        };
        const int unterOben = erstes([oben](double p) { return p < oben; });
        const int unterMinusOben = erstes([oben](double p) { return p <= -oben; });
        if (unten > 0) {
            zaehle(unterOben, erstes([unten](double p) { return p < unten; }));
            zaehle(erstes([unten](double p) { return p <= -unten; }), unterMinusOben);
        } else {
            zaehle(unterOben, unterMinusOben);
        }
    }

private:
    const Analyse& analyse_;
    const Analyseachse& achse_;
    Familienspalten& spalten_;
    double groessterBetrag_ = 0;  // of the rows
};

}  // namespace

Familienspalten zaehleSpalten(const Analyse& analyse, const Analyseachse& achse, int w)
{
    const auto zaehle = [&](int teil, int teile) {
        Familienspalten spalten(std::size_t(w), std::array<std::uint32_t, kFamilien>{});
        erzeugeProdukte(analyse.x, analyse.familien, teil, teile, Spaltenzaehler(analyse, achse, spalten));
        return spalten;
    };
    const int teile = teileFuer(analyse.x.size());
    std::array<Familienspalten, 2> je;
    nebeneinander(teile, [&](int t) { je[std::size_t(t)] = zaehle(t, teile); });
    for (int t = 1; t < teile; ++t)
        for (std::size_t s = 0; s < je[0].size(); ++s)
            for (std::size_t f = 0; f < kFamilien; ++f) je[0][s][f] += je[std::size_t(t)][s][f];
    return std::move(je[0]);
}

Analyseachse::Analyseachse(double unten, double oben, int breite) : raster_(unten, oben, breite) {}

std::optional<Analyseachse> Analyseachse::wieDasBild(std::string_view fText, std::string_view sText, const Bildgeometrie& bild)
{
    // Where the picture's columns collapse or it draws nothing.
    constexpr long double kUntergrenze = 0.1L;
    long double F = 0, S = 0;
    try {
        F = leseZahl(fText);
        S = leseZahl(sText);
    } catch (const Fehler&) {
        return std::nullopt;
    }
    const double m = static_cast<double>(S / bild.plotbreite());
    if (!(F >= kUntergrenze) || !(m != 0) || !std::isfinite(m) || !std::isfinite(static_cast<double>(F))) return std::nullopt;
    const int C = bild.mitte();
    const auto mitte = static_cast<double>(F);
    // Column 0 holds the frequencies up to C + 1 columns from F, as the cut goes toward F.
    const double a = mitte - (C + 1) * m, b = mitte + (bild.breite() - C) * m;
    Analyseachse achse(std::min(a, b), std::max(a, b), bild.breite());
    achse.bild_ = Bildachse{F, S, mitte, m, C, bild};
    return achse;
}

int Analyseachse::spalte(double f) const
{
    const double px = x(f);
    if (!(px >= -1)) return -1;
    if (!(px < breite())) return breite();
    // Where the picture cuts toward its middle column, the same column as the picture. Its F in
    // the extended type can put f far from where F as a double does, beyond every column (or
    // around them): the picture has no line there, and the position stands.
    if (bild_) {
        try {
            const int s = FreqToX(f, bild_->F, bild_->S, bild_->geometrie);
            if (std::fabs(s - px) <= 1) return s;
        } catch (const Fehler&) {
        }
    }
    return static_cast<int>(std::floor(px));
}

Analyseachse Analyseachse::gezoomt(double x, double faktor) const
{
    const double f = frequenz(x);
    // As close and as far as the doubles allow, which the new axis sees to.
    const double breite = (oben() - unten()) / faktor;
    const double anteil = x / this->breite();
    double unten = f - anteil * breite, oben = f + (1 - anteil) * breite;
    // At the end of the doubles the range slides inward, so zooming out never narrows it.
    constexpr double kGroesste = std::numeric_limits<double>::max();
    if (!(oben <= kGroesste)) {
        oben = kGroesste;
        unten = kGroesste - breite;
    } else if (!(unten >= -kGroesste)) {
        unten = -kGroesste;
        oben = -kGroesste + breite;
    }
    return {unten, oben, this->breite()};
}

Analyseachse Analyseachse::verschoben(double dx) const
{
    const double df = dx / raster_.skala();
    return {unten() - df, oben() - df, breite()};
}

Analyseachse startachse(const Analyse& analyse, int breite)
{
    const Spaltenraster r = startraster(analyse.F, analyse.span, analyse.bandbreiteKHz, breite);
    return {r.unten(), r.oben(), r.breite()};
}

Achsenteilung teilung(const Analyseachse& achse, double abstand)
{
    abstand = std::max(1.0, abstand);
    const double pixelJeKHz = achse.breite() / ((achse.oben() - achse.unten()) * kKHzJeMHz);
    const double noetig = abstand / pixelJeKHz;
    // A range beyond a double's kHz has no round steps to show.
    if (!std::isfinite(noetig) || !(noetig > 0)) return {noetig, 0, {}};
    double zehner = std::pow(10.0, std::floor(std::log10(noetig)));
    double schritt = zehner;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        schritt = m * zehner;
        if (schritt >= noetig) break;
    }
    if (schritt == 10 * zehner) zehner *= 10;
    // The decimals of MHz a step of 1, 2 or 5 × zehner kHz needs.
    const int stelle = static_cast<int>(std::lround(std::log10(zehner))) - 3;
    Achsenteilung t{schritt, std::max(0, -stelle), {}};
    // The first step at or above the lower end, however its product rounded; then at most as
    // many as fit that far apart, each above the one before: far out, where a step is finer
    // than the doubles there, the ticks end.
    // Counted in kHz, so that each tick is the double nearest its round number; near the ends of
    // the doubles, where kHz overflow, in MHz.
    const bool inKHz = std::isfinite(achse.unten() * kKHzJeMHz) && std::isfinite(achse.oben() * kKHzJeMHz);
    const double schrittMHz = schritt / kKHzJeMHz;
    const double erste = inKHz ? std::ceil(achse.unten() * kKHzJeMHz / schritt - 1e-9) : std::ceil(achse.unten() / schrittMHz - 1e-9);
    const auto hoechstens = static_cast<std::size_t>(achse.breite() / abstand) + 2;
    for (double k = erste; t.marken.size() < hoechstens; k += 1) {
        const double marke = inKHz ? k * schritt / kKHzJeMHz : k * schrittMHz;
        if (!(marke <= achse.oben()) || (!t.marken.empty() && !(marke > t.marken.back()))) break;
        t.marken.push_back(marke);
    }
    return t;
}

QString markentext(double mhz, int nachkomma)
{
    return QString::number(mhz, 'f', nachkomma).replace(u'.', u',');
}

QColor familienFarbe(Familie familie)
{
    // Six of Okabe and Ito's colours (their black and yellow would pass for the edges and vanish
    // on white), and five more chosen to stay as far from every other colour of the plot, under
    // simulated protanopia and deuteranopia too.
    static const std::array<QColor, kFamilien> kFarben = {
        QColor(213, 94, 0),    // S: vermillion
        QColor(0, 114, 178),   // H2: blue
        QColor(20, 75, 185),   // H3
        QColor(50, 90, 250),   // H4
        QColor(105, 125, 255), // H5
        QColor(230, 159, 0),   // IM2: orange
        QColor(86, 180, 233),  // IM3: sky blue
        QColor(0, 158, 115),   // IM3·3: bluish green
        QColor(204, 121, 167), // IM5: reddish purple
        QColor(105, 10, 5),    // IM5·3
        QColor(160, 95, 55),   // IM7
    };
    return kFarben[static_cast<std::size_t>(familie)];
}

QColor belegtFarbe(int treffer)
{
    constexpr int kHellstes = 90, kDunkelstes = 30;
    const double dichte = std::min(1.0, std::log2(1.0 + std::max(1, treffer)) / 6);
    const int grau = kHellstes - static_cast<int>(std::lround((kHellstes - kDunkelstes) * dichte));
    return {grau, grau, grau};
}

QFont plotschrift() { return schrift(kSchrift); }

int linienspitze(Familie familie, int oben, int basis)
{
    return basis - static_cast<int>(std::lround((basis - oben) * hoehe(familienOrdnung(familie))));
}

void zeichneFamilienlinien(QPainter& maler, const Familienspalten& spalten, const Familienmenge& familien, int oben, int basis)
{
    std::array<std::size_t, kFamilien> reihe{};
    for (std::size_t f = 0; f < kFamilien; ++f) reihe[f] = f;
    std::stable_sort(reihe.begin(), reihe.end(), [](std::size_t a, std::size_t b) {
        return familienOrdnung(Familie(a)) < familienOrdnung(Familie(b));
    });
    // Each family's line takes the rows from its top to above the axis, both ends included; in
    // the order they stand, from the back.
    struct Linie {
        std::size_t familie;
        int von, bis;
        QColor farbe;
    };
    std::array<Linie, kFamilien> linien{};
    int anzahl = 0;
    for (std::size_t f : reihe) {
        if (!familien.test(f)) continue;
        const int spitze = linienspitze(Familie(f), oben, basis);
        linien[std::size_t(anzahl++)] = {f, std::min(spitze, basis - 1), std::max(spitze, basis - 1), familienFarbe(Familie(f))};
    }
    // Of each column only what shows is painted: from the front, each line's rows that no line
    // in front of it covers. All of them reach the row above the axis, so what is covered is one run.
    for (std::size_t s = 0; s < spalten.size(); ++s) {
        int bedecktVon = basis, bedecktBis = basis - 1;  // none yet
        for (int l = anzahl; l-- > 0;) {
            const Linie& linie = linien[std::size_t(l)];
            if (spalten[s][linie.familie] == 0) continue;
            const auto male = [&](int von, int bis) { maler.fillRect(QRect(int(s), von, 1, bis - von + 1), linie.farbe); };
            if (bedecktVon > bedecktBis) {
                male(linie.von, linie.bis);
                bedecktVon = linie.von;
                bedecktBis = linie.bis;
                continue;
            }
            if (linie.von < bedecktVon) male(linie.von, bedecktVon - 1);
            if (linie.bis > bedecktBis) male(bedecktBis + 1, linie.bis);
            bedecktVon = std::min(bedecktVon, linie.von);
            bedecktBis = std::max(bedecktBis, linie.bis);
        }
    }
}

void zeichneFrequenzachse(QPainter& maler, const Analyseachse& achse, int w, int h)
{
    const QFontMetrics masse(maler.font());
    const int basis = Plotlage::achse(h);
    maler.setPen(kAchse);
    maler.drawLine(0, basis, w - 1, basis);
    const QString einheit = QStringLiteral("MHz");
    const int einheitBreite = masse.horizontalAdvance(einheit);
    const int textOben = Plotlage::beschriftung(h);
    maler.drawText(QRect(w - einheitBreite - 2, textOben, einheitBreite + 2, masse.height()), Qt::AlignLeft, einheit);
    const Achsenteilung t = teilung(achse, Plotlage::kMarkenabstand);
    for (double marke : t.marken) {
        const int s = achse.spalte(marke);
        maler.drawLine(s, basis, s, basis + 5);
        const QString text = markentext(marke, t.nachkomma);
        const int breite = masse.horizontalAdvance(text);
        const int anfang = std::clamp(s - breite / 2, 0, std::max(0, w - einheitBreite - 8 - breite));
        maler.drawText(QRect(anfang, textOben, breite + 1, masse.height()), Qt::AlignLeft, text);
    }
}

int legendeneintrag(QPainter& maler, int x, const QString& name, const std::function<void(QPainter&, const QRect&)>& zeichen)
{
    zeichen(maler, QRect(x, Plotlage::kLegende + 3, 9, 9));
    maler.setPen(kAchse);
    maler.drawText(QPoint(x + 12, Plotlage::kLegende + 12), name);
    return x + 12 + QFontMetrics(maler.font()).horizontalAdvance(name) + 10;
}

int familienlegende(QPainter& maler, const Familienmenge& familien, int x)
{
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (!familien.test(f)) continue;
        const QColor farbe = familienFarbe(Familie(f));
        x = legendeneintrag(maler, x, q(familienName(Familie(f))), [&](QPainter& m, const QRect& r) { m.fillRect(r, farbe); });
    }
    return x;
}

void zeichneAnalyse(QImage& bild, const Analyseachse& achse, const Analyse& analyse, const std::optional<Produkt>& markiert,
                    std::span<const Produkt> hervorgehoben, const Familienspalten* gezaehlt)
{
    const int w = bild.width();
    const int h = bild.height();
    const int oben = Plotlage::kOben;
    const int basis = Plotlage::achse(h);
    bild.fill(kWeiss);
    QPainter maler(&bild);
    maler.setFont(plotschrift());

    // The channel, under everything else.
    const double halb = std::fabs(analyse.bandbreiteKHz) / 2 / kKHzJeMHz;
    int links = achse.spalte(analyse.F - halb), rechts = achse.spalte(analyse.F + halb);
    if (links > rechts) std::swap(links, rechts);
    if (rechts - links < kKleinsterKanal) {
        const double mitte = (achse.x(analyse.F - halb) + achse.x(analyse.F + halb)) / 2;
        links = static_cast<int>(std::clamp(std::floor(mitte - kKleinsterKanal / 2), -1.0, double(w)));
        rechts = static_cast<int>(std::clamp(std::floor(mitte + kKleinsterKanal / 2), -1.0, double(w)));
    }
    maler.fillRect(QRect(QPoint(links, oben), QPoint(rechts, basis)), kKanalFarbe);

    // Every product, counted per pixel column and family; then one line per column and family,
    // the tallest first so that the shorter stand in front of them.
    zeichneFamilienlinien(maler, gezaehlt ? *gezaehlt : zaehleSpalten(analyse, achse, w), analyse.familien, oben, basis);
    const auto spitze = [&](std::size_t f) { return linienspitze(Familie(f), oben, basis); };

    // The channel's edges in front of the lines, and a bar above them that nothing covers.
    maler.setPen(kKanalrandFarbe);
    maler.drawLine(links, oben, links, basis);
    maler.drawLine(rechts, oben, rechts, basis);
    maler.fillRect(QRect(QPoint(links, oben - 3), QPoint(rechts, oben - 1)), kKanalrandFarbe);

    // The interferers: a red mark above each.
    maler.setPen(Qt::NoPen);
    maler.setBrush(familienFarbe(Familie::S));
    for (double x : analyse.x) {
        const double px = achse.x(x);
        if (!(px >= -5 && px <= w + 5)) continue;
        const int s = achse.spalte(x);
        maler.drawPolygon(QPolygon({QPoint(s - 4, oben - 8), QPoint(s + 4, oben - 8), QPoint(s, oben - 1)}));
    }
    maler.setBrush(Qt::NoBrush);

    zeichneFrequenzachse(maler, achse, w, h);

    // The raster channels: light free, dark hit, the more products the darker.
    const double raster = analyse.rasterKHz / kKHzJeMHz;
    const double halbKanal = std::max(0.5, std::fabs(achse.x(analyse.F + raster) - achse.x(analyse.F)) / 2 - 0.5);
    for (const Rasterkanal& k : analyse.kanaele) {
        const double mitte = achse.x(k.frequenz);
        if (!(mitte >= -halbKanal && mitte <= w + halbKanal)) continue;
        maler.fillRect(QRectF(mitte - halbKanal, Plotlage::streifenOben(h), 2 * halbKanal, Plotlage::kStreifen),
                       k.frei() ? kFreiFarbe : belegtFarbe(k.treffer));
    }

    // The legend: a square and the name of each family switched on.
    familienlegende(maler, analyse.familien, Plotlage::kLegendeLinks);

    // The products that count, in front of everything but the marked one, as tall as their order.
    // A column and family drawn again covers what the same mark covered before, so only the last
    // of each is drawn, in the order of those: the same picture, however many thousand hit.
    const int rand = kHervorMarke + 1;
    std::vector<std::size_t> zuletzt(std::size_t(w + 2 * rand + 1) * kFamilien, 0);
    std::size_t nummer = 0;
    const auto merke = [&](const Produkt& p) {
        ++nummer;
        const double px = achse.x(p.frequenz);
        if (!(px >= -kHervorMarke - 1 && px <= w + kHervorMarke)) return;
        const int s = achse.spalte(p.frequenz);
        const auto f = static_cast<std::size_t>(gestalt(p.form).familie);
        zuletzt[std::size_t(s + rand) * kFamilien + f] = nummer;
    };
    for (const Produkt& p : hervorgehoben) merke(p);
    for (const Produkt& p : analyse.treffer) merke(p);
    std::vector<std::pair<std::size_t, std::size_t>> folge;  // when, which column and family
    for (std::size_t i = 0; i < zuletzt.size(); ++i)
        if (zuletzt[i] != 0) folge.emplace_back(zuletzt[i], i);
    std::sort(folge.begin(), folge.end());
    const auto hervor = [&](std::size_t stelle) {
        const int s = int(stelle / kFamilien) - rand;
        const std::size_t f = stelle % kFamilien;
        const QColor farbe = familienFarbe(Familie(f));
        const int kopf = spitze(f);
        maler.fillRect(QRect(s - kHervorKern / 2 - 1, kopf - 1, kHervorKern + 2, basis - kopf + 1), kHervorRand);
        maler.fillRect(QRect(s - kHervorKern / 2, kopf, kHervorKern, basis - kopf), farbe);
        maler.setPen(kHervorRand);
        maler.setBrush(farbe);
        maler.drawPolygon(QPolygon({QPoint(s - kHervorMarke, oben - 1 - kHervorMarkeHoehe), QPoint(s + kHervorMarke, oben - 1 - kHervorMarkeHoehe),
                                    QPoint(s, oben - 1)}));
        maler.setBrush(Qt::NoBrush);
    };
    for (const auto& [wann, stelle] : folge) hervor(stelle);

    if (markiert) {
        const int s = achse.spalte(markiert->frequenz);
        maler.fillRect(QRect(s - 1, oben, 3, basis - oben), kMarkiert);
    }
}

}  // namespace mischlupe
