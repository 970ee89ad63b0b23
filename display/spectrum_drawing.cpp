#include "display/spectrum_drawing.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "calc/error.h"
#include "calc/number_text.h"
#include "display/axis.h"
#include "display/product_lines.h"
#include "display/font.h"

namespace mischlupe {

namespace {

constexpr int kLabelZellhoehe = 18;

// The label face: the largest pixel size of the sans face whose whole character cell,
// leading included, is at most 18 pixels high.
const QFont& labelFont()
{
    static const QFont font = [] {
        int groesse = kLabelZellhoehe;
        QFont f = schrift(groesse);
        while (groesse > 1 && QFontMetrics(f).height() > kLabelZellhoehe) f.setPixelSize(--groesse);
        return f;
    }();
    return font;
}

// The fill convention of the canvas: the first-given edge is included, the second excluded,
// in whichever order they come.
struct Spanne {
    std::int64_t von, bis;
};

Spanne spanne(std::int64_t a, std::int64_t b) { return a <= b ? Spanne{a, b - 1} : Spanne{b + 1, a}; }

void fuelle(QPainter& p, int x1, int y1, int x2, int y2, const QColor& farbe)
{
    const Spanne x = spanne(x1, x2);
    const Spanne y = spanne(y1, y2);
    if (x.von > x.bis || y.von > y.bis) return;
    // Clipped to the picture first: a band wider than 2^31 columns would overflow QRect's width.
    const auto klemme = [](std::int64_t wert, int grenze) { return int(std::clamp<std::int64_t>(wert, -1, grenze)); };
    const int W = p.device()->width();
    const int H = p.device()->height();
    p.fillRect(QRect(QPoint(klemme(x.von, W), klemme(y.von, H)), QPoint(klemme(x.bis, W), klemme(y.bis, H))), farbe);
}

// A pen of width w centred on the line: columns (or rows) c - w/2 to c - w/2 + w - 1,
// from one end point to the other, both included.
void senkrecht(QPainter& p, int x, int y1, int y2, int breite, const QColor& farbe)
{
    p.fillRect(QRect(QPoint(x - breite / 2, std::min(y1, y2)), QPoint(x - breite / 2 + breite - 1, std::max(y1, y2))),
               farbe);
}

void waagerecht(QPainter& p, int x1, int x2, int y, int breite, const QColor& farbe)
{
    p.fillRect(QRect(QPoint(std::min(x1, x2), y - breite / 2), QPoint(std::max(x1, x2), y - breite / 2 + breite - 1)),
               farbe);
}

// A label: the frequency with three decimals, its box's top-left corner at the column less the
// offset. The box only anchors the text; the text is not clipped to it.
void beschrifte(QPainter& p, const Bildgeometrie& g, long double f, int spalte, int versatz)
{
    const std::string text = dreiDezimalen(f);
    p.drawText(QRect(spalte + versatz, g.labelzeile(), g.breite(), kLabelZellhoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               QString::fromLatin1(text.data(), qsizetype(text.size())));
}

// The ends of the axis: the frequencies half the plot width from F, and their columns.
struct Enden {
    long double fL, fR;
};

Enden enden(long double F, long double S, const Bildgeometrie& g)
{
    const int P = g.plotbreite();
    const long double m = S / P;
    const long double h = (P * m) / 2;
    return {F - h, F + h};
}

struct Kind {
    QRgb farbe;
    int top;  // index into Bildgeometrie::kLinienOben
};

Kind kindVon(Art art)
{
    switch (art) {
    case Art::S: return {clRed.rgb(), 0};
    case Art::IM3: return {clAqua.rgb(), 1};
    case Art::IM2Differenz:
    case Art::IM2Summe: return {clYellow.rgb(), 2};
    default: return {clBlue.rgb(), 1};
    }
}


// The drawing's steps in their order, with the errors they raise where they raise them. Without
// a picture nothing is painted, and no font is needed: a caller without a screen learns the same
// errors.
void zeichneOderPruefe(QImage* bild, const Bildgeometrie& g, const Zeicheneingaben& eingaben, const ProduktListe& produkte,
                       Produktlinien* linien)
{
    const long double F = eingaben.F;
    const long double S = leseZahl(eingaben.S);
    if (S == 0) return;

    if (bild && bild->isNull()) *bild = QImage(g.groesse(), QImage::Format_RGB32);
    const auto x = [&](long double f) { return FreqToX(alsDouble(f), F, S, g); };

    std::optional<QPainter> p;
    if (bild) {
        p.emplace(bild);
        p->setFont(labelFont());
        p->setBackgroundMode(Qt::OpaqueMode);
        p->setBackground(clWhite);
        p->setPen(clBlack);
        fuelle(*p, 0, 0, g.breite(), g.hoehe(), clWhite);
    }

    const auto tick = [&](int spalte) {
        if (p) senkrecht(*p, spalte, g.tickUnten(), g.tickOben(), 2, clBlack);
    };
    const auto label = [&](long double f, int spalte, int versatz) {
        if (p) beschrifte(*p, g, f, spalte, versatz);
    };

    if (p) waagerecht(*p, g.achseLinks(), g.achseRechts(), g.achsenzeile(), 2, clBlack);
    const int xF = x(F);
    tick(xF);
    label(F, xF, Bildgeometrie::kVersatzMitte);

    const long double B = leseZahl(eingaben.B);
    if (B < 1) return;
    const long double b = B / 1000;

    const auto [fL, fR] = enden(F, S, g);
    const int xL = x(fL);
    const int xR = x(fR);
    tick(xL);
    tick(xR);
    label(fL, xL, Bildgeometrie::kVersatzLinks);
    label(fR, xR, Bildgeometrie::kVersatzRechts);

    const int bandLinks = x(F - b / 2);
    const int bandRechts = x(F + b / 2);
    if (!p) {
        for (std::size_t r = 1; r <= kMaxGezeichneteZeilen; ++r) {
            const std::string_view wert = produkte.wert(r);
            if (wert.empty() || static_cast<unsigned char>(wert.front()) < '0') break;
            x(leseZahl(wert));
        }
        return;
    }
    fuelle(*p, bandLinks, g.bandUnten(), bandRechts, Bildgeometrie::kBandOben, clMoneyGreen);

    p->end();
    linien->beginne(g.breite(), g.linienfuss());
    // Looked up per product rather than made: QColor::rgb is a call.
    std::array<Kind, kArten> kinder{};
    for (std::size_t a = 0; a < kinder.size(); ++a) kinder[a] = kindVon(static_cast<Art>(a));
    try {
        for (std::size_t r = 1; r <= kMaxGezeichneteZeilen; ++r) {
            const std::string_view wert = produkte.wert(r);
            if (wert.empty() || static_cast<unsigned char>(wert.front()) < '0') break;
            const long double v = leseZahl(wert);
            const Kind& kind = kinder[static_cast<std::size_t>(produkte.artVon(r))];
            linien->linie(x(v), kind.top, kind.farbe);
        }
    } catch (...) {
        // The lines before the failing row stay drawn.
        linien->zeichne(*bild);
        throw;
    }
    linien->zeichne(*bild);
}

}  // namespace

void zeichneSpektrum(QImage& bild, const Bildgeometrie& g, const Zeicheneingaben& eingaben, const ProduktListe& produkte,
                     Produktlinien& linien)
{
    zeichneOderPruefe(&bild, g, eingaben, produkte, &linien);
}

void pruefeSpektrum(const Bildgeometrie& g, const Zeicheneingaben& eingaben, const ProduktListe& produkte)
{
    zeichneOderPruefe(nullptr, g, eingaben, produkte, nullptr);
}

QImage mitGanzenBeschriftungen(const QImage& bild, const Bildgeometrie& g, std::string_view fText, std::string_view sText,
                               std::string_view bText, int links, int rechts)
{
    QImage breit(bild.width() + links + rechts, bild.height(), QImage::Format_RGB32);
    breit.fill(clWhite);
    QPainter p(&breit);
    p.drawImage(links, 0, bild);
    // Only beside the picture: its own dots stay as they are.
    p.setClipRegion(QRegion(breit.rect()).subtracted(QRegion(links, 0, bild.width(), bild.height())));
    p.translate(links, 0);
    p.setFont(labelFont());
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(clWhite);
    p.setPen(clBlack);
    // The labels the drawing set, where it got as far as setting them.
    try {
        const long double F = leseZahl(fText);
        const long double S = leseZahl(sText);
        if (S == 0) return breit;
        const auto x = [&](long double f) { return FreqToX(alsDouble(f), F, S, g); };
        beschrifte(p, g, F, x(F), Bildgeometrie::kVersatzMitte);
        if (leseZahl(bText) < 1) return breit;
        const auto [fL, fR] = enden(F, S, g);
        beschrifte(p, g, fL, x(fL), Bildgeometrie::kVersatzLinks);
        beschrifte(p, g, fR, x(fR), Bildgeometrie::kVersatzRechts);
    } catch (const Fehler&) {
    }
    return breit;
}

QImage gezeigtesSpektrum(const QImage& bild, const Bildgeometrie& geometrie)
{
    if (!bild.isNull()) return bild;
    QImage leer(geometrie.groesse(), QImage::Format_RGB32);
    leer.fill(clWhite);
    return leer;
}

QByteArray alsPng(const QImage& bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

}  // namespace mischlupe
