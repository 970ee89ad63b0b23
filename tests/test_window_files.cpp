/*
 * Drives the window through its buttons and keys to save and load files, and starts it with a file
 * name as argument, then checks bytes on disk, field texts, table cells, messages and the number
 * of recomputations. A click on a file button returns after its dialog has closed, so the reaction
 * to the dialog has to be registered before the click. Questions that open from within a dialog
 * need their own reaction, registered before the dialog is confirmed. Messages collect in fehler,
 * which tests clear when earlier input may have left some; gezaehlt() is likewise called once
 * before an action to discard the count so far.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

#include "as_nobody.h"
#include "file_header.h"
#include "app/backup_offer.h"
#include "storage/backup.h"
#include "storage/calc_file.h"
#include "storage/load_sequence.h"

#include "window_fixture.h"

using namespace mischlupe;

namespace {

// Reads without text translation, so CR LF stays visible to the comparisons. A file that can't be
// opened gives "(fehlt)", which keeps it distinct from an existing but empty file.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// Replaces whatever the file held. The QFile closes at the end of the function, so the bytes are
// on disk when the caller goes on. A failed ASSERT_TRUE leaves this helper and not the calling
// test, which runs on.
void lege(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a new fixture object and with it an empty directory of its own, so file names can
// repeat between tests.
class WindowFiles : public MainWindow {
protected:
    void speichereAls(const QString& name)
    {
        // The name is captured by value, and the reaction is in place before the click that opens
        // the dialog.
        sobaldOffen<QFileDialog>([name](QFileDialog* d) { bestaetige(d, name); });
        QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    }

    void ladeAus(const QString& name)
    {
        sobaldOffen<QFileDialog>([name](QFileDialog* d) { bestaetige(d, name); });
        QTest::mouseClick(ding<QToolButton>("Laden"), Qt::LeftButton);
    }

    // Typing opens the cell editor on the current row and Return closes it with the text taken
    // over. A test that wants the editor left open has to type without this helper.
    void tippeIn(int zeile, const QString& text)
    {
        stoer()->setFocus();
        stoer()->setCurrentCell(zeile, 0);
        tippe(text);
        taste(Qt::Key_Return, Qt::NoModifier, "\r");
    }

    // Joins the name to the directory without creating anything, so it also serves for files and
    // subfolders that are meant to be missing.
    QString pfad(const QString& name) const { return ordner.filePath(name); }

    QTemporaryDir ordner;
};

}  // namespace

TEST_F(WindowFiles, SaveWritesFieldsAndNonEmptyCellsAsWindowsBytes)
{
    // The trailing space has to reach the file, which shows that texts are saved untrimmed.
    ding("ort")->setText(QStringLiteral("Bärstadt "));
    ding("bemerkung")->setText(QStringLiteral("Grüße, 5 €"));
    // Typed with a point, expected in the file with a comma: the key turns "." into ",".
    tippeIn(0, "144.5");
    tippeIn(5, "146");
    stoer()->setCurrentCell(7, 0);
    tippe("-3");  // still in the cell editor when saving

    speichereAls(pfad("plan"));
    // After the header come the six fields, one per line, then "*", the filled cells and "#". Rows
    // 0, 5 and 7 follow each other directly, as empty rows are left out. The bytes are
    // Windows-1252: ä is E4, ü is FC, ß is DF and € is 80. The literal is split after \xDF because
    // the following "e" is a hex digit and would be read as part of the escape.
    EXPECT_EQ(inhalt(pfad("plan.qz5")), kKopf + "145,0\r\n25\r\nAmateurfunk analog\r\n2\r\nB\xE4rstadt \r\nGr\xFC\xDF"
                                                "e, 5 \x80\r\n*\r\n144,5\r\n146\r\n-3\r\n#\r\n\r\n");

    // A name with an extension other than .qz5 gets ".QZ5" appended.
    speichereAls(pfad("plan.txt"));
    EXPECT_TRUE(QFile::exists(pfad("plan.txt.QZ5")));
    EXPECT_FALSE(QFile::exists(pfad("plan.txt")));
    // The only error is the one the half-typed "-" gave at its key release.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'-' ist kein gültiger Gleitkommawert.")});
}

TEST_F(WindowFiles, CancelWritesNothingAndAnExistingNameIsAskedFor)
{
    sobaldOffen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());

    lege(pfad("alt.qz5"), "alt");
    // "No" keeps the dialog open; cancelling it then leaves the file as it was.
    sobaldOffen<QFileDialog>([this](QFileDialog* d) {
        // Registered before bestaetige(), since confirming an existing name opens the question.
        // The third reaction is registered after the click on No, when the dialog is to be met
        // again.
        sobaldOffen<QMessageBox>([d](QMessageBox* frage) {
            frage->button(QMessageBox::No)->click();
            // The dialog is still open once the question has gone.
            sobaldOffen<QFileDialog>([d](QFileDialog* wieder) {
                // The same pointer shows that the dialog stayed open and was not replaced by a
                // second one.
                EXPECT_EQ(wieder, d);
                d->reject();
            });
        });
        bestaetige(d, pfad("alt.qz5"));
    });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(inhalt(pfad("alt.qz5")), "alt");

    sobaldOffen<QFileDialog>([this](QFileDialog* d) {
        sobaldOffen<QMessageBox>([](QMessageBox* frage) { frage->button(QMessageBox::Yes)->click(); });
        bestaetige(d, pfad("alt.qz5"));
    });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    // After Yes the old bytes "alt" are gone and the file begins with the header.
    EXPECT_TRUE(inhalt(pfad("alt.qz5")).startsWith(kKopf));
}

TEST_F(WindowFiles, AFileThatCannotBeCreatedIsReportedWhileTheDialogIsOpen)
{
    bool dialogOffen = false;
    // Replaces the display that the fixture set, so it has to append to fehler itself. Whether the
    // dialog is still open can be seen at the moment of the message and not after the click, hence
    // the flag.
    setzeFehlerAnzeige([&](const QString& text) {
        fehler << text;
        dialogOffen = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
    });
    // The subfolder "fehlt" doesn't exist, so the file can't be created in it.
    const QString ziel = pfad("fehlt/plan.qz5");
    speichereAls(ziel);
    // An ASSERT, because fehler[0] is read next and would be out of range in an empty list.
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ").arg(ziel)))
        << fehler[0].toStdString();
    EXPECT_TRUE(fehler[0].endsWith('.'));
    EXPECT_TRUE(dialogOffen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowFiles, LoadingSetsFieldsInOrderThenTheTableAndRecomputes)
{
    // Mixes LF, CR and CR LF as line ends. Three header lines, the last one empty, precede
    // "145,0". The empty line between "144,5" and "145,5" keeps its row, so the values land in
    // rows 0 and 2, and the "99" after "#" is not loaded.
    lege(pfad("plan.qz5"), "Kopf\nzwei\n\n145,0\n12,5\nFunk\r5\r\nBerg\nNotiz\n*\n144,5\n\n145,5\n#\n99\n");
    ding("bemerkung")->setText("alt");
    // A row far below the loaded ones, to show that loading empties the whole table first.
    tippeIn(50, "1");
    gezaehlt();
    ladeAus(pfad("plan.qz5"));

    // Wanted frequency unchanged, bandwidth and span changed: two change recomputations and one at the end.
    EXPECT_EQ(gezaehlt(), 3);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
    for (const auto& [name, text] : {std::pair{"F_nutz_txt", "145,0"}, std::pair{"BB_txt", "12,5"},
                                     std::pair{"Funkdienst", "Funk"}, std::pair{"zoom_txt", "5"},
                                     std::pair{"ort", "Berg"}, std::pair{"bemerkung", "Notiz"}}) {
        EXPECT_EQ(ding(name)->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(zelle(0), "144,5");
    EXPECT_EQ(zelle(1), "");
    EXPECT_EQ(zelle(2), "145,5");
    EXPECT_EQ(zelle(3), "");
    EXPECT_EQ(zelle(50), "");
    // Products are numbered from 1, so anzahl() is the index of the last one. Finding the loaded
    // 145,5 there shows that the final recomputation ran with the table filled.
    EXPECT_EQ(fenster->berechnung().produkte().wert(fenster->berechnung().produkte().anzahl()), "145,5");
}

TEST_F(WindowFiles, AFileThatCannotBeOpenedEmptiesOnlyTheTable)
{
    tippeIn(0, "144.5");
    ding("ort")->setText("Berg");
    gezaehlt();
    const QString fehlt = pfad("fehlt.qz5");
    ladeAus(fehlt);
    // The cause comes in German from the system's translated texts.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden. Die Datei oder das Verzeichnis "
                                                 "konnte nicht gefunden werden.")
                                      .arg(fehlt)});
    // The emptied table is not followed by a recomputation, which is why the product list below
    // still has its earlier size.
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_EQ(zelle(0), "");
    EXPECT_EQ(ding("ort")->text(), "Berg");
    EXPECT_EQ(fenster->berechnung().produkte().anzahl(), 5u);  // still the previous calculation
}

TEST_F(WindowFiles, SavedThenLoadedGivesBackEveryTextAndLeavesTheSettingsKeyAlone)
{
    const QString einstellungen =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarnholm", "Mischlupe").fileName();
    // The whole settings file is compared before and after, so a changed or added key would show
    // as well.
    const QByteArray schluessel = inhalt(einstellungen);
    // Also catches a missing settings file: inhalt() would give "(fehlt)" both times and the last
    // comparison would pass without having checked anything.
    EXPECT_TRUE(schluessel.contains("LastFile=")) << schluessel.toStdString();

    // Outer spaces, an empty text and a long one are the cases that trimming, skipping or cutting
    // would damage. The order matches namen below, which the loops index in parallel.
    const QStringList felder{" 145,0 ", "25", QStringLiteral("  Öffentlicher Dienst "), "2,5", "", QString(300, u'ß')};
    const char* namen[] = {"F_nutz_txt", "BB_txt", "Funkdienst", "zoom_txt", "ort", "bemerkung"};
    for (int i = 0; i < 6; ++i) ding(namen[i])->setText(felder[i]);
    // Rows 3 and 9 come back as rows 0 and 1, because saving leaves out the empty rows between
    // them.
    tippeIn(3, " 7 ");
    tippeIn(9, "8,25");
    speichereAls(pfad("rund.qz5"));

    // Resets the window, so that the texts found after loading come from the file and are not left
    // over from typing.
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    ladeAus(pfad("rund.qz5"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ding(namen[i])->text(), felder[i]) << namen[i];
    EXPECT_EQ(zelle(0), " 7 ");
    EXPECT_EQ(zelle(1), "8,25");
    EXPECT_EQ(zelle(2), "");
    EXPECT_EQ(inhalt(einstellungen), schluessel);
}

TEST_F(WindowFiles, TheFirstArgumentIsLoadedAtStart)
{
    lege(pfad("start.qz5"), kKopf + "100\r\n10\r\nFunk\r\n1\r\nOrt\r\n\r\n*\r\n100,1\r\n#\r\n\r\n");
    // All three numbers differ from the start values: 145,0 becomes 100, 25 becomes 10 and 2
    // becomes 1. That accounts for three of the five recomputations below.
    zeige(pfad("start.qz5"));
    // Three changed numeric fields, the load's own recomputation and the start-up's.
    EXPECT_EQ(gezaehlt(), 5);
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(ding("F_nutz_txt")->text(), "100");
    EXPECT_EQ(zelle(0), "100,1");
    EXPECT_EQ(fokus(), "Stoer");
}

TEST_F(WindowFiles, AMissingFirstArgumentGivesOneErrorAndABlankPicture)
{
    fehler.clear();
    zeige(pfad("fehlt.qz5"));
    EXPECT_EQ(fehler.size(), 1);
    // Neither the load nor the start-up recomputes after the failure, so there is no picture to
    // show and the fields keep their start values.
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_TRUE(bild().isNull());
    EXPECT_EQ(ding("F_nutz_txt")->text(), "145,0");
    EXPECT_TRUE(fenster->isVisible());
}

TEST_F(WindowFiles, AnEmptyFileEmptiesEverythingAndTheFinalRecomputationFails)
{
    // With no lines at all, each field reads as an empty text.
    lege(pfad("leer.qz5"), "");
    tippeIn(0, "1");
    gezaehlt();
    fehler.clear();
    ladeAus(pfad("leer.qz5"));
    for (const char* name : {"F_nutz_txt", "BB_txt", "Funkdienst", "zoom_txt", "ort", "bemerkung"})
        EXPECT_EQ(ding(name)->text(), "") << name;
    EXPECT_EQ(zelle(0), "");
    // Three numeric fields change here, but their change to an empty text adds nothing to the
    // count. The one recomputation is the load's last, and it gives the single message below.
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'' ist kein gültiger Gleitkommawert.")});
}

TEST_F(WindowFiles, DialogsHaveTheirFiltersAndExtensions)
{
    // Each as it opens from its button, then closed again.
    const auto wieOffen = [&](const char* knopf) {
        QStringList filter;
        QString endung;
        // The start value equals what "Laden" is expected to give, so this value alone wouldn't
        // reveal a dialog that never opened. The filter and the suffix start empty and would.
        QFileDialog::AcceptMode art = QFileDialog::AcceptOpen;
        sobaldOffen<QFileDialog>([&](QFileDialog* d) {
            filter = d->nameFilters();
            endung = d->defaultSuffix();
            art = d->acceptMode();
            d->reject();
        });
        QTest::mouseClick(ding<QToolButton>(knopf), Qt::LeftButton);
        return std::tuple(filter, endung, art);
    };
    // Saving uses the suffix in lower case and loading in upper case, so the two dialogs are
    // checked by exact spelling.
    EXPECT_EQ(wieOffen("Speichern"), std::tuple(QStringList{"Intermodulationsberechnungen (*.qz5)"}, QStringLiteral("qz5"), QFileDialog::AcceptSave));
    EXPECT_EQ(wieOffen("Laden"), std::tuple(QStringList{"Intermodulationsberechnung (*.QZ5)"}, QStringLiteral("QZ5"), QFileDialog::AcceptOpen));
}

TEST_F(WindowFiles, NoFileDialogIsBuiltBeforeItIsAskedFor)
{
    // Building Qt's file dialogs costs more than the whole window: none stands ready at the start.
    EXPECT_TRUE(fenster->findChildren<QFileDialog*>().isEmpty());
    sobaldOffen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QTest::mouseClick(ding<QToolButton>("Laden"), Qt::LeftButton);
    // The closed dialog remains a child of the window, and opening one for loading doesn't build
    // the one for saving as well.
    EXPECT_EQ(fenster->findChildren<QFileDialog*>().size(), 1);
}

TEST_F(WindowFiles, TheQuestionBeforeReplacingNamesTheFileThatIsWritten)
{
    // Typing "plan.txt" writes "plan.txt.QZ5", so that is the file whose existence matters.
    // "notiz.txt" is the reverse case: the typed name exists, but the file to be written doesn't.
    lege(pfad("plan.txt.QZ5"), "alt");
    lege(pfad("notiz.txt"), "alt");
    QString frage;
    sobaldOffen<QFileDialog>([&](QFileDialog* d) {
        sobaldOffen<QMessageBox>([&](QMessageBox* box) {
            frage = box->text();
            box->button(QMessageBox::No)->click();
            // No leaves the dialog open, so it has to be rejected for the click to return.
            sobaldOffen<QFileDialog>([](QFileDialog* wieder) { wieder->reject(); });
        });
        bestaetige(d, pfad("plan.txt"));
    });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(frage, QStringLiteral("Die Datei plan.txt.QZ5 existiert bereits.\nSoll sie überschrieben werden?"));
    EXPECT_EQ(inhalt(pfad("plan.txt.QZ5")), "alt");

    // A file the save never touches is not asked about.
    speichereAls(pfad("notiz.txt"));
    EXPECT_EQ(inhalt(pfad("notiz.txt")), "alt");
    EXPECT_TRUE(inhalt(pfad("notiz.txt.QZ5")).startsWith(kKopf));
}

TEST_F(WindowFiles, ABareNameOpensTheFileSavedUnderIt)
{
    ding("ort")->setText("Berg");
    speichereAls(pfad("plan"));
    ASSERT_TRUE(QFile::exists(pfad("plan.qz5")));
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    // Saving appended "qz5" while the load dialog's own suffix is "QZ5". Where file names are
    // case-sensitive, the load has to find the other spelling too.
    ladeAus(pfad("plan"));
    EXPECT_EQ(ding("ort")->text(), "Berg");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
}

TEST_F(WindowFiles, BadInputNeitherCrashesNorLosesMoreThanALoadReplaces)
{
    using namespace Qt::Literals::StringLiterals;
    const QChar nul(0);
    // Binary lines: NUL bytes, bytes of the upper half, lone CR and LF, an empty line.
    static const char roh[] = "\x00\x01\xff\r\n\x80\x9f\n\n14\x00" "5\r\n\xfe\xff\rx\x00y\n2\n\xe4\xf6\xfc\xdf\n\x01\x02\n*\n1\x00\n#\n";
    // The length is passed explicitly because the data contains NUL bytes, at which a plain C
    // string would end; the 1 taken off is the literal's terminator. By position, the fourth line,
    // "14", NUL, "5", becomes the wanted frequency, and the eighth, E4 F6 FC DF, becomes the place
    // "äöüß".
    const QByteArray binaer(roh, sizeof roh - 1);

    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool ohneLeserecht;
        // Texts expected after the load. For the locked file they are what the window held before:
        // "100,000" from the reset and "Mein Ort" as typed.
        QString F, ort, ersteZelle;
        QString fehler;  // the beginning of every error shown
    };
    // The file with one long line behaves like the empty one, since its single line falls into the
    // header. The million lines hold neither "*" nor "#", yet fields and cells are still filled by
    // position.
    const Fall faelle[] = {
        {"leer.qz5", "", false, "", "", "", "'' ist kein gültiger Gleitkommawert."},
        {"eine_zeile.qz5", QByteArray(10 * 1024 * 1024, 'x'), false, "", "", "", "'' ist kein gültiger Gleitkommawert."},
        {"million.qz5", QByteArray("1\r\n").repeated(1000000), false, "1", "1", "1", ""},
        {"binaer.qz5", binaer, false, u"14"_s + nul + u"5"_s, u"äöüß"_s, u"1"_s + nul, u"'14"_s + nul + u"5' ist kein"_s},
        {"gesperrt.qz5", kKopf + "1\r\n", true, "100,000", "Mein Ort", "", "Datei "},
        {"Plän ß €.qz5", kKopf + "145\r\n25\r\nFunk\r\n2\r\nB\xe4rstadt\r\n\r\n*\r\n144,5\r\n#\r\n\r\n", false, "145",
         u"Bärstadt"_s, "144,5", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad(QString::fromUtf8(f.name));
        lege(datei, f.inhalt);
        // Has to follow lege(), which needs to write the file.
        if (f.ohneLeserecht) QFile::setPermissions(datei, {});

        // What the user had typed before the load.
        QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
        ding("ort")->setText(QStringLiteral("Mein Ort"));
        tippeIn(0, "144.5");
        fehler.clear();

        sobaldOffen<QFileDialog>([&](QFileDialog* d) {
            // Root reads every file, so the load runs as an ordinary user where the file is locked.
            std::optional<AlsNiemand> niemand;
            // The optional is declared outside the condition so that the object lives until
            // bestaetige() has returned.
            if (f.ohneLeserecht) niemand.emplace();
            bestaetige(d, datei);
        });
        QTest::mouseClick(ding<QToolButton>("Laden"), Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // A file that cannot be opened empties only the table; the rest loads by position.
        EXPECT_EQ(ding("F_nutz_txt")->text(), f.F);
        EXPECT_EQ(ding("ort")->text(), f.ort);
        EXPECT_EQ(zelle(0), f.ersteZelle);
        // The std::string makes this a comparison of characters; two const char* would be compared
        // as addresses.
        EXPECT_EQ(zelle(1), f.name == std::string("million.qz5") ? "1" : "");
        // Checked apart from the texts, because every message starts with an empty string and the
        // loop below would accept any message where none is expected.
        EXPECT_EQ(fehler.isEmpty(), f.fehler.isEmpty()) << fehler.join('|').toStdString();
        for (const QString& meldung : fehler) EXPECT_TRUE(meldung.startsWith(f.fehler)) << meldung.toStdString();
    }
    // The last case loads a single interferer, so nothing of the million lines may remain in the
    // last row.
    EXPECT_EQ(zelle(99), "");
}

TEST_F(WindowFiles, AFolderNamedOnTheCommandLineGivesOneErrorAndTheStartValues)
{
    // The dialog walks into a folder instead of confirming it; the command line hands it over.
    ASSERT_TRUE(QDir().mkpath(pfad("ordner.qz5")));
    fehler.clear();
    zeige(pfad("ordner.qz5"));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("Datei %1 kann nicht geöffnet werden. ").arg(pfad("ordner.qz5"))));
    EXPECT_EQ(ding("ort")->text(), "Quellbrunn");
    EXPECT_TRUE(bild().isNull());
}

TEST_F(WindowFiles, AFailedSaveShowsTheWriteErrorAndKeepsTheEarlierFile)
{
    lege(pfad("plan.qz5"), "alt");
    // Lets the save fail at each of the three steps in turn; the outcome has to be the same for
    // all of them.
    for (const Schreibschritt schritt : {Schreibschritt::Schreiben, Schreibschritt::Leeren, Schreibschritt::Festschreiben}) {
        fehler.clear();
        setzeScheiterndenSchritt(schritt);
        sobaldOffen<QFileDialog>([this](QFileDialog* d) {
            sobaldOffen<QMessageBox>([](QMessageBox* frage) { frage->button(QMessageBox::Yes)->click(); });
            bestaetige(d, pfad("plan.qz5"));
        });
        QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
        // Switched off before the checks, as the setting outlives the click and would make later
        // saves fail too.
        setzeScheiterndenSchritt(std::nullopt);
        EXPECT_EQ(fehler, QStringList{"Stream-Schreibfehler."});
        EXPECT_EQ(inhalt(pfad("plan.qz5")), "alt");
        // Hidden files are listed as well, so a temporary file left beside the target would be
        // found.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.qz5"});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(WindowFiles, SavingANameWhoseCaseVariantExistsAsksAboutItAndWritesIt)
{
    // The bare name "plan" would become "plan.qz5". As "plan.QZ5" already exists, the save has to
    // take that file and its spelling.
    lege(pfad("plan.QZ5"), "alt");
    ding("ort")->setText("Berg");
    QString frage;
    sobaldOffen<QFileDialog>([&](QFileDialog* d) {
        sobaldOffen<QMessageBox>([&](QMessageBox* box) {
            frage = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        bestaetige(d, pfad("plan"));
    });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    EXPECT_EQ(frage, QStringLiteral("Die Datei plan.QZ5 existiert bereits.\nSoll sie überschrieben werden?"));
    // One entry shows that no second file differing only in case was created.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"plan.QZ5"});
    EXPECT_TRUE(inhalt(pfad("plan.QZ5")).startsWith(kKopf));

    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    ladeAus(pfad("plan"));
    EXPECT_EQ(ding("ort")->text(), "Berg");
}

TEST_F(WindowFiles, APastedLineBreakNeverShiftsTheLinesOfTheSavedFile)
{
    QApplication::clipboard()->setText("Relais\nfunk");
    betrete(ding("Funkdienst"));
    // Ctrl+V carries the control character 0x16 as its text, as a real key press does.
    taste(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    speichereAls(pfad("plan.qz5"));
    // Fields are found by line position. Were "funk" written on a line of its own, the next load
    // would take it for the span and push "2" into the place.
    EXPECT_EQ(inhalt(pfad("plan.qz5")), kKopf + "145,0\r\n25\r\nRelais\r\n2\r\nQuellbrunn\r\n\r\n*\r\n#\r\n\r\n");
}

// Each recomputation of a load sees the fields set so far and the table still empty; only the
// load's own last one sees the interferers.
TEST_F(WindowFiles, EachRecomputationOfALoadSeesTheFieldsSetSoFarAndTheTableOnlyAtTheEnd)
{
    // One snapshot of the window per recomputation: the three numeric fields and the number of
    // filled cells. The defaulted comparison lets whole vectors be compared below.
    struct Gesehen {
        QString F, B, S;
        int zellen;
        bool operator==(const Gesehen&) const = default;
    };
    std::vector<Gesehen> gesehen;
    // Connected without a context object, so the lambda runs directly inside the signal and sees
    // the window in the middle of the load.
    QObject::connect(&fenster->berechnung(), &Neuberechnung::berechnet, [&] {
        int zellen = 0;
        for (int r = 0; r < 100; ++r) zellen += !zelle(r).isEmpty();
        gesehen.push_back({ding("F_nutz_txt")->text(), ding("BB_txt")->text(), ding("zoom_txt")->text(), zellen});
    });
    // Against the start values, the first file changes all three numbers, the second leaves the
    // frequency at 145,0, the third changes the frequency alone, and the fourth has no lines after
    // the header.
    const char* const dateien[] = {
        "100\r\n30\r\nFunk\r\n5\r\nOrt\r\n\r\n*\r\n144,6\r\n145\r\n#\r\n",
        "145,0\r\n30\r\nFunk\r\n0\r\nOrt\r\n\r\n*\r\n144,6\r\n#\r\n",
        "-5\r\n25\r\nFunk\r\n2\r\nOrt\r\n\r\n*\r\n1\r\n2\r\n3\r\n#\r\n",
        "",
    };
    for (const char* inhaltDerDatei : dateien) {
        SCOPED_TRACE(inhaltDerDatei);
        // The window as it starts, with a typed interferer that the load empties.
        ding("F_nutz_txt")->setText(startwerte().nutzfrequenz);
        ding("BB_txt")->setText(startwerte().bandbreite);
        ding("zoom_txt")->setText(startwerte().span);
        // If the load emptied the table too late, this cell would make the early snapshots count 1
        // in place of 0.
        tippeIn(40, "7");
        const QString datei = pfad("plan.qz5");
        lege(datei, kKopf + inhaltDerDatei);
        // Typing the interferer recomputed as well, so its snapshots are dropped before the load.
        gesehen.clear();
        ladeAus(datei);

        std::vector<Gesehen> erwartet;
        // The expected sequence is worked out from the same file without the window: its lines are
        // parsed, then ladeBerechnungen() gives the fields for each recomputation. Until the table
        // is filled the cell count is 0, then it is the number of loaded interferers, for example
        // 2 in the first file.
        const Berechnungstexte geladen = ausZeilen(leseDatei(datei));
        for (const Ladeberechnung& b : ladeBerechnungen(startwerte(), geladen.felder))
            erwartet.push_back({b.felder.nutzfrequenz, b.felder.bandbreite, b.felder.span,
                                b.tabelleGefuellt ? int(geladen.stoer.size()) : 0});
        EXPECT_EQ(gesehen, erwartet);
    }
}

TEST_F(MainWindow, AnEmptyStartArgumentIsAFileNameThatCannotBeOpened)
{
    // The fixture's window goes first, so that the messages come from the one started with the
    // argument.
    fenster.reset();
    fehler.clear();
    // An empty string that is not null, as the assertion below makes sure; a null one would be a
    // different argument.
    zeige(QStringLiteral(""));
    ASSERT_FALSE(QStringLiteral("").isNull());
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Die Datei kann nicht geöffnet werden. Es ist kein Dateiname angegeben.")});
}

// A save killed while it wrote over a file left the file's earlier bytes in a backup: at the next
// start the user is asked, and each answer does what its button says.
TEST_F(MainWindow, ABackupThatAKilledSaveLeftIsOfferedBackAtStart)
{
    QTemporaryDir ordner;
    const QString plan = ordner.filePath(QStringLiteral("plan.qz5"));
    const QByteArray frueher = kKopf + "145,0\r\n25\r\n";
    const QByteArray angefangen = "Intermod";
    // The button to press, the file's bytes afterwards and the number of backups still lying
    // there.
    struct Fall {
        const char* knopf;
        QByteArray danach;
        std::size_t bleiben;
    };
    // Writing back restores the earlier bytes and uses up the backup. Discarding keeps the partial
    // file and removes the backup, while "Später" leaves both as they are.
    const Fall faelle[] = {{"Zurückschreiben", frueher, 0}, {"Verwerfen", angefangen, 0}, {"Später", angefangen, 1}};
    // Those that the failed saves of other tests left.
    for (const Sicherung& s : liegendeSicherungen()) verwirfSicherung(s);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        QFile datei(plan);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(angefangen);
        datei.close();
        // Recreates the state after a killed save: the target holds the partial bytes and the
        // backup the earlier ones.
        const std::optional<Sicherung> sicherung = legeSicherung(plan, frueher);
        ASSERT_TRUE(sicherung);
        QString gefragt;
        sobaldOffen<QMessageBox>([&](QMessageBox* frage) {
            gefragt = frage->text();
            // The buttons are looked up by their visible text, so a changed label presses none of
            // them.
            for (QAbstractButton* knopf : frage->buttons())
                if (knopf->text() == QString::fromUtf8(f.knopf)) knopf->click();
        });
        bieteSicherungenAn(fenster.get());
        EXPECT_EQ(gefragt, QStringLiteral("Das Speichern von \"%1\" wurde nicht beendet: die Datei ist vielleicht leer oder "
                                          "unvollständig. Ihr früherer Inhalt ist in \"%2\" gesichert.\n\n"
                                          "Soll der frühere Inhalt zurückgeschrieben werden?")
                               .arg(QDir::toNativeSeparators(plan), QDir::toNativeSeparators(sicherung->datei)));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), f.danach);
        datei.close();
        EXPECT_EQ(liegendeSicherungen().size(), f.bleiben);
        // "Später" leaves its backup behind, which would otherwise stay for whatever looks for
        // backups next.
        for (const Sicherung& s : liegendeSicherungen()) verwirfSicherung(s);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}
