#include <QApplication>
#include <QHashSeed>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "i18n/german_texts.h"
#include "app/backup_offer.h"
#include "app/coordination_window.h"
#include "app/program_style.h"
#include "app/tqz5.h"
#include "storage/settings_key.h"


namespace {

std::string hilfe()
{
    return "Aufruf: mischlupe [DATEI.qz5 | PLAN.mlplan]\n"
           "\n"
           "Öffnet das Fenster von Mischlupe, mit einer Berechnungsdatei, wenn eine angegeben ist;\n"
           "mit einem Koordinationsplan dazu das Fenster \"" +
           mischlupe::koordinationName().toStdString() +
           "\" mit diesem Plan.\n"
           "\n"
           "  -h, --help  diese Erklärung\n"
           "  --version   nur die Version, etwa \"mischlupe 0.2\"\n"
           "\n"
           "Ohne Fenster: mischlupe-report --help\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before any window system is asked for, so that they work without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(MISCHLUPE_VERSIONSTEXT);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(hilfe().c_str(), stdout);
        return 0;
    }
    // Hashes in a fixed order, so that a plan sheet written twice is the same bytes: Qt's PDF
    // writer lays its fonts out in the order of a hash.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    QApplication::setApplicationName(mischlupe::kProgrammname);
    QApplication::setOrganizationName(mischlupe::kOrganisation);
    // Wayland desktops take the window's icon from the desktop entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MISCHLUPE_APP_ID));
    mischlupe::setzeProgrammstil();
    mischlupe::ladeDeutscheQtTexte();

    // Given but empty stays an (empty) file name, distinct from none.
    QString erstes;
    if (argc > 1) {
        erstes = QApplication::arguments().at(1);
        if (erstes.isNull()) erstes = QStringLiteral("");
    }
    // A coordination plan opens the main window as without an argument, and the plan beside it.
    QString plan;
    if (erstes.endsWith(QStringLiteral(".mlplan"), Qt::CaseInsensitive)) std::swap(plan, erstes);
    mischlupe::TQZ5 QZ5(erstes);
    QZ5.show();
    if (!plan.isEmpty()) QZ5.zeigeKoordination(plan);
    // A save that was killed left the file's earlier bytes behind: offered once the window stands.
    QTimer::singleShot(0, &QZ5, [&QZ5] { mischlupe::bieteSicherungenAn(&QZ5); });
    QApplication::exec();
    return 0;
}
