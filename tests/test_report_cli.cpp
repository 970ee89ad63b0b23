#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QDate>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/analysis_options.h"
#include "calc/product_list.h"
#include "display/analysis_plot.h"
#include "display/recomputation.h"
#include "display/spectrum_drawing.h"
#include "file_header.h"
#include "poppler.h"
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

// Two rows 10 kHz apart with the spacing at the bandwidth of 12,5 kHz, and no product within
// 6,25 kHz of any row: only the spacing makes the receivers incompatible. Worked out in fractions.
const Plan kNurAbstand = plan("145,5", "12,5", "2", {"145", "145,01", "146"});

// A repeater site of eight transmitters around its input channel.
const Plan kRelais = plan("145,0875", "12,5", "0,1",
                          {"145,6875", "145,1125", "144,8", "145,4", "145,2", "144,925", "145,6", "145,3"});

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

// What every wrong call shows below its message: every way to call the command, with every option.
const std::string kAufrufhinweis =
    "Aufruf: mischlupe-report [--hits] [--check] [--png BILD.png] [--pdf PLAN.pdf] DATEI.qz5\n"
    "        mischlupe-report [--analyse] [--frei] [--empfaenger] [--empfaenger-treffer] [--check]\n"
    "                         [--familien LISTE] [--sendebreite KHZ] [--raster KHZ] [--abstand KHZ]\n"
    "                         [--mit-nutzfrequenz] [--png BILD.png] [--pdf PLAN.pdf] DATEI.qz5\n"
    "        mischlupe-report --koordiniere PLAN.mlplan [--zeit SEKUNDEN] [--knoten N]\n"
    "                         [--ergebnis NEU.mlplan]\n"
    "        mischlupe-report --pruefe PLAN.mlplan\n"
    "Mehr dazu: mischlupe-report --help\n";

struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

class ReportCommand : public testing::Test {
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

// The page of a PDF as poppler's cairo backend renders it at 150 dots per inch, which maps a dot
// of the page to a dot of the picture (its splash backend, pdftoppm, samples half a dot off).
QImage seitenbild(const QString& pdf, int seite, const QString& stamm)
{
    const QString n = QString::number(seite);
    poppler(QStringLiteral("pdftocairo"), {"-r", "150", "-f", n, "-l", n, "-png", "-singlefile", pdf, stamm});
    return QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The page's left margin in dots: 0,6 inch at 150 dots per inch.
constexpr int kSeitenrand = 90;

// Where a picture stands on a page, dot for dot from column x0: its top row, or -1. Found by
// its row richest in colours, which no white stretch of the page can match.
int bildOben(const QImage& seite, const QImage& bild, int x0)
{
    int merkmal = 0, farben = 0;
    for (int y = 0; y < bild.height(); ++y) {
        QSet<QRgb> f;
        for (int x = 0; x < bild.width(); ++x) f.insert(bild.pixel(x, y));
        if (f.size() > farben) {
            farben = int(f.size());
            merkmal = y;
        }
    }
    const auto gleich = [&](int y0, int by) {
        for (int x = 0; x < bild.width(); ++x)
            if (seite.pixel(x0 + x, y0) != bild.pixel(x, by)) return false;
        return true;
    };
    for (int y = merkmal; y + bild.height() - merkmal <= seite.height(); ++y)
        if (gleich(y, merkmal)) return y - merkmal;
    return -1;
}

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

TEST_F(ReportCommand, WritesTheReportOfTheLoadedFileAsCsv)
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

// A check asked alone is the analysis's: products of three transmitters and of higher order
// count, every family unless --familien names others, and the sentence names what it checked.
// The counts are every product of the families, worked out in fractions.
TEST_F(ReportCommand, CheckAloneChecksTheChannelByTheAnalysis)
{
    struct Fall {
        const char* name;
        QStringList argumente;  // "%1" the repeater site
        int status;
        std::string aus;
    };
    const QString b = datei("b.qz5", kBeispielB);
    const QString kante = datei("kante.qz5", kBandkante);
    const QString einer = datei("einer.qz5", kEinTreffer);
    const QString luecke = datei("luecke.qz5", kMitLuecke);
    const std::vector<Fall> faelle{
        {"no hit", {"--check", b}, 0, "Keines von 18 Produkten trifft den Kanal (145,0 MHz, 25 kHz; geprüft: alle Familien).\n"},
        {"one hit", {einer, "--check"}, 3, "1 von 18 Produkten trifft den Kanal (145 MHz, 25 kHz; geprüft: alle Familien).\n"},
        {"the interferer on the band edge", {"--check", kante}, 3,
         "1 von 5 Produkten trifft den Kanal (145,0 MHz, 25 kHz; geprüft: alle Familien).\n"},
        {"with --hits", {"--hits", "--check", luecke}, 3,
         "3 von 18 Produkten treffen den Kanal (145,0 MHz, 25 kHz; geprüft: alle Familien).\n"},
        // The product list's families miss f1+f3−f4 and the 5th-order products on this channel.
        {"the repeater site", {"--check", "%1"}, 3,
         "4 von 936 Produkten treffen den Kanal (145,0875 MHz, 12,5 kHz; geprüft: alle Familien).\n"},
        {"the repeater site, three-transmitter products", {"--check", "--familien", "IM3x3", "%1"}, 3,
         "2 von 168 Produkten treffen den Kanal (145,0875 MHz, 12,5 kHz; geprüft: nur IM3·3).\n"},
        {"the repeater site, the product list's families", {"--familien=S+H2+H3+IM2+IM3", "--check", "%1"}, 0,
         "Keines von 136 Produkten trifft den Kanal (145,0875 MHz, 12,5 kHz; geprüft: nur S, H2, H3, IM2, IM3).\n"},
    };
    const QString relais = datei("relais.qz5", kRelais);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList argumente = f.argumente;
        argumente.replaceInStrings(QStringLiteral("%1"), relais);
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");
    }
}

TEST_F(ReportCommand, PngIsTheWindowsPicture)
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
         "1 von 5 Produkten trifft den Kanal (145,0 MHz, 25 kHz; geprüft: alle Familien).\n", false},
        {"many interferers, narrow span", plan("145", "12,5", "0,5", {"144,9", "145,1", "145,2", "72,5", "290,1", "144,95"}),
         {"%1", "--check", "--png", "%2"}, 3,
         "6 von 386 Produkten treffen den Kanal (145 MHz, 12,5 kHz; geprüft: alle Familien).\n", false},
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

TEST_F(ReportCommand, ErrorsGoToStandardErrorWithStatus2AndNothingElse)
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
        {"an empty file name", QStringLiteral(""), {}, "Die Datei kann nicht geöffnet werden. Es ist kein Dateiname angegeben.\n"},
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

// Written over its own calculation file, a picture or a sheet would destroy the plan: refused,
// however the file is named.
TEST_F(ReportCommand, AnOutputThatIsTheCalculationFileIsRefused)
{
    const QString plan = datei("plan.qz5", kBeispielB);
    QDir(pfad({})).mkdir(QStringLiteral("unter"));
    const QString umweg = pfad(QStringLiteral("unter/../plan.qz5"));
    const QString hart = pfad(QStringLiteral("hart.qz5"));
    std::filesystem::create_hard_link(plan.toStdString(), hart.toStdString());
    const QString weich = pfad(QStringLiteral("weich.qz5"));
    ASSERT_TRUE(QFile::link(plan, weich));
    QFile gelesen(plan);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QByteArray vorher = gelesen.readAll();
    gelesen.close();

    struct Fall {
        const char* name;
        QStringList optionen;
        std::string meldung;
    };
    const auto selbst = [](const char* was, const QString& name) {
        return std::string(was) + " \"" + name.toStdString() + "\" ist die Berechnungsdatei selbst und wird nicht geschrieben.\n";
    };
    const std::vector<Fall> faelle{
        {"the sheet, same name", {"--pdf", plan}, selbst("Das Planblatt", plan)},
        {"the picture, same name", {"--png", plan}, selbst("Das Bild", plan)},
        {"another spelling of the path", {"--pdf", umweg}, selbst("Das Planblatt", umweg)},
        {"a hard link", {"--check", "--pdf", hart}, selbst("Das Planblatt", hart)},
        {"a symbolic link", {"--png", weich}, selbst("Das Bild", weich)},
        {"picture and sheet into one file", {"--png", pfad("x.pdf"), "--pdf", pfad("x.pdf")},
         "Bild und Planblatt können nicht beide in die Datei \"" + pfad("x.pdf").toStdString() + "\" geschrieben werden.\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf lauf = starte(f.optionen + QStringList{plan});
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, f.meldung);
        ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
        EXPECT_EQ(gelesen.readAll(), vorher);
        gelesen.close();
        EXPECT_FALSE(QFileInfo::exists(pfad("x.pdf")));
    }
}

TEST_F(ReportCommand, WrongCallsGetAUsageHint)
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
        {{"--pdf=", "plan.qz5"}, "Nach --pdf fehlt der Name des Planblatts."},
        {{"--pdf", "", "plan.qz5"}, "Nach --pdf fehlt der Name des Planblatts."},
        {{"a.qz5", "b.qz5"}, "Mehr als eine Berechnungsdatei angegeben: \"a.qz5\" und \"b.qz5\"."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const Lauf lauf = starte(f.argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, f.meldung + "\n" + kAufrufhinweis);
    }
}

// The usage names every option of the analysis as its table does, and --help begins with it.
TEST_F(ReportCommand, TheUsageHintNamesEveryOptionAndHeadsTheHelp)
{
    const Lauf falsch = starte({"--wide"});
    for (const Analyseoption& o : analyseoptionen()) {
        const std::string wort = "[" + std::string(o.aufruf) + (o.platzhalter.empty() ? "" : " " + std::string(o.platzhalter)) + "]";
        EXPECT_NE(falsch.fehler.find(wort), std::string::npos) << wort;
    }
    const std::string aufruf = kAufrufhinweis.substr(0, kAufrufhinweis.find("Mehr dazu"));
    EXPECT_EQ(starte({"--help"}).aus.substr(0, aufruf.size() + 1), aufruf + "\n");
}

// A picture or sheet may be named with a leading "-", as a value of any option may start with one.
TEST_F(ReportCommand, APictureOrSheetNameMayStartWithADash)
{
    const Lauf lauf = starte({"--png", "-bild.png", "--pdf", "-blatt.pdf", datei("plan.qz5", kBeispielB)});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(QImage(pfad("-bild.png")).size(), QSize(800, 400));
    QFile blatt(pfad("-blatt.pdf"));
    ASSERT_TRUE(blatt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(blatt.read(5) == "%PDF-");
}

// A repeater site: eight co-sited transmitters around the protected 145,0875 MHz.
// The expected answers below were worked out exactly, in fractions, apart from the program.
// A twelve-channel wireless-microphone set, each channel 200 kHz wide.
const Plan kMikrofone = plan("474,8", "200", "4", {"470,1", "470,5", "471,3", "472,0", "472,9", "473,6", "474,8", "475,5",
                                                  "476,4", "477,7", "478,2", "479,6"});

TEST_F(ReportCommand, AnalysisWritesItsAnswersAsCsv)
{
    struct Fall {
        const char* name;
        QStringList argumente;  // "%1" the repeater site, "%2" the microphones
        int status;
        std::string aus;
    };
    const std::string treffer = "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";
    const std::string kanaele = "Kanal_MHz;Frei;Treffer\n";
    const std::string empfaenger = "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n";
    const std::vector<Fall> faelle{
        {"three-transmitter products on the channel", {"--analyse", "--familien", "IM3x3", "%1"}, 0,
         treffer + "145,0875;0,000;IM3·3;3;f1+f3−f4;145,6875+144,8−145,4\n"
                   "145,0875;0,000;IM3·3;3;f3+f4−f2;144,8+145,4−145,1125\n"},
        {"every family", {"%1", "--analyse"}, 0,
         treffer + "145,0875;0,000;IM3·3;3;f1+f3−f4;145,6875+144,8−145,4\n"
                   "145,0875;0,000;IM3·3;3;f3+f4−f2;144,8+145,4−145,1125\n"
                   "145,0875;0,000;IM5·3;5;2·f8+f1−2·f7;2·145,3+145,6875−2·145,6\n"
                   "145,0875;0,000;IM5·3;5;3·f5−f2−f4;3·145,2−145,1125−145,4\n"},
        {"checked", {"--analyse", "--check", "%1"}, 3,
         "4 von 936 Produkten treffen den Kanal (145,0875 MHz, 12,5 kHz; geprüft: alle Familien).\n"},
        {"checked with a family that does not hit", {"--analyse", "--check", "--familien=IM7", "%1"}, 0,
         "Keines von 56 Produkten trifft den Kanal (145,0875 MHz, 12,5 kHz; geprüft: nur IM7).\n"},
        {"free channels at a 25 kHz raster with 16 kHz transmitters", {"--frei", "--raster", "25", "--sendebreite", "16", "%1"}, 0,
         kanaele + "145,05;;20\n145,075;;22\n145,1;;31\n145,125;;27\n"},
        {"the nearest free channel, the lower of two as near", {"--frei", "--check", "%1"}, 0,
         "Nächster freier Kanal: 145,0375 MHz (-50,000 kHz von der Nutzfrequenz).\n"},
        {"no free channel", {"--frei", "--check", "--raster", "25", "--sendebreite", "16", "%1"}, 3,
         "Kein freier Kanal im Span (4 Rasterkanäle geprüft).\n"},
        {"microphones as receivers", {"--empfaenger", "--familien", "IM3·3", "%2"}, 0,
         empfaenger + "f1;470,1;11;0,000;\nf2;470,5;8;-100,000;\nf3;471,3;10;0,000;\nf4;472;12;0,000;\n"
                      "f5;472,9;12;0,000;\nf6;473,6;13;0,000;\nf7;474,8;14;0,000;\nf8;475,5;11;0,000;\n"
                      "f9;476,4;13;0,000;\nf10;477,7;9;0,000;\nf11;478,2;9;-100,000;\nf12;479,6;6;0,000;\n"},
        {"microphones checked", {"--check", "--empfaenger", "--familien", "IM3x3", "%2"}, 3,
         "12 von 12 Empfängern sind nicht verträglich: f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12.\n"},
        {"all three in a fixed order, an empty line between", {"--empfaenger", "--frei", "--analyse", "--familien", "IM7", "%1"}, 0,
         treffer + "\n" + kanaele + "145,0375;ja;0\n145,05;ja;0\n145,0625;ja;0\n145,075;ja;0\n145,0875;ja;0\n"
             "145,1;ja;0\n145,1125;;1\n145,125;ja;0\n145,1375;ja;0\n\n" + empfaenger +
             "f1;145,6875;0;-12,500;\nf2;145,1125;0;-112,500;\nf3;144,8;1;0,000;\nf4;145,4;0;-62,500;\n"
             "f5;145,2;0;100,000;\nf6;144,925;0;-25,000;\nf7;145,6;1;0,000;\nf8;145,3;1;0,000;\n"},
    };
    const QString relais = datei("relais.qz5", kRelais);
    const QString mikrofone = datei("mikrofone.qz5", kMikrofone);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList argumente = f.argumente;
        argumente.replaceInStrings(QStringLiteral("%1"), relais);
        argumente.replaceInStrings(QStringLiteral("%2"), mikrofone);
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");
    }
}

TEST_F(ReportCommand, AnalysisOptionsThatCannotBeReadExitWith2)
{
    struct Fall {
        QStringList argumente;
        std::string meldung;
        bool aufruf;  // a mistake of the call, followed by the usage hint
    };
    const QString relais = datei("relais.qz5", kRelais);
    const std::vector<Fall> faelle{
        {{"--analyse", "--familien", "IM4", relais},
         "--familien: Unbekannte Produktfamilie \"IM4\"; bekannt sind S H2 H3 H4 H5 IM2 IM3 IM3·3 IM5 IM5·3 IM7.", true},
        {{"--frei", "--raster", "zwölf", relais}, "--raster: 'zwölf' ist kein gültiger Gleitkommawert.", true},
        {{"--frei", relais, "--raster"}, "Nach --raster fehlt das Kanalraster in kHz.", true},
        {{"--frei", "--abstand=1", "--abstand", "2", relais}, "--abstand ist mehr als einmal angegeben.", true},
        {{"--raster", "25", relais}, "--familien, --sendebreite, --raster, --abstand und --mit-nutzfrequenz wirken nur mit "
                                     "--analyse, --frei, --empfaenger, --empfaenger-treffer, --check oder --pdf.", true},
        {{"--mit-nutzfrequenz", relais}, "--familien, --sendebreite, --raster, --abstand und --mit-nutzfrequenz wirken nur mit "
                                         "--analyse, --frei, --empfaenger, --empfaenger-treffer, --check oder --pdf.", true},
        {{"--hits", "--analyse", relais}, "--hits gilt nur für den Produktbericht, nicht zusammen mit --analyse, --frei oder --empfaenger.", true},
        {{"--empfaenger", "--sendebreite", "-5", relais}, "--sendebreite: Die Sendebreite darf nicht negativ sein.", true},
        {{"--frei", "--raster", "0", relais}, "--raster: Das Raster muss größer als 0 sein.", true},
        {{"--frei", "--raster=-12,5", relais}, "--raster: Das Raster muss größer als 0 sein.", true},
        {{"--frei", "--abstand", "-0,001", relais}, "--abstand: Der Mindestabstand darf nicht negativ sein.", true},
        // Out of range without an answer that it would work for: the value is the first mistake.
        {{"--raster", "0", relais}, "--raster: Das Raster muss größer als 0 sein.", true},
        {{"--analyse", datei("s.qz5", plan("145", "25", "2", {"144,6", "14,5,1"}))}, "'14,5,1' ist kein gültiger Gleitkommawert.", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const Lauf lauf = starte(f.argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, f.meldung + "\n" + (f.aufruf ? kAufrufhinweis : ""));
    }
}

// Small plans whose answers lie on or just beside an edge, each worked out by hand in exact
// decimals; each again with one absurd row more in the last row of the table, which changes
// nothing for the other rows.
TEST_F(ReportCommand, OneAbsurdRowChangesNoAnswerForTheOtherRows)
{
    struct Fall {
        const char* name;
        Plan plan;
        QStringList argumente;  // the file follows
        int status;
        std::string aus;  // without the absurd row's own line
    };
    const std::string treffer = "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";
    const std::string kanaele = "Kanal_MHz;Frei;Treffer\n";
    const std::string empfaenger = "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n";
    // 2·f1 − f2 = 145,0065 lies 6,5 kHz from F, 2·f1 − f4 = 145,006255 lies 6,255 kHz from it: beyond
    // the reach of 6,25 kHz; 2·f1 − f3 = 145,00625 lies on its edge. The other products lie above 145,19.
    const Plan kante = plan("145", "12,5", "0,05", {"145,1", "145,1935", "145,19375", "145,193745"});
    // The same without f3: no product is within 6,25 kHz of the channel at 145, two are of the
    // channel at 145,0125 (6 and 6,245 kHz away), none of the others; the rows are 75 kHz away or more.
    const Plan kanal = plan("145", "12,5", "0,05", {"145,1", "145,1935", "145,193745"});
    // |f1 − f2| = 0,25 exactly on F.
    const Plan differenz = plan("0,25", "12,5", "0,1", {"145", "145,25"});
    // f1 and f2 12,495 kHz apart, f2 and f3 exactly 12,5. Of the products of the other rows,
    // 2·f2 − f3 = 144,999995 is 0,005 kHz below f1, 2·f3 − f2 = 145,037495 far; 2·f1 − f3 =
    // 144,975005 is 37,49 kHz below f2, 2·f3 − f1 = 145,04999 37,495 above; 2·f2 − f1 = 145,02499 is
    // 0,005 kHz below f3, 2·f1 − f2 = 144,987505 far.
    const Plan abstand = plan("145", "12,5", "0,05", {"145", "145,012495", "145,024995"});
    // Two rows on one frequency are too close; 2·f2 − f3 = 144,9 and 2·f3 − f2 = 145,2 are the products
    // of the others for f1 (and alike for f2), 2·f1 − f2 = 2·f2 − f1 = 145 for f3.
    const Plan doppelt = plan("145", "12,5", "0,05", {"145", "145", "145,1"});
    // 2·f1 − f2 = 145,02 lies 20 kHz from F, beyond the reach of 12,5 kHz; 2·f1 − f3 = 145,0125 on its edge.
    const Plan weit = plan("145", "25", "0,05", {"145,1", "145,18", "145,1875"});
    const std::vector<Fall> faelle{
        {"a product 6,5 kHz or 5 Hz beyond the channel is no hit; one on its edge is", kante,
         {"--analyse", "--familien", "IM3"}, 0, treffer + "145,00625;6,250;IM3;3;2·f1−f3;2·145,1−145,19375\n"},
        {"channels beside products", kanal, {"--frei", "--familien", "IM3"}, 0,
         kanaele + "144,975;ja;0\n144,9875;ja;0\n145;ja;0\n145,0125;;2\n145,025;ja;0\n"},
        {"the wanted frequency is the nearest free channel", kanal, {"--frei", "--check", "--familien", "IM3"}, 0,
         "Nächster freier Kanal: 145 MHz (0,000 kHz von der Nutzfrequenz).\n"},
        {"a difference on F is no product of 0", differenz, {"--analyse", "--familien", "IM2"}, 0,
         treffer + "0,25;0,000;IM2;2;|f1−f2|;|145−145,25|\n"},
        {"a difference on F is a hit when checked", differenz, {"--analyse", "--check", "--familien", "IM2"}, 3, ""},
        {"rows closer than the minimum spacing", abstand, {"--empfaenger", "--familien", "IM3", "--abstand", "12,5"}, 0,
         empfaenger + "f1;145;1;-0,005;f2\nf2;145,012495;0;-37,490;f1\nf3;145,024995;1;-0,005;\n"},
        {"rows closer than the minimum spacing, checked", abstand,
         {"--empfaenger", "--check", "--familien", "IM3", "--abstand", "12,5"}, 3, ""},
        {"two rows on one frequency", doppelt, {"--empfaenger", "--familien", "IM3"}, 0,
         empfaenger + "f1;145;0;-100,000;f2\nf2;145;0;-100,000;f1\nf3;145,1;0;-100,000;\n"},
        {"a minimum spacing of 1E16 kHz widens no hit", weit, {"--analyse", "--familien", "IM3", "--abstand", "1E16"}, 0,
         treffer + "145,0125;12,500;IM3;3;2·f1−f3;2·145,1−145,1875\n"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        for (const QString& absurd : {QString(), QStringLiteral("1E13"), QStringLiteral("1E10"), QStringLiteral("145400000")}) {
            SCOPED_TRACE(std::string(f.name) + " " + absurd.toStdString());
            Plan p = f.plan;
            if (!absurd.isEmpty()) p.stoer << absurd;
            const Lauf lauf = starte(f.argumente + QStringList{datei(QStringLiteral("plan%1.qz5").arg(++n), p)});
            EXPECT_EQ(lauf.status, f.status);
            EXPECT_EQ(lauf.fehler, "");
            if (f.status == 3) continue;  // the sentence counts the absurd row's products too
            // The absurd row's own line as a receiver.
            std::string aus = lauf.aus;
            const std::string eigene = "\nf" + std::to_string(p.stoer.size()) + ";";
            if (const std::size_t z = aus.find(eigene); !absurd.isEmpty() && z != std::string::npos)
                aus.erase(z + 1, aus.find('\n', z + 1) - z);
            EXPECT_EQ(aus, f.aus);
        }
    }
}

// Two rows on F, with the bandwidth typed negative or positive: worked out by hand. Each row's
// carrier and 2·f1 − f2, 3·f1 − 2·f2 and 4·f1 − 3·f2 with f1 and f2 either way round all lie at 145:
// 8 hits of the 17 products (2 carriers, 8 harmonics, f1 + f2, the IM3, IM5 and IM7 pairs; |f1 − f2|
// is 0). The channel at 145 holds them; its neighbours 12,5 kHz away, exactly B from the rows,
// are free, and of the two the lower is the nearest. Each row has the other's carrier on it.
TEST_F(ReportCommand, ANegativeBandwidthIsTakenAsItsMagnitude)
{
    struct Fall {
        QStringList argumente;  // the file follows
        int status;
        std::string aus;
    };
    const std::vector<Fall> faelle{
        {{"--analyse"}, 0,
         "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n145;0,000;S;1;f1;145\n145;0,000;S;1;f2;145\n"
         "145;0,000;IM3;3;2·f1−f2;2·145−145\n145;0,000;IM3;3;2·f2−f1;2·145−145\n145;0,000;IM5;5;3·f1−2·f2;3·145−2·145\n"
         "145;0,000;IM5;5;3·f2−2·f1;3·145−2·145\n145;0,000;IM7;7;4·f1−3·f2;4·145−3·145\n145;0,000;IM7;7;4·f2−3·f1;4·145−3·145\n"},
        {{"--analyse", "--check"}, 3, "8 von 17 Produkten treffen den Kanal (145 MHz, %B kHz; geprüft: alle Familien).\n"},
        {{"--frei"}, 0, "Kanal_MHz;Frei;Treffer\n144,975;ja;0\n144,9875;ja;0\n145;;8\n145,0125;ja;0\n145,025;ja;0\n"},
        {{"--frei", "--check"}, 0, "Nächster freier Kanal: 144,9875 MHz (-12,500 kHz von der Nutzfrequenz).\n"},
        {{"--empfaenger"}, 0, "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\nf1;145;1;0,000;f2\nf2;145;1;0,000;f1\n"},
        {{"--empfaenger", "--check"}, 3, "2 von 2 Empfängern sind nicht verträglich: f1 f2.\n"},
    };
    for (const char* B : {"-12,5", "12,5"}) {
        const QString plan2 = datei(QStringLiteral("b%1.qz5").arg(QString::fromUtf8(B)), plan("145", B, "0,05", {"145", "145"}));
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(B) + " " + f.argumente.join(u' ').toStdString());
            const Lauf lauf = starte(f.argumente + QStringList{plan2});
            EXPECT_EQ(lauf.status, f.status);
            EXPECT_EQ(QString::fromStdString(lauf.aus), QString::fromStdString(f.aus).replace(QStringLiteral("%B"), QString::fromUtf8(B)));
            EXPECT_EQ(lauf.fehler, "");
        }
    }
}

// The minimum spacing of the rows is a comparison of its own: however large, it widens no other.
TEST_F(ReportCommand, TheMinimumSpacingWidensNoOtherComparison)
{
    QStringList hundert;
    for (int i = 0; i < 100; ++i) hundert << QString::number(143000 + 37 * i).insert(3, u',');
    const QString plan100 = datei("hundert.qz5", plan("145", "25", "2", hundert));
    const Lauf ohne = starte({"--analyse", "--frei", plan100});
    const Lauf mit = starte({"--analyse", "--frei", "--abstand", "1E18", plan100});
    EXPECT_EQ(ohne.status, 0);
    EXPECT_EQ(mit.status, 0);
    // The hits and the channels' counts are the same; only a channel's "ja" would go, every row being too close.
    std::string ohneFrei = ohne.aus;
    for (std::size_t z; (z = ohneFrei.find(";ja;")) != std::string::npos;) ohneFrei.replace(z, 4, ";;");
    ASSERT_EQ(mit.aus.size(), ohneFrei.size());  // before a comparison that would list a million lines
    EXPECT_EQ(mit.aus, ohneFrei);
}

// The repeater site's hits and receivers do not depend on the span or the raster: they stand where
// the raster channels cannot be taken, and only the free channels are then an error.
TEST_F(ReportCommand, TooManyRasterChannelsStopOnlyTheFreeChannels)
{
    struct Fall {
        const char* name;
        const char* F;
        const char* S;
        QStringList argumente;  // the file follows
        int status;
        std::string aus, fehler;
    };
    const std::string treffer = "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n"
                                "145,0875;0,000;IM3·3;3;f1+f3−f4;145,6875+144,8−145,4\n"
                                "145,0875;0,000;IM3·3;3;f3+f4−f2;144,8+145,4−145,1125\n"
                                "145,0875;0,000;IM5·3;5;2·f8+f1−2·f7;2·145,3+145,6875−2·145,6\n"
                                "145,0875;0,000;IM5·3;5;3·f5−f2−f4;3·145,2−145,1125−145,4\n";
    const std::string empfaenger = "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n"
                                   "f1;145,6875;0;-12,500;\nf2;145,1125;0;-112,500;\nf3;144,8;1;0,000;\nf4;145,4;0;-62,500;\n"
                                   "f5;145,2;0;100,000;\nf6;144,925;0;-25,000;\nf7;145,6;1;0,000;\nf8;145,3;1;0,000;\n";
    // From −854,9125 to 1145,0875 MHz at 1 kHz: the channels −854912 to 1145087.
    const std::string zuViele = "Im Span liegen 2000000 Rasterkanäle, höchstens 1000000 lassen sich prüfen: das Raster "
                                "vergrößern oder den Span verkleinern.\n";
    const std::vector<Fall> faelle{
        {"hits", "145,0875", "2000", {"--analyse", "--raster", "1"}, 0, treffer, ""},
        {"receivers", "145,0875", "2000", {"--empfaenger", "--familien", "IM7", "--raster", "1"}, 0, empfaenger, ""},
        {"receivers checked", "145,0875", "2000", {"--empfaenger", "--check", "--familien", "IM7", "--raster=1"}, 3,
         "3 von 8 Empfängern sind nicht verträglich: f3 f7 f8.\n", ""},
        {"free channels", "145,0875", "2000", {"--frei", "--raster", "1"}, 2, "", zuViele},
        {"free channels with the hits", "145,0875", "2000", {"--analyse", "--frei", "--raster", "1"}, 2, "", zuViele},
        // From −6354,9125 to 6645,0875 MHz at 12,5 kHz: the channels −508393 to 531607.
        {"hits in a span of 13000 MHz", "145,0875", "13000", {"--analyse"}, 0, treffer, ""},
        {"free channels in a span of 13000 MHz", "145,0875", "13000", {"--frei"}, 2, "",
         "Im Span liegen 1040001 Rasterkanäle, höchstens 1000000 lassen sich prüfen: das Raster vergrößern oder den Span "
         "verkleinern.\n"},
        // Channel numbers of 1E14 MHz at 12,5 kHz are beyond what a double counts exactly.
        {"receivers far from the wanted frequency", "1E14", "0,1", {"--empfaenger", "--familien", "IM7"}, 0, empfaenger, ""},
        {"free channels far from it", "1E14", "0,1", {"--frei"}, 2, "", "Das Raster ist für diese Frequenzen zu fein.\n"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Plan p = plan(f.F, "12,5", f.S, kRelais.stoer);
        const Lauf lauf = starte(f.argumente + QStringList{datei(QStringLiteral("span%1.qz5").arg(++n), p)});
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, f.fehler);
    }
}

// Offsets of a half in the last decimal, worked out by hand: 2·145,1 − 145,1166665 = 145,0833335 is
// −4,1665 kHz from F = 145,0875 (a hit, also of f3 on F as a receiver); 2·f1 − f3 = 145,1125 is as
// far below f2, 2·f3 − f2 = 145,0583335 is −41,6665 kHz from f1. The channel at 145,0875 is
// +4,1665 kHz from F = 145,0833335, nearer than those at 145,075 (−8,3335) and 145,1 (+16,6665).
TEST_F(ReportCommand, OffsetsOfAHalfRoundAwayFromZero)
{
    const QString haelften = datei("haelften.qz5", plan("145,0875", "12,5", "0,05", {"145,1", "145,1166665", "145,0875"}));
    Lauf lauf = starte({"--analyse", "--empfaenger", "--familien", "IM3", haelften});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n"
                        "145,0833335;-4,167;IM3;3;2·f1−f2;2·145,1−145,1166665\n\n"
                        "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n"
                        "f1;145,1;0;-41,667;\nf2;145,1166665;1;-4,167;\nf3;145,0875;1;-4,167;\n");
    const QString kanal = datei("kanal.qz5", plan("145,0833335", "12,5", "0,05", {"146"}));
    lauf = starte({"--frei", "--check", "--familien", "IM3", kanal});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "Nächster freier Kanal: 145,0875 MHz (4,167 kHz von der Nutzfrequenz).\n");
}

// Which products hit which receiver, worked out by hand. On the repeater site with IM7 alone:
// 4·145,4 − 3·145,6 = 144,8, 4·145,3 − 3·145,2 = 145,6 and 4·144,925 − 3·144,8 = 145,3. Of three
// rows 10 kHz apart with a reach of 12,5 kHz: each neighbour's carrier, and 2·f2 − f3 = 145 on f1,
// 2·f2 − f1 = 145,02 on f3.
TEST_F(ReportCommand, ReceiverHitsListTheProductsOnEachRow)
{
    struct Fall {
        const char* name;
        QStringList argumente;  // "%1" the repeater site, "%2" the three rows
        int status;
        std::string aus;
    };
    const std::string kopf = "Zeile;Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";
    const std::string relais = kopf + "f3;144,8;0,000;IM7;7;4·f4−3·f7;4·145,4−3·145,6\n"
                                      "f7;145,6;0,000;IM7;7;4·f8−3·f5;4·145,3−3·145,2\n"
                                      "f8;145,3;0,000;IM7;7;4·f6−3·f3;4·144,925−3·144,8\n";
    const std::vector<Fall> faelle{
        {"repeater site", {"--empfaenger-treffer", "--familien", "IM7", "%1"}, 0, relais},
        {"after the receivers, an empty line between", {"--empfaenger-treffer", "--familien", "IM7", "--empfaenger", "%1"}, 0,
         "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n"
         "f1;145,6875;0;-12,500;\nf2;145,1125;0;-112,500;\nf3;144,8;1;0,000;\nf4;145,4;0;-62,500;\n"
         "f5;145,2;0;100,000;\nf6;144,925;0;-25,000;\nf7;145,6;1;0,000;\nf8;145,3;1;0,000;\n\n" + relais},
        {"checked", {"--empfaenger-treffer", "--check", "--familien", "IM7", "%1"}, 3,
         "3 Treffer auf 3 von 8 Empfängern: f3 f7 f8.\n"},
        {"checked without a hit", {"--check", "--empfaenger-treffer", "--familien", "H2", "%1"}, 0,
         "Kein Produkt trifft einen der 8 Empfänger.\n"},
        {"by row, then by frequency", {"--empfaenger-treffer", "--familien", "S+IM3", "%2"}, 0,
         kopf + "f1;145;0,000;IM3;3;2·f2−f3;2·145,01−145,02\nf1;145,01;10,000;S;1;f2;145,01\n"
                "f2;145;-10,000;S;1;f1;145\nf2;145,02;10,000;S;1;f3;145,02\n"
                "f3;145,01;-10,000;S;1;f2;145,01\nf3;145,02;0,000;IM3;3;2·f2−f1;2·145,01−145\n"},
        {"three rows checked", {"--empfaenger-treffer", "--check", "--familien", "S+IM3", "%2"}, 3,
         "6 Treffer auf 3 von 3 Empfängern: f1 f2 f3.\n"},
    };
    const QString relaisDatei = datei("relais.qz5", kRelais);
    const QString drei = datei("drei.qz5", plan("145", "25", "0,1", {"145", "145,01", "145,02"}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList argumente = f.argumente;
        argumente.replaceInStrings(QStringLiteral("%1"), relaisDatei);
        argumente.replaceInStrings(QStringLiteral("%2"), drei);
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, f.status);
        EXPECT_EQ(lauf.aus, f.aus);
        EXPECT_EQ(lauf.fehler, "");
    }
}

// F = 145 sending beside 145,1 and 145,2, worked out by hand with IM3 alone: 2·f1 − f2 = 145 hits F;
// 2·F − f1 = 144,9 and 2·f1 − F = 145,2, made with F, do not, but the latter hits f2. F's carrier and
// the product at 145 each count on the channels within 12,5 kHz of 145, and F blocks those closer
// than 25 kHz; of the free channels 25 kHz either side the lower is the nearest.
TEST_F(ReportCommand, FSendingTooTakesPartAsOneMoreRow)
{
    const QString drei = datei("drei.qz5", plan("145", "25", "0,1", {"145,1", "145,2"}));
    Lauf lauf = starte({"--analyse", "--frei", "--empfaenger", "--empfaenger-treffer", "--familien", "IM3", "--mit-nutzfrequenz", drei});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(lauf.aus, "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n145;0,000;IM3;3;2·f1−f2;2·145,1−145,2\n\n"
                        "Kanal_MHz;Frei;Treffer\n144,95;ja;0\n144,9625;ja;0\n144,975;ja;0\n144,9875;;2\n145;;2\n145,0125;;2\n"
                        "145,025;ja;0\n145,0375;ja;0\n145,05;ja;0\n\n"
                        "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\nf1;145,1;0;-300,000;\nf2;145,2;1;0,000;\n\n"
                        "Zeile;Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\nf2;145,2;0,000;IM3;3;2·f1−F;2·145,1−145\n");
    lauf = starte({"--frei", "--check", "--mit-nutzfrequenz", "--familien", "IM3", drei});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "Nächster freier Kanal: 144,975 MHz (-25,000 kHz von der Nutzfrequenz).\n");
}

// The repeater plan with F sending too answers for its rows as the same plan with F typed into
// the table as a ninth row: the same receivers, channels and receivers' hits, F named f9 there.
TEST_F(ReportCommand, FSendingTooAnswersAsFTypedIntoTheTable)
{
    const QString relais = QStringLiteral(MISCHLUPE_BEISPIELE "/relais.qz5");
    Berechnungstexte mitF = ausZeilen(leseDatei(relais));
    ASSERT_EQ(mitF.stoer.size(), 8);
    mitF.stoer << mitF.felder.nutzfrequenz;
    const QString getippt = pfad(QStringLiteral("relais9.qz5"));
    schreibeDatei(getippt, dateiZeilen(mitF.felder, mitF.stoer));

    // The lines of a table, f9's own as a receiver left out and f9 named F, in order.
    const auto zeilen = [](const std::string& csv) {
        QStringList z = QString::fromStdString(csv).split(u'\n');
        z.removeIf([](const QString& zeile) { return zeile.startsWith(QStringLiteral("f9;")); });
        z.replaceInStrings(QStringLiteral("f9"), QStringLiteral("F"));
        z.sort();
        return z;
    };
    for (const QStringList& tabelle : {QStringList{"--empfaenger"}, QStringList{"--frei"}, QStringList{"--empfaenger-treffer"},
                                       QStringList{"--empfaenger", "--familien", "IM3+IM5x3", "--sendebreite", "11"}}) {
        SCOPED_TRACE(tabelle.join(u' ').toStdString());
        const Lauf sendet = starte(tabelle + QStringList{"--mit-nutzfrequenz", relais});
        const Lauf typed = starte(tabelle + QStringList{getippt});
        EXPECT_EQ(sendet.status, 0);
        EXPECT_EQ(typed.status, 0);
        EXPECT_EQ(zeilen(sendet.aus), zeilen(typed.aus));
        EXPECT_GT(sendet.aus.size(), 60u);
    }
    // The hits on F are those of the eight rows, as without F.
    const Lauf treffer = starte({"--analyse", "--mit-nutzfrequenz", relais});
    EXPECT_EQ(treffer.aus, "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n"
                           "145,0875;0,000;IM3·3;3;f1+f3−f4;145,6875+144,8−145,4\n"
                           "145,0875;0,000;IM3·3;3;f3+f4−f2;144,8+145,4−145,1125\n"
                           "145,0875;0,000;IM5·3;5;2·f8+f1−2·f7;2·145,3+145,6875−2·145,6\n"
                           "145,0875;0,000;IM5·3;5;3·f5−f2−f4;3·145,2−145,1125−145,4\n");
}

TEST_F(ReportCommand, VersionComesFromTheProject)
{
    for (const QStringList& argumente : {QStringList{"--version"}, QStringList{"--version", "fehlt.qz5"}}) {
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.aus, "mischlupe " MISCHLUPE_VERSION "\n");
        EXPECT_EQ(lauf.fehler, "");
    }
}

TEST_F(ReportCommand, HelpExplainsInGerman)
{
    for (const QStringList& argumente : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--check", "--help", "fehlt.qz5"}}) {
        SCOPED_TRACE(argumente.join(u' ').toStdString());
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.fehler, "");
        for (const char* stelle : {"--hits", "--check", "--png", "Herkunft", "Ablage_kHz", "Treffer", "Exit-Status",
                                   "Standardausgabe", "Beispiele", "--analyse", "--frei", "--empfaenger", "--familien",
                                   "--sendebreite", "--raster", "--abstand", "IM5·3", "Zu_nah", "Kanal_MHz", "--pdf", "Planblatt",
                                   "--version", "--empfaenger-treffer", "Zeile;Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte",
                                   "--mit-nutzfrequenz"})
            EXPECT_NE(lauf.aus.find(stelle), std::string::npos) << stelle;
    }
}

// Each option of the analysis stands in --help with its name, what follows it, and every line of
// its text, the first beside the name and the others below it.
TEST_F(ReportCommand, HelpExplainsEveryAnalysisOptionWithItsText)
{
    const std::string hilfe = starte({"--help"}).aus;
    std::vector<std::string> zeilen;
    for (std::size_t anfang = 0, ende; anfang < hilfe.size(); anfang = ende + 1) {
        ende = std::min(hilfe.find('\n', anfang), hilfe.size());
        zeilen.push_back(hilfe.substr(anfang, ende - anfang));
    }
    const auto ohneEinzug = [](const std::string& z) { return z.substr(std::min(z.find_first_not_of(' '), z.size())); };
    for (const Analyseoption& o : analyseoptionen()) {
        const std::string kopf = "  " + std::string(o.aufruf) + (o.platzhalter.empty() ? "" : " " + std::string(o.platzhalter)) + "  ";
        SCOPED_TRACE(kopf);
        const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](const std::string& zeile) { return zeile.starts_with(kopf); });
        ASSERT_NE(z, zeilen.end());
        std::vector<std::string> text;
        for (std::size_t anfang = 0, ende; anfang <= o.hilfe.size(); anfang = ende + 1) {
            ende = std::min(o.hilfe.find('\n', anfang), o.hilfe.size());
            text.emplace_back(o.hilfe.substr(anfang, ende - anfang));
        }
        ASSERT_GE(std::size_t(zeilen.end() - z), text.size());
        EXPECT_EQ(ohneEinzug(z->substr(kopf.size())), text[0]);
        for (std::size_t k = 1; k < text.size(); ++k) {
            EXPECT_TRUE(z[k].starts_with("   ")) << z[k];
            EXPECT_EQ(ohneEinzug(z[k]), text[k]);
        }
    }
}

TEST(CommandLine, OptionsInAnyOrder)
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
        {{"--png", "--hits", "plan.qz5"}, false, false, "plan.qz5", "--hits", ""},
        {{"--png", "-bild.png", "plan.qz5"}, false, false, "plan.qz5", "-bild.png", ""},
        {{"--png", "", "plan.qz5"}, false, false, "plan.qz5", "", "Nach --png fehlt der Name des Bildes."},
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

TEST_F(ReportCommand, PdfIsThePlanSheetOnTwoA4Pages)
{
    // Every field a text of its own, none empty: a field dropped or printed in another's place shows.
    Plan blatt = kRelais;
    blatt.felder.funkdienst = QStringLiteral("Betriebsfunk Stadtwerke");
    blatt.felder.ort = QStringLiteral("Quellbrunn, Hoher Stein");
    blatt.felder.bemerkung = QStringLiteral("Relaisstandort, acht Sender");
    const QString relais = datei("relais.qz5", blatt);
    const QString pdf = pfad("relais.pdf");
    const Lauf lauf = starte({"--pdf", pdf, relais});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(lauf.aus, "");  // a plan sheet alone writes nothing else
    // Asked for beside it, the other outputs are as without it.
    for (const QStringList& andere : {QStringList{"--hits"}, QStringList{"--check"}, QStringList{"--analyse"}}) {
        const Lauf mit = starte(QStringList{"--pdf", pfad("auch.pdf")} + andere + QStringList{relais});
        const Lauf ohne = starte(andere + QStringList{relais});
        EXPECT_EQ(mit.status, ohne.status) << andere.join(u' ').toStdString();
        EXPECT_EQ(mit.aus, ohne.aus) << andere.join(u' ').toStdString();
        EXPECT_NE(mit.aus, "") << andere.join(u' ').toStdString();
    }
    EXPECT_EQ(starte({"--pdf", pfad("auch.pdf"), "--png", pfad("auch.png"), relais}).aus, "");

    EXPECT_EQ(seiten(pdf), 2);
    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();

    // Written again, it is the same bytes but for the creation date.
    const QString nochmal = pfad("nochmal.pdf");
    EXPECT_EQ(starte({"--pdf", nochmal, relais}).status, 0);
    QFile erstes(pdf), zweites(nochmal);
    ASSERT_TRUE(erstes.open(QIODevice::ReadOnly) && zweites.open(QIODevice::ReadOnly));
    static const QRegularExpression datum(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    EXPECT_EQ(QString::fromLatin1(erstes.readAll()).replace(datum, QString()), QString::fromLatin1(zweites.readAll()).replace(datum, QString()));

    // Every field, every interferer, every hit and the verdict, as text.
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QStringList gesucht = {"Intermodulationsberechnung", "Funkdienst: Betriebsfunk Stadtwerke", "Ort: Quellbrunn, Hoher Stein",
                           "Bemerkung: Relaisstandort, acht Sender", "Datei: relais.qz5", "Mischlupe " MISCHLUPE_VERSION, "Nutzfrequenz: 145,0875 MHz", "Bandbreite: 12,5 kHz",
                           "Span: 0,1 MHz", "f1+f3−f4 = 145,6875+144,8−145,4", "f3+f4−f2 = 144,8+145,4−145,1125",
                           "2·f8+f1−2·f7 = 2·145,3+145,6875−2·145,6", "3·f5−f2−f4 = 3·145,2−145,1125−145,4",
                           "4 Produkte treffen den Kanal", "Nicht verträglich: f1 f2 f3 f4 f5 f6 f7 f8", "145,0375 MHz (-50,000 kHz)",
                           "Raster: 12,5 kHz"};
    gesucht << QStringLiteral("Datum: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (qsizetype r = 0; r < kRelais.stoer.size(); ++r) gesucht << QStringLiteral("f%1 %2 MHz").arg(r + 1).arg(kRelais.stoer[r]);
    const QString einfach = QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const QString& g : gesucht) EXPECT_TRUE(einfach.contains(g)) << g.toStdString();

    // The first page holds the window's picture dot for dot, 150 dots per inch, set in from the
    // page's margin by the room its labels take on the left.
    const QImage seite = seitenbild(pdf, 1, pfad("seite"));
    ASSERT_EQ(seite.width(), 1240);  // A4 at 150 dots per inch; the height rounds up to 1755
    const QImage fenster = fensterbild(blatt).convertToFormat(QImage::Format_RGB32);
    const int x0 = kSeitenrand + 40;
    const int oben = bildOben(seite, fenster, x0);
    ASSERT_GE(oben, 0) << "the picture is not on the first page";
    // Dot by dot: a PNG from poppler carries a colour space, which QImage's comparison would count.
    int anders = 0;
    for (int y = 0; y < fenster.height(); ++y)
        for (int x = 0; x < fenster.width(); ++x)
            if (seite.pixel(x0 + x, oben + y) != fenster.pixel(x, y)) ++anders;
    EXPECT_EQ(anders, 0);
}

// The text of one page of a PDF, its lines as they stand, their runs of blanks made one.
QString seitentext(const QString& pdf, int seite)
{
    const QString n = QString::number(seite);
    return QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-layout", "-f", n, "-l", n, pdf, QStringLiteral("-")}))
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

TEST_F(ReportCommand, ThePlanSheetsVerdictNamesTheFamiliesAndItsOptionsOnTheFirstPage)
{
    // Only |2·f1 − f2| = 145 lands in the channel: an IM3 product, which IM3·3 alone never sees.
    const QString plan = datei("ein_treffer.qz5", kEinTreffer);
    const struct {
        QStringList optionen;
        QString urteil, optionentext;
    } faelle[] = {
        {{}, "1 Produkt trifft den Kanal (geprüft: alle Familien)",
         "Optionen der Analyse – Familien: S, H2, H3, H4, H5, IM2, IM3, IM3·3, IM5, IM5·3, IM7; Sendebreite: 0 kHz; "
         "Raster: 12,5 kHz; Mindestabstand: 25 kHz (die Bandbreite)."},
        {{"--familien", "IM3x3"}, "Kanal frei (geprüft: nur IM3·3)",
         "Optionen der Analyse – Familien: IM3·3; Sendebreite: 0 kHz; Raster: 12,5 kHz; Mindestabstand: 25 kHz (die Bandbreite)."},
        {{"--familien", "IM3+IM5x3", "--sendebreite", "16", "--raster", "25", "--abstand", "50"},
         "1 Produkt trifft den Kanal (geprüft: nur IM3, IM5·3)",
         "Optionen der Analyse – Familien: IM3, IM5·3; Sendebreite: 16 kHz; Raster: 25 kHz; Mindestabstand: 50 kHz."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.optionen.join(u' ').toStdString());
        const QString pdf = pfad("blatt.pdf");
        ASSERT_EQ(starte(QStringList{"--pdf", pdf} + f.optionen + QStringList{plan}).status, 0);
        const QString erste = seitentext(pdf, 1), zweite = seitentext(pdf, 2);
        EXPECT_TRUE(erste.contains(f.urteil)) << erste.toStdString();
        EXPECT_TRUE(QString(erste).replace(u'\n', u' ').contains(f.optionentext)) << erste.toStdString();
        EXPECT_FALSE(zweite.contains(QStringLiteral("Optionen"))) << zweite.toStdString();
    }
}

TEST_F(ReportCommand, ThePlanSheetsAnalysisStandsColumnForColumnUnderThePicture)
{
    // 144,99 lies in the picture's middle column with F = 145, 0,39 columns below it: the
    // picture cuts toward F, flooring would put it a column to the left.
    const Plan p = plan("145", "12,5", "20", {"144,99", "140,3037", "149,7037"});
    const QString pdf = pfad("bild.pdf");
    ASSERT_EQ(starte({"--pdf", pdf, datei("bild.qz5", p)}).status, 0);
    const QImage seite = seitenbild(pdf, 1, pfad("bild"));
    const QImage fenster = fensterbild(p).convertToFormat(QImage::Format_RGB32);
    const int x0 = kSeitenrand + 40;
    const int oben = bildOben(seite, fenster, x0);
    ASSERT_GE(oben, 0);
    // The picture draws the line of column x four wide, over the columns x − 2 to x + 1; below
    // the picture, the plot's interferer line stands in that column alone, its mark above it
    // reaching a few rows into the columns beside it.
    const QRgb S = familienFarbe(Familie::S).rgb();
    const auto zaehle = [&](int x) {
        int n = 0;
        for (int y = oben + fenster.height(); y < seite.height(); ++y) n += seite.pixel(x, y) == S;
        return n;
    };
    std::vector<int> linien;
    for (int x = 0; x < fenster.width(); ++x)
        if (fenster.pixel(x, 200) == clRed.rgb() && fenster.pixel(std::max(0, x - 1), 200) != clRed.rgb()) linien.push_back(x + 2);
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_EQ(linien[1], 400);
    for (int x : linien) {
        SCOPED_TRACE(x);
        EXPECT_GT(zaehle(x0 + x), 50);
        EXPECT_LT(zaehle(x0 + x - 1), 10);
        EXPECT_LT(zaehle(x0 + x + 1), 10);
    }
}

TEST_F(ReportCommand, ThePlanSheetNamesTheNearestFreeChannelOnEachSideAndFartherOnesASpacingApart)
{
    // Rows 145,1 and 145,3 with B = 12,5 kHz: in the span only 145,1 itself and 2·145,1 − 145,3
    // = 144,9 hit a raster channel (within 6,25 kHz of it), and with A = 50 kHz the channels
    // closer than 50 kHz to 145,1 are taken: 145,0625 to 145,1375. 145,05 and 145,15 lie
    // exactly 50 kHz off, which is allowed.
    const QString unten = datei("frei.qz5", plan("145", "12,5", "0,4", {"145,1", "145,3"}));
    const QString pdf = pfad("frei.pdf");
    ASSERT_EQ(starte({"--pdf", pdf, "--abstand", "50", unten}).status, 0);
    QString text = seitentext(pdf, 2);
    text.replace(u'\n', u' ');
    for (const char* g : {"Der Rasterkanal auf der Nutzfrequenz ist frei: 145 MHz.",
                          "im Abstand von mindestens 50 kHz (Mindestabstand) zueinander; 33 Rasterkanäle geprüft.",
                          // Below F, each at least 50 kHz from the one before: 144,9875, then 144,9375 or lower.
                          "Unterhalb: 144,9875 MHz (-12,500 kHz), 144,9375 MHz (-62,500 kHz), 144,8875 MHz (-112,500 kHz).",
                          // Above F: 145,0125, then nothing free from 145,0625 until 145,15, then 145,2.
                          "Oberhalb: 145,0125 MHz (12,500 kHz), 145,15 MHz (150,000 kHz), 145,2 MHz (200,000 kHz)."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(g))) << g << "\n" << text.toStdString();

    // With F = 145,15 and a span of 0,1 MHz: every channel below F is taken, above it the span
    // ends before a second channel 50 kHz on.
    const QString oben = datei("oben.qz5", plan("145,15", "12,5", "0,1", {"145,1", "145,3"}));
    ASSERT_EQ(starte({"--pdf", pdf, "--abstand", "50", oben}).status, 0);
    text = seitentext(pdf, 2);
    text.replace(u'\n', u' ');
    for (const char* g : {"Der Rasterkanal auf der Nutzfrequenz ist frei: 145,15 MHz.", "Unterhalb: kein freier Kanal im Span.",
                          "Oberhalb: 145,1625 MHz (12,500 kHz)."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(g))) << g << "\n" << text.toStdString();
}

TEST_F(ReportCommand, APlanSheetOfAnyWantedFrequencyAndSpanEndsWithASheetOrAMessage)
{
    // Where a counter of tick steps stood still past 2^53 and a NaN became a column: each call
    // ends, with the sheet or with the message of what could not be computed.
    for (const char* F : {"1E13", "5E13", "1E300", "1,7976931348623157E308"}) {
        for (const char* S : {"0", "0,000000001", "-0,001"}) {
            for (const char* B : {"12,5", "0"}) {
                SCOPED_TRACE(std::string(F) + " " + S + " " + B);
                const QString pdf = pfad("weit.pdf");
                QFile::remove(pdf);
                const Lauf lauf = starte({"--pdf", pdf, datei("weit.qz5", plan(F, B, S, {"145,1", "145,3"}))});
                EXPECT_EQ(lauf.aus, "");
                if (lauf.status == 0) {
                    EXPECT_EQ(lauf.fehler, "");
                    EXPECT_EQ(seiten(pdf), 2);
                } else {
                    EXPECT_EQ(lauf.status, 2);
                    EXPECT_FALSE(QFile::exists(pdf));
                    EXPECT_TRUE(lauf.fehler.size() > 2 && lauf.fehler.ends_with(".\n")) << lauf.fehler;
                }
            }
        }
    }
}

TEST_F(ReportCommand, NothingOnThePlanSheetIsCut)
{
    // Long texts in every field and cell the sheet prints, one of them a word longer than a line.
    Plan lang = kRelais;
    lang.felder.ort = QStringLiteral("Quellbrunn, Funkturm am Hohen Stein, Plattform in 42 m Höhe über Grund, "
                                     "Zugang über das Betriebsgebäude der Stadtwerke, Schlüssel beim Pförtner");
    lang.felder.bemerkung = QStringLiteral("Relaisstandort").repeated(12) + QStringLiteral(" mit acht Sendern, ") +
                            QStringLiteral("geprüft für die Frequenzzuteilung ").repeated(5);
    lang.stoer[1] = QStringLiteral("145,1125") + QString(130, u'0');
    const QString datei = this->datei(QStringLiteral("ein_recht_langer_name_für_einen_relaisstandort_mit_acht_sendern_und_"
                                                     "einer_bemerkung_die_über_die_zeile_reicht.qz5"),
                                      lang);
    const QString pdf = pfad("lang.pdf");
    ASSERT_EQ(starte({"--pdf", pdf, datei}).status, 0);
    // An interferer too long for a fifth of the line, not for the line: fewer columns.
    Plan mittel = kRelais;
    mittel.stoer[4] = QStringLiteral("145,2") + QString(40, u'0');
    const QString mittelPdf = pfad("mittel.pdf");
    ASSERT_EQ(starte({"--pdf", mittelPdf, this->datei(QStringLiteral("mittel.qz5"), mittel)}).status, 0);

    // Every word within the page's margins of 0,6 inch (43,2 points of 595,28 by 841,89).
    for (const QString& p : {pdf, mittelPdf}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(seiten(p), 2);
        const QString boxen = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-bbox", p, "-"}));
        static const QRegularExpression wort(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        int woerter = 0;
        for (const QRegularExpressionMatch& m : wort.globalMatch(boxen)) {
            ++woerter;
            const std::string w = m.captured(5).toStdString();
            EXPECT_GE(m.captured(1).toDouble(), 43.2 - 0.5) << w;
            EXPECT_LE(m.captured(3).toDouble(), 595.28 - 43.2 + 0.5) << w;
            EXPECT_LE(m.captured(4).toDouble(), 841.89 - 43.2 + 0.5) << w;
        }
        EXPECT_GT(woerter, 100);
    }
    // The long word is there whole, wrapped over lines.
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_EQ(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).count(QStringLiteral("Relaisstandort").repeated(12)), 1);

    // The window's picture cuts the label at its axis's right end, 145,138: on the sheet it
    // runs on beside the picture, and ends before the page's margin.
    const QImage seite = seitenbild(pdf, 1, pfad("lang"));
    const QImage fenster = fensterbild(lang).convertToFormat(QImage::Format_RGB32);
    const int x0 = kSeitenrand + 40;
    const int oben = bildOben(seite, fenster, x0);
    ASSERT_GE(oben, 0);
    const auto tinte = [&](int links, int rechts) {
        int n = 0;
        for (int y = oben + kFensterbild.labelzeile(); y < oben + kFensterbild.hoehe(); ++y)
            for (int x = links; x < rechts; ++x) n += qGray(seite.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(tinte(x0 + 790, x0 + 800), 0);  // cut at the picture's edge
    EXPECT_GT(tinte(x0 + 800, x0 + 810), 0);  // and on beside it
    EXPECT_EQ(tinte(x0 + 830, seite.width()), 0);
}

// The hits a page lists, one to a line: "f1+f3−f4 = 145,6875+144,8−145,4 IM3·3 145,0875 MHz 0,000 kHz".
QStringList trefferzeilen(const QString& seite)
{
    static const QRegularExpression treffer(QStringLiteral("^\\S+ = \\S+ (S|H\\d|IM\\d(·3)?) [0-9,]+ MHz -?[0-9,]+ kHz$"));
    QStringList zeilen;
    for (const QString& z : seite.split(u'\n'))
        if (treffer.match(z.trimmed()).hasMatch()) zeilen << z.trimmed();
    return zeilen;
}

TEST_F(ReportCommand, ThePlanSheetsFirstPageHoldsTheVerdictWithItsHitsThenBothPictures)
{
    const QString relais = pfad("relais.pdf");
    ASSERT_EQ(starte({"--pdf", relais, datei("relais.qz5", kRelais)}).status, 0);
    const QString erste = seitentext(relais, 1), zweite = seitentext(relais, 2);
    // In this order: the verdict, the hits, the two pictures' headings.
    qsizetype stelle = 0;
    for (const char* teil : {"4 Produkte treffen den Kanal", "Treffer im Kanal:", "f1+f3−f4 = 145,6875+144,8−145,4 IM3·3 145,0875 MHz 0,000 kHz",
                             "f3+f4−f2 = 144,8+145,4−145,1125 IM3·3", "2·f8+f1−2·f7 = 2·145,3+145,6875−2·145,6 IM5·3",
                             "3·f5−f2−f4 = 3·145,2−145,1125−145,4 IM5·3", "Spektrum", "Analyse"}) {
        const qsizetype neu = erste.indexOf(QString::fromUtf8(teil), stelle);
        EXPECT_GE(neu, stelle) << teil << "\n" << erste.toStdString();
        stelle = std::max(stelle, neu);
    }
    EXPECT_EQ(trefferzeilen(erste).size(), 4);
    EXPECT_EQ(trefferzeilen(zweite).size(), 0);
    EXPECT_FALSE(zweite.contains(QStringLiteral("Treffer im Kanal"))) << zweite.toStdString();

    // A hundred interferers give 9511 hits: the first page lists as many as leave room for the
    // pictures, the second page twenty more, and both say how many follow.
    QStringList hundert;
    for (int i = 0; i < 100; ++i) hundert << QString::number(143000 + 37 * i).insert(3, u',');
    const QString pdf = pfad("hundert.pdf");
    ASSERT_EQ(starte({"--pdf", pdf, datei("hundert.qz5", plan("145", "25", "2", hundert))}).status, 0);
    // The hundred receivers, each with the products that hit it, run on to a third page.
    EXPECT_EQ(seiten(pdf), 3);
    const QString vorn = seitentext(pdf, 1), hinten = seitentext(pdf, 2);
    const QRegularExpressionMatch alle = QRegularExpression(QStringLiteral("(\\d+) Produkte treffen den Kanal")).match(vorn);
    ASSERT_TRUE(alle.hasMatch()) << vorn.toStdString();
    const qsizetype n = alle.captured(1).toInt();
    const qsizetype aufEins = trefferzeilen(vorn).size();
    EXPECT_GE(aufEins, 10);
    EXPECT_TRUE(vorn.contains(QStringLiteral("… und %1 weitere auf der zweiten Seite").arg(n - aufEins))) << vorn.toStdString();
    EXPECT_LT(vorn.indexOf(QStringLiteral("… und")), vorn.indexOf(QStringLiteral("Spektrum")));
    EXPECT_TRUE(hinten.contains(QStringLiteral("Weitere Treffer im Kanal")));
    EXPECT_EQ(trefferzeilen(hinten).size(), 20);
    EXPECT_TRUE(hinten.contains(QStringLiteral("… und %1 weitere\n").arg(n - aufEins - 20))) << hinten.toStdString();
    // The first page's hits continue on the second without a gap or a repeat.
    EXPECT_NE(trefferzeilen(vorn).back().toStdString(), trefferzeilen(hinten).front().toStdString());

    // The plot ends within two lines of text of the page's printable foot (1755 less the margin
    // of 90 dots): no room was left for another hit. Its axis is the lowest row black across it,
    // 44 rows above its foot.
    const QImage seite = seitenbild(pdf, 1, pfad("hundert"));
    int achse = -1;
    for (int y = 0; y < seite.height(); ++y) {
        int schwarz = 0;
        for (int x = kSeitenrand + 40; x < kSeitenrand + 840; ++x) schwarz += seite.pixel(x, y) == qRgb(0, 0, 0);
        if (schwarz > 700) achse = y;
    }
    ASSERT_GT(achse, 0);
    EXPECT_LE(achse + 44, 1755 - 90);
    EXPECT_GT(achse + 44, 1755 - 90 - 2 * 21);
}

TEST_F(ReportCommand, APlanOfAHundredInterferersTakesThreePagesAndAFailedSheetIsAnError)
{
    QStringList hundert;
    for (int i = 0; i < 100; ++i) hundert << QString::number(143000 + 37 * i).insert(3, u',');
    const QString plan100 = datei("hundert.qz5", plan("145", "25", "2", hundert));
    const QString pdf = pfad("hundert.pdf");
    EXPECT_EQ(starte({"--pdf", pdf, "--familien", "IM3x3", plan100}).status, 0);
    // The hundred receivers, each with the products that hit it, run on to a third page.
    EXPECT_EQ(seiten(pdf), 3);
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("f100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("… und "))) << text.toStdString();

    const QString ohneOrdner = pfad("fehlt/plan.pdf");
    const Lauf lauf = starte({"--pdf", ohneOrdner, plan100});
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler, "Datei \"" + ohneOrdner.toStdString() +
                               "\" kann nicht erstellt werden. Die Datei oder das Verzeichnis konnte nicht gefunden werden.\n");
}

TEST_F(ReportCommand, ASpacingConflictAloneMakesReceiversIncompatible)
{
    const QString nur = datei("abstand.qz5", kNurAbstand);
    const Lauf tabelle = starte({"--empfaenger", nur});
    EXPECT_EQ(tabelle.status, 0);
    EXPECT_EQ(tabelle.aus, "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n"
                           "f1;145;0;10,000;f2\n"
                           "f2;145,01;0;-10,000;f1\n"
                           "f3;146;0;-960,000;\n");
    const Lauf geprueft = starte({"--empfaenger", "--check", nur});
    EXPECT_EQ(geprueft.status, 3);
    EXPECT_EQ(geprueft.aus, "2 von 3 Empfängern sind nicht verträglich: f1 f2.\n");
}

TEST_F(ReportCommand, ThePlanSheetsVerdictCountsASpacingConflictAlone)
{
    const QString pdf = pfad("abstand.pdf");
    ASSERT_EQ(starte({"--pdf", pdf, datei("abstand.qz5", kNurAbstand)}).status, 0);
    const QString erste = seitentext(pdf, 1), zweite = seitentext(pdf, 2);
    // No product within 6,25 kHz of F = 145,5 either: the channel is clear, the receivers are not.
    EXPECT_TRUE(erste.contains(QStringLiteral("Kanal frei (geprüft: alle Familien)\n"))) << erste.toStdString();
    EXPECT_TRUE(erste.contains(QStringLiteral("Nicht verträglich: f1 f2\n"))) << erste.toStdString();
    EXPECT_FALSE(erste.contains(QStringLiteral("Alle Empfänger verträglich"))) << erste.toStdString();
    EXPECT_TRUE(zweite.contains(QStringLiteral("2 von 3 Empfängern sind nicht verträglich: f1 f2.\n"))) << zweite.toStdString();
    EXPECT_TRUE(zweite.contains(QStringLiteral("f1 (zu nah: f2); f2 (zu nah: f1).\n"))) << zweite.toStdString();
}

// Which products hit each receiver that is not compatible: the formulas of the first three,
// the rest counted. Worked out by hand: on rows 145 / 145,1 / 145,2 only 2·f2−f3 = 145 hits f1
// and 2·f2−f1 = 145,2 hits f3; on the repeater site f3 = 144,8 is hit at once by 2·f5−f7,
// 3·f5−2·f4 and 2·f4+f5−2·f7, lowest order first, and by three more.
TEST_F(ReportCommand, ThePlanSheetNamesTheProductsThatHitEachReceiver)
{
    const QString drei = pfad("drei.pdf");
    ASSERT_EQ(starte({"--pdf", drei, "--familien", "IM3", datei("drei.qz5", plan("145,5", "12,5", "2", {"145", "145,1", "145,2"}))}).status, 0);
    const QString zweite = seitentext(drei, 2);
    EXPECT_TRUE(zweite.contains(QStringLiteral("f1 (1 Treffer: 2·f2−f3); f3 (1 Treffer: 2·f2−f1).\n"))) << zweite.toStdString();

    const QString relais = pfad("relais.pdf");
    ASSERT_EQ(starte({"--pdf", relais, datei("relais.qz5", kRelais)}).status, 0);
    const QString alle = seitentext(relais, 2).simplified();
    EXPECT_TRUE(alle.contains(QStringLiteral("f3 (6 Treffer: 2·f5−f7, 3·f5−2·f4, 2·f4+f5−2·f7 und 3 weitere);"))) << alle.toStdString();
}

// The free channels' offsets come exactly from the decimal texts, halves away from zero:
// 145 − 145,0000075 = −0,0075 kHz is −0,008, where a subtraction in binary gives −0,007. And the
// options name F sending when it does; its carrier then blocks the channels within A of F.
TEST_F(ReportCommand, ThePlanSheetsFreeChannelOffsetsAreExactAndItsOptionsComplete)
{
    const QString genau = pfad("genau.pdf");
    ASSERT_EQ(starte({"--pdf", genau, datei("genau.qz5", plan("145,0000075", "12,5", "0,1", {"150"}))}).status, 0);
    const QString ohne = (seitentext(genau, 1) + seitentext(genau, 2)).simplified();
    EXPECT_TRUE(ohne.contains(QStringLiteral("Unterhalb: 145 MHz (-0,008 kHz),"))) << ohne.toStdString();
    EXPECT_TRUE(ohne.contains(QStringLiteral("Mindestabstand: 12,5 kHz (die Bandbreite)."))) << ohne.toStdString();

    const QString mit = pfad("mit.pdf");
    ASSERT_EQ(starte({"--pdf", mit, "--mit-nutzfrequenz", datei("mit.qz5", plan("145,0833335", "12,5", "0,1", {"150"}))}).status, 0);
    const QString alle = (seitentext(mit, 1) + seitentext(mit, 2)).simplified();
    EXPECT_TRUE(alle.contains(QStringLiteral("Unterhalb: 145,0625 MHz (-20,834 kHz),"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("Mindestabstand: 12,5 kHz (die Bandbreite); die Nutzfrequenz sendet mit."))) << alle.toStdString();
}

TEST_F(ReportCommand, ALongListRunsOnToFurtherPagesUnderItsHeadingAndNothingIsCut)
{
    // A hundred rows 20 kHz apart, from 144 to 145,98 MHz: with a minimum spacing of 5000 kHz each
    // row is too close to all 99 others, and no H2 product (288 MHz and up) hits any of them.
    QStringList hundert;
    for (int i = 0; i < 100; ++i) hundert << QString::number(144000 + 20 * i).insert(3, u',');
    const QString pdf = pfad("lang.pdf");
    const Lauf lauf = starte({"--pdf", pdf, "--familien", "H2", "--abstand", "5000", datei("hundert.qz5", plan("145", "12,5", "2", hundert))});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const int n = seiten(pdf);
    ASSERT_GE(n, 3);

    const auto zeilen = [](int ohne) {
        QStringList z;
        for (int r = 1; r <= 100; ++r)
            if (r != ohne) z << QStringLiteral("f%1").arg(r);
        return z.join(u' ');
    };
    QStringList empfaenger;
    for (int r = 1; r <= 100; ++r) empfaenger << QStringLiteral("f%1 (zu nah: %2)").arg(r).arg(zeilen(r));
    const QString erwartet = QStringLiteral("100 von 100 Empfängern sind nicht verträglich: %1. %2.").arg(zeilen(0), empfaenger.join(u"; "));

    // The verdict whole on the first page; the receivers from their heading on, each further page
    // beginning with the heading again.
    const QString erste = seitentext(pdf, 1);
    EXPECT_TRUE(QString(erste).replace(u'\n', u' ').contains(QStringLiteral("Nicht verträglich: ") + zeilen(0) + u' '))
        << erste.toStdString();
    QString gelesen;
    for (int seite = 2; seite <= n; ++seite) {
        QString text = seitentext(pdf, seite).trimmed();
        if (gelesen.isEmpty()) {
            const QString kopf = QStringLiteral("\nEmpfänger\n");
            if (text.contains(kopf)) gelesen = text.mid(text.indexOf(kopf) + kopf.size());
            continue;
        }
        const QString fortsetzung = QStringLiteral("Empfänger (Fortsetzung)\n");
        EXPECT_TRUE(text.startsWith(fortsetzung)) << "page " << seite << ": " << text.left(200).toStdString();
        gelesen += u' ' + (text.startsWith(fortsetzung) ? text.mid(fortsetzung.size()) : text);
    }
    // Entry by entry, so that a failure names the first one missing.
    const QStringList soll = erwartet.split(QStringLiteral("; "));
    const QStringList ist = gelesen.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed().split(QStringLiteral("; "));
    EXPECT_EQ(ist.size(), soll.size());
    for (qsizetype i = 0; i < soll.size(); ++i) {
        const QString gelesenes = i < ist.size() ? ist[i] : QString();
        if (gelesenes == soll[i]) continue;
        ADD_FAILURE() << "read " << gelesenes.toStdString() << "\ninstead of " << soll[i].toStdString();
        break;
    }

    // Every word within the page's margins of 0,6 inch (43,2 points of 595,28 by 841,89).
    const QString boxen = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int woerter = 0, draussen = 0;
    QString erstes;
    for (const QRegularExpressionMatch& m : wort.globalMatch(boxen)) {
        ++woerter;
        if (m.captured(1).toDouble() >= 43.2 - 0.5 && m.captured(2).toDouble() >= 43.2 - 0.5 &&
            m.captured(3).toDouble() <= 595.28 - 43.2 + 0.5 && m.captured(4).toDouble() <= 841.89 - 43.2 + 0.5)
            continue;
        if (draussen++ == 0) erstes = m.captured(0);
    }
    EXPECT_EQ(draussen, 0) << erstes.toStdString();
    EXPECT_GT(woerter, 10000);
}
