#include "app/analysis_plot_widget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "calc/analysis_answers.h"
#include "display/qt_text.h"

namespace mischlupe {

namespace {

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

Analysebild::Analysebild(QWidget* eltern) : Zoombild(eltern), menue_(new QMenu(this))
{
    setObjectName(QStringLiteral("analysebild"));
    setMinimumSize(kMindestbreite, Plotlage::kOben + kMindestLinien + Plotlage::kUnterAchse);
    menue_->setObjectName(QStringLiteral("kanalMenue"));
}

void Analysebild::setzeAnalyse(std::shared_ptr<const Analyse> analyse, std::optional<Analyseachse> bei,
                               std::shared_ptr<const Familienspalten> gezaehlt)
{
    gezaehltBei_ = bei;
    gezaehlt_ = std::move(gezaehlt);
    // A range the user chose around the old wanted frequency shows nothing of the new one.
    const bool weit = analyse && letztesF_ && std::fabs(analyse->F - *letztesF_) > achse().oben() - achse().unten();
    if (analyse) letztesF_ = analyse->F;
    analyse_ = std::move(analyse);
    // Until the user zooms or pans, the plot follows the main window's span.
    inhaltGeaendert(weit);
}

void Analysebild::setzeMarkiert(std::optional<Produkt> produkt)
{
    markiert_ = produkt;
    neuZeichnen();
}

void Analysebild::setzeHervorgehoben(std::vector<Produkt> produkte)
{
    hervorgehoben_ = std::move(produkte);
    neuZeichnen();
}

void Analysebild::setzeUeberholt(bool ueberholt)
{
    if (ueberholt == ueberholt_) return;
    ueberholt_ = ueberholt;
    update();
}

std::optional<Analyseachse> Analysebild::startachse(int breite) const
{
    if (!analyse_) return std::nullopt;
    return mischlupe::startachse(*analyse_, breite);
}

void Analysebild::zeichne(QImage& bild) const
{
    if (analyse_) {
        const Analyseachse& a = achse();
        const bool gezaehlt = gezaehlt_ && gezaehltBei_ && !a.wieEinBild() && !gezaehltBei_->wieEinBild() &&
                              gezaehltBei_->unten() == a.unten() && gezaehltBei_->oben() == a.oben() &&
                              gezaehltBei_->breite() == a.breite() && int(gezaehlt_->size()) == bild.width();
        zeichneAnalyse(bild, a, *analyse_, markiert_, hervorgehoben_, gezaehlt ? gezaehlt_.get() : nullptr);
    } else {
        bild.fill(Qt::white);
    }
}

void Analysebild::uebermale(QPainter& maler) const
{
    if (ueberholt_) maler.fillRect(rect(), kSchleier);
    if (gewaehlt_) {
        const int x = static_cast<int>(std::floor(achse().x(*gewaehlt_)));
        maler.fillRect(QRect(x - 1, Plotlage::kOben, 3, Plotlage::achse(height()) + Plotlage::kStreifen + 7 - Plotlage::kOben),
                       kGewaehlt);
    }
}

void Analysebild::geklickt(QMouseEvent* event)
{
    if (const auto kanal = freierKanalBei(event->position().x())) biete(*kanal, event->globalPosition().toPoint());
}

void Analysebild::keyPressEvent(QKeyEvent* event)
{
    const bool strg = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!strg) break;
        waehleNaechstenFreien(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (gewaehlt_) emit alsNutzfrequenz(*gewaehlt_);
        event->accept();
        return;
    default: break;
    }
    Zoombild::keyPressEvent(event);
}

QString Analysebild::tooltipBei(int x) const
{
    if (!analyse_) return {};
    std::size_t alle = 0;
    const std::vector<Produkt> produkte =
        produkteZwischen(*analyse_, achse().frequenz(x - kTooltipPixel), achse().frequenz(x + kTooltipPixel + 1), kTooltipZeilen, alle);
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
        const double d = std::fabs(achse().x(k.frequenz) - x);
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
    const double x = achse().x(*naechster);
    if (x < 0 || x >= width()) {
        setzeAchse(achse().verschoben(width() / 2.0 - x));
    } else {
        update();
    }
}

}  // namespace mischlupe
