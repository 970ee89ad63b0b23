#include "app/plan_sheet_menu.h"

#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/error_display.h"
#include "app/file_dialog.h"
#include "storage/calc_file.h"

namespace mischlupe {

void fuegePlanblattHinzu(QMenu* menue, QWidget* eltern, std::function<Planblatt()> blatt)
{
    auto* dialog = new Dateidialog(eltern, QFileDialog::AcceptSave, QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"),
                                   [blatt](const QString& pfad) { bewacht([&] { schreibeBytes(pfad, planblattPdf(blatt())); }); });
    dialog->setObjectName(QStringLiteral("planblattDialog"));
    QObject::connect(menue->addAction(QStringLiteral("Planblatt als PDF…")), &QAction::triggered, dialog,
                     [dialog] { bewacht([dialog] { dialog->oeffne(); }); });
    QObject::connect(menue->addAction(QStringLiteral("Planblatt drucken…")), &QAction::triggered, eltern, [eltern, blatt] {
        bewacht([&] {
            // Made once, before the preview: the preview and the print show the same sheet.
            const Planblatt jetzt = blatt();
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setPageLayout(planblattSeite());
            QPrintPreviewDialog vorschau(&drucker, eltern);
            vorschau.setObjectName(QStringLiteral("planblattVorschau"));
            vorschau.setWindowTitle(QStringLiteral("Planblatt"));
            QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                             [&jetzt](QPrinter* p) { zeichnePlanblatt(*p, jetzt); });
            vorschau.exec();
        });
    });
}

}  // namespace mischlupe
