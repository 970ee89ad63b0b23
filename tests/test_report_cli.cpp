#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "calc/product_list.h"
#include "display/recomputation.h"
#include "display/spectrum_drawing.h"
#include "file_header.h"
#include "report/command.h"
#include "storage/calc_file.h"

using namespace mischlupe;

namespace {

// A calculation: the six field texts and the interferer texts, as the file holds them.
struct Plan {
    Feldtexte felder;
    QStringList stoer;
};

Plan plan(const char* F, const char* B, const char* S, QStringList stoer)
{
    return {{QString::fromUtf8(F), QString::fromUtf8(B), QStringLiteral("Amateurfunk analog"), QString::fromUtf8(S),
             QStringLiteral("Quellbrunn"), QString()},
            std::move(stoer)};
}

const Plan kBeispielB = plan("145,0", "25", "2", {"144,6", "145,4"});
// A single interferer 12,5 kHz below the wanted frequency: on the lower band edge.
const Plan kBandkante = plan("145,0", "25", "2", {"144,9875"});
// Only the intermodulation product |2·f1−f2| = 145 lands in the channel.
const Plan kEinTreffer = plan("145", "25", "2", {"100", "55"});

const std::string kCsvKopf = "Nr;Frequenz_MHz;Art;Herkunft;Ablage_kHz;Treffer\n";
const std::string kBeispielBZeilen = "1;289,2;H2;2·f1;144200,000;\n"
                                     "2;290,8;H2;2·f2;145800,000;\n"
                                     "3;433,8;H3;3·f1;288800,000;\n"
                                     "4;436,2;H3;3·f2;291200,000;\n"
                                     "5;289,2;IM2;f1+f1;144200,000;\n"
                                     "6;290;IM2;f1+f2;145000,000;\n"
                                     "7;290;IM2;f2+f1;145000,000;\n"
                                     "8;290,8;IM2;f2+f2;145800,000;\n"
                                     "9;144,6;IM3;|2·f1−f1|;-400,000;\n"
                                     "10;143,8;IM3;|2·f1−f2|;-1200,000;\n"
                                     "11;146,2;IM3;|2·f2−f1|;1200,000;\n"
                                     "12;145,4;IM3;|2·f2−f2|;400,000;\n"
                                     "13;144,6;S;f1;-400,000;\n"
                                     "14;145,4;S;f2;400,000;\n";

// A file as written by hand, with an empty line among the interferers: the load puts it in
// table row 2, so the interferers are f1 and f3.
const QByteArray kMitLuecke = kKopf + "145,0\r\n25\r\nAmateurfunk analog\r\n2\r\nQuellbrunn\r\n\r\n*\r\n"
                              "145\r\n\r\n145,01\r\n#\r\n\r\n";

struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

class Berichtsbefehl : public testing::Test {
protected:
    QString pfad(const QString& name) const { return QDir(ordner_.path()).filePath(name); }

    QString datei(const QString& name, const Plan& p) const
    {
        schreibeDatei(pfad(name), dateiZeilen(p.felder, p.stoer));
        return pfad(name);
    }

    QString datei(const QString& name, const QByteArray& bytes) const
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad(name);
    }

    // The real command, in an environment of a machine without a graphical session.
    Lauf starte(const QStringList& argumente) const
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"})
            umgebung.remove(QString::fromLatin1(name));
        QProcess prozess;
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(ordner_.path());
        prozess.start(QStringLiteral(MISCHLUPE_REPORT), argumente);
        EXPECT_TRUE(prozess.waitForFinished(-1));
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        return {prozess.exitCode(), prozess.readAllStandardOutput().toStdString(),
                prozess.readAllStandardError().toStdString()};
    }

private:
    QTemporaryDir ordner_;
};

// The picture one recomputation of these texts draws.
QImage fensterbild(const Plan& p)
{
    Neuberechnung berechnung(kFensterbild);
    berechnung.texte().setze(p.felder.nutzfrequenz.toStdString(), p.felder.bandbreite.toStdString(),
                             p.felder.span.toStdString(), tabellenZellen(p.stoer));
    berechnung.Berechnen();
    return berechnung.bild();
}

}  // namespace

TEST_F(Berichtsbefehl, WritesTheReportOfTheLoadedFileAsCsv)
{
    struct Fall {
        const char* name;
        QStringList argumente;  // "%1" stands for the file
        QString datei;
        std::string aus;
    };
    const QString b = datei("b.qz5", kBeispielB);
    const QString kante = datei("kante.qz5", kBandkante);
    const QString luecke = datei("luecke.qz5", kMitLuecke);
    const std::vector<Fall> faelle{
        {"example B", {"%1"}, b, kCsvKopf + kBeispielBZeilen},
        {"example B, only hits", {"--hits", "%1"}, b, kCsvKopf},
        {"band edge, option after the file", {"%1", "--hits"}, kante,
         kCsvKopf + "4;144,9875;IM3;|2·f1−f1|;-12,500;ja\n5;144,9875;S;f1;-12,500;ja\n"},
        {"interferers named by table row", {"--hits", "%1"}, luecke,
         kCsvKopf + "9;145;IM3;|2·f1−f1|;0,000;ja\n"
                 "10;144,99;IM3;|2·f1−f3|;-10,000;ja\n"
                 "12;145,01;IM3;|2·f3−f3|;10,000;ja\n"
                 "13;145;S;f1;0,000;ja\n"
                 "14;145,01;S;f3;10,000;ja\n"},
        {"relative name", {"b.qz5"}, b, kCsvKopf + kBeispielBZeilen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList argumente = f.argumente;
        argumente.replaceInStrings(QStringLiteral("%1"), f.datei);
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");
    }
}

TEST_F(Berichtsbefehl, CheckSummarisesTheHitsAndExitsWith3OnAny)
{
    struct Fall {
        const char* name;
        QStringList argumente;
        int status;
        std::string aus;
    };
    const QString b = datei("b.qz5", kBeispielB);
    const QString kante = datei("kante.qz5", kBandkante);
    const QString einer = datei("einer.qz5", kEinTreffer);
    const QString luecke = datei("luecke.qz5", kMitLuecke);
    const std::vector<Fall> faelle{
        {"no hit", {"--check", b}, 0, "Keines von 14 Produkten trifft den Kanal (145,0 MHz, 25 kHz).\n"},
        {"one hit", {einer, "--check"}, 3, "1 von 12 Produkten trifft den Kanal (145 MHz, 25 kHz).\n"},
        {"band edge", {"--check", kante}, 3, "2 von 5 Produkten treffen den Kanal (145,0 MHz, 25 kHz).\n"},
        {"with --hits", {"--hits", "--check", luecke}, 3, "5 von 14 Produkten treffen den Kanal (145,0 MHz, 25 kHz).\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf lauf = starte(f.argumente);
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");
    }
}

TEST_F(Berichtsbefehl, PngIsTheWindowsPicture)
{
    struct Fall {
        const char* name;
        Plan plan;
        QStringList argumente;  // "%1" the calculation file, "%2" the picture
        int status;
        std::string aus;
        bool weiss;  // the drawing leaves the picture undrawn
    };
    const std::vector<Fall> faelle{
        {"example B with its report", kBeispielB, {"--png", "%2", "%1"}, 0, kCsvKopf + kBeispielBZeilen, false},
        {"band edge, checked", kBandkante, {"%1", "--check", "--png=%2"}, 3,
         "2 von 5 Produkten treffen den Kanal (145,0 MHz, 25 kHz).\n", false},
        {"many interferers, narrow span", plan("145", "12,5", "0,5", {"144,9", "145,1", "145,2", "72,5", "290,1", "144,95"}),
         {"%1", "--check", "--png", "%2"}, 3, "6 von 95 Produkten treffen den Kanal (145 MHz, 12,5 kHz).\n", false},
        {"span 0", plan("145,0", "25", "0", {"144,6"}), {"--png", "%2", "--hits", "%1"}, 0, kCsvKopf, true},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QStringLiteral("plan%1").arg(++n);
        const QString bild = pfad(name + QStringLiteral(".png"));
        QStringList argumente = f.argumente;
        argumente.replaceInStrings(QStringLiteral("%1"), datei(name + QStringLiteral(".qz5"), f.plan));
        argumente.replaceInStrings(QStringLiteral("%2"), bild);
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");

        QImage erwartet = fensterbild(f.plan);
        if (f.weiss) {
            ASSERT_TRUE(erwartet.isNull());
            erwartet = QImage(800, 400, QImage::Format_RGB32);
            erwartet.fill(Qt::white);
        }
        const QImage geschrieben(bild);
        ASSERT_EQ(geschrieben.size(), QSize(800, 400));
        EXPECT_TRUE(geschrieben.convertToFormat(QImage::Format_RGB32) == erwartet.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(Berichtsbefehl, ErrorsGoToStandardErrorWithStatus2AndNothingElse)
{
    struct Fall {
        const char* name;
        QString datei;
        QStringList optionen;
        std::string meldung;
    };
    const QString kante = datei("kante.qz5", kBandkante);
    const QString fehlt = pfad("fehlt.qz5");
    const QString bild = pfad("bild.png");
    const QString ohneOrdner = pfad("fehlt/bild.png");
    const std::vector<Fall> faelle{
        {"missing file", fehlt, {"--png", bild},
         "Datei " + fehlt.toStdString() +
             " kann nicht geöffnet werden. Die Datei oder das Verzeichnis konnte nicht gefunden werden.\n"},
        {"wanted frequency", datei("f.qz5", plan("abc", "25", "2", {"144,6"})), {"--png", bild},
         "'abc' ist kein gültiger Gleitkommawert.\n"},
        {"interferer", datei("s.qz5", plan("145", "25", "2", {"144,6", "14,5,1"})), {"--check"},
         "'14,5,1' ist kein gültiger Gleitkommawert.\n"},
        {"bandwidth", datei("b.qz5", plan("145", "x", "2", {"144,6"})), {"--hits"},
         "'x' ist kein gültiger Gleitkommawert.\n"},
        {"span, also without a picture", datei("z.qz5", plan("145", "25", "zwei", {"144,6"})), {},
         "'zwei' ist kein gültiger Gleitkommawert.\n"},
        {"overflow", datei("u.qz5", plan("1E400", "25", "2", {"144,6"})), {}, "Gleitkommaüberlauf.\n"},
        {"picture in a missing folder, hits or not", kante, {"--check", "--png", ohneOrdner},
         "Datei \"" + ohneOrdner.toStdString() +
             "\" kann nicht erstellt werden. Die Datei oder das Verzeichnis konnte nicht gefunden werden.\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf lauf = starte(f.optionen + QStringList{f.datei});
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, f.meldung);
        EXPECT_FALSE(QFileInfo::exists(bild));
    }
}

TEST_F(Berichtsbefehl, WrongCallsGetAUsageHint)
{
    struct Fall {
        QStringList argumente;
        std::string meldung;
    };
    const std::vector<Fall> faelle{
        {{}, "Keine Berechnungsdatei angegeben."},
        {{"--png", "bild.png"}, "Keine Berechnungsdatei angegeben."},
        {{"--wide", "plan.qz5"}, "Unbekannte Option \"--wide\"."},
        {{"plan.qz5", "--png"}, "Nach --png fehlt der Name des Bildes."},
        {{"a.qz5", "b.qz5"}, "Mehr als eine Berechnungsdatei angegeben: \"a.qz5\" und \"b.qz5\"."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const Lauf lauf = starte(f.argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, f.meldung + "\nAufruf: mischlupe-report [--hits] [--check] [--png BILD.png] DATEI.qz5\n"
                                           "Mehr dazu: mischlupe-report --help\n");
    }
}

TEST_F(Berichtsbefehl, HelpExplainsInGerman)
{
    for (const QStringList& argumente : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--check", "--help", "fehlt.qz5"}}) {
        SCOPED_TRACE(argumente.join(u' ').toStdString());
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.fehler, "");
        for (const char* stelle : {"--hits", "--check", "--png", "Herkunft", "Ablage_kHz", "Treffer", "Exit-Status",
                                   "Standardausgabe", "Beispiele"})
            EXPECT_NE(lauf.aus.find(stelle), std::string::npos) << stelle;
    }
}

TEST(Befehlszeile, OptionsInAnyOrder)
{
    struct Fall {
        QStringList argumente;
        bool nurTreffer, pruefen;
        QString datei, bild;
        std::string fehler;
    };
    const std::vector<Fall> faelle{
        {{"plan.qz5"}, false, false, "plan.qz5", "", ""},
        {{"--png", "a.png", "--hits", "plan.qz5"}, true, false, "plan.qz5", "a.png", ""},
        {{"plan.qz5", "--png=a.png", "--check", "--hits"}, true, true, "plan.qz5", "a.png", ""},
        {{"--check", "--", "-plan.qz5"}, false, true, "-plan.qz5", "", ""},
        {{"--png", "--hits", "plan.qz5"}, true, false, "plan.qz5", "", "Nach --png fehlt der Name des Bildes."},
        {{"--png=", "plan.qz5"}, false, false, "plan.qz5", "", "Nach --png fehlt der Name des Bildes."},
        {{"--png", "a.png", "--png", "b.png", "plan.qz5"}, false, false, "plan.qz5", "a.png",
         "--png ist mehr als einmal angegeben."},
        {{"-x", "--y"}, false, false, "", "", "Unbekannte Option \"-x\"."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente.join(u' ').toStdString());
        const Aufruf a = leseAufruf(f.argumente);
        EXPECT_FALSE(a.hilfe);
        EXPECT_EQ(a.nurTreffer, f.nurTreffer);
        EXPECT_EQ(a.pruefen, f.pruefen);
        EXPECT_EQ(a.datei.toStdString(), f.datei.toStdString());
        EXPECT_EQ(a.bild.toStdString(), f.bild.toStdString());
        EXPECT_EQ(a.fehler, f.fehler);
    }
}
