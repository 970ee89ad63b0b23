#include "icon/plan_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace mischlupe {

namespace {

// Laid out on a square of this many units, as the program's icon is.
constexpr qreal kRaster = 256.0;

// The program icon's colours: the outline, the feed's red and the waves' orange.
const QColor kUmriss(38, 50, 62);
const QColor kBlatt(250, 252, 255);
const QColor kEcke(196, 208, 220);
const QColor kSperre(206, 216, 228);
const QColor kFest(214, 40, 40);
const QColor kZugewiesen(230, 120, 0);

}  // namespace

void malePlansymbol(QPainter& p, QSizeF groesse)
{
    const qreal kante = std::min(groesse.width(), groesse.height());
    if (kante <= 0) return;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((groesse.width() - kante) / 2, (groesse.height() - kante) / 2);
    p.scale(kante / kRaster, kante / kRaster);
    // One device pixel in units, so that lines keep about a pixel at small sizes.
    const qreal pixel = 1.0 / std::sqrt(std::abs(p.deviceTransform().determinant()));
    const auto strich = [pixel](qreal einheiten, qreal mindestPixel) { return std::max(einheiten, mindestPixel * pixel); };

    // The sheet, its top right corner folded.
    constexpr qreal links = 24, rechts = 232, oben = 12, unten = 244, falz = 52;
    QPainterPath blatt;
    blatt.moveTo(links, oben);
    blatt.lineTo(rechts - falz, oben);
    blatt.lineTo(rechts, oben + falz);
    blatt.lineTo(rechts, unten);
    blatt.lineTo(links, unten);
    blatt.closeSubpath();
    const QPen umriss(kUmriss, strich(8, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(umriss);
    p.setBrush(kBlatt);
    p.drawPath(blatt);
    QPainterPath ecke;
    ecke.moveTo(rechts - falz, oben);
    ecke.lineTo(rechts - falz, oben + falz);
    ecke.lineTo(rechts, oben + falz);
    ecke.closeSubpath();
    p.setBrush(kEcke);
    p.drawPath(ecke);

    // The band: an exclusion shaded, fixed and assigned devices as markers of their colours.
    constexpr qreal grund = 212;
    p.setPen(Qt::NoPen);
    p.setBrush(kSperre);
    p.drawRect(QRectF(118, 72, 52, grund - 72));
    const qreal marke = strich(16, 1.5);
    for (const auto& [x, hoehe, farbe] : {std::tuple{70.0, 128.0, kFest}, std::tuple{98.0, 96.0, kZugewiesen},
                                          std::tuple{188.0, 112.0, kZugewiesen}}) {
        p.setPen(QPen(farbe, marke, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, grund), QPointF(x, grund - hoehe));
    }
    p.setPen(umriss);
    p.drawLine(QPointF(44, grund), QPointF(212, grund));

    p.restore();
}

QImage plansymbolBild(int groesse)
{
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    malePlansymbol(p, QSizeF(groesse, groesse));
    return bild;
}

}  // namespace mischlupe
