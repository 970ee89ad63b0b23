/*
 * Paints a borrowed image unscaled from the widget's corner, so the mouse positions it reports are
 * image pixels too.
 */
#include "app/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace mischlupe {

Bild::Bild(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Bild::zeige(const QImage& bild)
{
    bild_ = &bild;
    update();
}

void Bild::paintEvent(QPaintEvent*)
{
    if (!bild_ || bild_->isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, *bild_);
}

void Bild::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit mausBewegt(pos.x(), pos.y());
}

}  // namespace mischlupe
