#include <QApplication>
#include <QStyleFactory>

#include "i18n/german_texts.h"
#include "app/tqz5.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mischlupe"));
    QApplication::setOrganizationName(QStringLiteral("Tarnholm"));
    // Wayland desktops take the window's icon from the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MISCHLUPE_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    mischlupe::ladeDeutscheQtTexte();

    mischlupe::TQZ5 QZ5(QApplication::arguments().value(1));
    QApplication::setWindowIcon(QZ5.windowIcon());
    QZ5.show();
    QApplication::exec();
    return 0;
}
