/*
 * Checks the picture's context menu, the product list it opens, and the CSV and picture files
 * saved from the window. The tests type interferers into the table or load a plan file, then read
 * the list through its view's model, so row numbers are those on display after sorting and
 * filtering. Two tests leave the list open while the input changes and expect it to follow. Others
 * run the report command on the file the window has loaded and compare its output with what the
 * window exports or draws.
 */
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "file_header.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

class ReportWindow : public MainWindow {
protected:
    // Opens the product list through the picture's context menu, as a user does.
    QWidget* oeffneProduktliste() { return oeffneAusBildmenue(0, QStringLiteral("Produktliste")); }

    // Looked up anew on each call, so the helpers below read the model the view has at that
    // moment.
    QAbstractItemModel* modell(QWidget* liste) { return liste->findChild<QTableView*>("tabelle")->model(); }
    QString text(QWidget* liste, int zeile, int spalte) { return modell(liste)->index(zeile, spalte).data().toString(); }
    QString zusammenfassung(QWidget* liste) { return liste->findChild<QLabel*>("zusammenfassung")->text(); }

    void stoerer(std::initializer_list<const char*> werte)
    {
        int zeile = 0;
        for (const char* wert : werte) {
            stoer()->setFocus();
            // The row is set for each value, so filling does not depend on where Return leaves the
            // current cell.
            stoer()->setCurrentCell(zeile++, 0);
            tippe(QString::fromLatin1(wert));
            taste(Qt::Key_Return, Qt::NoModifier, "\r");
        }
    }

    // Saves through a file dialog that `oeffnen` opens.
    void speichereUeber(const char* dialog, const std::function<void()>& oeffnen, const QString& pfad)
    {
        // Registered before `oeffnen` runs, since the callback has to be waiting when the dialog
        // appears.
        sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
        oeffnen();
        // No modal window may be left, neither the file dialog nor a message after it; `dialog` is
        // only a label for the failure text.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << dialog;
    }

    QTemporaryDir ordner;
};

}  // namespace

TEST_F(ReportWindow, PictureMenuOffersTheListTheAnalysisThePictureAndThePlanSheet)
{
    auto* graf = ding<Bild>("graf");
    QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {}, graf->mapTo(fenster.get(), QPoint(300, 200)));
    auto* menue = ding<QMenu>("bildMenue");
    ASSERT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
    QStringList punkte;
    for (QAction* a : menue->actions()) punkte << a->text();
    // The order counts too: other tests trigger entries by position, 0 for the product list and 3
    // for saving the picture.
    EXPECT_EQ(punkte, (QStringList{QStringLiteral("Produktliste…"), QStringLiteral("Analyse…"), QStringLiteral("Koordination…"),
                                   QStringLiteral("Bild speichern…"),
                                   QStringLiteral("Planblatt als PDF…"), QStringLiteral("Planblatt drucken…")}));
    menue->hide();
}

TEST_F(ReportWindow, ListShowsEveryProductWithOriginAndFollowsEachRecomputation)
{
    stoerer({"144.6", "145.4"});
    QWidget* liste = oeffneProduktliste();
    // With n interferers the count is n + n + n·n + n·n + n, here 2 + 2 + 4 + 4 + 2 = 14; the same
    // sum with n = 3 is spelled out below.
    ASSERT_EQ(modell(liste)->rowCount(), 14);
    EXPECT_EQ(zusammenfassung(liste), "14 Produkte, 0 Treffer");
    QStringList zeile10;
    for (int s = 0; s < 6; ++s) zeile10 << text(liste, 9, s);
    // 2 · 144.6 − 145.4 = 143.8, which lies 1.2 MHz or 1200 kHz below the wanted 145 MHz. The last
    // column stays empty for a product that is no hit.
    EXPECT_EQ(zeile10, (QStringList{"10", "143,8", "IM3", QStringLiteral("|2·f1−f2|"), "-1200,000", ""}));

    // A third interferer in the channel: a hit, shown in red.
    stoer()->setCurrentCell(2, 0);
    // Return follows only further down: the list must already be current while the cell is being
    // edited.
    tippe("145.01");
    EXPECT_EQ(modell(liste)->rowCount(), 3 + 3 + 9 + 9 + 3);  // the differences lie below 72,5 MHz
    EXPECT_EQ(zusammenfassung(liste), QStringLiteral("%1 Produkte, 2 Treffer").arg(modell(liste)->rowCount()));
    int rot = 0;
    for (int z = 0; z < modell(liste)->rowCount(); ++z) {
        const bool treffer = text(liste, z, 5) == "ja";
        EXPECT_EQ(modell(liste)->index(z, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::red), treffer) << z;
        rot += treffer;
    }
    // Without this total, a list with neither "ja" nor red rows would pass the comparisons in the
    // loop.
    EXPECT_EQ(rot, 2);

    // While the last recomputation failed, no stale rows.
    taste(Qt::Key_Return, Qt::NoModifier, "\r");
    stoer()->setCurrentCell(3, 0);
    // A lone minus sign is no number yet, so the recomputation fails; the "1" typed later
    // completes it to -1 and the rows come back.
    tippe("-");
    EXPECT_EQ(modell(liste)->rowCount(), 0);
    EXPECT_EQ(zusammenfassung(liste),
              QStringLiteral("Die letzte Berechnung ist fehlgeschlagen: '-' ist kein gültiger Gleitkommawert."));
    EXPECT_FALSE(liste->findChild<QPushButton*>("csvExportieren")->isEnabled());
    tippe("1");
    EXPECT_GT(modell(liste)->rowCount(), 0);
    EXPECT_TRUE(liste->findChild<QPushButton*>("csvExportieren")->isEnabled());

    // Closed, it follows nothing; opened again, it shows the list as it is then.
    liste->close();
    ding<QMenu>("PopupMenu1")->actions()[0]->trigger();
    // The pointer is taken from the newly opened list instead of being used on after the close.
    liste = oeffneProduktliste();
    EXPECT_EQ(modell(liste)->rowCount(), 0);
    EXPECT_EQ(zusammenfassung(liste), "0 Produkte, 0 Treffer");
}

TEST_F(ReportWindow, SortOrderAndHitFilterSurviveRecomputations)
{
    stoerer({"144.6", "145.4", "145.01"});
    QWidget* liste = oeffneProduktliste();
    auto* tabelle = liste->findChild<QTableView*>("tabelle");
    // A click on the header of the frequency column sorts by frequency.
    const QHeaderView* kopf = tabelle->horizontalHeader();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(1) + 5, 5));
    const auto frequenzen = [&] {
        std::vector<double> f;
        for (int z = 0; z < modell(liste)->rowCount(); ++z) f.push_back(text(liste, z, 1).replace(',', '.').toDouble());
        return f;
    };
    const std::vector<double> vorher = frequenzen();
    EXPECT_TRUE(std::is_sorted(vorher.begin(), vorher.end()));
    EXPECT_EQ(text(liste, 0, 1), "143,8");

    stoer()->setCurrentCell(3, 0);
    tippe("100");
    const std::vector<double> danach = frequenzen();
    EXPECT_TRUE(std::is_sorted(danach.begin(), danach.end()));
    // Lower combinations such as 2 · 100 − 145.4 = 54.6 lie under the 72.5 MHz bound and are not
    // listed, so the new interferer itself comes first.
    EXPECT_EQ(text(liste, 0, 1), "100");

    liste->findChild<QCheckBox*>("nurTreffer")->setChecked(true);
    ASSERT_EQ(modell(liste)->rowCount(), 2);
    EXPECT_EQ(text(liste, 0, 5), "ja");
    stoer()->setCurrentCell(4, 0);
    tippe("145");
    EXPECT_GT(modell(liste)->rowCount(), 2);
    // With the filter on, the rows shown are the hits, so the hit count in the summary must equal
    // the row count.
    EXPECT_TRUE(zusammenfassung(liste).endsWith(QStringLiteral(", %1 Treffer").arg(modell(liste)->rowCount())));
    for (int z = 0; z < modell(liste)->rowCount(); ++z) EXPECT_EQ(text(liste, z, 5), "ja");
}

TEST_F(ReportWindow, WorstCaseListHasAllRows)
{
    for (int r = 0; r < 100; ++r) stoer()->setItem(r, 0, new QTableWidgetItem(QString::number(100 + r)));
    ding("F_nutz_txt")->setText("-1");
    stoer()->setFocus();
    taste(Qt::Key_Down);  // the table's key release recomputes with the negative wanted frequency
    QWidget* liste = oeffneProduktliste();
    // 100 + 100 + 100·100 + 100·100 + 100 = 20300, and with this wanted frequency the 100·100
    // differences are listed as well, which makes 30300.
    EXPECT_EQ(modell(liste)->rowCount(), 30300);
    EXPECT_EQ(zusammenfassung(liste), "30300 Produkte, 0 Treffer");
}

TEST_F(ReportWindow, CsvExportAndPictureFileMatchWhatTheWindowHolds)
{
    stoerer({"144.6", "145.4", "145.01"});
    QWidget* liste = oeffneProduktliste();
    auto* knopf = liste->findChild<QPushButton*>("csvExportieren");
    const QString csv = ordner.filePath("bericht.csv");
    speichereUeber("csv", [&] { QTest::mouseClick(knopf, Qt::LeftButton); }, csv);
    QFile datei(csv);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = datei.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 1 + 27 + 1);  // header, the rows, and the end of the last line
    EXPECT_EQ(zeilen[0], "Nr;Frequenz_MHz;Art;Herkunft;Ablage_kHz;Treffer");
    // The last row is the third interferer itself: 145.01 − 145 = 0.01 MHz = 10 kHz. Numbers carry
    // a decimal comma, which is why semicolons separate the fields.
    EXPECT_EQ(zeilen[27], "27;145,01;S;f3;10,000;ja");
    EXPECT_EQ(zeilen[28], "");

    const QString png = ordner.filePath("bild.png");
    auto* menue = ding<QMenu>("bildMenue");
    speichereUeber("png", [&] { menue->actions()[3]->trigger(); }, png);
    // The file holds what the picture area shows on screen.
    QImage gespeichert(png);
    // Images of different formats compare as unequal even when they look the same, so both sides
    // are brought to one format first.
    EXPECT_EQ(gespeichert.convertToFormat(QImage::Format_RGB32),
              ding<Bild>("graf")->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
}

TEST_F(ReportWindow, CsvAndPictureOfTheWindowEqualThoseOfTheReportCommand)
{
    const QString datei = ordner.filePath("plan.qz5");
    QFile plan(datei);
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write(kKopf + "145,0\r\n25\r\nFunk\r\n2\r\n"
               "Ort\r\n\r\n*\r\n144,6\r\n\r\n145,4\r\n144,9875\r\n72,5\r\n#\r\n\r\n");
    // Closing flushes the buffered text, so that the window and the command read the complete
    // file.
    plan.close();
    zeige(datei);
    QWidget* liste = oeffneProduktliste();
    ASSERT_GT(modell(liste)->rowCount(), 0);

    // The plan file goes last, after the options; without a picture option the CSV arrives on
    // standard output.
    const auto befehl = [&](QStringList argumente) {
        QProcess p;
        p.start(QStringLiteral(MISCHLUPE_REPORT), argumente << datei);
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.readAllStandardOutput();
    };
    const auto exportiert = [&](const QString& name) {
        speichereUeber("csv", [&] { QTest::mouseClick(liste->findChild<QPushButton*>("csvExportieren"), Qt::LeftButton); },
                       ordner.filePath(name));
        QFile f(ordner.filePath(name));
        // The substitute text keeps a file that was not written from passing as equal to empty
        // command output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
    };
    EXPECT_EQ(exportiert("alle.csv"), befehl({}));
    liste->findChild<QCheckBox*>("nurTreffer")->setChecked(true);
    // The export follows the filter box, so it must now match the command's hits-only output.
    const QByteArray treffer = exportiert("treffer.csv");
    EXPECT_EQ(treffer, befehl({"--hits"}));
    // At least one hit is required; two exports holding only the header would also be equal.
    EXPECT_TRUE(treffer.contains(";ja\n"));

    speichereUeber("png", [&] { ding<QMenu>("bildMenue")->actions()[3]->trigger(); }, ordner.filePath("fenster.png"));
    befehl({"--png", ordner.filePath("befehl.png")});
    const QImage ausFenster(ordner.filePath("fenster.png"));
    const QImage ausBefehl(ordner.filePath("befehl.png"));
    // Two pictures that both failed to load would be null and compare as equal.
    ASSERT_FALSE(ausFenster.isNull());
    EXPECT_EQ(ausBefehl.convertToFormat(QImage::Format_RGB32), ausFenster.convertToFormat(QImage::Format_RGB32));
}

// The command's picture is the window's after starting with the same file, also where the
// load's last recomputation draws nothing and an earlier one of the load stays on screen.
TEST_F(ReportWindow, ThePictureOfTheCommandIsTheWindowsAfterEveryLoad)
{
    struct Fall {
        const char* felder;  // lines 3 to 8
        const char* stoer;
    };
    // The first four cases vary the fourth field: 0, 0,0, -0 and a lone comma. The third has no
    // interferers at all, and the last has a negative first field.
    const Fall faelle[] = {
        {"100\r\n30\r\nFunk\r\n0\r\nOrt\r\n\r\n", "144,6\r\n"},
        {"100\r\n30\r\nFunk\r\n0,0\r\nOrt\r\n\r\n", "144,6\r\n"},
        {"100\r\n30\r\nFunk\r\n-0\r\nOrt\r\n\r\n", ""},
        {"100\r\n30\r\nFunk\r\n,\r\nOrt\r\n\r\n", "100,01\r\n"},
        {"145,0\r\n30\r\nFunk\r\n0\r\nOrt\r\n\r\n", "144,6\r\n"},
        {"145,0\r\n25\r\nFunk\r\n0\r\nOrt\r\n\r\n", "144,6\r\n"},
        {"145,0\r\n25\r\nFunk\r\n2\r\nOrt\r\n\r\n", "144,6\r\n145,4\r\n"},
        {"-5\r\n30\r\nFunk\r\n1\r\nOrt\r\n\r\n", "1\r\n"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.felder);
        // Each case gets its own plan and picture names, so a run that writes nothing cannot be
        // compared using the picture of the case before.
        const QString datei = ordner.filePath(QStringLiteral("plan%1.qz5").arg(++n));
        QFile plan(datei);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        // The "*" line ends the fields and the "#" line ends the interferers; with none, the two
        // follow each other directly.
        plan.write(kKopf + f.felder + "*\r\n" +
                   f.stoer + "#\r\n\r\n");
        plan.close();
        zeige(datei);

        QProcess befehl;
        const QString png = ordner.filePath(QStringLiteral("befehl%1.png").arg(n));
        befehl.start(QStringLiteral(MISCHLUPE_REPORT), {"--png", png, datei});
        ASSERT_TRUE(befehl.waitForFinished(60000));
        EXPECT_EQ(befehl.exitCode(), 0) << befehl.readAllStandardError().toStdString();
        EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32),
                  ding<Bild>("graf")->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// A click on a column's header sorts by that column, ties in list order; a second click
// reverses the order.
TEST_F(ReportWindow, EveryColumnSortsByItsValue)
{
    stoerer({"144.6", "145.4", "145.01", "-3"});
    QWidget* liste = oeffneProduktliste();
    auto* tabelle = liste->findChild<QTableView*>("tabelle");
    const QHeaderView* kopf = tabelle->horizontalHeader();
    const int n = modell(liste)->rowCount();
    ASSERT_GT(n, 20);

    struct Reihe {
        int nr;
        QString spalten[6];
    };
    // Taken before the first click on a header, while the rows still stand in list order; the
    // expected order of ties rests on this.
    std::vector<Reihe> listenordnung;
    for (int z = 0; z < n; ++z) {
        Reihe r{text(liste, z, 0).toInt(), {}};
        for (int s = 0; s < 6; ++s) r.spalten[s] = text(liste, z, s);
        listenordnung.push_back(r);
    }
    const auto zahl = [](const QString& t) { return QString(t).replace(',', '.').toDouble(); };
    using Vergleich = std::function<bool(const Reihe&, const Reihe&)>;
    // Frequency and offset compare as numbers, since as text "100" would come before "72,5". The
    // origin compares by its UTF-8 bytes, and in the hit column empty comes before "ja".
    const std::pair<int, Vergleich> spalten[] = {
        {1, [&](const Reihe& a, const Reihe& b) { return zahl(a.spalten[1]) < zahl(b.spalten[1]); }},
        {2, [](const Reihe& a, const Reihe& b) { return a.spalten[2] < b.spalten[2]; }},
        {3, [](const Reihe& a, const Reihe& b) { return a.spalten[3].toUtf8() < b.spalten[3].toUtf8(); }},
        {4, [&](const Reihe& a, const Reihe& b) { return zahl(a.spalten[4]) < zahl(b.spalten[4]); }},
        {5, [](const Reihe& a, const Reihe& b) { return a.spalten[5].isEmpty() && !b.spalten[5].isEmpty(); }},
    };
    // The number in the first column identifies a row, so comparing these numbers compares the
    // order of whole rows.
    const auto gezeigt = [&] {
        std::vector<int> nr;
        for (int z = 0; z < n; ++z) nr.push_back(text(liste, z, 0).toInt());
        return nr;
    };
    for (const auto& [spalte, kleiner] : spalten) {
        SCOPED_TRACE(spalte);
        // Starts from list order for each column, so the order left by the previous column must
        // not show through among ties.
        std::vector<Reihe> sortiert = listenordnung;
        std::stable_sort(sortiert.begin(), sortiert.end(), kleiner);
        std::vector<int> aufsteigend;
        for (const Reihe& r : sortiert) aufsteigend.push_back(r.nr);
        // The order shown must differ beforehand, or the check after the click would pass without
        // any sorting.
        EXPECT_NE(aufsteigend, gezeigt());

        const QPoint stelle(kopf->sectionViewportPosition(spalte) + 5, 5);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, stelle);
        EXPECT_EQ(gezeigt(), aufsteigend);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, stelle);
        // The exact reverse, ties included: equal rows 3 and 7 must now read 7, 3, where a stable
        // descending sort would leave them as 3, 7.
        EXPECT_EQ(gezeigt(), std::vector<int>(aufsteigend.rbegin(), aufsteigend.rend()));
    }
}
