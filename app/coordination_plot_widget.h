#pragma once

#include <QWidget>
#include <memory>

#include "display/coordination_plot.h"

namespace mischlupe {

// The coordination plot as a widget: zoom, pan, keys and tooltips as in the analysis plot.
// Setters store and ask for a repaint; painting only draws.
class Koordinationsbild : public QWidget {
    Q_OBJECT
public:
    explicit Koordinationsbild(QWidget* eltern = nullptr);

    // A plan to show; the range follows the plan's band until the user zooms or pans.
    void setzeAnsicht(std::shared_ptr<const Koordinationsansicht> ansicht);
    const Analyseachse& achse() const { return achse_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const Koordinationsansicht> ansicht_;
    Analyseachse achse_{0, 1, 1};
};

}  // namespace mischlupe
