#include <QCoreApplication>
#include <QGuiApplication>
#include <QHashSeed>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string_view>

#include "report/command.h"
#include "i18n/german_texts.h"

namespace {

// Standard error carries only the command's German messages: Qt's own notes (such as the one
// about XDG_RUNTIME_DIR on a machine without a session) are dropped, its hard errors kept.
void nurHarteFehler(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    if (art == QtCriticalMsg || art == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i) argumente << QString::fromLocal8Bit(argv[i]);

    qInstallMessageHandler(nurHarteFehler);
    const mischlupe::Aufruf aufruf = mischlupe::leseAufruf(argumente);
    // Only the program name: Qt must not take options such as -platform from the command line.
    int qtArgumente = argc > 0 ? 1 : 0;
    // Hashes in a fixed order, so that a plan sheet written twice is the same bytes: Qt's PDF
    // writer lays its fonts out in the order of a hash.
    QHashSeed::setDeterministicGlobalSeed();
    // Only a picture needs fonts and so a GUI application; the offscreen platform needs no
    // display, and nothing is shown. Everything else runs without any platform.
    std::optional<QCoreApplication> ohneBild;
    std::optional<QGuiApplication> mitBild;
    if (aufruf.zeichnet()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        mitBild.emplace(qtArgumente, argv);
    } else {
        ohneBild.emplace(qtArgumente, argv);
    }
    mischlupe::ladeDeutscheQtTexte();

    const mischlupe::Ergebnis ergebnis = mischlupe::fuehreAus(aufruf);
    std::fwrite(ergebnis.ausgabe.data(), 1, ergebnis.ausgabe.size(), stdout);
    if (ergebnis.strom) ergebnis.strom([](std::string_view stueck) { std::fwrite(stueck.data(), 1, stueck.size(), stdout); });
    std::fwrite(ergebnis.meldung.data(), 1, ergebnis.meldung.size(), stderr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("Die Standardausgabe kann nicht geschrieben werden.\n", stderr);
        return mischlupe::kStatusFehler;
    }
    return ergebnis.status;
}
