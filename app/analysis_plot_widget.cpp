#include "app/analysis_plot_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "calc/analysis_answers.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

// One notch of the wheel, and one press of "+" or "−".
constexpr double kRadStufe = 1.25;
constexpr double kTastenStufe = 1.5;
constexpr double kWinkelJeStufe = 120;
// A press and release closer than this is a click, not a drag.
constexpr int kKlickWeg = 3;
// How near a free channel must be, and how much of the pointer's surroundings the tooltip takes.
constexpr double kFangPixel = 4;
constexpr double kTooltipPixel = 2;
constexpr std::size_t kTooltipZeilen = 10;
const QColor kGewaehlt(0, 0, 255);
// The least room for the lines between the legend and the axis: the plot gives way first when the
// window is short, as on a small screen, but the orders stay told apart by their heights.
constexpr int kMindestLinien = 40;
constexpr int kMindestbreite = 400;
// Over a plot out of date: its lines still readable, but plainly not the answer of the moment.
const QColor kSchleier(255, 255, 255, 160);

}  // namespace

Analysebild::Analysebild(QWidget* eltern) : QWidget(eltern), achse_(0, 1, 1), menue_(new QMenu(this))
{
    setObjectName(QStringLiteral("analysebild"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMindestbreite, Plotlage::kOben + kMindestLinien + Plotlage::kUnterAchse);
    menue_->setObjectName(QStringLiteral("kanalMenue"));
}

void Analysebild::setzeAnalyse(std::shared_ptr<const Analyse> analyse)
{
    // A range the user chose around the old wanted frequency shows nothing of the new one.
    if (analyse && letztesF_ && std::fabs(analyse->F - *letztesF_) > achse_.oben() - achse_.unten()) eigeneAchse_ = false;
    if (analyse) letztesF_ = analyse->F;
    analyse_ = std::move(analyse);
    // Until the user zooms or pans, the plot follows the main window's span.
    if (analyse_ && !eigeneAchse_) achse_ = startachse(*analyse_, width());
    veraltet_ = true;
    update();
}

void Analysebild::setzeMarkiert(std::optional<Produkt> produkt)
{
    markiert_ = produkt;
    veraltet_ = true;
    update();
}

void Analysebild::setzeHervorgehoben(std::vector<Produkt> produkte)
{
    hervorgehoben_ = std::move(produkte);
    veraltet_ = true;
    update();
}

void Analysebild::setzeUeberholt(bool ueberholt)
{
    if (ueberholt == ueberholt_) return;
    ueberholt_ = ueberholt;
    update();
}

void Analysebild::setzeAchse(const Analyseachse& achse)
{
    achse_ = achse;
    eigeneAchse_ = true;
    veraltet_ = true;
    update();
}

void Analysebild::zurueck()
{
    eigeneAchse_ = false;
    if (analyse_) achse_ = startachse(*analyse_, width());
    veraltet_ = true;
    update();
}

void Analysebild::paintEvent(QPaintEvent*)
{
    if (veraltet_ || bild_.size() != size()) {
        bild_ = QImage(size(), QImage::Format_RGB32);
        if (analyse_) {
            zeichneAnalyse(bild_, achse_, *analyse_, markiert_, hervorgehoben_);
        } else {
            bild_.fill(Qt::white);
        }
        veraltet_ = false;
    }
    QPainter maler(this);
    maler.drawImage(0, 0, bild_);
    if (ueberholt_) maler.fillRect(rect(), kSchleier);
    if (gewaehlt_) {
        const int x = static_cast<int>(std::floor(achse_.x(*gewaehlt_)));
        maler.fillRect(QRect(x - 1, Plotlage::kOben, 3, Plotlage::achse(height()) + Plotlage::kStreifen + 7 - Plotlage::kOben),
                       kGewaehlt);
    }
}

void Analysebild::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (analyse_ && !eigeneAchse_) {
        achse_ = startachse(*analyse_, width());
    } else {
        achse_ = Analyseachse(achse_.unten(), achse_.oben(), width());
    }
    veraltet_ = true;
}

void Analysebild::wheelEvent(QWheelEvent* event)
{
    const double stufen = event->angleDelta().y() / kWinkelJeStufe;
    if (stufen != 0) setzeAchse(achse_.gezoomt(event->position().x(), std::pow(kRadStufe, stufen)));
    event->accept();
}

void Analysebild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        ziehtVon_ = event->position().x();
        gezogen_ = false;
        achseBeimDruck_ = achse_;
    }
}

void Analysebild::mouseMoveEvent(QMouseEvent* event)
{
    if (!ziehtVon_ || !(event->buttons() & Qt::LeftButton)) return;
    const double dx = event->position().x() - *ziehtVon_;
    if (std::fabs(dx) >= kKlickWeg) gezogen_ = true;
    if (gezogen_) setzeAchse(achseBeimDruck_.verschoben(dx));
}

void Analysebild::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !ziehtVon_) return;
    ziehtVon_.reset();
    if (gezogen_) return;
    if (const auto kanal = freierKanalBei(event->position().x())) biete(*kanal, event->globalPosition().toPoint());
}

void Analysebild::mouseDoubleClickEvent(QMouseEvent*)
{
    zurueck();
}

void Analysebild::keyPressEvent(QKeyEvent* event)
{
    const double mitte = width() / 2.0;
    const bool strg = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: setzeAchse(achse_.gezoomt(mitte, kTastenStufe)); break;
    case Qt::Key_Minus: setzeAchse(achse_.gezoomt(mitte, 1 / kTastenStufe)); break;
    case Qt::Key_Left:
        if (strg) {
            waehleNaechstenFreien(-1);
        } else {
            setzeAchse(achse_.verschoben(width() / 8.0));
        }
        break;
    case Qt::Key_Right:
        if (strg) {
            waehleNaechstenFreien(1);
        } else {
            setzeAchse(achse_.verschoben(-width() / 8.0));
        }
        break;
    case Qt::Key_Up: setzeAchse(achse_.gezoomt(mitte, kTastenStufe)); break;
    case Qt::Key_Down: setzeAchse(achse_.gezoomt(mitte, 1 / kTastenStufe)); break;
    case Qt::Key_Home: zurueck(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (gewaehlt_) emit alsNutzfrequenz(*gewaehlt_);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool Analysebild::event(QEvent* event)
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

QString Analysebild::tooltipBei(int x) const
{
    if (!analyse_) return {};
    std::size_t alle = 0;
    const std::vector<Produkt> produkte =
        produkteZwischen(*analyse_, achse_.frequenz(x - kTooltipPixel), achse_.frequenz(x + kTooltipPixel + 1), kTooltipZeilen, alle);
    QStringList zeilen;
    for (const Produkt& p : produkte) zeilen << q(produktZeile(p, *analyse_, analyse_->fText));
    if (alle > produkte.size()) zeilen << q(undWeitere(alle - produkte.size()));
    return zeilen.join(u'\n');
}

std::optional<double> Analysebild::freierKanalBei(double x) const
{
    if (!analyse_) return std::nullopt;
    std::optional<double> bester;
    double abstand = kFangPixel;
    for (const Rasterkanal& k : analyse_->kanaele) {
        const double d = std::fabs(achse_.x(k.frequenz) - x);
        if (k.frei() && d <= abstand) {
            bester = k.frequenz;
            abstand = d;
        }
    }
    return bester;
}

void Analysebild::biete(double mhz, const QPoint& wo)
{
    menue_->clear();
    connect(menue_->addAction(QStringLiteral("Als Nutzfrequenz übernehmen")), &QAction::triggered, this,
            [this, mhz] { emit alsNutzfrequenz(mhz); });
    menue_->popup(wo);
}

void Analysebild::waehleNaechstenFreien(int richtung)
{
    if (!analyse_) return;
    const double von = gewaehlt_ ? *gewaehlt_ : analyse_->F;
    std::optional<double> naechster;
    for (const Rasterkanal& k : analyse_->kanaele) {
        if (!k.frei()) continue;
        const bool weiter = richtung > 0 ? k.frequenz > von : k.frequenz < von;
        if (weiter && (!naechster || std::fabs(k.frequenz - von) < std::fabs(*naechster - von))) naechster = k.frequenz;
    }
    if (!naechster) return;
    gewaehlt_ = naechster;
    // Brought into view when it lies outside.
    const double x = achse_.x(*naechster);
    if (x < 0 || x >= width()) {
        setzeAchse(achse_.verschoben(width() / 2.0 - x));
    } else {
        update();
    }
}

}  // namespace mischlupe
