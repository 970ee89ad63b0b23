/*
 * Checks the storage code from single characters up to whole files: the Windows-1252 conversion,
 * the splitting into lines, the layout of a calculation file, its name extension, the error texts
 * and the calculations a load sets off. The tests are mostly tables of cases run in a loop, where
 * a trace or a streamed value names the case that failed. A round trip goes through dateiZeilen
 * and schreibeDatei to the disk, then through leseDatei to ausZeilen for the fields and stoerTexte
 * for the interferers.
 */
#include <gtest/gtest.h>

#include "cell_table.h"
#include "error_of.h"
#include "file_header.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/error.h"
#include "storage/calc_file.h"
#include "storage/load_sequence.h"
#include "storage/windows1252.h"

// Readable failures instead of raw object bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Printable ASCII stays as it is, line ends become \r and \n, and other bytes two hex digits: 0xE4
// prints as \xE4.
void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"';
    for (const char c : b) {
        // Plain char may be signed. A byte such as 0xE4 would then be negative and index outside
        // kHex.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            *os << "\\r";
        } else if (c == '\n') {
            *os << "\\n";
        } else if (u < 0x20 || u >= 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            *os << "\\x" << kHex[u >> 4] << kHex[u & 0xF];
        } else {
            *os << c;
        }
    }
    *os << '"';
}

using namespace mischlupe;
using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {


// The length comes from the view, so a zero byte inside the text is kept: "a\0b"sv gives three
// bytes, where a plain C string would end after the first.
QByteArray bytes(std::string_view b)
{
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// The cells a save writes: the empty ones left out.
QStringList nichtLeer(QStringList zellen)
{
    // A null QString equals an empty one, so both kinds go. Cells holding just blanks stay, as
    // they do in a saved file.
    zellen.removeAll(QString());
    return zellen;
}

// Puts the fields in the order of their lines in the file, so that two sets compare and print as
// one list.
QStringList alsListe(const Feldtexte& f)
{
    return {f.nutzfrequenz, f.bandbreite, f.funkdienst, f.span, f.ort, f.bemerkung};
}

// The six field texts a load takes from the lines.
QStringList felderAus(const QStringList& zeilen)
{
    return alsListe(ausZeilen(zeilen).felder);
}

// Error messages show native separators while filePath joins with a slash, so expected paths must
// pass through here to match on Windows.
QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// The cause is the system's own text, known here only for the system the tests run on.
void pruefeMeldung(const std::string& meldung, const std::string& kopf, const std::string& linuxUrsache)
{
#ifdef Q_OS_LINUX
    EXPECT_EQ(meldung, kopf + linuxUrsache);
#else
    (void)linuxUrsache;
    // On other systems the fixed beginning is compared, some cause must follow it, and the message
    // must not end in a full stop.
    EXPECT_EQ(meldung.substr(0, kopf.size()), kopf);
    EXPECT_GT(meldung.size(), kopf.size());
    EXPECT_NE(meldung.back(), '.');
#endif
}

// Gives each test a fresh temporary folder, which is deleted with its contents when the fixture is
// destroyed.
class CalcFile : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }

    QString pfad(const QString& name) const { return ordner.filePath(name); }

    // Reads the raw bytes without leseDatei and without text mode, so line ends are seen exactly
    // as they are on the disk.
    static QByteArray inhalt(const QString& pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return f.readAll();
    }

    // Must return void because the ASSERT macros return from the function they stand in. A failure
    // is recorded and ends this helper, but not the test that called it.
    static void lege(const QString& pfad, const QByteArray& b)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        ASSERT_EQ(f.write(b), b.size());
    }

    QTemporaryDir ordner;
};

// Five bytes in this range have no character of their own in the code page: 0x81, 0x8D, 0x8F, 0x90
// and 0x9D. They map to the control character of the same value, which keeps the conversion
// reversible.
TEST(Windows1252, UpperControlRangeFollowsTheCodePageBothWays)
{
    const std::vector<std::pair<unsigned char, char16_t>> tabelle = {
        {0x80, u'€'}, {0x81, 0x0081}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'},
        {0x87, u'‡'}, {0x88, u'ˆ'},  {0x89, u'‰'},  {0x8A, u'Š'}, {0x8B, u'‹'}, {0x8C, u'Œ'}, {0x8D, 0x008D},
        {0x8E, u'Ž'}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'}, {0x94, u'”'},
        {0x95, u'•'}, {0x96, u'–'},  {0x97, u'—'},  {0x98, u'˜'}, {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'},
        {0x9C, u'œ'}, {0x9D, 0x009D}, {0x9E, u'ž'}, {0x9F, u'Ÿ'},
    };
    for (const auto& [byte, zeichen] : tabelle) {
        const char b = static_cast<char>(byte);
        // The byte is streamed as an int, so a failure shows its number and not an unprintable
        // character.
        EXPECT_EQ(ausWindows1252(QByteArrayView(&b, 1)), QString(QChar(zeichen))) << int(byte);
        EXPECT_EQ(nachWindows1252(QString(QChar(zeichen))), QByteArray(1, b)) << int(byte);
    }
}

TEST(Windows1252, EveryByteSurvivesAndLatin1MapsToItself)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b) alle.append(static_cast<char>(b));
    const QString text = ausWindows1252(alle);
    // Fatal, because the loop below indexes the text up to 255.
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Bytes 0x80 to 0x9F are left out here because the code page gives most of them other
        // characters; the round trip below still covers them.
        if (b < 0x80 || b >= 0xA0) {
            EXPECT_EQ(text[b].unicode(), b) << b;
        }
    }
    EXPECT_EQ(nachWindows1252(text), alle);
}

// Counts characters and not UTF-16 units: the emoji is a surrogate pair and gives one question
// mark, and a lone surrogate gives one as well. U+009F is refused because byte 0x9F already stands
// for Ÿ.
TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const std::vector<std::pair<QString, QByteArray>> faelle = {
        {QString(QChar(0x0080)), "?"},  // its byte means the euro sign
        {QString(QChar(0x009F)), "?"},
        {QStringLiteral("Ωmega"), "?mega"},
        {QStringLiteral("a😀b"), "a?b"},
        {u"a"_qs + QChar(0xD800) + u"b"_qs, "a?b"},
        {u"a"_qs + QChar(0xDC00) + u"b"_qs, "a?b"},
        {QString(QChar(0xD800)), "?"},
        {QStringLiteral("Äÿ"), "\xC4\xFF"},
        {u"a"_qs + QChar(0) + u"b"_qs, bytes("a\0b"sv)},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(nachWindows1252(text), erwartet) << text.toStdString();
}

// Pins the layout: the head, six field lines, "*", the cells that are not empty, "#" and an empty
// line, each ended by CR LF. What is read back can differ from the cells saved, since empty rows
// are not written and a cell "#" looks like the end mark.
TEST_F(CalcFile, SavedBytesAndWhatReadingGivesBack)
{
    const Feldtexte standard{"145,0", "25", "Amateurfunk analog", "2", "Quellbrunn", "Test"};
    struct Fall {
        const char* name;
        Feldtexte felder;
        QStringList zellen;
        QByteArray erwartet;
        QStringList gelesen;  // the interferers reading finds again
    };
    // Some byte literals are split in two because a hex escape takes in all hex digits after it:
    // "\xD6" directly followed by "ffentlich" would swallow both letters f.
    const std::vector<Fall> faelle = {
        {"empty table",
         standard,
         tabelle<QStringList>({}),
         kKopf + "145,0\r\n25\r\nAmateurfunk analog\r\n2\r\nQuellbrunn\r\nTest\r\n*\r\n#\r\n\r\n",
         {}},
        {"rows 0, 5 and 7 close up, blanks kept",
         standard,
         tabelle<QStringList>({{0, "144,5"}, {5, "   "}, {7, " 146 "}}),
         kKopf + "145,0\r\n25\r\nAmateurfunk analog\r\n2\r\nQuellbrunn\r\nTest\r\n*\r\n144,5\r\n   \r\n 146 \r\n#\r\n\r\n",
         {"144,5", "   ", " 146 "}},
        {"empty fields give empty lines",
         Feldtexte{},
         tabelle<QStringList>({{99, "1"}}),
         kKopf + "\r\n\r\n\r\n\r\n\r\n\r\n*\r\n1\r\n#\r\n\r\n",
         {"1"}},
        {"a cell that is only # ends the list when read",
         standard,
         tabelle<QStringList>({{0, "1"}, {1, "#"}, {2, "2"}}),
         kKopf + "145,0\r\n25\r\nAmateurfunk analog\r\n2\r\nQuellbrunn\r\nTest\r\n*\r\n1\r\n#\r\n2\r\n#\r\n\r\n",
         {"1"}},
        {"German letters as single bytes",
         Feldtexte{"145,0", "25", QStringLiteral("Öffentlich"), "2", QStringLiteral("Bärstadt"),
                   QStringLiteral("Grüße 5 €")},
         tabelle<QStringList>({{0, QStringLiteral("ü")}}),
         kKopf + "145,0\r\n25\r\n\xD6" "ffentlich\r\n2\r\nB\xE4" "rstadt\r\nGr\xFC\xDF" "e 5 \x80\r\n*\r\n\xFC\r\n#\r\n\r\n",
         {QStringLiteral("ü")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad("plan.QZ5");
        schreibeDatei(datei, dateiZeilen(f.felder, f.zellen));
        // The bytes are compared before reading, so a mistake made alike in writing and reading
        // cannot cancel itself out.
        EXPECT_EQ(inhalt(datei), f.erwartet);
        const QStringList zeilen = leseDatei(datei);
        EXPECT_EQ(felderAus(zeilen), alsListe(f.felder));
        EXPECT_EQ(stoerTexte(zeilen), f.gelesen);
    }
}

// Uses texts that trimming, recoding or a length limit would change. No cell here is "#", so the
// interferers must come back as the cells without the empty ones.
TEST_F(CalcFile, SaveThenReadGivesFieldsAndInterferersBackExactly)
{
    QString alleOberen;
    // Builds the 32 characters of bytes 0x80 to 0x9F, including the five control characters.
    for (char16_t c = 0x80; c < 0xA0; ++c) alleOberen += ausWindows1252(QByteArray(1, static_cast<char>(c)));
    QStringList voll(100);
    for (int r = 0; r < 100; ++r) voll[r] = QString::number(100 + r) + u",5"_qs;

    struct Fall {
        const char* name;
        Feldtexte felder;
        QStringList zellen;
    };
    const std::vector<Fall> faelle = {
        {"blanks and empty texts",
         Feldtexte{" 145,0 ", "  ", "", "2 ", " Ort", ""},
         tabelle<QStringList>({{0, " 144,5"}, {3, "   "}, {99, "146 "}})},
        {"every character of the upper range",
         Feldtexte{"145,0", "25", QStringLiteral("äöüÄÖÜß"), "2", alleOberen, QStringLiteral("ÿ ± ©")},
         tabelle<QStringList>({{1, QStringLiteral("€")}, {2, alleOberen}})},
        {"a 300-character remark and a full table",
         Feldtexte{"145,0", "25", "Amateurfunk", "2", "Quellbrunn", QString(300, u'x') + u"ende"_qs},
         voll},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad("rund.QZ5");
        schreibeDatei(datei, dateiZeilen(f.felder, f.zellen));
        const QStringList zeilen = leseDatei(datei);
        EXPECT_EQ(felderAus(zeilen), alsListe(f.felder));
        EXPECT_EQ(stoerTexte(zeilen), nichtLeer(f.zellen));
        // Twelve lines are fixed: three of the head, six fields, "*", "#" and the last empty line.
        // The first case has three filled cells and so gives 15.
        EXPECT_EQ(zeilen.size(), 12 + nichtLeer(f.zellen).size());
        EXPECT_EQ(zeile(zeilen, 9), "*");
    }
}

// The first save is much longer than the second, so any bytes left over from it would show behind
// the new end.
TEST_F(CalcFile, OverwritingReplacesTheWholeFile)
{
    const QString datei = pfad("plan.QZ5");
    schreibeDatei(datei, dateiZeilen({"1", "2", "3", "4", "5", QString(500, u'x')}, tabelle<QStringList>({{0, "7"}})));
    schreibeDatei(datei, {"a", ""});
    EXPECT_EQ(inhalt(datei), "a\r\n\r\n");
}

// CR LF is one line end, while a CR or LF on its own is one too. So "a\n\rb" has two ends and an
// empty line between them, but "a\r\nb" has none. An end at the close of the file starts no
// further line: "a\r\n" is one line, and "\r\n\r\n" is two empty ones.
TEST(FileLines, LineEndsSplitAsCrLfLoneCrAndLoneLf)
{
    const std::vector<std::pair<QByteArray, QStringList>> faelle = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"#\r\n\r\n", {"#", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},
        {" a \r\n\t", {" a ", "\t"}},
        {bytes("a\0b\r\n\0"sv), {u"a"_qs + QChar(0) + u"b"_qs, QString(QChar(0))}},
        {"\xE4\x80\x81", {QStringLiteral("ä€") + QChar(0x81)}},
    };
    for (const auto& [b, erwartet] : faelle) EXPECT_EQ(zeilenAus(b), erwartet) << b.toStdString();
}

// Any index is allowed, negative or past the end. That is what lets a file cut short load with
// empty fields.
TEST(FileLines, MissingLinesReadAsEmptyText)
{
    const QStringList zeilen{"a", "b"};
    for (const auto& [i, erwartet] : {std::pair{0, "a"}, std::pair{1, "b"}, std::pair{2, ""}, std::pair{-1, ""},
                                      std::pair{1000, ""}}) {
        EXPECT_EQ(zeile(zeilen, i), erwartet) << i;
    }
    EXPECT_EQ(zeile({}, 0), "");
}

TEST_F(CalcFile, ReadingFilesOfEveryShape)
{
    // Puts the chosen line end after every line, the last one included; cases without a final end
    // append their rest by hand.
    const auto datei = [](const QStringList& zeilen, const char* ende) {
        QByteArray b;
        for (const QString& z : zeilen) b += nachWindows1252(z) + ende;
        return b;
    };
    const QStringList felder{"145,0", "25", "Amateurfunk", "2", "Quellbrunn", "Test"};
    // Three head lines and six fields make nine, so "*" comes to index 9 and the first interferer
    // to index 10.
    const QStringList kopf = QStringList{"Intermodulationsberechnung", "von Jorvin Tarnholm (QB4XN)", ""} + felder;
    QStringList viele;
    for (int i = 0; i < 150; ++i) viele << QString::number(i);

    struct Fall {
        const char* name;
        QByteArray b;
        QStringList felder;
        QStringList stoer;
    };
    // Position decides, not the "*". With one field line less, "*" lands on index 8 and is read as
    // the remark, "1" lies on index 9 and is passed over, and "2" at index 10 is the first
    // interferer. The list ends at an exact "#", at the end of the file or after 100 entries,
    // whichever comes first.
    const std::vector<Fall> faelle = {
        {"CR LF", datei(kopf + QStringList{"*", "1", "2", "#", ""}, "\r\n"), felder, {"1", "2"}},
        {"lone LF", datei(kopf + QStringList{"*", "1", "2", "#", ""}, "\n"), felder, {"1", "2"}},
        {"lone CR", datei(kopf + QStringList{"*", "1", "2", "#", ""}, "\r"), felder, {"1", "2"}},
        {"empty file", "", {"", "", "", "", "", ""}, {}},
        {"fewer than 9 lines", kKopf + "145,0\r\n25", {"145,0", "25", "", "", "", ""}, {}},
        {"no #", datei(kopf + QStringList{"*", "1", "2"}, "\r\n") + "3", felder, {"1", "2", "3"}},
        {"more than 100", datei(kopf + QStringList{"*"} + viele + QStringList{"#", ""}, "\r\n"), felder,
         viele.first(100)},
        {"list starting at line 9",
         datei(kopf.first(8) + QStringList{"*", "1", "2", "#", ""}, "\r\n"),
         {"145,0", "25", "Amateurfunk", "2", "Quellbrunn", "*"},
         {"2"}},
        {"only an exact # ends the list", datei(kopf + QStringList{"*", "1", " #", "# ", "##", "#", "x"}, "\r\n"),
         felder, {"1", " #", "# ", "##"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        lege(pfad("lies.QZ5"), f.b);
        const QStringList zeilen = leseDatei(pfad("lies.QZ5"));
        EXPECT_EQ(felderAus(zeilen), f.felder);
        EXPECT_EQ(stoerTexte(zeilen), f.stoer);
    }
    // An empty file has no lines at all, not one empty line, though its fields read the same.
    lege(pfad("leer.QZ5"), "");
    EXPECT_EQ(leseDatei(pfad("leer.QZ5")), QStringList());
}

// Covers both ways a file can be large: a million short lines, and one line of 10 MiB followed by
// an unterminated "#".
TEST_F(CalcFile, LargeFilesLoadWhole)
{
    lege(pfad("viele.QZ5"), QByteArray("145,0\r\n").repeated(1'000'000));
    const QStringList viele = leseDatei(pfad("viele.QZ5"));
    EXPECT_EQ(viele.size(), 1'000'000);
    EXPECT_EQ(viele.back(), "145,0");

    const qsizetype lang = 10 * 1024 * 1024;
    lege(pfad("lang.QZ5"), QByteArray(lang, '7') + "\r\n#");
    const QStringList zwei = leseDatei(pfad("lang.QZ5"));
    ASSERT_EQ(zwei.size(), 2);
    EXPECT_EQ(zwei[0].size(), lang);
    EXPECT_EQ(zwei[1], "#");
}

// The search ignores case and covers the whole path, so ".qz5" in a folder name is enough to leave
// the path alone. Another extension is kept and added to: "plan.txt" becomes "plan.txt.QZ5". The
// full-width letter does not count as a q.
TEST(FileExtension, QZ5AnywhereKeepsThePath)
{
    const std::vector<std::pair<QString, QString>> faelle = {
        {"C:\\Daten\\plan", "C:\\Daten\\plan.QZ5"},
        {"plan.qz5", "plan.qz5"},
        {"PLAN.Qz5", "PLAN.Qz5"},
        {"/tmp/plan.qZ5", "/tmp/plan.qZ5"},
        {"plan.txt", "plan.txt.QZ5"},
        {"Plan.Txt", "Plan.Txt.QZ5"},
        {"plan.qz5.alt", "plan.qz5.alt"},
        {"C:\\Daten.qz5\\plan", "C:\\Daten.qz5\\plan"},
        {QStringLiteral("/tmp/ä.qz5"), QStringLiteral("/tmp/ä.qz5")},
        {QStringLiteral("/tmp/plan.ｑz5"), QStringLiteral("/tmp/plan.ｑz5.QZ5")},
        {"planqz5", "planqz5.QZ5"},
        {"plan.qz", "plan.qz.QZ5"},
        {"plan.q z5", "plan.q z5.QZ5"},
        {"", ".QZ5"},
    };
    for (const auto& [pfad, erwartet] : faelle) EXPECT_EQ(mitEndung(pfad), erwartet) << pfad.toStdString();
}

TEST_F(CalcFile, ErrorMessagesNameTheFullPathAndTheCause)
{
    // A plain file and a folder serve as obstacles: a path leading through the file, and the
    // folder given where a file is expected.
    lege(pfad("datei"), "x");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("ordner"));
    // Names the same target relative to the current folder; the message must still show the
    // absolute path.
    const QString relativ = QDir::current().relativeFilePath(pfad("fehlt/plan.QZ5"));

    const auto schreiben = [](const QString& p) { return fehlerVon([&] { schreibeDatei(p, {"#", ""}); }); };
    const auto lesen = [](const QString& p) { return fehlerVon([&] { leseDatei(p); }); };
    const auto voll = [&](const QString& name) { return nativ(pfad(name)).toStdString(); };

    struct Fall {
        const char* name;
        std::string meldung;
        std::string kopf;
        std::string linuxUrsache;
    };
    // The calls run while this table is built, so all failing saves and reads are over before the
    // first comparison.
    const std::vector<Fall> faelle = {
        {"save into a missing folder", schreiben(pfad("fehlt/plan.QZ5")),
         "Datei \"" + voll("fehlt/plan.QZ5") + "\" kann nicht erstellt werden. ", "No such file or directory"},
        {"save relative, named absolute", schreiben(relativ),
         "Datei \"" + voll("fehlt/plan.QZ5") + "\" kann nicht erstellt werden. ", "No such file or directory"},
        {"save below a file", schreiben(pfad("datei/plan.QZ5")),
         "Datei \"" + voll("datei/plan.QZ5") + "\" kann nicht erstellt werden. ", "Not a directory"},
        {"save onto a folder", schreiben(pfad("ordner")),
         "Datei \"" + voll("ordner") + "\" kann nicht erstellt werden. ", "Filename refers to a directory"},
        {"read a missing file", lesen(pfad("fehlt.QZ5")),
         "Datei " + voll("fehlt.QZ5") + " kann nicht geöffnet werden. ", "No such file or directory"},
        {"read relative, named absolute", lesen(relativ),
         "Datei " + voll("fehlt/plan.QZ5") + " kann nicht geöffnet werden. ", "No such file or directory"},
        {"read a folder", lesen(pfad("ordner")),
         "Datei " + voll("ordner") + " kann nicht geöffnet werden. ", "file to open is a directory"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pruefeMeldung(f.meldung, f.kopf, f.linuxUrsache);
    }
    // A failed save must leave nothing behind, including hidden temporary files, so the folder
    // holds just the two entries made above.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"datei", "ordner"}));
}

}  // namespace

// The number fields are taken over one after the other: F, B, then S. A field gets a calculation
// of its own if it changed and its text sorts after "0"; a last calculation has all fields and the
// table. With "-5", "30" and "0", F changes silently because "-" sorts before "0", B gives {-5,
// 30, 2}, S is silent because "0" does not sort after itself, and the last is {-5, 30, 0} with the
// table.
TEST(LoadOrder, ChangedNumberFieldsSortingAfterZeroRecomputeInFileOrderThenTheLoad)
{
    const Feldtexte start = startwerte();
    struct Fall {
        const char* name;
        Feldtexte geladen;
        std::vector<std::array<const char*, 4>> folge;  // F, B, S and whether the table is filled
    };
    const Fall faelle[] = {
        {"all three changed", {"100", "30", "x", "5", "y", "z"},
         {{"100", "25", "2", ""}, {"100", "30", "2", ""}, {"100", "30", "5", ""}, {"100", "30", "5", "voll"}}},
        {"none changed", start, {{"145,0", "25", "2", "voll"}}},
        {"span 0 and a negative F do not trigger", {"-5", "30", "", "0", "", ""},
         {{"-5", "30", "2", ""}, {"-5", "30", "0", "voll"}}},
        {"an empty file", {}, {{"", "", "", "voll"}}},
        {"only free texts changed", {"145,0", "25", "Funk", "2", "Ort", "Notiz"}, {{"145,0", "25", "2", "voll"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::array<QString, 4>> folge;
        // Each calculation becomes four strings, so a wrong order, a surplus step or a wrong value
        // shows in one comparison.
        for (const Ladeberechnung& b : ladeBerechnungen(start, f.geladen))
            folge.push_back({b.felder.nutzfrequenz, b.felder.bandbreite, b.felder.span, b.tabelleGefuellt ? "voll" : ""});
        std::vector<std::array<QString, 4>> erwartet;
        for (const auto& z : f.folge) erwartet.push_back({z[0], z[1], z[2], z[3]});
        EXPECT_EQ(folge, erwartet);
    }
    // Pins the start values, on which the unchanged entries in the sequences above rest.
    EXPECT_EQ(alsListe(start), (QStringList{"145,0", "25", "Amateurfunk analog", "2", "Quellbrunn", ""}));
}
