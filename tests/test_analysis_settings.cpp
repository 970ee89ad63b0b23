/*
 * Checks that analysis options survive the trip through an INI file, both as typed by hand and as
 * saved by the program. Each test points QSettings at a file in its own temporary folder, then
 * passes it to the load and save functions. Comparisons cover the loaded options and, where the
 * format matters, the raw file text. Writers sit in inner scopes, because the QSettings destructor
 * flushes pending changes to disk before the next step reads them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

#include "storage/analysis_settings.h"

using namespace mischlupe;

// A planner may edit the settings file by hand: the numbers read as typed, decimal comma and all.
TEST(AnalysisSettings, NumbersTypedIntoTheFileByHandReadAsTyped)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Mischlupe Analyse.conf"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // QSettings splits an unquoted value at its comma, so 11,25 arrives as a list of two strings,
    // while the quoted 1,5 stays one string; both must load as typed. The literal is broken before
    // the 3 because a hex escape would otherwise swallow that digit.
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
    // An empty distance must come back empty, not replaced by a default.
    o.abstand = "";
    {
        QSettings einstellungen(pfad, QSettings::IniFormat);
        speichereAnalyseoptionen(einstellungen, o);
    }
    QSettings einstellungen(pfad, QSettings::IniFormat);
    EXPECT_EQ(ladeAnalyseoptionen(einstellungen), o);
}

namespace {

// The options in a settings file of a private folder, never in the user's.
class AnalysisSettingsFile : public testing::Test {
protected:
    QString datei() const { return QDir(ordner_.path()).filePath(QStringLiteral("analyse.conf")); }

    std::string text() const
    {
        QFile f(datei());
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value; if opening fails, the text is empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }

private:
    QTemporaryDir ordner_;
};

}  // namespace

TEST_F(AnalysisSettingsFile, WhetherFSendsTooIsRememberedAndOffUnlessStoredOn)
{
    {
        QSettings leer(datei(), QSettings::IniFormat);
        EXPECT_EQ(ladeAnalyseoptionen(leer), Analyseoptionen{});
        EXPECT_FALSE(ladeAnalyseoptionen(leer).mitNutzfrequenz);
    }
    Analyseoptionen o;
    o.familien = leseFamilien("IM3+IM3x3");
    o.sendebreite = "16";
    o.raster = "25";
    o.abstand = "50";
    o.mitNutzfrequenz = true;
    {
        QSettings s(datei(), QSettings::IniFormat);
        speichereAnalyseoptionen(s, o);
    }
    // The line break in the search text pins the whole value, not just its beginning.
    EXPECT_NE(text().find("NutzfrequenzSendetMit=true\n"), std::string::npos) << text();
    {
        QSettings s(datei(), QSettings::IniFormat);
        EXPECT_EQ(ladeAnalyseoptionen(s), o);
        o.mitNutzfrequenz = false;
        speichereAnalyseoptionen(s, o);
    }
    {
        QSettings s(datei(), QSettings::IniFormat);
        EXPECT_FALSE(ladeAnalyseoptionen(s).mitNutzfrequenz);
        // QVariant's own conversion to bool would make this word true, so loading must accept only
        // a recognised "on" value.
        s.setValue(QStringLiteral("NutzfrequenzSendetMit"), QStringLiteral("vielleicht"));
    }
    QSettings s(datei(), QSettings::IniFormat);
    EXPECT_FALSE(ladeAnalyseoptionen(s).mitNutzfrequenz);
}

// Planners keep these files between versions: every key and value is written as it always was.
TEST_F(AnalysisSettingsFile, TheFileKeepsItsKeysAndValues)
{
    Analyseoptionen o;
    o.familien = leseFamilien("IM3+IM3x3");
    o.sendebreite = "16";
    o.raster = "6,25";
    o.abstand = "50";
    o.mitNutzfrequenz = true;
    {
        QSettings s(datei(), QSettings::IniFormat);
        speichereAnalyseoptionen(s, o);
    }
    // The family read as IM3x3 is stored with a UTF-8 middle dot. Keys come out sorted, and only
    // the value with a comma is quoted.
    EXPECT_EQ(text(), "[General]\nFamilien=IM3+IM3\xc2\xb7" "3\nMindestabstand=50\nNutzfrequenzSendetMit=true\n"
                      "Raster=\"6,25\"\nSendebreite=16\n");
    {
        QSettings s(datei(), QSettings::IniFormat);
        speichereAnalyseoptionen(s, Analyseoptionen{});
    }
    // Saving defaults overwrites every earlier value; the empty distance keeps its key.
    EXPECT_EQ(text(), "[General]\nFamilien=S+H2+H3+H4+H5+IM2+IM3+IM3\xc2\xb7" "3+IM5+IM5\xc2\xb7" "3+IM7\nMindestabstand=\n"
                      "NutzfrequenzSendetMit=false\nRaster=\"12,5\"\nSendebreite=0\n");
}
