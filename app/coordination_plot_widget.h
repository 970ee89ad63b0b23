#pragma once

#include <memory>

#include "app/zoom_plot_widget.h"
#include "display/coordination_plot.h"

namespace mischlupe {

// The coordination plot as a widget: zoom, pan and keys as the analysis plot, returning to the
// plan's band; hovering lists the devices, exclusions and products under the pointer.
class Koordinationsbild : public Zoombild {
    Q_OBJECT
public:
    explicit Koordinationsbild(QWidget* eltern = nullptr);

    // A plan to show; the range follows the plan's band until the user zooms or pans, and returns
    // to it when the plan shown lies wholly outside the range the user chose.
    void setzeAnsicht(std::shared_ptr<const Koordinationsansicht> ansicht);
    QString tooltipBei(int x) const override;

protected:
    std::optional<Analyseachse> startachse(int breite) const override;
    void zeichne(QImage& bild) const override;

private:
    std::shared_ptr<const Koordinationsansicht> ansicht_;
};

}  // namespace mischlupe
