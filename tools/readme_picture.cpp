// Makes the README's pictures from the real windows, offscreen, with settings of their own. Of a
// calculation file, the analysis window: the plan loaded, the span typed down to 0,4 MHz, the
// analysis opened from the picture's menu with its options at their defaults. Of a plan, the
// coordination window after its search, with a node budget so that it is the same every time.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHashSeed>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/coordination_window.h"
#include "app/program_style.h"
#include "app/tqz5.h"
#include "i18n/german_texts.h"

namespace {

// The answer may take a moment beside the event loop; a picture is never made without it.
constexpr qint64 kWarteMs = 10'000;
constexpr std::uint64_t kKnoten = 20'000;
// The analysis window as a planner would widen it beside the main window.
constexpr QSize kGroesse(1100, 760);

QWidget* fensterNamens(const QString& anfang)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith(anfang)) return w;
    return nullptr;
}

void warte(const std::function<bool()>& fertig)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < kWarteMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

// The analysis window of the calculation file, or none.
QWidget* analysefenster(mischlupe::TQZ5& fenster)
{
    auto* span = fenster.findChild<QLineEdit*>(QStringLiteral("zoom_txt"));
    span->setFocus(Qt::TabFocusReason);
    span->selectAll();
    QTest::keyClicks(span, QStringLiteral("0.4"));
    fenster.findChild<QMenu*>(QStringLiteral("bildMenue"))->actions()[1]->trigger();
    QWidget* analyse = fensterNamens(QStringLiteral("Analyse"));
    if (!analyse) return nullptr;
    analyse->resize(kGroesse);
    const auto* veraltet = analyse->findChild<QLabel*>(QStringLiteral("veraltet"));
    warte([veraltet] { return veraltet && !veraltet->isVisible(); });
    return analyse;
}

// The coordination window of the plan after its search, or none.
QWidget* koordinationsfenster(mischlupe::TQZ5& fenster, const QString& plan)
{
    fenster.zeigeKoordination(plan);
    auto* k = qobject_cast<mischlupe::Koordinationsfenster*>(fensterNamens(QStringLiteral("Koordination")));
    if (!k) return nullptr;
    mischlupe::Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    grenzen.knoten = kKnoten;
    k->setzeGrenzen(grenzen);
    auto* koordinieren = k->findChild<QAction*>(QStringLiteral("koordinieren"));
    koordinieren->trigger();
    warte([koordinieren] { return koordinieren->isEnabled(); });
    return k;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: readme-picture DATEI.qz5|PLAN.mlplan BILD.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    mischlupe::setzeProgrammstil();
    mischlupe::ladeDeutscheQtTexte();
    QTemporaryDir einstellungen;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());

    const QString datei = QString::fromLocal8Bit(argv[1]);
    const bool plan = datei.endsWith(QStringLiteral(".mlplan"));
    mischlupe::TQZ5 fenster(plan ? QString() : datei);
    fenster.show();
    QApplication::processEvents();
    QWidget* gezeigt = plan ? koordinationsfenster(fenster, datei) : analysefenster(fenster);
    if (!gezeigt) {
        std::fprintf(stderr, "Das Fenster hat sich nicht geöffnet.\n");
        return 1;
    }
    if (!gezeigt->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "Das Bild kann nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}
