/*
 * Builds frequency lists as PDF from small plans and reads them back through poppler's
 * command-line tools, as text for the table and as a picture for the plot. The FrequencyList
 * fixture writes the files and finds rows in the text; FrequencyListMenu adds a menu whose errors
 * and list creations are recorded. The menu tests set up the handler for the dialog before they
 * trigger an entry, because they check the outcome as soon as the trigger returns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBar>
#include <optional>
#include <vector>

#include "app/error_display.h"
#include "app/frequency_list_menu.h"
#include "display/frequency_list.h"
#include "poppler.h"
#include "storage/calc_file.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

constexpr Hertz kMHz = 1'000'000;

// 400 kHz is the spacing that the conflict test measures its devices against.
Profil profil(const char* name)
{
    Profil p;
    p.name = name;
    p.abstandHz = 400'000;
    return p;
}

// The number profil is an index into the plan's profiles, so in buehne() 0 reads as "Analog" and 1
// as "In-Ear". With zugewiesen left alone, the list shows the status "fest".
Geraet fest(const char* name, std::size_t profil, Hertz hz)
{
    Geraet g;
    g.name = name;
    g.profil = profil;
    g.frequenzHz = hz;
    return g;
}

// The list prints the frequency as given, whatever the raster: 607'000'001 lies off these 500 Hz
// steps and still has to appear to the hertz.
Geraet zugewiesen(const char* name, std::size_t profil, Hertz hz)
{
    Geraet g = fest(name, profil, hz);
    g.zugewiesen = true;
    g.vonHz = 600 * kMHz;
    g.bisHz = 620 * kMHz;
    g.rasterHz = 500;
    return g;
}

// No frequency is set here, so the row lacks that cell and its status reads "nicht platziert".
Geraet offen(const char* name, std::size_t profil)
{
    Geraet g;
    g.name = name;
    g.profil = profil;
    g.vonHz = 600 * kMHz;
    g.bisHz = 620 * kMHz;
    g.rasterHz = 25'000;
    return g;
}

// A stage's plan: a fixed repeater, assigned microphones, one that did not fit, and exclusions.
Plan buehne()
{
    Plan p;
    p.titel = "Stadtfest Quellbrunn";
    p.profile = {profil("Analog"), profil("In-Ear")};
    p.geraete = {
        fest("Relais", 0, 605'500'000),
        zugewiesen("Gesang 1", 0, 606'512'500),
        zugewiesen("Gesang 2", 0, 607'000'001),
        offen("Gesang 3", 0),
        fest("Monitor", 1, 470'000'000),
        zugewiesen("Moderation", 1, 612'025'000),
    };
    // The second range lies inside the first. The list is expected to show both as entered, in
    // this order and not merged.
    p.sperren = {{"DVB-T2 K38", 606 * kMHz, 614 * kMHz}, {"Bühne B", 610'200'000, 610'400'000}};
    return p;
}

// A picture with a different colour at nearly every dot, which no lossy coding keeps.
QImage buntesBild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    // Each channel follows its own rule, so a picture moved by one dot no longer matches: (0, 0)
    // is 0, 0, 0 and its right neighbour 7, 1, 1.
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) bild.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * x + y) % 256, (x ^ y) % 256));
    return bild;
}

// GoogleTest makes a new fixture for each test, so each has its own folder, removed at the end.
// That is why two tests can both write a "lang.pdf".
class FrequencyList : public testing::Test {
protected:
    // The file is closed when f goes out of scope on return, so poppler reads it complete. The
    // check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    QString schreibe(const QString& name, const QByteArray& bytes)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }

    // The text of one page or all, laid out in its columns as pdftotext sets it.
    static QStringList zeilen(const QString& pdf, std::optional<int> seite = std::nullopt)
    {
        QStringList argumente{QStringLiteral("-layout")};
        // pdftotext takes a first and a last page, so the same number twice picks out one page.
        // The closing "-" sends the text to standard output.
        if (seite) argumente << QStringLiteral("-f") << QString::number(*seite) << QStringLiteral("-l") << QString::number(*seite);
        argumente << pdf << QStringLiteral("-");
        return QString::fromUtf8(poppler(QStringLiteral("pdftotext"), argumente)).split(u'\n');
    }

    // The line that reads as these cells and nothing else, in this order; its index, or -1.
    static qsizetype zeileMit(const QStringList& text, const QStringList& zellen)
    {
        QStringList teile;
        // Without escaping, the brackets in "Frequenz (MHz)" would form a group and the heading
        // would not be found.
        for (const QString& z : zellen) teile << QRegularExpression::escape(z);
        // The pattern is tied to both ends of the line, so a surplus cell makes it fail: {"Gesang
        // 3", "Analog", "nicht platziert"} also proves that no frequency is shown, and a row
        // ending in "zugewiesen" proves that no conflict is marked.
        const QRegularExpression muster(QStringLiteral("^\\s*") + teile.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"));
        for (qsizetype i = 0; i < text.size(); ++i)
            if (muster.match(text[i]).hasMatch()) return i;
        return -1;
    }

    QTemporaryDir ordner;
};

}  // namespace

// Zeros are filled up to the third decimal and dropped after it: 606'510'000 gives 606,510 and
// 606'512'500 gives 606,5125. A single hertz needs all six decimals.
TEST(FrequencyText, HasThreeDecimalsAtLeastAndNeverRoundsOne)
{
    const struct {
        Hertz hz;
        const char* text;
    } faelle[] = {
        {606'500'000, "606,500"},  {606'512'500, "606,5125"}, {606'000'000, "606,000"},   {607'000'001, "607,000001"},
        {470'025'000, "470,025"},  {1'000, "0,001"},          {1'999'999'000, "1999,999"}, {606'510'000, "606,510"},
    };
    for (const auto& f : faelle) EXPECT_EQ(listenfrequenz(f.hz), QString::fromUtf8(f.text)) << f.hz;
}

TEST_F(FrequencyList, ShowsEveryDeviceInPlanOrderWithFrequencyProfileAndStatus)
{
    const QByteArray bytes = frequenzlistePdf({buehne(), QDate(2026, 12, 24), QStringLiteral("buehne.mlplan"), QImage()});
    // Fatal, since poppler could read nothing from bytes that are not a PDF.
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    const QStringList text = zeilen(schreibe(QStringLiteral("liste.pdf"), bytes));
    const std::string alles = text.join(u'\n').toStdString();

    EXPECT_GE(zeileMit(text, {QStringLiteral("Stadtfest Quellbrunn")}), 0) << alles;
    EXPECT_GE(zeileMit(text, {QStringLiteral("Datum: 24.12.2026")}), 0) << alles;
    EXPECT_GE(zeileMit(text, {QStringLiteral("Datei: buehne.mlplan")}), 0) << alles;
    const std::vector<QStringList> geraete = {
        {"Name", "Frequenz (MHz)", "Profil", "Status"},
        {"Relais", "605,500", "Analog", "fest"},
        {"Gesang 1", "606,5125", "Analog", "zugewiesen"},
        {"Gesang 2", "607,000001", "Analog", "zugewiesen"},
        {"Gesang 3", "Analog", "nicht platziert"},
        {"Monitor", "470,000", "In-Ear", "fest"},
        {"Moderation", "612,025", "In-Ear", "zugewiesen"},
    };
    // Each row must stand below the one before. Monitor at 470 MHz follows devices above 600 MHz,
    // so a list sorted by frequency would fail. Starting at -1 lets the first row stand at index 0
    // and still fails a row that is not found.
    qsizetype vorige = -1;
    for (const QStringList& g : geraete) {
        const qsizetype z = zeileMit(text, g);
        EXPECT_GT(z, vorige) << g.join(u'|').toStdString() << "\n" << alles;
        vorige = z;
    }

    EXPECT_GE(zeileMit(text, {QStringLiteral("Sperren")}), 0) << alles;
    // vorige now holds the row of the last device, so the exclusions must come below the whole
    // device table.
    const qsizetype k38 = zeileMit(text, {QStringLiteral("DVB-T2 K38"), QStringLiteral("606,000–614,000 MHz")});
    const qsizetype buehneB = zeileMit(text, {QStringLiteral("Bühne B"), QStringLiteral("610,200–610,400 MHz")});
    EXPECT_GT(k38, vorige) << alles;
    EXPECT_GT(buehneB, k38) << alles;
}

TEST_F(FrequencyList, ADeviceWhoseFrequencyNowBreaksTheRuleIsMarked)
{
    // The repeater moved after the search to 12,5 kHz beside a microphone, 400 kHz being its
    // spacing: both are marked, the rest stand as they were.
    Plan p = buehne();
    // Gesang 1 stands at 606,5125 MHz, 12,5 kHz away. Gesang 2 is 487,501 kHz from Gesang 1 and
    // 500,001 kHz from the repeater, both more than 400 kHz, so it must stay unmarked.
    p.geraete[0].frequenzHz = 606'500'000;
    const QStringList text = zeilen(schreibe(QStringLiteral("konflikt.pdf"), frequenzlistePdf({p, QDate(2026, 12, 24), QString(), QImage()})));
    const std::string alles = text.join(u'\n').toStdString();
    EXPECT_GE(zeileMit(text, {"Relais", "606,500", "Analog", "fest, Konflikt"}), 0) << alles;
    EXPECT_GE(zeileMit(text, {"Gesang 1", "606,5125", "Analog", "zugewiesen, Konflikt"}), 0) << alles;
    EXPECT_GE(zeileMit(text, {"Gesang 2", "607,000001", "Analog", "zugewiesen"}), 0) << alles;
    EXPECT_GE(zeileMit(text, {"Moderation", "612,025", "In-Ear", "zugewiesen"}), 0) << alles;
}

TEST_F(FrequencyList, WithoutATitleTheFileNamesTheListAndEmptyPartsSayKeine)
{
    // Title, devices and exclusions stay empty. The file name then moves up into the heading, and
    // a separate "Datei:" line would only repeat it.
    Plan p;
    p.profile = {profil("Analog")};
    const QStringList text =
        zeilen(schreibe(QStringLiteral("leer.pdf"), frequenzlistePdf({p, QDate(2027, 1, 2), QStringLiteral("halle.mlplan"), QImage()})));
    const std::string alles = text.join(u'\n').toStdString();
    const qsizetype titel = zeileMit(text, {QStringLiteral("halle.mlplan")});
    EXPECT_GE(titel, 0) << alles;
    EXPECT_EQ(zeileMit(text, {QStringLiteral("Datei: halle.mlplan")}), -1) << alles;
    EXPECT_GT(zeileMit(text, {QStringLiteral("Datum: 02.01.2027")}), titel) << alles;
    // One "keine" stands for the devices and one for the exclusions.
    EXPECT_EQ(text.filter(QRegularExpression(QStringLiteral("^\\s*keine\\s*$"))).size(), 2) << alles;
}

TEST_F(FrequencyList, ALongPlanRunsOnToMorePagesUnderTheRepeatedHeadingRow)
{
    Plan p = buehne();
    p.geraete.clear();
    // 25 kHz apart, so the profile asks no spacing.
    p.profile[0].abstandHz = 0;
    constexpr int kAnzahl = 150;
    std::vector<std::string> namen;
    // All names are in place before the next loop takes character pointers from them, so no growth
    // of the vector can move a string that is in use.
    for (int i = 1; i <= kAnzahl; ++i) namen.push_back("Mikro " + std::to_string(i));
    // 500 + i·0,025 MHz, by hand: 500,025, 500,050, …
    for (int i = 1; i <= kAnzahl; ++i) p.geraete.push_back(zugewiesen(namen[std::size_t(i - 1)].c_str(), 0, 500 * kMHz + i * 25'000));
    const QString pdf = schreibe(QStringLiteral("lang.pdf"), frequenzlistePdf({p, QDate(2026, 12, 24), QString(), QImage()}));
    const int n = seiten(pdf);
    ASSERT_GE(n, 3);

    const QStringList kopf = {"Name", "Frequenz (MHz)", "Profil", "Status"};
    int gefunden = 0;
    for (int s = 1; s <= n; ++s) {
        const QStringList seite = zeilen(pdf, s);
        const bool geraete = seite.filter(QRegularExpression(QStringLiteral("^\\s*Mikro \\d+\\s"))).size() > 0;
        // A page without device rows, such as one holding only the exclusions, needs no heading
        // row.
        if (!geraete) continue;
        SCOPED_TRACE(s);
        const qsizetype kopfzeile = zeileMit(seite, kopf);
        EXPECT_GE(kopfzeile, 0) << seite.join(u'\n').toStdString();
        if (s > 1) {
            EXPECT_GE(zeileMit(seite, {QStringLiteral("Geräte (Fortsetzung)")}), 0) << seite.join(u'\n').toStdString();
        }
        // Under the heading row, never above it.
        for (qsizetype z = 0; z < seite.size(); ++z) {
            if (seite[z].contains(QStringLiteral("Mikro "))) {
                EXPECT_GT(z, kopfzeile);
            }
        }
        // Every name is sought on every page. A row lost at a page break leaves the sum short, and
        // one printed on two pages makes it too large. "Mikro 1" does not match the row of "Mikro
        // 10", because the frequency must follow the name.
        for (int i = 1; i <= kAnzahl; ++i) {
            // Counted in whole kHz, the expected text needs no floating point: i = 1 gives 25 and
            // "500,025", i = 40 gives 1000 and "501,000", i = 150 gives 3750 and "503,750". The
            // padding to three digits keeps the zero in "025".
            const int tausendstel = 25 * i;
            const QString mhz = QStringLiteral("%1,%2").arg(500 + tausendstel / 1000).arg(tausendstel % 1000, 3, 10, QLatin1Char('0'));
            gefunden += zeileMit(seite, {QString::fromStdString(namen[std::size_t(i - 1)]), mhz, "Analog", "zugewiesen"}) >= 0;
        }
    }
    EXPECT_EQ(gefunden, kAnzahl);
}

// The page as poppler renders it at the sheet's 150 dots per inch, dot for dot.
TEST_F(FrequencyList, ThePlotStandsOnThePageDotForDot)
{
    const QImage plot = buntesBild(800, 300);
    const QString pdf = schreibe(QStringLiteral("plot.pdf"), frequenzlistePdf({buehne(), QDate(2026, 12, 24), QString(), plot}));
    const QString stamm = ordner.filePath(QStringLiteral("seite"));
    // With -singlefile, pdftocairo adds just ".png" to the stem and no page number, so the name to
    // load is known beforehand.
    poppler(QStringLiteral("pdftocairo"), {"-r", "150", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, stamm});
    const QImage seite = QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(seite.isNull());
    // The page's margin is 0,6 inch: 90 dots.
    constexpr int kRand = 90;
    // The left edge is known from the margin, but the height depends on the text above, so the
    // rows are searched downwards. Two dots rule out most rows cheaply before the whole picture is
    // compared; -1 remains if no row fits.
    int oben = -1;
    for (int y = 0; y + plot.height() <= seite.height() && oben < 0; ++y)
        if (seite.pixel(kRand, y) == plot.pixel(0, 0) && seite.pixel(kRand + 1, y) == plot.pixel(1, 0)) {
            bool gleich = true;
            for (int by = 0; by < plot.height() && gleich; ++by)
                for (int x = 0; x < plot.width() && gleich; ++x) gleich = seite.pixel(kRand + x, y + by) == plot.pixel(x, by);
            if (gleich) oben = y;
        }
    EXPECT_GE(oben, 0);
}

TEST_F(FrequencyList, APlotWiderThanThePageIsMadeSmallerNotCut)
{
    // Twice the page's width: every dot's colour from its column, so that a cut edge shows.
    QImage plot(2400, 400, QImage::Format_RGB32);
    // The last 40 columns, 2360 to 2399, are red and the rest blue, so red is missing from the
    // page if the right end is cut off.
    for (int x = 0; x < plot.width(); ++x)
        for (int y = 0; y < plot.height(); ++y) plot.setPixel(x, y, x < plot.width() - 40 ? qRgb(0, 0, 200) : qRgb(200, 0, 0));
    const QString pdf = schreibe(QStringLiteral("breit.pdf"), frequenzlistePdf({buehne(), QDate(2026, 12, 24), QString(), plot}));
    const QString stamm = ordner.filePath(QStringLiteral("breit"));
    poppler(QStringLiteral("pdftocairo"), {"-r", "150", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, stamm});
    const QImage seite = QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(seite.isNull());
    // Its red right end stands on the page, inside the right margin.
    int rot = 0, rechts = 0;
    // The limits leave room for colours blended by the scaling. White paper fails on its blue and
    // black text on its red, so neither counts as the plot's end.
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (qRed(seite.pixel(x, y)) > 150 && qBlue(seite.pixel(x, y)) < 50) {
                ++rot;
                rechts = std::max(rechts, x);
            }
    // Needed beside the next check, which a page without any red would pass with rechts still 0.
    EXPECT_GT(rot, 0);
    EXPECT_LE(rechts, seite.width() - 90);
}

// The menu's entries, as a window holds them, with the errors they show recorded.
class FrequencyListMenu : public FrequencyList {
protected:
    void SetUp() override
    {
        // The handler and the list callback both point into this fixture, so they may not be
        // called once it is gone; TearDown takes the error handler back.
        setzeFehlerAnzeige([this](const QString& text) { fehler << text; });
        fuegeFrequenzlisteHinzu(&menue, &fenster, [this] {
            ++gemacht;
            return Frequenzliste{buehne(), QDate(2026, 12, 24), QStringLiteral("buehne.mlplan"), QImage()};
        });
    }
    void TearDown() override
    {
        // Both settings are made through free functions and would outlast the test: a failing step
        // left in place would spoil the writes of later tests.
        setzeScheiterndenSchritt(std::nullopt);
        setzeFehlerAnzeige({});
    }

    // Finds an entry by its exact visible text, including the "…". A missing one is recorded as a
    // failure and returned as null, so callers check the pointer before they trigger it.
    QAction* eintrag(const QString& text)
    {
        for (QAction* a : menue.actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }

    // Declared before the menu and so destroyed after it: the entries are gone before the window
    // they were given.
    QWidget fenster;
    QMenu menue;
    QStringList fehler;
    int gemacht = 0;
};

TEST_F(FrequencyListMenu, SavesThePdfThroughTheDialog)
{
    EXPECT_EQ(menue.actions().size(), 2);
    const QString pfad = ordner.filePath(QStringLiteral("rack.pdf"));
    // pfad is captured by value, so the handler holds its own copy for when the dialog opens.
    sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
    QAction* pdf = eintrag(QStringLiteral("Frequenzliste als PDF…"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.readAll().startsWith("%PDF-"));
    EXPECT_EQ(fenster.findChild<QObject*>(QStringLiteral("frequenzlisteDialog")) != nullptr, true);
    // Reads the chosen file back, so that the dialog's path is shown to hold the actual list and
    // not just a PDF header.
    EXPECT_GE(zeileMit(zeilen(pfad), {"Gesang 1", "606,5125", "Analog", "zugewiesen"}), 0);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(FrequencyListMenu, AFailedWriteLeavesNoFileAndSaysSo)
{
    const QString pfad = ordner.filePath(QStringLiteral("rack.pdf"));
    // Set before the trigger, so that the save through the dialog meets the failure at this step.
    setzeScheiterndenSchritt(Schreibschritt::Festschreiben);
    sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
    QAction* pdf = eintrag(QStringLiteral("Frequenzliste als PDF…"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    EXPECT_EQ(fehler.size(), 1);
    // Hidden and system entries are listed too, so that a temporary file left behind by the failed
    // write would show. The folder must be empty, not merely lack rack.pdf.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(FrequencyListMenu, PrintsThroughAPreviewWhatThePdfShows)
{
    const QString gedruckt = ordner.filePath(QStringLiteral("gedruckt.pdf"));
    QString titel;
    sobaldOffen<QPrintPreviewDialog>([&](QPrintPreviewDialog* vorschau) {
        titel = vorschau->windowTitle();
        EXPECT_EQ(vorschau->objectName(), QStringLiteral("frequenzlisteVorschau"));
        QPrinter* drucker = vorschau->printer();
        // Sends the output to a file instead of a device. Emitting paintRequested by hand then
        // draws the list on that printer, and reject closes the preview so that the trigger can
        // return.
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(gedruckt);
        emit vorschau->paintRequested(drucker);
        vorschau->reject();
    });
    QAction* drucken = eintrag(QStringLiteral("Frequenzliste drucken…"));
    ASSERT_NE(drucken, nullptr);
    drucken->trigger();
    EXPECT_EQ(titel, QStringLiteral("Frequenzliste"));
    // The list is made once for the preview and the print alike.
    EXPECT_EQ(gemacht, 1);
    // Must be given the same values as the callback in SetUp, since the two texts are compared
    // line by line.
    const QString pdf = schreibe(QStringLiteral("datei.pdf"),
                                 frequenzlistePdf({buehne(), QDate(2026, 12, 24), QStringLiteral("buehne.mlplan"), QImage()}));
    EXPECT_EQ(zeilen(gedruckt), zeilen(pdf));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(FrequencyListMenu, ATooBarGetsTheSameEntries)
{
    QToolBar leiste;
    fuegeFrequenzlisteHinzu(&leiste, &fenster, [] { return Frequenzliste{}; });
    // Fatal, because the entries are read by index next. Only their texts and order matter here,
    // so the callback can return an empty list.
    ASSERT_EQ(leiste.actions().size(), 2);
    EXPECT_EQ(leiste.actions()[0]->text(), QStringLiteral("Frequenzliste als PDF…"));
    EXPECT_EQ(leiste.actions()[1]->text(), QStringLiteral("Frequenzliste drucken…"));
}

TEST_F(FrequencyList, ANameTooLongForTheLineWrapsInItsColumnAndLosesNothing)
{
    Plan p = buehne();
    const std::string lang = "Drahtlose Strecke vom Übertragungswagen am Nordende des Festplatzes zur Bühne am Südende, "
                             "über die Wiese und den Bach hinweg, mit Reserve für den Regen";
    p.geraete = {fest(lang.c_str(), 1, 606'500'000)};
    const QString pdf = schreibe(QStringLiteral("lang.pdf"), frequenzlistePdf({p, QDate(2026, 12, 24), QString(), QImage()}));
    // Read without -layout, since the name spreads over several lines. Each word is sought by
    // itself: a line break between words is fine, but a word cut off or split would be missed.
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    for (const QString& wort : QString::fromStdString(lang).split(u' ')) EXPECT_TRUE(text.contains(wort)) << wort.toStdString();
    const QStringList layout = zeilen(pdf);
    // The first line of the row holds the other cells, the frequency whole.
    EXPECT_EQ(layout.filter(QRegularExpression(QStringLiteral("\\s606,500\\s+In-Ear\\s+fest\\s*$"))).size(), 1)
        << layout.join(u'\n').toStdString();
}
