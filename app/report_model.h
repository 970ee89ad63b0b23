#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "calc/report.h"

namespace mischlupe {

// The product report as a table model over the product list: its texts are made only for
// the rows a view asks for, so 30,300 products cost no items. It keeps its sort order and its
// filter for hits across every new report.
class Berichtsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A new report after a recomputation, or none (after a failed one).
    void setzeBericht(std::optional<Bericht> bericht);
    const std::optional<Bericht>& bericht() const { return bericht_; }

    void setzeNurTreffer(bool nurTreffer);
    bool nurTreffer() const { return nurTreffer_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void ordne();

    std::optional<Bericht> bericht_;
    bool nurTreffer_ = false;
    int spalte_ = 0;
    Qt::SortOrder richtung_ = Qt::AscendingOrder;
    std::vector<std::size_t> reihe_;  // the report rows shown, in shown order
};

}  // namespace mischlupe
