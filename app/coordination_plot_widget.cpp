#include "app/coordination_plot_widget.h"

#include <QPainter>

namespace mischlupe {

Koordinationsbild::Koordinationsbild(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("koordinationsbild"));
}

void Koordinationsbild::setzeAnsicht(std::shared_ptr<const Koordinationsansicht> ansicht)
{
    ansicht_ = std::move(ansicht);
    update();
}

void Koordinationsbild::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

}  // namespace mischlupe
