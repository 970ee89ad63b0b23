/*
 * Adds menu entries that save a sheet as PDF or print it through a preview. The caller's function
 * makes the sheet only when an entry is carried out, so it shows the state of that moment;
 * fuegePlanblattHinzu wraps the plan sheet into the Blattausgabe that fuegeBlattHinzu expects.
 */
#include "app/plan_sheet_menu.h"

#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "app/error_display.h"
#include "app/file_dialog.h"
#include "display/sheet_layout.h"
#include "storage/calc_file.h"

namespace mischlupe {

void fuegeBlattHinzu(QWidget* ziel, QWidget* eltern, const QString& name, const QString& kennung,
                     std::function<Blattausgabe()> blatt)
{
    // The sheet is made after the user has chosen a path, not when the dialog opens.
    auto* dialog = new Dateidialog(eltern, QFileDialog::AcceptSave, QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"),
                                   [blatt](const QString& pfad) { bewacht([&] { schreibeBytes(pfad, blatt().pdf()); }); });
    dialog->setObjectName(kennung + QStringLiteral("Dialog"));
    QObject::connect(ziel->addAction(name + QStringLiteral(" als PDF…")), &QAction::triggered, dialog,
                     [dialog] { bewacht([dialog] { dialog->oeffne(); }); });
    QObject::connect(ziel->addAction(name + QStringLiteral(" drucken…")), &QAction::triggered, eltern, [eltern, name, kennung, blatt] {
        bewacht([&] {
            // Made once, before the preview: the preview and the print show the same sheet.
            const Blattausgabe jetzt = blatt();
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setPageLayout(blattSeite());
            QPrintPreviewDialog vorschau(&drucker, eltern);
            vorschau.setObjectName(kennung + QStringLiteral("Vorschau"));
            vorschau.setWindowTitle(name);
            // The preview may ask for painting more than once. jetzt can be held by reference
            // because exec returns only after the preview is closed.
            QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                             [&jetzt](QPrinter* p) { jetzt.zeichne(*p); });
            vorschau.exec();
        });
    });
}

void fuegePlanblattHinzu(QMenu* menue, QWidget* eltern, std::function<Planblatt()> blatt)
{
    fuegeBlattHinzu(menue, eltern, QStringLiteral("Planblatt"), QStringLiteral("planblatt"), [blatt] {
        // Shared, so that both functions draw the same sheet and copies of them don't copy it.
        auto jetzt = std::make_shared<const Planblatt>(blatt());
        return Blattausgabe{[jetzt] { return planblattPdf(*jetzt); }, [jetzt](QPagedPaintDevice& p) { zeichnePlanblatt(p, *jetzt); }};
    });
}

}  // namespace mischlupe
