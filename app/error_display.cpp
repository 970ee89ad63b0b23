/*
 * Shows error texts through one replaceable function, a modal message box by default.
 */
#include "app/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace mischlupe {

namespace {

void zeigeMeldungsfenster(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mischlupe"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

FehlerAnzeige& anzeige()
{
    static FehlerAnzeige a = zeigeMeldungsfenster;
    return a;
}

}  // namespace

// An empty function brings the message box back.
void setzeFehlerAnzeige(FehlerAnzeige neu) { anzeige() = neu ? std::move(neu) : zeigeMeldungsfenster; }

void zeigeFehler(const QString& text)
{
    // A widget still holding the mouse would receive the clicks meant for the box.
    if (QWidget* greifer = QWidget::mouseGrabber()) greifer->releaseMouse();
    anzeige()(QString::fromStdString(mitPunkt(text.toStdString())));
}

}  // namespace mischlupe
