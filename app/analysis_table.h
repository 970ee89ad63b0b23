#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "calc/analysis.h"

namespace mischlupe {

// One of the analysis's answers as a table: its columns say how to write each row and by what
// it sorts; texts are made only for the rows a view shows.
class Analysetabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role a proxy sorts by: a number where the column holds one.
    static constexpr int kSortierRolle = Qt::UserRole;

    struct Spalte {
        QString name;
        std::function<QString(const Analyse&, int)> text;
        std::function<double(const Analyse&, int)> wert;  // empty: sorted by the text
    };
    using Zeilenzahl = std::function<int(const Analyse&)>;
    // Foreground and background of a row, or none.
    using Farbe = std::function<QVariant(const Analyse&, int zeile, int rolle)>;

    Analysetabelle(std::vector<Spalte> spalten, Zeilenzahl zeilen, Farbe farbe, QObject* eltern);

    void setzeAnalyse(std::shared_ptr<const Analyse> analyse);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Spalte> spalten_;
    Zeilenzahl zeilen_;
    Farbe farbe_;
    std::shared_ptr<const Analyse> analyse_;
};

}  // namespace mischlupe
