#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "storage/analysis_settings.h"

using namespace mischlupe;

// A planner may edit the settings file by hand: the numbers read as typed, decimal comma and all.
TEST(AnalysisSettings, NumbersTypedIntoTheFileByHandReadAsTyped)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Mischlupe Analyse.conf"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("[General]\nFamilien=IM3+IM3\xc2\xb7" "3\nSendebreite=11,25\nRaster=12,5\nMindestabstand=\"1,5\"\n");
    datei.close();

    QSettings einstellungen(pfad, QSettings::IniFormat);
    const Analyseoptionen o = ladeAnalyseoptionen(einstellungen);
    EXPECT_EQ(o.raster, "12,5");
    EXPECT_EQ(o.sendebreite, "11,25");
    EXPECT_EQ(o.abstand, "1,5");
    Familienmenge familien;
    familien.set(std::size_t(Familie::IM3)).set(std::size_t(Familie::IM3x3));
    EXPECT_EQ(o.familien, familien);
}

// What the window writes reads back the same.
TEST(AnalysisSettings, WhatIsSavedLoadsAgain)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("a.conf"));
    Analyseoptionen o;
    o.familien.reset().set(std::size_t(Familie::IM5));
    o.sendebreite = "16";
    o.raster = "6,25";
    o.abstand = "";
    {
        QSettings einstellungen(pfad, QSettings::IniFormat);
        speichereAnalyseoptionen(einstellungen, o);
    }
    QSettings einstellungen(pfad, QSettings::IniFormat);
    EXPECT_EQ(ladeAnalyseoptionen(einstellungen), o);
}
