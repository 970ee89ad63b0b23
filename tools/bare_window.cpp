// A bare Qt window of the main window's size and style, nothing in it: what Mischlupe's start-up
// to its first paint is measured against (scripts/measure-startup.sh).
#include <QApplication>
#include <QWidget>

#include "app/program_style.h"
#include "app/window_layout.h"


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    mischlupe::setzeProgrammstil();
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leeres Fenster"));
    fenster.setFixedSize(mischlupe::fensterlage::kClient);
    fenster.show();
    return QApplication::exec();
}
