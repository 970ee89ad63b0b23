// Makes the README's picture of the analysis window from the real windows: the repeater plan
// loaded, the span typed down to 0,4 MHz, the analysis opened from the picture's menu, with its
// options at their defaults. Runs offscreen, with settings of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QHashSeed>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/tqz5.h"
#include "i18n/german_texts.h"

namespace {

// The answer may take a moment beside the event loop; a picture is never made without it.
constexpr qint64 kWarteMs = 10'000;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: readme-picture PLAN.qz5 BILD.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    mischlupe::ladeDeutscheQtTexte();
    QTemporaryDir einstellungen;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());

    mischlupe::TQZ5 fenster(QString::fromLocal8Bit(argv[1]));
    fenster.show();
    QApplication::processEvents();
    auto* span = fenster.findChild<QLineEdit*>(QStringLiteral("zoom_txt"));
    span->setFocus(Qt::TabFocusReason);
    span->selectAll();
    QTest::keyClicks(span, QStringLiteral("0.4"));
    fenster.findChild<QMenu*>(QStringLiteral("bildMenue"))->actions()[1]->trigger();
    QWidget* analyse = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Analyse")) analyse = w;
    if (!analyse) {
        std::fprintf(stderr, "Das Analysefenster hat sich nicht geöffnet.\n");
        return 1;
    }
    analyse->resize(1100, 760);
    const auto* veraltet = analyse->findChild<QLabel*>(QStringLiteral("veraltet"));
    QElapsedTimer uhr;
    uhr.start();
    while ((!veraltet || veraltet->isVisible()) && uhr.elapsed() < kWarteMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    if (!analyse->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "Das Bild kann nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}
