/*
 * Draws a label's text shortened to the width at hand and offers the whole text as a tooltip when
 * it is cut. Painting and gekuerzt measure against the same contentsRect, so the tooltip matches
 * what is seen.
 */
#include "app/elided_line.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace mischlupe {

namespace {

const QString kAuslassung = QStringLiteral("…");

}  // namespace

QSize Kurzzeile::minimumSizeHint() const
{
    // Only the ellipsis and the margins need room in width, so a layout may shrink the label far
    // below its text.
    const QMargins r = contentsMargins();
    return {fontMetrics().horizontalAdvance(kAuslassung) + r.left() + r.right(), QLabel::minimumSizeHint().height()};
}

bool Kurzzeile::gekuerzt() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void Kurzzeile::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const QRect r = contentsRect();
    style()->drawItemText(&maler, r, int(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
}

bool Kurzzeile::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (gekuerzt()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

}  // namespace mischlupe
