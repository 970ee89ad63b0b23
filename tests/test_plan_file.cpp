// The plan file: read, written back with unknown keys kept, bad files refused whole; scans.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QDir>
#include <QFile>

#include "calc/error.h"
#include "storage/device_csv.h"
#include "storage/plan_file.h"
#include "storage/scan_file.h"

using namespace mischlupe;

namespace {

// The base for nearly all tests here: a fixed device, a free one and one with an assigned
// frequency, plus unknown keys at the top, in a profile and in a device. Other tests replace
// pieces of this text literally, so spacing and key order matter: a changed space makes such a
// replacement miss.
const QByteArray kPlan = R"({
  "format": "mischlupe-plan", "version": 1, "titel": "Stadtfest Quellbrunn", "eigenes": {"farbe": "rot"},
  "profile": [
    {"name": "Analog", "abstand_hz": 400000, "fenster_hz": {"IM3": 175000, "IM3·3": 125000}, "hersteller": "X"}
  ],
  "geraete": [
    {"name": "Relais", "profil": "Analog", "frequenz_hz": 606500000, "empfaenger": false},
    {"name": "Gesang 1", "profil": "Analog", "von_hz": 606000000, "bis_hz": 614000000, "raster_hz": 25000, "notiz": "Bühne links"},
    {"name": "Gesang 2", "profil": "Analog", "von_hz": 606000000, "bis_hz": 614000000, "raster_hz": 25000,
     "frequenz_hz": 607000000, "zugewiesen": true, "sendet_im": false}
  ],
  "sperren": [
    {"name": "DVB-T2", "kanal": "K38"},
    {"name": "Bühne B", "von_hz": 610200000, "bis_hz": 610400000}
  ]
})";

// Gives the message of a refused plan, or a fixed text if it was read. The folder can be empty
// because these plans name no scan file to look for.
std::string fehlerVon(const QByteArray& bytes)
{
    try {
        lesePlan(bytes, QString());
    } catch (const Fehler& f) {
        return f.meldung();
    }
    return "kein Fehler";
}

}  // namespace

TEST(PlanFile, ReadsEveryKey)
{
    const Plandatei d = lesePlan(kPlan, QString());
    const Plan& p = d.plan;
    EXPECT_EQ(p.titel, "Stadtfest Quellbrunn");
    ASSERT_EQ(p.profile.size(), 1u);
    EXPECT_EQ(p.profile[0].abstandHz, 400000);
    EXPECT_EQ(p.profile[0].fensterHz[std::size_t(Familie::IM3)], 175000);
    EXPECT_EQ(p.profile[0].fensterHz[std::size_t(Familie::IM3x3)], 125000);
    // A family the file does not mention has no window at all, rather than a window of 0.
    EXPECT_FALSE(p.profile[0].fensterHz[std::size_t(Familie::IM5)]);
    ASSERT_EQ(p.geraete.size(), 3u);
    EXPECT_TRUE(p.geraete[0].fest());
    EXPECT_FALSE(p.geraete[0].empfaenger);
    EXPECT_FALSE(p.geraete[1].frequenzHz);
    EXPECT_EQ(p.geraete[1].rasterHz, 25000);
    EXPECT_TRUE(p.geraete[2].zugewiesen);
    // Gesang 2 has a frequency, yet is not fixed: "zugewiesen" marks it as the result of a search
    // that may move again.
    EXPECT_FALSE(p.geraete[2].fest());
    EXPECT_FALSE(p.geraete[2].sendetIm);
    ASSERT_EQ(p.sperren.size(), 2u);
    // The channel is turned into its edges on reading: K38 is 606 to 614 MHz.
    EXPECT_EQ(p.sperren[0], (Sperre{"DVB-T2", 606'000'000, 614'000'000}));
    EXPECT_EQ(p.sperren[1], (Sperre{"Bühne B", 610'200'000, 610'400'000}));
}

TEST(PlanFile, RoundTripKeepsUnknownKeys)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("plan.mlplan"));
    Plandatei d = lesePlan(kPlan, QString());
    // Changes the computed plan and leaves the raw JSON as it was read. Writing has to take known
    // values from the plan and unknown keys from the raw data; if the raw data won, this frequency
    // would be lost.
    d.plan.geraete[1].frequenzHz = 608'000'000;
    d.plan.geraete[1].zugewiesen = true;
    schreibePlandatei(pfad, d);
    const Plandatei zurueck = lesePlandatei(pfad);
    EXPECT_EQ(zurueck.plan, d.plan);
    EXPECT_EQ(zurueck.roh.value(QStringLiteral("eigenes")).toObject().value(QStringLiteral("farbe")).toString(), QStringLiteral("rot"));
    EXPECT_EQ(zurueck.roh.value(QStringLiteral("profile")).toArray()[0].toObject().value(QStringLiteral("hersteller")).toString(),
              QStringLiteral("X"));
    // The note sits on the very device that was changed, so the new values must be merged into its
    // raw entry and not replace it.
    EXPECT_EQ(zurueck.geraetRoh[1].value(QStringLiteral("notiz")).toString(), QStringLiteral("Bühne links"));
    EXPECT_EQ(zurueck.roh.value(QStringLiteral("sperren")).toArray()[0].toObject().value(QStringLiteral("kanal")).toString(),
              QStringLiteral("K38"));
    // Written twice, the same bytes.
    EXPECT_EQ(planInhalt(zurueck), planInhalt(d));
}

TEST(PlanFile, BadFilesAreRefusedWholeNamingKeyAndDevice)
{
    // Returns the plan with one piece of text exchanged. The check catches a search text that no
    // longer occurs, in which case the replacement would do nothing and the case would test a
    // valid plan. All occurrences are replaced, so several cases include a neighbouring key to
    // pick out one device.
    const auto mit = [](const char* alt, const char* neu) {
        QByteArray b = kPlan;
        EXPECT_TRUE(b.contains(alt)) << alt;
        return b.replace(alt, neu);
    };
    // Messages count devices, profiles and exclusions from 1 and add the name. In the case of the
    // doubled name the number alone is given. The last case shows that the lower limit for
    // "bis_hz" is the device's own "von_hz": 605000000 is refused because it is below 606000000.
    const struct {
        QByteArray bytes;
        std::string meldung;
    } faelle[] = {
        {"[1]", "Plan nicht gelesen: die Datei ist kein JSON-Objekt"},
        {mit("mischlupe-plan", "qz5"), "Plan nicht gelesen: Schlüssel \"format\": erwartet ist \"mischlupe-plan\""},
        {mit("\"version\": 1", "\"version\": 2"), "Plan nicht gelesen: Schlüssel \"version\": diese Fassung liest Version 1"},
        {mit("\"raster_hz\": 25000, \"notiz\"", "\"raster_hz\": 0, \"notiz\""),
         "Plan nicht gelesen: Gerät 2 „Gesang 1“, Schlüssel \"raster_hz\": erwartet ist eine ganze Zahl von Hertz von 1 bis 1000000000000"},
        {mit("606500000", "606500000.5"),
         "Plan nicht gelesen: Gerät 1 „Relais“, Schlüssel \"frequenz_hz\": erwartet ist eine ganze Zahl von Hertz von 1 bis 1000000000000"},
        {mit("\"profil\": \"Analog\", \"frequenz_hz\"", "\"profil\": \"Digital\", \"frequenz_hz\""),
         "Plan nicht gelesen: Gerät 1 „Relais“, Schlüssel \"profil\": kein Profil dieses Namens: „Digital“"},
        {mit("\"empfaenger\": false", "\"empfaenger\": \"nein\""),
         "Plan nicht gelesen: Gerät 1 „Relais“, Schlüssel \"empfaenger\": erwartet ist true oder false"},
        {mit("\"name\": \"Gesang 2\"", "\"name\": \"Gesang 1\""),
         "Plan nicht gelesen: Gerät 3, Schlüssel \"name\": der Name „Gesang 1“ kommt zweimal vor"},
        {mit("K38", "K70"), "Plan nicht gelesen: Sperre 1 „DVB-T2“, Schlüssel \"kanal\": kein Fernsehkanal K21 bis K69 oder K5 bis K12: „K70“"},
        {mit("\"IM3\": 175000", "\"IM4\": 175000"),
         "Plan nicht gelesen: Profil 1 „Analog“, Schlüssel \"fenster_hz.IM4\": keine Produktfamilie; bekannt sind H2 bis H5, IM2, IM3, IM3·3, IM5, IM5·3, IM7"},
        {mit("\"bis_hz\": 614000000, \"raster_hz\": 25000, \"notiz\"", "\"bis_hz\": 605000000, \"raster_hz\": 25000, \"notiz\""),
         "Plan nicht gelesen: Gerät 2 „Gesang 1“, Schlüssel \"bis_hz\": erwartet ist eine ganze Zahl von Hertz von 606000000 bis 1000000000000"},
    };
    for (const auto& f : faelle) EXPECT_EQ(fehlerVon(f.bytes), f.meldung);
}

TEST(PlanFile, AFrequencyTextIsWholeHertzUpToTheHighestFrequency)
{
    // The limit is 1000000 MHz, or 10^12 Hz: exactly that is accepted, and one hertz more is not.
    // 9300000000000 MHz would be 9,3 · 10^18 Hz, beyond a signed 64-bit number, so the range has
    // to be checked without relying on the product. 9999999999999 kHz still fits in 64 bits but is
    // far over the limit.
    const struct {
        const char* text;
        Hertz einheit;
        std::optional<Hertz> hz;
    } faelle[] = {
        {"606,5", 1'000'000, 606'500'000},
        {"606,0000005", 1'000'000, 606'000'001},  // the half hertz rounds up
        {"1000000", 1'000'000, kHoechsteFrequenzHz},
        {"1000000,000001", 1'000'000, std::nullopt},
        // Thirteen digits of MHz: far beyond, however the unit multiplies them.
        {"9300000000000", 1'000'000, std::nullopt},
        {"9999999999999", 1'000, std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(leseFrequenz(f.text, ',', f.einheit), f.hz) << f.text;
}

TEST(PlanFile, ScansInBothForms)
{
    // Comma-separated MHz with a decimal point and no header, as scanners export them.
    const std::vector<Scanpunkt> punkt = leseScan("606.5,-70.5\n606.525,-95\r\n607,-80\n");
    // The second line ends in \r\n and the others in \n, so mixed line ends are accepted within
    // one file.
    ASSERT_EQ(punkt.size(), 3u);
    EXPECT_EQ(punkt[0].hz, 606'500'000);
    EXPECT_EQ(punkt[0].dbm, -70.5);
    EXPECT_EQ(punkt[1].hz, 606'525'000);
    EXPECT_EQ(punkt[2].hz, 607'000'000);
    // Semicolons with a decimal comma and a header naming kHz.
    const std::vector<Scanpunkt> komma = leseScan("Frequenz_kHz;Pegel_dBm\n606500,5;-70,5\n");
    ASSERT_EQ(komma.size(), 1u);
    // The unit comes from the header: 606500,5 kHz is 606500500 Hz. Read as MHz, the same number
    // would be a thousand times too high.
    EXPECT_EQ(komma[0].hz, 606'500'500);
    EXPECT_EQ(komma[0].dbm, -70.5);
    const std::vector<Scanpunkt> mhz = leseScan("Frequenz_MHz;Pegel_dBm\n606,5;-70\n");
    EXPECT_EQ(mhz.at(0).hz, 606'500'000);
    // At or above the threshold, ± b/2, touching ranges joined.
    const std::vector<Sperre> s = scanSperren(punkt, -80, 200'000, "Scan");
    // -70,5 is above the threshold and -80 is exactly on it, so both count, while -95 does not.
    // Each point spreads by 100 kHz: 606,4 to 606,6 and 606,9 to 607,1 MHz. The gap between them
    // keeps the ranges apart.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Sperre{"Scan", 606'400'000, 606'600'000}));
    EXPECT_EQ(s[1], (Sperre{"Scan", 606'900'000, 607'100'000}));
    try {
        // The first line sets a decimal point and a comma as separator, and the second breaks that
        // form. The whole scan is refused, with the line counted from 1.
        leseScan("606.5,-70\n606.6;x\n");
        ADD_FAILURE();
    } catch (const Fehler& f) {
        EXPECT_EQ(f.meldung(), "Zeile 2 des Scans ist kein Paar aus Frequenz und Pegel: \"606.6;x\"");
    }
}

TEST(PlanFile, ScanBesideThePlan)
{
    QTemporaryDir ordner;
    QFile scan(ordner.filePath(QStringLiteral("halle.csv")));
    ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
    scan.write("606.5,-70\n608,-90\n");
    // Closing writes out what is still buffered; the plan below opens the same file by name.
    scan.close();
    QByteArray b = kPlan;
    b.replace("{\"name\": \"DVB-T2\", \"kanal\": \"K38\"}", "{\"name\": \"Scan Halle\", \"scan\": \"halle.csv\", \"schwelle_dbm\": -80}");
    // The plan names the scan without a path, so it is looked for in the folder passed here.
    const Plandatei d = lesePlan(b, ordner.path());
    ASSERT_EQ(d.plan.sperren.size(), 2u);
    // No width is given in the plan, so 200 kHz applies, 100 kHz on each side of 606,5 MHz. The
    // point at 608 MHz has -90 dBm and is under the threshold of -80.
    EXPECT_EQ(d.plan.sperren[0], (Sperre{"Scan Halle", 606'400'000, 606'600'000}));
}

TEST(PlanFile, ResultElsewhereStillFindsTheScan)
{
    QTemporaryDir ordner;
    // Creates both levels at once: the scan and the first plan lie in "plaene", the second plan
    // goes one level deeper.
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("plaene/neu")));
    QFile scan(ordner.filePath(QStringLiteral("plaene/halle.csv")));
    ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
    scan.write("606.5,-70\n");
    scan.close();
    QByteArray b = kPlan;
    b.replace("{\"name\": \"DVB-T2\", \"kanal\": \"K38\"}", "{\"name\": \"Scan Halle\", \"scan\": \"halle.csv\", \"schwelle_dbm\": -80}");
    QFile plan(ordner.filePath(QStringLiteral("plaene/plan.mlplan")));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(b);
    plan.close();
    const Plandatei d = lesePlandatei(plan.fileName());
    // The scan's path is relative to the plan it stands in. Written one folder deeper, the
    // unchanged "halle.csv" would point nowhere, so it has to become "../halle.csv".
    schreibePlandatei(ordner.filePath(QStringLiteral("plaene/neu/plan.mlplan")), d);
    const Plandatei zurueck = lesePlandatei(ordner.filePath(QStringLiteral("plaene/neu/plan.mlplan")));
    // Equal plans mean the scan was found and read again from the new place, since its exclusion
    // is computed from its points.
    EXPECT_EQ(zurueck.plan, d.plan);
    EXPECT_EQ(zurueck.roh.value(QStringLiteral("sperren")).toArray()[0].toObject().value(QStringLiteral("scan")).toString(),
              QStringLiteral("../halle.csv"));
}

TEST(DeviceCsv, WrittenAndReadBack)
{
    const Plan plan = lesePlan(kPlan, QString()).plan;
    const std::string csv = geraeteCsv(plan);
    // The list has no columns for the ticks or for "zugewiesen". Gesang 2 therefore shows its
    // frequency and its range side by side, which is what marks it as assigned when it is read
    // back.
    EXPECT_EQ(csv, "Name;Frequenz_MHz;Von_MHz;Bis_MHz;Raster_kHz;Profil\n"
                   "Relais;606,5;;;;Analog\n"
                   "Gesang 1;;606;614;25;Analog\n"
                   "Gesang 2;607;606;614;25;Analog\n");
    const std::vector<Geraet> zurueck = leseGeraeteCsv(QByteArray::fromStdString(csv), plan);
    ASSERT_EQ(zurueck.size(), 3u);
    EXPECT_EQ(zurueck[0].frequenzHz, 606'500'000);
    // A frequency with no range beside it is read as fixed.
    EXPECT_TRUE(zurueck[0].fest());
    // The assigned frequency beside its range comes back assigned, free to move again.
    EXPECT_EQ(zurueck[2].frequenzHz, 607'000'000);
    EXPECT_TRUE(zurueck[2].zugewiesen);
    EXPECT_EQ(zurueck[1].vonHz, 606'000'000);
    EXPECT_EQ(zurueck[1].rasterHz, 25'000);
    // Columns in another order, a quoted name, a raster of 12,5 kHz.
    const std::vector<Geraet> anders =
        leseGeraeteCsv("Profil;Name;Von_MHz;Bis_MHz;Raster_kHz\r\nAnalog;\"Gesang; links\";470,0125;478;12,5\r\n", plan);
    // The semicolon inside the quotes belongs to the name and does not start a new field. The
    // columns are found by their headings, so their order is free and the missing frequency column
    // does no harm.
    ASSERT_EQ(anders.size(), 1u);
    EXPECT_EQ(anders[0].name, "Gesang; links");
    EXPECT_EQ(anders[0].vonHz, 470'012'500);
    EXPECT_EQ(anders[0].rasterHz, 12'500);
    // As a spreadsheet saves UTF-8 CSV: with a byte order mark.
    const std::vector<Geraet> mitBom = leseGeraeteCsv("\xEF\xBB\xBFName;Frequenz_MHz;Profil\r\nA;145,5;Analog\r\n", plan);
    // The mark stands directly before the first heading. Left in place it would become part of
    // "Name", and that column would not be found.
    ASSERT_EQ(mitBom.size(), 1u);
    EXPECT_EQ(mitBom[0].name, "A");
}

TEST(DeviceCsv, BadRowsNameLineAndColumn)
{
    const Plan plan = lesePlan(kPlan, QString()).plan;
    // Returns the message for a list read against the plan's profiles, or a fixed text if nothing
    // was refused. Taking the plan by reference is fine because it outlives the lambda.
    const auto fehler = [&](const QByteArray& b) {
        try {
            leseGeraeteCsv(b, plan);
        } catch (const Fehler& f) {
            return f.meldung();
        }
        return std::string("kein Fehler");
    };
    EXPECT_EQ(fehler("Name;Frequenz_MHz;Profil\nA;145.5;Analog\n"),
              "Geräteliste nicht gelesen: Zeile 2, Spalte \"Frequenz_MHz\": keine Zahl größer als 0 mit Dezimalkomma: \"145.5\"");
    EXPECT_EQ(fehler("Name;Frequenz_MHz;Profil\nA;145,5;Digital\n"),
              "Geräteliste nicht gelesen: Zeile 2, Spalte \"Profil\": kein Profil dieses Namens: \"Digital\"");
    // A missing column is reported from the header alone; this list has no device rows at all.
    EXPECT_EQ(fehler("Name;Frequenz_MHz\n"), "Geräteliste nicht gelesen: der Kopfzeile fehlt die Spalte \"Profil\"");
}

TEST(PlanFile, ScansComeWithTheirPointsReadOnce)
{
    QTemporaryDir ordner;
    QFile scan(ordner.filePath(QStringLiteral("halle.csv")));
    ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
    scan.write("606.5,-70\n608,-90.5\n");
    scan.close();
    QByteArray b = kPlan;
    b.replace("{\"name\": \"DVB-T2\", \"kanal\": \"K38\"}",
              "{\"name\": \"Scan Halle\", \"scan\": \"halle.csv\", \"schwelle_dbm\": -80.5, \"breite_hz\": 100000}");
    const Plandatei d = lesePlan(b, ordner.path());
    ASSERT_EQ(d.scans.size(), 1u);
    EXPECT_EQ(d.scans[0].name, "Scan Halle");
    EXPECT_EQ(d.scans[0].schwelleDbm, -80.5);
    EXPECT_EQ(d.scans[0].breiteHz, 100'000);
    // Both points are kept, also the one at -90,5 dBm under the threshold of -80,5, so the caller
    // can show the whole scan without opening the file again.
    ASSERT_EQ(d.scans[0].punkte.size(), 2u);
    EXPECT_EQ(d.scans[0].punkte[1].hz, 608'000'000);
    EXPECT_EQ(d.scans[0].punkte[1].dbm, -90.5);
    EXPECT_EQ(d.ordner, ordner.path());
    // Points the caller already holds are taken instead of the file, which is gone by now.
    ASSERT_TRUE(QFile::remove(scan.fileName()));
    QStringList gefragt;
    // The function is asked for the points by the name as it stands in the plan, not by a full
    // path. The recorded list has a single entry, so it is called once for the one scan.
    const Plandatei wieder = lesePlan(b, ordner.path(), [&](const QString& datei) {
        gefragt << datei;
        return std::vector<Scanpunkt>{{606'500'000, -70}};
    });
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("halle.csv")});
    // The plan gives a width of 100 kHz, so the point at 606,5 MHz excludes 50 kHz on each side.
    EXPECT_EQ(wieder.plan.sperren[0], (Sperre{"Scan Halle", 606'450'000, 606'550'000}));
}

// The same refusals as above, but taken apart into list, number, key and reason. A caller can turn
// these into its own wording, such as a table row and column.
TEST(PlanFile, ARefusalSaysWhere)
{
    QByteArray b = kPlan;
    b.replace("\"bis_hz\": 614000000, \"raster_hz\": 25000, \"notiz\"", "\"bis_hz\": 614000000, \"raster_hz\": 0, \"notiz\"");
    try {
        lesePlan(b, QString());
        ADD_FAILURE();
    } catch (const Planfehler& f) {
        EXPECT_EQ(f.stelle().liste, "geraete");
        // Unlike the number in the message, this one counts from 0: 1 is the second device, Gesang
        // 1.
        EXPECT_EQ(f.stelle().nr, 1u);
        EXPECT_EQ(f.stelle().schluessel, "raster_hz");
        EXPECT_EQ(f.stelle().was, "erwartet ist eine ganze Zahl von Hertz von 1 bis 1000000000000");
    }
    // Starts again from the intact plan, as the raster of 0 would otherwise be a second fault in
    // the same text.
    b = kPlan;
    b.replace("\"IM3·3\": 125000", "\"IM3·3\": -1");
    try {
        lesePlan(b, QString());
        ADD_FAILURE();
    } catch (const Planfehler& f) {
        EXPECT_EQ(f.stelle().liste, "profile");
        EXPECT_EQ(f.stelle().nr, 0u);
        // A key inside an object is named with its parent and a dot, so the family concerned can
        // be told from the others.
        EXPECT_EQ(f.stelle().schluessel, "fenster_hz.IM3·3");
    }
}
