/*
 * Shows chosen rows of an analysis's answer by keeping a list of answer indices and reordering
 * that list alone. Both a new analysis and a click on a header end in the same ordering step,
 * which reads the remembered column and direction. Cell texts and colours are looked up on demand
 * through the index that a shown row stands for.
 */
#include "app/analysis_table.h"

#include <algorithm>
#include <variant>

namespace mischlupe {

Analysetabelle::Analysetabelle(std::vector<Spalte> spalten, Farbe farbe, QObject* eltern)
    : QAbstractTableModel(eltern), spalten_(std::move(spalten)), farbe_(std::move(farbe))
{
}

void Analysetabelle::setzeAnalyse(std::shared_ptr<const Analyse> analyse, std::vector<std::size_t> zeilen)
{
    beginResetModel();
    analyse_ = std::move(analyse);
    // Without an analysis the rows go too, so the table is empty and no index is left pointing
    // into nothing.
    reihe_ = analyse_ ? std::move(zeilen) : std::vector<std::size_t>();
    ordne();
    endResetModel();
}

void Analysetabelle::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount()) return;
    sortSpalte_ = column;
    sortOrdnung_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<std::size_t> vorher = reihe_;
    ordne();
    // A selected row stays selected where it moves to.
    std::vector<std::pair<std::size_t, int>> wo(reihe_.size());
    for (std::size_t z = 0; z < reihe_.size(); ++z) wo[z] = {reihe_[z], int(z)};
    std::sort(wo.begin(), wo.end());
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neu;
    for (const QModelIndex& i : alt) {
        // Position 0 is the least, so the search lands on the pair of that answer row. If rows 5,
        // 2, 9 become 9, 5, 2, old row 0 held 5, finds (5, 1) and moves to row 1.
        const auto z = std::lower_bound(wo.begin(), wo.end(), std::pair(vorher[std::size_t(i.row())], 0));
        neu << index(z->second, i.column());
    }
    changePersistentIndexList(alt, neu);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void Analysetabelle::ordne()
{
    if (!analyse_) return;
    const Analyse& a = *analyse_;
    const Spalte& s = spalten_[std::size_t(sortSpalte_)];
    // Each row's key made once, then sorted stably: rows of one key keep the answer's order.
    std::vector<std::pair<std::variant<long double, QString>, std::size_t>> schluessel;
    schluessel.reserve(reihe_.size());
    // Back to the answer's order first, or ties would keep the order of the previous sort.
    std::sort(reihe_.begin(), reihe_.end());
    for (std::size_t z : reihe_) {
        if (s.wert) {
            schluessel.emplace_back(s.wert(a, int(z)), z);
        } else {
            schluessel.emplace_back(s.text(a, int(z)), z);
        }
    }
    const auto kleiner = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (sortOrdnung_ == Qt::AscendingOrder) {
        std::stable_sort(schluessel.begin(), schluessel.end(), kleiner);
    } else {
        // Swapped arguments, not a reversed result: equal keys stay in the answer's order when
        // descending too.
        std::stable_sort(schluessel.begin(), schluessel.end(), [&](const auto& x, const auto& y) { return kleiner(y, x); });
    }
    for (std::size_t z = 0; z < reihe_.size(); ++z) reihe_[z] = schluessel[z].second;
}

int Analysetabelle::rowCount(const QModelIndex& parent) const
{
    // A flat table: a cell has no children.
    return parent.isValid() ? 0 : int(reihe_.size());
}

int Analysetabelle::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(spalten_.size());
}

QVariant Analysetabelle::data(const QModelIndex& index, int role) const
{
    if (!analyse_ || !index.isValid()) return {};
    const int z = int(quelle(index.row()));
    switch (role) {
    case Qt::DisplayRole: return spalten_[std::size_t(index.column())].text(*analyse_, z);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    // The colour function may be empty, as for a table without highlights.
    case Qt::FontRole: return farbe_ ? farbe_(*analyse_, z, role) : QVariant();
    default: return {};
    }
}

QVariant Analysetabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return spalten_[std::size_t(section)].name;
}

}  // namespace mischlupe
