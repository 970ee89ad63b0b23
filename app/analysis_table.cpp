#include "app/analysis_table.h"

namespace mischlupe {

Analysetabelle::Analysetabelle(std::vector<Spalte> spalten, Zeilenzahl zeilen, Farbe farbe, QObject* eltern)
    : QAbstractTableModel(eltern), spalten_(std::move(spalten)), zeilen_(std::move(zeilen)), farbe_(std::move(farbe))
{
}

void Analysetabelle::setzeAnalyse(std::shared_ptr<const Analyse> analyse)
{
    beginResetModel();
    analyse_ = std::move(analyse);
    endResetModel();
}

int Analysetabelle::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !analyse_ ? 0 : zeilen_(*analyse_);
}

int Analysetabelle::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant Analysetabelle::data(const QModelIndex& index, int role) const
{
    if (!analyse_ || !index.isValid()) return {};
    const Spalte& s = spalten_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: return s.text(*analyse_, index.row());
    case kSortierRolle: return s.wert ? QVariant(s.wert(*analyse_, index.row())) : QVariant(s.text(*analyse_, index.row()));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: return farbe_ ? farbe_(*analyse_, index.row(), role) : QVariant();
    default: return {};
    }
}

QVariant Analysetabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return spalten_[std::size_t(section)].name;
}

}  // namespace mischlupe
