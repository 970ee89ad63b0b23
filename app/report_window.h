#pragma once

#include <QWidget>

#include "display/recomputation.h"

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
    // Follows every result of the recomputation while it is shown.
    Produktlistenfenster(QWidget* hauptfenster, Neuberechnung& berechnung);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the recomputation's latest result; while hidden it holds no report, which the
    // next recomputation would leave behind.
    void folge();
    // After a recomputation that failed: its message instead of rows that no longer hold.
    void zeigeFehler(const std::string& meldung);
    void vergiss();
    void csvExportieren(const QString& pfad);
    void fasseZusammen();

    Berichtsmodell* modell_;
    QTableView* tabelle_;
    QLabel* zusammenfassung_;
    QCheckBox* nurTreffer_;
    QPushButton* exportieren_;
    Dateidialog* csvDialog_;
    Neuberechnung& berechnung_;
};

}  // namespace mischlupe
