/*
 * Paints the tool buttons' icons with plain QPainter calls: a picture hands its drawing steps to
 * gemalt as a function, and blatt and strahlen supply the shapes that several pictures share.
 * Later steps cover earlier ones, so their order matters. The program's icon instead gathers ready
 * images in several sizes.
 */
#include "app/pictures.h"

#include "icon/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace mischlupe {

namespace {

QIcon gemalt(int groesse, const std::function<void(QPainter&)>& malen)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    malen(p);
    // The painter has to let go of the pixmap before the icon takes it over.
    p.end();
    return QIcon(bild);
}

// Leaves its black pen and white brush set, so callers set what differs afterwards. With a pen one
// pixel wide the outline adds a pixel: QRect(2, 3, 9, 12) reaches x 11 and y 15.
void blatt(QPainter& p, const QRect& r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void strahlen(QPainter& p)
{
    p.setPen(QPen(QColor(230, 180, 0), 1));
    p.drawLine(12, 0, 12, 3);
    p.drawLine(15, 3, 12, 4);
    p.drawLine(9, 1, 11, 3);
    p.drawLine(15, 0, 13, 2);
}

}  // namespace

QIcon bildNeu()
{
    return gemalt(16, [](QPainter& p) {
        blatt(p, QRect(2, 3, 9, 12));
        strahlen(p);
    });
}

QIcon bildLaden()
{
    return gemalt(16, [](QPainter& p) {
        blatt(p, QRect(2, 3, 9, 12));
        p.setPen(QPen(QColor(0, 0, 128), 1));
        // Lines at y 6, 8, 10 and 12, inside the sheet's outline.
        for (int y = 6; y <= 12; y += 2) p.drawLine(4, y, 9, y);
        strahlen(p);
    });
}

QIcon bildSpeichern()
{
    return gemalt(16, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(40, 40, 120));
        p.drawRect(5, 5, 10, 10);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(7, 5, 6, 4);
        blatt(p, QRect(0, 0, 6, 8));
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawLine(3, 6, 8, 11);
        p.drawLine(8, 11, 8, 8);
        p.drawLine(8, 11, 5, 11);
    });
}

QIcon bildDrucken()
{
    return gemalt(16, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        blatt(p, QRect(4, 1, 8, 6));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 7, 14, 6);
        // Painted after the grey body, whose rows 11 to 13 it covers.
        blatt(p, QRect(4, 11, 8, 4));
        p.setPen(QPen(QColor(0, 160, 0), 1));
        p.drawPoint(13, 9);
    });
}

QIcon bildQuit()
{
    return gemalt(16, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(3, 1, 9, 14);
        QPainterPath tuer;
        tuer.moveTo(3, 1);
        tuer.lineTo(9, 3);
        tuer.lineTo(9, 15);
        tuer.lineTo(3, 15);
        tuer.closeSubpath();
        p.setBrush(QColor(170, 110, 50));
        p.drawPath(tuer);
        p.setPen(QPen(QColor(240, 220, 0), 1));
        p.drawPoint(8, 9);
    });
}

QIcon programmSymbol()
{
    // Every size the desktop asks for, from the painting the installed icon files come from.
    QIcon symbol;
    for (const int groesse : kSymbolgroessen) symbol.addPixmap(QPixmap::fromImage(programmsymbolBild(groesse)));
    return symbol;
}

}  // namespace mischlupe
