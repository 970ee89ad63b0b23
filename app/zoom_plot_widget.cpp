/*
 * Keeps a plot as a cached image over a frequency axis and turns wheel, mouse and keyboard input
 * into changes of that axis. The handlers draw nothing themselves: they replace the axis, mark the
 * image outdated and ask for a repaint, and the next paint event has the subclass draw it. A
 * second flag records whether the range is the user's own; until it is set, new content and
 * resizing take the range from the subclass again.
 */
#include "app/zoom_plot_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace mischlupe {

namespace {

// One notch of the wheel, and one press of "+" or "−".
constexpr double kRadStufe = 1.25;
constexpr double kTastenStufe = 1.5;
// Qt gives wheel angles in eighths of a degree, so the usual 15-degree notch arrives as 120.
constexpr double kWinkelJeStufe = 120;
// A press and release closer than this is a click, not a drag.
constexpr int kKlickWeg = 3;
// An arrow key moves the range by this part of the width.
constexpr double kTastenSchubTeil = 8;

}  // namespace

Zoombild::Zoombild(QWidget* eltern) : QWidget(eltern)
{
    setFocusPolicy(Qt::StrongFocus);
}

void Zoombild::uebermale(QPainter&) const {}

void Zoombild::geklickt(QMouseEvent*) {}

void Zoombild::folgeStart()
{
    // Without a start range the previous axis stays, so there is always one to draw with.
    if (const auto start = startachse(width())) achse_ = *start;
}

void Zoombild::inhaltGeaendert(bool zumStart)
{
    if (zumStart) eigeneAchse_ = false;
    if (!eigeneAchse_) folgeStart();
    veraltet_ = true;
    update();
}

void Zoombild::neuZeichnen()
{
    veraltet_ = true;
    update();
}

void Zoombild::setzeAchse(const Analyseachse& achse)
{
    achse_ = achse;
    eigeneAchse_ = true;
    veraltet_ = true;
    update();
}

void Zoombild::zurueck()
{
    inhaltGeaendert(true);
}

void Zoombild::paintEvent(QPaintEvent*)
{
    if (veraltet_ || bild_.size() != size()) {
        bild_ = QImage(size(), QImage::Format_RGB32);
        zeichne(bild_);
        veraltet_ = false;
    }
    QPainter maler(this);
    maler.drawImage(0, 0, bild_);
    uebermale(maler);
}

void Zoombild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A range the user chose keeps its two ends and is only spread over the new width.
    const auto start = eigeneAchse_ ? std::nullopt : startachse(width());
    achse_ = start ? *start : Analyseachse(achse_.unten(), achse_.oben(), width());
    veraltet_ = true;
}

void Zoombild::wheelEvent(QWheelEvent* event)
{
    const double stufen = event->angleDelta().y() / kWinkelJeStufe;
    // Fractions of a notch work too: a delta of 60 zooms by 1.25^0.5, about 1.12, and a negative
    // delta zooms out by the reciprocal.
    if (stufen != 0) setzeAchse(achse_.gezoomt(event->position().x(), std::pow(kRadStufe, stufen)));
    event->accept();
}

void Zoombild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        ziehtVon_ = event->position().x();
        gezogen_ = false;
        achseBeimDruck_ = achse_;
    }
}

void Zoombild::mouseMoveEvent(QMouseEvent* event)
{
    if (!ziehtVon_ || !(event->buttons() & Qt::LeftButton)) return;
    const double dx = event->position().x() - *ziehtVon_;
    // Once set, this holds until the next press, so dragging back to the starting point still pans
    // and does not end as a click.
    if (std::fabs(dx) >= kKlickWeg) gezogen_ = true;
    // The shift is the whole distance since the press, so it applies to the axis saved then;
    // applied to the current axis, it would add up with every move.
    if (gezogen_) setzeAchse(achseBeimDruck_.verschoben(dx));
}

void Zoombild::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !ziehtVon_) return;
    ziehtVon_.reset();
    if (!gezogen_) geklickt(event);
}

void Zoombild::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first release has already cleared the drag start, so the release after a double click
    // does not report a second click.
    zurueck();
}

void Zoombild::keyPressEvent(QKeyEvent* event)
{
    const double mitte = width() / 2.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Up: setzeAchse(achse_.gezoomt(mitte, kTastenStufe)); break;
    case Qt::Key_Minus:
    case Qt::Key_Down: setzeAchse(achse_.gezoomt(mitte, 1 / kTastenStufe)); break;
    // Works like dragging the plot right by an eighth of the width, 100 pixels at a width of 800,
    // which brings lower frequencies into view.
    case Qt::Key_Left: setzeAchse(achse_.verschoben(width() / kTastenSchubTeil)); break;
    case Qt::Key_Right: setzeAchse(achse_.verschoben(-width() / kTastenSchubTeil)); break;
    case Qt::Key_Home: zurueck(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool Zoombild::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* hilfe = static_cast<QHelpEvent*>(event);
        const QString t = tooltipBei(hilfe->pos().x());
        if (t.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(hilfe->globalPos(), t, this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace mischlupe
