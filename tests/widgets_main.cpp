#include <QApplication>
#include <QFile>
#include <QHashSeed>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "i18n/german_texts.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Hashes in a fixed order, so that a plan sheet written twice is the same bytes: Qt's PDF
    // writer lays its fonts out in the order of a hash.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mischlupe"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    mischlupe::ladeDeutscheQtTexte();
    // The settings key of the tests lives in a private folder, never in the user's.
    QTemporaryDir einstellungen;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
    // So do the backups of interrupted saves.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
