/*
 * Compares eight sizes at each layout request and passes the request on to QTabWidget only when
 * one of them has changed.
 */
#include "app/steady_tabs.h"

#include <QEvent>
#include <QTabBar>

namespace mischlupe {

namespace {

QSize hinweis(const QWidget* w)
{
    // A missing or hidden widget counts as an invalid size, so showing or hiding a corner widget
    // changes the comparison.
    return w && !w->isHidden() ? w->sizeHint() : QSize();
}

QSize kleinsterHinweis(const QWidget* w)
{
    return w && !w->isHidden() ? w->minimumSizeHint() : QSize();
}

}  // namespace

RuhigeReiter::Masse RuhigeReiter::masse() const
{
    return {sizeHint(),
            minimumSizeHint(),
            tabBar()->sizeHint(),
            tabBar()->minimumSizeHint(),
            hinweis(cornerWidget(Qt::TopLeftCorner)),
            kleinsterHinweis(cornerWidget(Qt::TopLeftCorner)),
            hinweis(cornerWidget(Qt::TopRightCorner)),
            kleinsterHinweis(cornerWidget(Qt::TopRightCorner))};
}

bool RuhigeReiter::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        const Masse jetzt = masse();
        // zuletzt_ starts empty, so the first request gets through.
        if (jetzt == zuletzt_) return true;
        zuletzt_ = jetzt;
    }
    return QTabWidget::event(event);
}

}  // namespace mischlupe
