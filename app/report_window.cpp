/*
 * Shows the product report in its own window and keeps it in step with the recomputation. The
 * recomputation's signal and the showing of the window both lead to folge(), which hands the
 * latest report to the model or, after a failure, drops it and shows the message. The export
 * button is enabled only once a report has been taken. The check box sets the model's filter, and
 * the export uses that same filter.
 */
#include "app/report_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/error_display.h"
#include "app/file_dialog.h"
#include "app/report_model.h"
#include "storage/calc_file.h"

namespace mischlupe {

Produktlistenfenster::Produktlistenfenster(QWidget* hauptfenster, Neuberechnung& berechnung)
    : QWidget(hauptfenster, Qt::Window), modell_(new Berichtsmodell(this)), berechnung_(berechnung)
{
    setObjectName(QStringLiteral("Produktliste"));
    setWindowTitle(QStringLiteral("Produktliste"));
    resize(640, 480);

    zusammenfassung_ = new QLabel(this);
    zusammenfassung_->setObjectName(QStringLiteral("zusammenfassung"));
    nurTreffer_ = new QCheckBox(QStringLiteral("nur Treffer"), this);
    nurTreffer_->setObjectName(QStringLiteral("nurTreffer"));
    exportieren_ = new QPushButton(QStringLiteral("CSV exportieren…"), this);
    exportieren_->setObjectName(QStringLiteral("csvExportieren"));
    exportieren_->setEnabled(false);
    tabelle_ = new QTableView(this);
    tabelle_->setObjectName(QStringLiteral("tabelle"));
    tabelle_->setModel(modell_);
    tabelle_->setSortingEnabled(true);
    // Enabling sorting sorts at once by whatever the header indicates; this call then sets the
    // starting order, ascending by number.
    tabelle_->sortByColumn(0, Qt::AscendingOrder);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->verticalHeader()->hide();
    tabelle_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    tabelle_->horizontalHeader()->setStretchLastSection(true);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(zusammenfassung_, 1);
    leiste->addWidget(nurTreffer_);
    leiste->addWidget(exportieren_);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(leiste);
    spalte->addWidget(tabelle_);

    csvDialog_ = new Dateidialog(this, QFileDialog::AcceptSave, kCsvDateien, QStringLiteral("csv"),
                                 [this](const QString& pfad) { bewacht([&] { csvExportieren(pfad); }); });
    csvDialog_->setObjectName(QStringLiteral("csvDialog"));

    connect(nurTreffer_, &QCheckBox::toggled, this, [this](bool an) {
        modell_->setzeNurTreffer(an);
        fasseZusammen();
    });
    connect(exportieren_, &QPushButton::clicked, this, [this] { bewacht([this] { csvDialog_->oeffne(); }); });
    connect(&berechnung_, &Neuberechnung::berechnet, this, &Produktlistenfenster::folge);
}

void Produktlistenfenster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    folge();  // filled before it is first painted
}

void Produktlistenfenster::folge()
{
    // The signal also arrives while the window is hidden. Qt marks a widget visible before it
    // sends the show event, so the call from showEvent() gets past this test.
    if (!isVisible()) {
        vergiss();
        return;
    }
    if (!berechnung_.fehler().empty()) {
        zeigeFehler(berechnung_.fehler());
        return;
    }
    // The report is fetched before the model is touched. If that throws, the model still holds the
    // previous report until zeigeFehler() drops it.
    try {
        modell_->setzeBericht(berechnung_.bericht());
    } catch (const Fehler& e) {
        zeigeFehler(e.meldung());
        return;
    }
    exportieren_->setEnabled(true);
    fasseZusammen();
}

void Produktlistenfenster::vergiss()
{
    modell_->setzeBericht(std::nullopt);
    exportieren_->setEnabled(false);
}

void Produktlistenfenster::zeigeFehler(const std::string& meldung)
{
    // This comes before the text is set, since vergiss() leaves the summary as it stands.
    vergiss();
    zusammenfassung_->setText(QStringLiteral("Die letzte Berechnung ist fehlgeschlagen: ") +
                              QString::fromStdString(mitPunkt(meldung)));
}

void Produktlistenfenster::fasseZusammen()
{
    if (!modell_->bericht()) return;
    // Both counts come from the report and not from the model's rows, so the filter does not
    // change them.
    const Bericht& b = *modell_->bericht();
    zusammenfassung_->setText(QStringLiteral("%1 Produkte, %2 Treffer").arg(b.anzahl()).arg(b.treffer()));
}

void Produktlistenfenster::csvExportieren(const QString& pfad)
{
    // The button is off without a report; the dialog is modal, so none can go in between.
    if (!modell_->bericht()) return;
    // The filter goes into the export, but the table's sort order is not passed on.
    schreibeBytes(pfad, QByteArray::fromStdString(berichtCsv(*modell_->bericht(), modell_->nurTreffer())));
}

}  // namespace mischlupe
