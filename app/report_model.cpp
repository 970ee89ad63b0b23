/*
 * Presents a report as a sortable table with a filter for hits. A vector of report numbers,
 * counted from 1, stands between the view's rows and the report: ordne() rebuilds it from the
 * filter, the sort column and the direction, and data() looks a row up there before it asks the
 * report. The two setters rebuild it inside a model reset and sort() inside a layout change, so
 * that views learn of each new order.
 */
#include "app/report_model.h"

#include <QColor>
#include <algorithm>

namespace mischlupe {

namespace {

// The values are the column indexes a view passes in, and the last one is their count. The
// assertion below compares counts only, so a new order here needs the same order in
// kBerichtSpalten.
enum Spalte { Nr, Frequenz, Art_, Herkunft_, Ablage, Treffer, Spalten };

static_assert(kBerichtSpalten.size() == Spalten, "one head for every column of the table");

QString alsText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void Berichtsmodell::setzeBericht(std::optional<Bericht> bericht)
{
    beginResetModel();
    bericht_ = std::move(bericht);
    ordne();
    endResetModel();
}

void Berichtsmodell::setzeNurTreffer(bool nurTreffer)
{
    beginResetModel();
    nurTreffer_ = nurTreffer;
    ordne();
    endResetModel();
}

void Berichtsmodell::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged();
    spalte_ = column;
    richtung_ = order;
    ordne();
    emit layoutChanged();
}

void Berichtsmodell::ordne()
{
    reihe_.clear();
    if (!bericht_) return;
    const Bericht& b = *bericht_;
    for (std::size_t nr = 1; nr <= b.anzahl(); ++nr)
        if (!nurTreffer_ || b.istTreffer(nr)) reihe_.push_back(nr);

    // The sort is stable, so rows with equal keys keep the list order. With hits 2 and 5 among
    // five products, sorting by Treffer gives 1, 3, 4, 2, 5, and descending turns the whole list
    // round to 5, 2, 4, 3, 1.
    const auto nach = [&](auto schluessel) {
        std::stable_sort(reihe_.begin(), reihe_.end(),
                         [&](std::size_t a, std::size_t c) { return schluessel(a) < schluessel(c); });
    };
    switch (spalte_) {
    case Frequenz: nach([&](std::size_t nr) { return b.frequenzWert(nr); }); break;
    case Art_: nach([&](std::size_t nr) { return b.art(nr); }); break;
    case Herkunft_: {
        // The origin texts are made once per row, not in every comparison. They are indexed by
        // report number, hence the one extra element.
        std::vector<std::string> herkunft(b.anzahl() + 1);
        for (std::size_t nr : reihe_) herkunft[nr] = b.herkunft(nr);
        nach([&](std::size_t nr) { return std::string_view(herkunft[nr]); });
        break;
    }
    case Ablage: nach([&](std::size_t nr) { return b.ablageWert(nr); }); break;
    case Treffer: nach([&](std::size_t nr) { return b.istTreffer(nr); }); break;
    default: break;  // the list order is the order of Nr
    }
    if (richtung_ == Qt::DescendingOrder) std::reverse(reihe_.begin(), reihe_.end());
}

int Berichtsmodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(reihe_.size());
}

int Berichtsmodell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Spalten; }

QVariant Berichtsmodell::data(const QModelIndex& index, int role) const
{
    if (!bericht_ || !index.isValid() || index.row() >= int(reihe_.size())) return {};
    const Bericht& b = *bericht_;
    const std::size_t nr = reihe_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Nr: return qulonglong(nr);
        case Frequenz: return alsText(b.frequenz(nr));
        case Art_: return alsText(b.art(nr));
        case Herkunft_: return QString::fromStdString(b.herkunft(nr));
        case Ablage: return QString::fromStdString(b.ablage(nr));
        case Treffer: return b.istTreffer(nr) ? QStringLiteral("ja") : QString();
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Frequenz || index.column() == Ablage || index.column() == Nr
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: return b.istTreffer(nr) ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::ForegroundRole: return b.istTreffer(nr) ? QVariant(QColor(Qt::white)) : QVariant();
    default: return {};
    }
}

QVariant Berichtsmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Spalten) return {};
    return alsText(kBerichtSpalten[std::size_t(section)]);
}

}  // namespace mischlupe
