// mischlupe-report --koordiniere and --pruefe, run as a script runs them; and --pruefe against the
// analysis's --empfaenger on random plans whose one profile matches the analysis's options.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "report/command.h"
#include "storage/calc_file.h"

using namespace mischlupe;

namespace {

// From 606 to 607 MHz in steps of 25 kHz there are 1,000,000 / 25,000 + 1 = 41 positions for each
// of the three movable devices. Tests alter this text by search and replace, so its spacing and
// line breaks must match their patterns.
const QByteArray kBuehne = R"({
  "format": "mischlupe-plan", "version": 1,
  "profile": [{"name": "Analog", "abstand_hz": 400000, "fenster_hz": {"IM3": 175000, "IM3·3": 125000}}],
  "geraete": [
    {"name": "Relais", "profil": "Analog", "frequenz_hz": 606500000, "empfaenger": false},
    {"name": "Gesang 1", "profil": "Analog", "von_hz": 606000000, "bis_hz": 607000000, "raster_hz": 25000},
    {"name": "Gesang 2", "profil": "Analog", "von_hz": 606000000, "bis_hz": 607000000, "raster_hz": 25000},
    {"name": "Gesang 3", "profil": "Analog", "von_hz": 606000000, "bis_hz": 607000000, "raster_hz": 25000}
  ]
})";

// What one run of the program leaves: exit status, standard output and standard error, kept apart
// because tables go to the one and messages to the other.
struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

// Runs the built program as a process of its own. The temporary folder is also its working
// directory, so tests can pass bare file names.
class CoordinationCommand : public testing::Test {
protected:
    // The file is closed when f goes out of scope, so a program started afterwards sees all its
    // bytes. An existing file of that name is replaced.
    QString datei(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(ordner_.path()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    Lauf starte(const QStringList& argumente) const
    {
        QProcess prozess;
        prozess.setWorkingDirectory(ordner_.path());
        prozess.start(QStringLiteral(MISCHLUPE_REPORT), argumente);
        // No time limit, so a slow machine does not fail the test. The result is false if the
        // program could not be started.
        EXPECT_TRUE(prozess.waitForFinished(-1));
        return {prozess.exitCode(), prozess.readAllStandardOutput().toStdString(), prozess.readAllStandardError().toStdString()};
    }

    QTemporaryDir ordner_;
};

}  // namespace

TEST_F(CoordinationCommand, PlacesWhatFitsAndSaysWhatBinds)
{
    // 606 to 607 MHz beside a relay at 606,5 (400 kHz spacing): Gesang 1 takes 606,0. Of the 41
    // positions left for the others, 606,0 to 606,875 are too close to it or to the relay (36), and
    // for 606,9 to 607,0 the product 2·606,5 − x falls 0 to 100 kHz from Gesang 1 (5). One fits.
    datei(QStringLiteral("b.mlplan"), kBuehne);
    const Lauf l = starte({QStringLiteral("--koordiniere"), QStringLiteral("b.mlplan"), QStringLiteral("--knoten"), QStringLiteral("100000"),
                           QStringLiteral("--ergebnis"), QStringLiteral("neu.mlplan")});
    // Status 3 although the search proved its maximum: what counts is that two devices have no
    // place. The table still lists them, with an empty frequency.
    EXPECT_EQ(l.status, 3);
    EXPECT_EQ(l.aus, "Name;Frequenz_MHz;Status;Produkt;Abstand_kHz\n"
                     "Relais;606,5;fest;;\n"
                     "Gesang 1;606;zugewiesen;;\n"
                     "Gesang 2;;nicht platziert;;\n"
                     "Gesang 3;;nicht platziert;;\n");
    EXPECT_EQ(l.fehler, "Maximum bewiesen: 1 von 3.\n"
                        "„Gesang 2“ nicht platziert: auf jedem seiner 41 Rasterpunkte bindet etwas – Abstand 36, Produkte 5.\n"
                        "„Gesang 3“ nicht platziert: auf jedem seiner 41 Rasterpunkte bindet etwas – Abstand 36, Produkte 5.\n");
    // The new plan holds the assignment and checks clean.
    const Lauf p = starte({QStringLiteral("--pruefe"), QStringLiteral("neu.mlplan")});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.aus, "Art;Geraet;Formel;Abstand_kHz\n");
    EXPECT_EQ(p.fehler, "Verträglich: kein Konflikt.\n");
}

TEST_F(CoordinationCommand, AllPlacedExitsZero)
{
    QByteArray b = kBuehne;
    // Replaces all three upper limits, giving each movable device 4,000,000 / 25,000 + 1 = 161
    // positions.
    b.replace("607000000", "610000000");
    datei(QStringLiteral("b.mlplan"), b);
    // Also covers the spelling with "=" between option and value.
    const Lauf l = starte({QStringLiteral("--koordiniere=b.mlplan")});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.fehler, "Alle platziert: 3 von 3.\n");
}

TEST_F(CoordinationCommand, CheckListsEveryConflict)
{
    QByteArray b = kBuehne;
    // All three movable devices have the same range text, so the pattern runs on into the name
    // "Gesang 2" to match the first one alone. That turns Gesang 1 into a fixed device at 606.3
    // MHz.
    b.replace("\"von_hz\": 606000000, \"bis_hz\": 607000000, \"raster_hz\": 25000},\n    {\"name\": \"Gesang 2\"",
              "\"frequenz_hz\": 606300000},\n    {\"name\": \"Gesang 2\"");
    datei(QStringLiteral("b.mlplan"), b);
    const Lauf l = starte({QStringLiteral("--pruefe"), QStringLiteral("b.mlplan")});
    EXPECT_EQ(l.status, 3);
    // The last column is the margin, not the distance: the devices are 200 kHz apart where 400 are
    // required, hence -200. The message of the search below gives the distance itself, 200 kHz.
    EXPECT_EQ(l.aus, "Art;Geraet;Formel;Abstand_kHz\nAbstand;Relais;Gesang 1;-200,000\n");
    EXPECT_EQ(l.fehler, "1 Konflikt.\n");
    // Conflicting fixed devices: no search.
    const Lauf k = starte({QStringLiteral("--koordiniere"), QStringLiteral("b.mlplan")});
    EXPECT_EQ(k.status, 3);
    EXPECT_EQ(k.fehler.substr(0, k.fehler.find('\n')),
              "Feste Geräte unverträglich: „Relais“ und „Gesang 1“ liegen 200,000 kHz auseinander, enger als der Mindestabstand.");
}

TEST_F(CoordinationCommand, ErrorsExitTwoWithEmptyOutput)
{
    // Well-formed JSON, so the complaint is about the missing key and not about the syntax.
    datei(QStringLiteral("b.mlplan"), "{}");
    const Lauf l = starte({QStringLiteral("--koordiniere"), QStringLiteral("b.mlplan")});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.fehler, "Plan nicht gelesen: Schlüssel \"format\": erwartet ist \"mischlupe-plan\"\n");
    // The plan is still the unusable one, yet the message is about --zeit: the option is checked
    // before the plan is read.
    const Lauf z = starte({QStringLiteral("--koordiniere"), QStringLiteral("b.mlplan"), QStringLiteral("--zeit"), QStringLiteral("0")});
    EXPECT_EQ(z.status, 2);
    EXPECT_EQ(z.fehler.substr(0, z.fehler.find('\n')), "--zeit braucht Sekunden größer als 0 und höchstens 86400, etwa 2 oder 0,5.");
    const Lauf e = starte({QStringLiteral("--pruefe"), QStringLiteral("b.mlplan"), QStringLiteral("--ergebnis"), QStringLiteral("b.mlplan")});
    EXPECT_EQ(e.status, 2);
}

namespace {

// Standard output as the command writes it: its text, then what it streams.
std::string ausgabeVon(const Ergebnis& e)
{
    std::string text = e.ausgabe;
    // strom may be unset; then ausgabe is the whole text.
    if (e.strom) e.strom([&](std::string_view stueck) { text += stueck; });
    return text;
}


// Of each row of a CSV with a header, one field by another.
std::map<std::string, std::string> spalte(const std::string& csv, std::size_t schluessel, std::size_t wert)
{
    std::map<std::string, std::string> m;
    std::istringstream zeilen(csv);
    std::string zeile;
    // Drops the header row, which would otherwise become an entry.
    std::getline(zeilen, zeile);
    while (std::getline(zeilen, zeile)) {
        std::vector<std::string> felder;
        std::istringstream f(zeile);
        std::string feld;
        while (std::getline(f, feld, ';')) felder.push_back(feld);
        // getline gives no field after a closing semicolon: "f1;x;0;0;" yields four. Padding to
        // five keeps column 4 readable as empty, and both column numbers must stay below 5.
        felder.resize(5);
        m[felder[schluessel]] = felder[wert];
    }
    return m;
}

}  // namespace

// Writes the same random devices twice, as a calculation file for --empfaenger and as a plan for
// --pruefe, and expects both to find the same product hits and the same close pairs for each
// device. The seed is fixed, so a failing round comes back on the next run with the same standard
// library.
TEST(CoordinationCheck, AgreesWithTheAnalysisReceivers)
{
    std::mt19937_64 z(4711);
    const auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(z); };
    QTemporaryDir ordner;
    // The three arrays share one index: the family's name on the command line, its key in the plan
    // and its order.
    const char* familien[] = {"H2", "H3", "IM2", "IM3", "IM3x3", "IM5", "IM5x3", "IM7"};
    const char* jsonNamen[] = {"H2", "H3", "IM2", "IM3", "IM3·3", "IM5", "IM5·3", "IM7"};
    const int ordnung[] = {2, 3, 2, 3, 3, 5, 5, 7};
    for (int lauf = 0; lauf < 60; ++lauf) {
        SCOPED_TRACE(lauf);
        // The step sizes are even, so the halves taken below are whole hertz and the plan's window
        // equals the analysis's without rounding.
        const int bHz = zahl(1, 4) * 6250;
        const int tHz = zahl(0, 3) * 4000;
        const int aHz = zahl(0, 4) * 12500;
        std::string liste, fenster;
        for (int f = 0; f < 8; ++f) {
            if (zahl(0, 1) == 0) continue;
            liste += (liste.empty() ? "" : "+") + std::string(familien[f]);
            // The window is half the receiving bandwidth plus the order times half the
            // transmitting width. With 12,500 Hz, 4,000 Hz and IM3 that is 6,250 + 3 · 2,000 =
            // 12,250 Hz.
            fenster += (fenster.empty() ? "" : ", ") + std::string("\"") + jsonNamen[f] + "\": " + std::to_string(bHz / 2 + ordnung[f] * tHz / 2);
        }
        // Eight coin tosses can all leave their family out. IM3 then stands in on both sides, so
        // the two runs still agree on what to look for.
        if (liste.empty()) {
            liste = "IM3";
            fenster = "\"IM3\": " + std::to_string(bHz / 2 + 3 * tHz / 2);
        }
        const int n = zahl(2, 7);
        QStringList stoer;
        std::string geraete;
        for (int i = 0; i < n; ++i) {
            // 144 to 146 MHz on a 12,5 kHz raster: close enough for products to hit.
            const long hz = 144'000'000 + long(zahl(0, 160)) * 12'500;
            // Adding a million and cutting off the leading 1 keeps the zeros: 144,012,500 Hz
            // leaves 12,500, which becomes 1012500 and then "012500", giving "144,012500".
            const std::string mhz = std::to_string(hz / 1'000'000) + "," + std::to_string(1'000'000 + hz % 1'000'000).substr(1);
            stoer << QString::fromStdString(mhz);
            // The names f1, f2 and so on must equal the labels in the analysis's first column,
            // since the results are matched by them.
            geraete += (i ? ",\n" : "") + std::string("{\"name\": \"f") + std::to_string(i + 1) +
                       "\", \"profil\": \"P\", \"frequenz_hz\": " + std::to_string(hz) + "}";
        }
        const QString qz5 = ordner.filePath(QStringLiteral("a.qz5"));
        // The receiving bandwidth reaches the analysis through the file, the transmitting width
        // and the spacing as options below.
        schreibeDatei(qz5, dateiZeilen({"145", QString::number(bHz / 1000.0).replace('.', ','), "", "2", "", ""}, stoer));
        const QString plan = ordner.filePath(QStringLiteral("a.mlplan"));
        QFile f(plan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString("{\"format\": \"mischlupe-plan\", \"version\": 1, \"profile\": [{\"name\": \"P\", \"abstand_hz\": " +
                                          std::to_string(aHz) + ", \"fenster_hz\": {" + fenster + "}}], \"geraete\": [" + geraete + "]}"));
        // Needed before the check reads the plan, as written bytes may still lie in the buffer.
        f.close();
        const auto kHz = [](int hz) { return QString::number(hz / 1000.0).replace('.', ','); };
        const Ergebnis analyse = fuehreAus(leseAufruf({QStringLiteral("--empfaenger"), QStringLiteral("--familien"), QString::fromStdString(liste),
                                                        QStringLiteral("--sendebreite"), kHz(tHz), QStringLiteral("--abstand"), kHz(aHz), qz5}));
        const Ergebnis pruefung = fuehreAus(leseAufruf({QStringLiteral("--pruefe"), plan}));
        ASSERT_EQ(analyse.status, 0) << analyse.meldung;
        // Status 3 just means conflicts, which random plans often have; 2 is an error.
        ASSERT_NE(pruefung.status, 2) << pruefung.meldung;
        // Hits per receiver, and who is too close to whom.
        const std::string empfaenger = ausgabeVon(analyse);
        const auto treffer = spalte(empfaenger, 0, 2);
        std::map<std::string, int> produkte;
        std::map<std::string, std::set<std::string>> zuNah;
        std::istringstream zeilen(pruefung.ausgabe);
        std::string zeile;
        std::getline(zeilen, zeile);
        while (std::getline(zeilen, zeile)) {
            std::vector<std::string> felder;
            std::istringstream fz(zeile);
            std::string feld;
            while (std::getline(fz, feld, ';')) felder.push_back(feld);
            // A close pair has one row but concerns both devices, so it is entered both ways. Any
            // other row is a product that hits the device in its second column.
            if (felder[0] == "Abstand") {
                zuNah[felder[1]].insert(felder[2]);
                zuNah[felder[2]].insert(felder[1]);
            } else {
                ++produkte[felder[1]];
            }
        }
        const auto nah = spalte(empfaenger, 0, 4);
        bool gestoert = false;
        for (const auto& [name, anzahl] : treffer) {
            // Going through the analysis's receivers includes those without any conflict: for them
            // produkte[name] creates a 0 and zuNah[name] an empty set.
            EXPECT_EQ(std::stoi(anzahl), produkte[name]) << name;
            std::set<std::string> erwartet;
            std::istringstream w(nah.at(name));
            // The names stand in one field, separated by blanks; an empty field gives an empty
            // set.
            for (std::string x; w >> x;) erwartet.insert(x);
            EXPECT_EQ(erwartet, zuNah[name]) << name;
            gestoert = gestoert || std::stoi(anzahl) > 0 || !erwartet.empty();
        }
        // One hit or one close neighbour anywhere is enough for status 3.
        EXPECT_EQ(pruefung.status, gestoert ? 3 : 0);
    }
}
