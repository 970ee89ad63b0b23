#include "icon/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mischlupe {

namespace {

// The drawing is laid out on a square of this many units, whatever size it is painted at.
constexpr qreal kRaster = 256.0;

// The dish's opening points this far clockwise from straight up: to the upper right.
constexpr qreal kNeigung = 50.0;

const QColor kUmriss(38, 50, 62);
const QColor kGestell(128, 140, 154);
const QColor kSchaleAussenHell(150, 168, 186);
const QColor kSchaleAussenDunkel(82, 100, 120);
const QColor kSchaleInnenHell(250, 252, 255);
const QColor kSchaleInnenDunkel(196, 208, 220);
const QColor kErreger(214, 40, 40);
const QColor kWelle(230, 120, 0);

// A rod of metal: light inside a dark edge, so it stands out on light and dark panels alike.
void stab(QPainter& p, QPointF von, QPointF bis, qreal breite, qreal rand)
{
    p.setPen(QPen(kUmriss, breite + 2 * rand, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(von, bis);
    p.setPen(QPen(kGestell, breite, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(von, bis);
}

}  // namespace

void maleProgrammsymbol(QPainter& p, QSizeF groesse)
{
    const qreal kante = std::min(groesse.width(), groesse.height());
    if (kante <= 0) return;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((groesse.width() - kante) / 2, (groesse.height() - kante) / 2);
    p.scale(kante / kRaster, kante / kRaster);

    // One device pixel in units: small sizes get lines of at least about a pixel, or they vanish.
    const qreal pixel = 1.0 / std::sqrt(std::abs(p.deviceTransform().determinant()));
    const auto strich = [pixel](qreal einheiten, qreal mindestPixel) {
        return std::max(einheiten, mindestPixel * pixel);
    };
    const bool klein = kRaster / pixel < 40;

    const QPointF mitte(118, 112);   // centre of the dish's rim
    const QPointF nabe(96, 180);     // where the legs meet

    // The dish's own frame: opening towards -y, rim an ellipse seen slightly from the front.
    const qreal randX = 94, randY = klein ? 40 : 34, tiefe = 72;
    QTransform schale;
    schale.translate(mitte.x(), mitte.y());
    schale.rotate(kNeigung);
    const QPointF ruecken = schale.map(QPointF(0, tiefe));
    const QPointF brennpunkt = schale.map(QPointF(0, klein ? -80 : -88));

    // Tripod and mast, behind the dish.
    const qreal rand = strich(5, 0.6);
    for (const QPointF fuss : {QPointF(24, 232), QPointF(106, 236), QPointF(204, 230)})
        stab(p, nabe, fuss, strich(12, 0.9), rand);
    stab(p, nabe, ruecken, strich(18, 1.2), rand);

    // Outside of the bowl, then the inside seen through the rim.
    QPainterPath aussen;
    aussen.moveTo(-randX, 0);
    aussen.cubicTo(-randX * 0.72, tiefe * 1.33, randX * 0.72, tiefe * 1.33, randX, 0);
    aussen.arcTo(QRectF(-randX, -randY, 2 * randX, 2 * randY), 0, -180);
    aussen.closeSubpath();
    QLinearGradient aussenLicht(0, 0, 0, tiefe);
    aussenLicht.setColorAt(0, kSchaleAussenHell);
    aussenLicht.setColorAt(1, kSchaleAussenDunkel);

    QPainterPath innen;
    innen.addEllipse(QPointF(0, 0), randX, randY);
    QLinearGradient innenLicht(-randX, 0, randX, 0);
    innenLicht.setColorAt(0, kSchaleInnenDunkel);
    innenLicht.setColorAt(0.6, kSchaleInnenHell);
    innenLicht.setColorAt(1, kSchaleInnenDunkel);

    p.save();
    p.setTransform(schale, true);
    const QPen umriss(kUmriss, strich(7, 0.9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(umriss);
    p.setBrush(aussenLicht);
    p.drawPath(aussen);
    p.setBrush(innenLicht);
    p.drawPath(innen);
    p.restore();

    // The feed on its arm at the focus, in front of the dish.
    stab(p, schale.map(QPointF(0, randY * 0.25)), brennpunkt, strich(7, 0.6), rand);
    p.setPen(QPen(kUmriss, strich(5, 0.6)));
    p.setBrush(kErreger);
    const qreal erreger = klein ? 22 : 15;
    p.drawEllipse(brennpunkt, erreger, erreger);

    // Waves leaving along the dish's axis; at small sizes they would only blur the outline.
    if (!klein) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kWelle, strich(9, 1.0), Qt::SolidLine, Qt::RoundCap));
        const qreal richtung = 90 - kNeigung;
        for (const qreal radius : {30.0, 48.0}) {
            p.drawArc(QRectF(brennpunkt.x() - radius, brennpunkt.y() - radius, 2 * radius, 2 * radius),
                      qRound((richtung - 30) * 16), qRound(60 * 16.0));
        }
    }

    p.restore();
}

QImage programmsymbolBild(int groesse)
{
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    maleProgrammsymbol(p, QSizeF(groesse, groesse));
    return bild;
}

}  // namespace mischlupe
