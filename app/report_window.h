#pragma once

#include <QWidget>
#include <string_view>

#include "calc/product_list.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace mischlupe {

class Berichtsmodell;
class Dateidialog;

// The product list beside the main window: every product with its origin, its offset and
// whether it hits the channel, sortable, with a filter for hits and a CSV export. It follows
// every recomputation while it is open.
class Produktlistenfenster : public QWidget {
    Q_OBJECT
public:
    explicit Produktlistenfenster(QWidget* hauptfenster);

    // After a recomputation that got through: the texts it read and the list it wrote.
    void zeigeBericht(std::string_view fText, std::string_view bText, const ProduktListe& liste);
    // After a recomputation that failed: its message instead of rows that no longer hold.
    void zeigeFehler(const QString& meldung);
    // While hidden it holds no report, which the next recomputation would leave behind.
    void vergiss();

private:
    void csvExportieren(const QString& pfad);
    void fasseZusammen();

    Berichtsmodell* modell_;
    QTableView* tabelle_;
    QLabel* zusammenfassung_;
    QCheckBox* nurTreffer_;
    QPushButton* exportieren_;
    Dateidialog* csvDialog_;
};

}  // namespace mischlupe
