#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "calc/analysis.h"
#include "calc/analysis_answers.h"
#include "display/qt_text.h"

namespace mischlupe {

// One of the analysis's answers as a table of the rows chosen to be shown: its columns say how
// to write each row and by what it sorts. It sorts those rows itself, so that a sort never
// touches more than are shown; texts are made only for the rows a view shows.
class Analysetabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    // The functions take the analysis and the index of a row in its answer.
    struct Spalte {
        QString name;
        std::function<QString(const Analyse&, int)> text;
        std::function<long double(const Analyse&, int)> wert;  // empty: sorted by the text
    };
    // The columns of an answer as they are shown; `zeile` takes the row at an index of the answer.
    template <class Zeile>
    static std::vector<Spalte> spalten(std::span<const Antwortspalte<Zeile>> antwort, Zeile (*zeile)(const Analyse&, int))
    {
        std::vector<Spalte> spalten;
        for (const Antwortspalte<Zeile>& s : antwort) {
            Spalte t{q(s.kopf), [s, zeile](const Analyse& a, int z) { return q(zelle(s, zeile(a, z))); }, {}};
            if (s.antwortfolge) {
                t.wert = [](const Analyse&, int z) { return static_cast<long double>(z); };
            } else if (s.wert) {
                t.wert = [s, zeile](const Analyse& a, int z) { return s.wert(zeile(a, z)); };
            }
            spalten.push_back(std::move(t));
        }
        return spalten;
    }
    // Foreground and background of a row, or none.
    using Farbe = std::function<QVariant(const Analyse&, int zeile, int rolle)>;

    Analysetabelle(std::vector<Spalte> spalten, Farbe farbe, QObject* eltern);

    // A new analysis, or none, and the rows of its answer to show, in the answer's order; the
    // sort chosen last applies to them.
    void setzeAnalyse(std::shared_ptr<const Analyse> analyse, std::vector<std::size_t> zeilen);
    // The row of the answer that a row of the table shows.
    std::size_t quelle(int zeile) const { return reihe_[std::size_t(zeile)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void ordne();

    std::vector<Spalte> spalten_;
    Farbe farbe_;
    std::shared_ptr<const Analyse> analyse_;
    std::vector<std::size_t> reihe_;  // the rows of the answer, in the order shown
    int sortSpalte_ = 0;
    Qt::SortOrder sortOrdnung_ = Qt::AscendingOrder;
};

}  // namespace mischlupe
