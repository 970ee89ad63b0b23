/*
 * Keeps the coordination view to show and supplies the zoomable base class with its starting
 * range, its drawing and its tooltips, the last two on the range currently on screen.
 */
#include "app/coordination_plot_widget.h"

namespace mischlupe {

namespace {

// As small as the analysis plot, with room for the names above the band.
constexpr int kMindestbreite = 400;
constexpr int kMindestBand = 40;

}  // namespace

Koordinationsbild::Koordinationsbild(QWidget* eltern) : Zoombild(eltern)
{
    setObjectName(QStringLiteral("koordinationsbild"));
    setMinimumSize(kMindestbreite, Koordinationslage::kOben + kMindestBand + Plotlage::kUnterAchse);
}

void Koordinationsbild::setzeAnsicht(std::shared_ptr<const Koordinationsansicht> ansicht)
{
    ansicht_ = std::move(ansicht);
    // Needs the new ansicht_ in place, since startachse() reads it. With 500 to 510 on screen, a
    // band of 470 to 490 is far, while 490 to 500 still touches; without a view fern is false.
    const auto band = startachse(width());
    const bool fern = band && (band->oben() < achse().unten() || band->unten() > achse().oben());
    inhaltGeaendert(fern);
}

QString Koordinationsbild::tooltipBei(int x) const
{
    return ansicht_ ? koordinationBei(achse(), *ansicht_, x) : QString();
}

std::optional<Analyseachse> Koordinationsbild::startachse(int breite) const
{
    if (!ansicht_) return std::nullopt;
    return koordinationsachse(*ansicht_, breite);
}

void Koordinationsbild::zeichne(QImage& bild) const
{
    if (ansicht_) {
        zeichneKoordination(bild, achse(), *ansicht_);
    } else {
        bild.fill(Qt::white);
    }
}

}  // namespace mischlupe
