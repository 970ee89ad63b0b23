#include "app/plan_editor.h"

namespace mischlupe {

Planeditor::Planeditor(QWidget* eltern) : QTabWidget(eltern)
{
    setObjectName(QStringLiteral("planeditor"));
}

void Planeditor::setzePlan(const Plandatei& datei)
{
    datei_ = datei;
}

Plandatei Planeditor::plan() const
{
    return datei_;
}

std::vector<Scanspur> Planeditor::scans() const
{
    return {};
}

void Planeditor::fuegeGeraeteHinzu(const std::vector<Geraet>& geraete)
{
    datei_.plan.geraete.insert(datei_.plan.geraete.end(), geraete.begin(), geraete.end());
    emit geaendert();
}

void Planeditor::zeigeErgebnis(const Koordination&) {}

}  // namespace mischlupe
