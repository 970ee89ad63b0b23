#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

#include "storage/analysis_settings.h"

using namespace mischlupe;

namespace {

// The options in a settings file of a private folder, never in the user's.
class Analyseeinstellungen : public testing::Test {
protected:
    QString datei() const { return QDir(ordner_.path()).filePath(QStringLiteral("analyse.conf")); }

    std::string text() const
    {
        QFile f(datei());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }

private:
    QTemporaryDir ordner_;
};

}  // namespace

TEST_F(Analyseeinstellungen, WhetherFSendsTooIsRememberedAndOffUnlessStoredOn)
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
        s.setValue(QStringLiteral("NutzfrequenzSendetMit"), QStringLiteral("vielleicht"));
    }
    QSettings s(datei(), QSettings::IniFormat);
    EXPECT_FALSE(ladeAnalyseoptionen(s).mitNutzfrequenz);
}
