/*
 * Drives the coordination window through its real widgets and checks what it shows, what it hands
 * to the main table and what lands on disk. A typical test writes a plan as JSON into a temporary
 * folder, opens the window from the picture's menu, loads the plan through the file dialog and
 * starts a search by key or tool button. It then waits for the search action to become enabled
 * again and reads the status line and the editor's plan. Errors and recomputations are read from
 * state of the base fixture. Handlers for dialogs must be armed before the key or click that opens
 * the dialog.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <QTableWidget>

#include "app/coordination_plot_widget.h"
#include "app/coordination_window.h"
#include "app/plan_editor.h"
#include "calc/coordination_rule.h"
#include "storage/calc_file.h"
#include "storage/plan_file.h"
#include "poppler.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

// Far more than any search of these tests takes, even on a busy machine.
constexpr int kFrist = 60000;

// A file that cannot be opened yields the marker "(fehlt)" instead of empty bytes, so a comparison
// with expected contents fails and shows the reason.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// The ASSERT leaves just this helper, not the calling test, and needs the void return type. The
// file is closed when f goes out of scope, so the window reads complete contents afterwards.
void lege(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// All frequencies are whole hertz. They go into JSON as doubles, which hold integers exactly up to
// 2^53, so tests may compare them for equality. A missing frequency leaves the key out altogether,
// and the three range keys appear together or not at all, decided by raster > 0.
QJsonObject geraet(const QString& name, const QString& profil, std::optional<qint64> frequenz, qint64 von = 0, qint64 bis = 0,
                   qint64 raster = 0)
{
    QJsonObject g{{"name", name}, {"profil", profil}};
    if (frequenz) g.insert("frequenz_hz", double(*frequenz));
    if (raster > 0) {
        g.insert("von_hz", double(von));
        g.insert("bis_hz", double(bis));
        g.insert("raster_hz", double(raster));
    }
    return g;
}

QByteArray planJson(const QJsonArray& profile, const QJsonArray& geraete)
{
    return QJsonDocument(QJsonObject{{"format", "mischlupe-plan"}, {"version", 1}, {"titel", "Test"}, {"profile", profile},
                                     {"geraete", geraete}, {"sperren", QJsonArray()}})
        .toJson();
}

// One profile "Analog": 100 kHz apart, no product checked.
const QJsonArray kAbstandsprofil{QJsonObject{{"name", "Analog"}, {"abstand_hz", 100000}, {"fenster_hz", QJsonObject()}}};

// A fixed device at 600,0125 MHz and three to place on a 12,5 kHz raster, 100 kHz apart: "A" fits
// only at 600,1125, "B" only at 600,2125, "C" on its one position 600,05 is 37,5 kHz from the
// fixed one. So two of three, and no more. "C" holds that position from an earlier answer.
QByteArray dreiZuPlatzieren()
{
    // Equal lower and upper edges leave a single position. The flag set below is what separates
    // this earlier answer from a fixed device such as "Relais", which has a frequency but no flag.
    QJsonObject c = geraet("C", "Analog", 600'050'000, 600'050'000, 600'050'000, 12'500);
    c.insert("zugewiesen", true);
    // Tests address these devices by index: Relais 0, A 1, C 2, B 3. "C" stands before "B" on
    // purpose of the checks: once "C" drops out, "B" has to move up a row in the main table. The
    // spacing is met exactly, 600,1125 - 600,0125 = 0,1 MHz, so a distance equal to the limit must
    // count as allowed.
    return planJson(kAbstandsprofil, {geraet("Relais", "Analog", 600'012'500),
                                      geraet("A", "Analog", std::nullopt, 600'100'000, 600'112'500, 12'500), c,
                                      geraet("B", "Analog", std::nullopt, 600'200'000, 600'212'500, 12'500)});
}

// Fourteen marks on a ruler of length 126 with only exact coincidences checked: the shortest
// ruler of fourteen marks is 127 long, and no search proves that in a moment.
QByteArray golomb()
{
    // A product a + b - c that hits a device d means a - c = d - b, two equal differences, which
    // is what a ruler with distinct differences forbids. The spacing of 1000 Hz equals one raster
    // step and so rules out nothing but a shared position.
    const QJsonArray profil{QJsonObject{
        {"name", "Lineal"}, {"abstand_hz", 1000}, {"fenster_hz", QJsonObject{{"IM3", 0}, {"IM3·3", 0}}}}};
    QJsonArray geraete;
    // From 100,000 to 100,126 MHz in steps of 1 kHz there are 127 positions, the marks 0 to 126.
    // All fourteen devices get the same range, so the ruler alone limits them.
    for (int i = 1; i <= 14; ++i)
        geraete.append(geraet(QStringLiteral("M%1").arg(i), "Lineal", std::nullopt, 100'000'000, 100'126'000, 1000));
    return planJson(profil, geraete);
}

// Adds the coordination window's helpers to the main window's fixture. Googletest builds a new
// fixture for each test, so no plan file and no window carries over from one test to the next.
class CoordinationWindow : public MainWindow {
protected:
    // A time budget that no test waits for: its searches end when they are stopped.
    static Suchgrenzen eineStunde()
    {
        Suchgrenzen grenzen;
        grenzen.sekunden = 3600.0;
        return grenzen;
    }

    // Opens the coordination through the picture's context menu, as a user does.
    QWidget* oeffneKoordination()
    {
        QWidget* k = oeffneAusBildmenue(2, QStringLiteral("Koordination"));
        // EXPECT instead of ASSERT, because an ASSERT cannot stand in a function that returns a
        // value. The window must be exposed and active before keys are sent, or focus and
        // shortcuts would not behave as they do for a user.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(k));
        QApplication::setActiveWindow(k);
        EXPECT_TRUE(QTest::qWaitForWindowActive(k));
        return k;
    }

    // Finds a child by type and object name together. A miss is recorded with the name that was
    // sought and still comes back as null, so renaming an object in the window means changing the
    // string here too.
    template <class T>
    static T* in(QWidget* wo, const char* name)
    {
        T* d = wo->findChild<T*>(QLatin1String(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }

    static Planeditor* editor(QWidget* k) { return k->findChild<Planeditor*>(); }
    static QString status(QWidget* k) { return in<QLabel>(k, "status")->text(); }

    // A key pressed in the coordination window, as a user presses it there.
    static void taste(QWidget* k, QKeyCombination kombination)
    {
        // Activated anew each time, because typing into the main table makes the other window
        // active. The key goes to the child that has the focus within k, such as an open cell
        // editor, and to the window itself if there is none. This overload hides the base
        // fixture's function of the same name.
        QApplication::setActiveWindow(k);
        QWidget* ziel = k->focusWidget() ? k->focusWidget() : k;
        QTest::keyClick(ziel, kombination.key(), kombination.keyboardModifiers());
    }

    // Clicks a tool button of the window's bar.
    static void klicke(QWidget* k, const char* aktion)
    {
        // Goes by way of the button that carries the action instead of triggering the action
        // directly, so the test also fails when the action is missing from the bar. The ASSERT
        // ends just this helper.
        auto* a = in<QAction>(k, aktion);
        QWidget* knopf = nullptr;
        for (QToolButton* b : in<QWidget>(k, "leiste")->findChildren<QToolButton*>())
            if (b->defaultAction() == a) knopf = b;
        ASSERT_NE(knopf, nullptr) << aktion;
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // Opens a plan through "Öffnen…" (Ctrl+O) and its dialog.
    void oeffnePlan(QWidget* k, const QString& pfad)
    {
        // Armed before the key press: callers read the plan as soon as this returns, so the dialog
        // has to be answered while the key press is still being handled. The path is captured by
        // value because the handler runs later than the line that registers it.
        sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
        taste(k, Qt::CTRL | Qt::Key_O);
    }

    // Waits until a search has given its answer.
    static void wartetAufAntwort(QWidget* k)
    {
        // The action is disabled while a search runs, so being enabled marks the end. Call this
        // only after a search was started, otherwise it returns at once. qWaitFor keeps processing
        // events, which the window needs to receive its answer.
        auto* koordinieren = in<QAction>(k, "koordinieren");
        EXPECT_TRUE(QTest::qWaitFor([&] { return koordinieren->isEnabled(); }, kFrist)) << "keine Antwort";
    }

    // Types a text into a row of the main table.
    void tippeIn(int zeile, const QString& text)
    {
        // The text goes to whatever has the focus, so window, table and current cell are set
        // first, and Return commits the cell. Rows count from 0 here, while the window's messages
        // call row 0 "f1". The base function has to be named explicitly, as this class hides it.
        QApplication::setActiveWindow(fenster.get());
        stoer()->setFocus();
        stoer()->setCurrentCell(zeile, 0);
        tippe(text);
        MainWindow::taste(Qt::Key_Return, Qt::NoModifier, "\r");
    }

    QString pfad(const QString& name) const { return ordner.filePath(name); }

    // QTemporaryDir removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir ordner;
};

}  // namespace

TEST_F(CoordinationWindow, PictureMenuOpensItAsAWindowOfItsOwn)
{
    QWidget* k = oeffneKoordination();
    EXPECT_TRUE(k->isWindow());
    EXPECT_FALSE(k->isModal());
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it unreplaced whether
    // or not there are changes, hence the separate check of isWindowModified().
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination[*]"));
    EXPECT_FALSE(k->isWindowModified());
    // Opened again, it is the same window.
    EXPECT_EQ(oeffneKoordination(), k);
    EXPECT_EQ(fenster->findChildren<Koordinationsfenster*>().size(), 1);
}

TEST_F(CoordinationWindow, ExamplePlanSearchedWithF5SaysWhatTheCommandSays)
{
    for (const char* name : {"sommerfest.mlplan", "sommerfest-scan.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MISCHLUPE_BEISPIELE "/") + name, pfad(name)));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("sommerfest.mlplan"));
    ASSERT_EQ(editor(k)->plan().plan.geraete.size(), 34u);
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination – sommerfest.mlplan[*]"));
    // A node budget makes the answer the same on every machine, the command's too.
    constexpr std::uint64_t kKnoten = 20000;
    Suchgrenzen grenzen;
    // With a time limit still set, whichever limit came first would end the search, and a slow
    // machine could stop before 20000 nodes with a different answer.
    grenzen.sekunden.reset();
    grenzen.knoten = kKnoten;
    qobject_cast<Koordinationsfenster*>(k)->setzeGrenzen(grenzen);
    taste(k, Qt::Key_F5);
    wartetAufAntwort(k);

    QProcess befehl;
    // The command gets the same file and the same node budget. The first line of its standard
    // error must match the window's status text word for word.
    befehl.start(QStringLiteral(MISCHLUPE_REPORT),
                 {QStringLiteral("--koordiniere"), pfad("sommerfest.mlplan"), QStringLiteral("--knoten"), QString::number(kKnoten)});
    ASSERT_TRUE(befehl.waitForFinished(kFrist));
    const QString ersteZeile = QString::fromUtf8(befehl.readAllStandardError()).section(u'\n', 0, 0);
    ASSERT_FALSE(ersteZeile.isEmpty());
    EXPECT_EQ(status(k), ersteZeile);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(CoordinationWindow, SearchPutsTheAnswerIntoThePlanAndSaysTheMaximum)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    // Makes sure the earlier frequency of "C" was really loaded. Without this, finding none after
    // the search would prove nothing.
    ASSERT_EQ(editor(k)->plan().plan.geraete[2].frequenzHz, 600'050'000);
    klicke(k, "koordinieren");
    wartetAufAntwort(k);
    // The total counts the devices to be placed: A, B and C, without the fixed Relais.
    EXPECT_EQ(status(k), QStringLiteral("Maximum bewiesen: 2 von 3."));
    const Plan plan = editor(k)->plan().plan;
    ASSERT_EQ(plan.geraete.size(), 4u);
    EXPECT_EQ(plan.geraete[0].frequenzHz, 600'012'500);
    EXPECT_FALSE(plan.geraete[0].zugewiesen);
    EXPECT_EQ(plan.geraete[1].frequenzHz, 600'112'500);
    EXPECT_TRUE(plan.geraete[1].zugewiesen);
    // Not placed now: its earlier frequency is gone.
    EXPECT_EQ(plan.geraete[2].frequenzHz, std::nullopt);
    EXPECT_FALSE(plan.geraete[2].zugewiesen);
    EXPECT_EQ(plan.geraete[3].frequenzHz, 600'212'500);
    EXPECT_TRUE(plan.geraete[3].zugewiesen);
    // The answer is the plan's now: a change to be saved.
    EXPECT_TRUE(k->isWindowModified());
    EXPECT_FALSE(in<QProgressBar>(k, "fortschritt")->isVisible());
}

TEST_F(CoordinationWindow, EscapeStopsTheSearchAndKeepsACompatibleBest)
{
    lege(pfad("lineal.mlplan"), golomb());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("lineal.mlplan"));
    qobject_cast<Koordinationsfenster*>(k)->setzeGrenzen(eineStunde());
    taste(k, Qt::Key_F5);
    auto* balken = in<QProgressBar>(k, "fortschritt");
    // Checked straight after the key press, without waiting, so the window has to show the bar as
    // part of starting the search.
    EXPECT_TRUE(balken->isVisible());
    // The bar tells the best count so far once the search has one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return balken->text().contains(QStringLiteral("von 14 platziert")); }, kFrist)) << balken->text().toStdString();
    EXPECT_EQ(status(k), QStringLiteral("Koordination läuft …"));
    taste(k, Qt::Key_Escape);
    wartetAufAntwort(k);
    const QString s = status(k);
    EXPECT_TRUE(s.startsWith(QStringLiteral("Bestes gefunden: ")) && s.endsWith(QStringLiteral(" von 14 (abgebrochen)."))) << s.toStdString();
    const Plan plan = editor(k)->plan().plan;
    // Counted from the plan itself and then compared with the status text, so the message and the
    // frequencies written into the plan cannot drift apart.
    std::size_t gesetzt = 0;
    for (const Geraet& g : plan.geraete) gesetzt += g.frequenzHz ? 1 : 0;
    // Thirteen fit on the ruler at most; the first answer alone places some.
    EXPECT_GE(gesetzt, 2u);
    EXPECT_LE(gesetzt, 13u);
    EXPECT_EQ(s, QStringLiteral("Bestes gefunden: %1 von 14 (abgebrochen).").arg(gesetzt));
    // The conflict check is run afresh on the finished plan, independent of what the search
    // reports: a stopped search may be incomplete but not incompatible.
    EXPECT_TRUE(konflikte(plan, belegungVon(plan)).empty());
    EXPECT_FALSE(balken->isVisible());
}

TEST_F(CoordinationWindow, ClosingDuringASearchStopsIt)
{
    lege(pfad("lineal.mlplan"), golomb());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("lineal.mlplan"));
    qobject_cast<Koordinationsfenster*>(k)->setzeGrenzen(eineStunde());
    taste(k, Qt::Key_F5);
    // Shows that the search is under way. If it had not started, the checks after closing would
    // pass without testing anything.
    ASSERT_FALSE(in<QAction>(k, "koordinieren")->isEnabled());
    k->close();
    EXPECT_FALSE(k->isVisible());
    // Stopped and its answer dropped: the plan is as it was read, and a new search can start.
    EXPECT_TRUE(in<QAction>(k, "koordinieren")->isEnabled());
    const Plan plan = editor(k)->plan().plan;
    for (const Geraet& g : plan.geraete) EXPECT_FALSE(g.frequenzHz) << g.name;
    // Gives an answer still waiting in the event queue the chance to arrive. If it did and were
    // accepted, the status would no longer be empty or the running text.
    QApplication::processEvents();
    EXPECT_TRUE(status(k).isEmpty() || status(k) == QStringLiteral("Koordination läuft …"));
    // Quitting during a search ends the program without waiting for the search's time.
    oeffneKoordination();
    // k is the same window as before, since reopening hands back the existing one.
    taste(k, Qt::Key_F5);
    ASSERT_FALSE(in<QAction>(k, "koordinieren")->isEnabled());
    // Destroys the main window in the middle of the search. The coordination window is its child
    // and goes with it, so k must not be used after this line.
    fenster.reset();
}

TEST_F(CoordinationWindow, AnswerGoesIntoTheMainTableAndIntoBothFiles)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    // Five rows are filled, 145,1 to 145,5, although the plan will supply only three frequencies.
    // The last two show whether old rows are cleared.
    for (int zeile = 0; zeile < 5; ++zeile) tippeIn(zeile, QStringLiteral("145,%1").arg(zeile + 1));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    taste(k, Qt::Key_F5);
    wartetAufAntwort(k);
    // The result is dropped on purpose: this takes away the recomputations caused by typing, so
    // that the next call counts just the transfer.
    gezaehlt();
    taste(k, Qt::CTRL | Qt::Key_Return);
    // Fixed and assigned in plan order, exact; "C" has none; the rows below emptied.
    EXPECT_EQ(zelle(0), QStringLiteral("600,0125"));
    EXPECT_EQ(zelle(1), QStringLiteral("600,1125"));
    // Device 3 of the plan lands in row 2: a device without a frequency leaves no gap in the
    // table.
    EXPECT_EQ(zelle(2), QStringLiteral("600,2125"));
    for (int zeile = 3; zeile < stoer()->rowCount(); ++zeile) EXPECT_EQ(zelle(zeile), QString()) << zeile;
    // Recomputed once, so that the picture follows.
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();

    // The main window's "Speichern" writes those frequencies.
    QApplication::setActiveWindow(fenster.get());
    sobaldOffen<QFileDialog>([this](QFileDialog* d) { bestaetige(d, pfad("tabelle.qz5")); });
    QTest::mouseClick(ding<QToolButton>("Speichern"), Qt::LeftButton);
    // Read back from disk instead of from the widgets, so the check covers the file's contents.
    // The texts keep the decimal comma and all four decimals.
    const Berechnungstexte gelesen = ausZeilen(leseDatei(speicherziel(pfad("tabelle.qz5"))));
    EXPECT_EQ(gelesen.stoer, (QStringList{"600,0125", "600,1125", "600,2125"}));

    // The plan's "Speichern" (Ctrl+S) writes the assigned frequencies into its file.
    taste(k, Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(k->isWindowModified());
    const QJsonArray geraete = QJsonDocument::fromJson(inhalt(pfad("drei.mlplan"))).object().value("geraete").toArray();
    ASSERT_EQ(geraete.size(), 4);
    EXPECT_EQ(geraete[0].toObject().value("frequenz_hz").toDouble(), 600'012'500.0);
    // A fixed device carries no "zugewiesen" key at all. An unplaced one likewise has no
    // "frequenz_hz" key, instead of a null or a zero.
    EXPECT_FALSE(geraete[0].toObject().contains("zugewiesen"));
    EXPECT_EQ(geraete[1].toObject().value("frequenz_hz").toDouble(), 600'112'500.0);
    EXPECT_EQ(geraete[1].toObject().value("zugewiesen"), QJsonValue(true));
    EXPECT_FALSE(geraete[2].toObject().contains("frequenz_hz"));
    EXPECT_EQ(geraete[3].toObject().value("frequenz_hz").toDouble(), 600'212'500.0);
    EXPECT_EQ(geraete[3].toObject().value("zugewiesen"), QJsonValue(true));
}

TEST_F(CoordinationWindow, MoreThanTheTableHoldsIsRefusedAndNothingWritten)
{
    QJsonArray geraete;
    // 101 devices, one more than the table takes, from 400 to 420 MHz. At 200 kHz apart they keep
    // the profile's 100 kHz, so the number is the only reason to refuse.
    for (int i = 0; i < 101; ++i) geraete.append(geraet(QStringLiteral("G%1").arg(i + 1), "Analog", 400'000'000 + i * 200'000));
    lege(pfad("gross.mlplan"), planJson(kAbstandsprofil, geraete));
    // This row is the witness: it must survive the refusal, and the untouched row below it must
    // stay empty, which rules out a partial transfer.
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("gross.mlplan"));
    gezaehlt();
    klicke(k, "inTabelle");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Die Tabelle fasst 100 Frequenzen, der Plan hat 101: nichts übernommen.")});
    EXPECT_EQ(zelle(0), QStringLiteral("145,5"));
    EXPECT_EQ(zelle(1), QString());
    EXPECT_EQ(gezaehlt(), 0);
}

TEST_F(CoordinationWindow, TableRowsBecomeFixedDevicesNamedByTheirRow)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,0875"));
    // Row 1 stays empty, so the second device must be called "f3" after its row and not "f2" after
    // its position among the taken ones. The value has six decimals to show that conversion is
    // exact to one hertz: 1296,000001 MHz becomes 1296000001 Hz.
    tippeIn(2, QStringLiteral("1296,000001"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    const Plan plan = editor(k)->plan().plan;
    // The four devices of the file keep their indices and the two new ones are appended, which is
    // why they are found at 4 and 5.
    ASSERT_EQ(plan.geraete.size(), 6u);
    const Geraet& f1 = plan.geraete[4];
    const Geraet& f3 = plan.geraete[5];
    EXPECT_EQ(f1.name, "f1");
    EXPECT_EQ(f1.frequenzHz, 145'087'500);
    EXPECT_TRUE(f1.fest());
    // Index of the plan's first profile, here also its only one.
    EXPECT_EQ(f1.profil, 0u);
    EXPECT_EQ(f3.name, "f3");
    EXPECT_EQ(f3.frequenzHz, 1'296'000'001);
    EXPECT_TRUE(f3.fest());
    EXPECT_TRUE(k->isWindowModified());
    // Taken again, the names are taken: nothing is added twice.
    klicke(k, "ausTabelle");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Im Plan gibt es schon ein Gerät „f1“: erst umbenennen oder entfernen, dann übernehmen.")});
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 6u);
}

TEST_F(CoordinationWindow, TableCellThatIsNoFrequencyIsNamedAndNothingTaken)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,5"));
    // A number, but a negative one, so a check that merely parses the text would let it through.
    tippeIn(1, QStringLiteral("-145,5"));
    // The main window says what it says of the text typed so far.
    fehler.clear();
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("In Zeile f2 der Tabelle steht „-145,5“, keine Frequenz in MHz wie 606,5.")});
    // The valid 145,5 in the row above is not taken either: one bad cell stops the whole transfer.
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 4u);
    EXPECT_FALSE(k->isWindowModified());
}

TEST_F(CoordinationWindow, NewPlanWithoutProfileTakesNothingFromTheTable)
{
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    // A plan that was never loaded has no profile, and a device refers to its profile by index, so
    // there is nothing the new device could point to.
    klicke(k, "ausTabelle");
    EXPECT_EQ(fehler, QStringList{QStringLiteral(
                          "Der Plan hat kein Profil: die Geräte aus der Tabelle brauchen eines. Erst unter „Profile“ eines anlegen.")});
    EXPECT_TRUE(editor(k)->plan().plan.geraete.empty());
}

TEST_F(CoordinationWindow, UnsavedChangesAreAskedAboutBeforeNew)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    ASSERT_TRUE(k->isWindowModified());
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination – drei.mlplan[*]"));

    QString frage;
    // The text is copied out because the box is closed by the time it is compared. Cancel must
    // leave both the plan and its modified mark as they were.
    sobaldOffen<QMessageBox>([&](QMessageBox* box) {
        frage = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    taste(k, Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(frage, QStringLiteral("Der Plan „drei.mlplan“ hat ungespeicherte Änderungen."));
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 5u);
    EXPECT_TRUE(k->isWindowModified());

    // The second attempt uses the tool button instead of Ctrl+N, so both ways are shown to ask
    // first.
    sobaldOffen<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    klicke(k, "neu");
    EXPECT_TRUE(editor(k)->plan().plan.geraete.empty());
    EXPECT_FALSE(k->isWindowModified());
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination[*]"));
    // Nothing was saved.
    EXPECT_EQ(inhalt(pfad("drei.mlplan")), dreiZuPlatzieren());
}

TEST_F(CoordinationWindow, UnsavedChangesSavedOnCloseWhenTheUserSaysSo)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    // Two closes in a row: Cancel has to keep the window open with its changes intact, since the
    // second close must find them and ask again.
    sobaldOffen<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    k->close();
    EXPECT_TRUE(k->isVisible());
    sobaldOffen<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
    k->close();
    EXPECT_FALSE(k->isVisible());
    const Plandatei gelesen = lesePlandatei(pfad("drei.mlplan"));
    ASSERT_EQ(gelesen.plan.geraete.size(), 5u);
    EXPECT_EQ(gelesen.plan.geraete[4].name, "f1");
    EXPECT_EQ(gelesen.plan.geraete[4].frequenzHz, 145'500'000);
}

TEST_F(CoordinationWindow, NewPlanIsSavedUnderANameAndReadBack)
{
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    // The plan has no file yet, so Ctrl+S must ask for a name. An empty plan counts as a complete
    // one: it is written and can be read back.
    sobaldOffen<QFileDialog>([this](QFileDialog* d) { bestaetige(d, pfad("neu.mlplan")); });
    taste(k, Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination – neu.mlplan[*]"));
    const Plandatei gelesen = lesePlandatei(pfad("neu.mlplan"));
    EXPECT_TRUE(gelesen.plan.geraete.empty());
}

TEST_F(CoordinationWindow, PlanThatCannotBeReadIsShownAndTheOldOneStays)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    // Well-formed JSON with the wrong format name, so the refusal comes from checking the contents
    // and not from the parser.
    lege(pfad("kaputt.mlplan"), "{\"format\": \"etwas anderes\"}");
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    oeffnePlan(k, pfad("kaputt.mlplan"));
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Plan nicht gelesen: Schlüssel \"format\": erwartet ist \"mischlupe-plan\"")});
    // Four devices and the old title show that the plan in the editor is replaced only after the
    // new file was read successfully.
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 4u);
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination – drei.mlplan[*]"));
}

TEST_F(CoordinationWindow, PlanNamedAtStartIsShownBesideTheMainWindow)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    // Neither menu nor file dialog takes part here: this one call has to show the window and load
    // the plan.
    fenster->zeigeKoordination(pfad("drei.mlplan"));
    auto* k = fenster->findChild<Koordinationsfenster*>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 4u);
    EXPECT_FALSE(k->isWindowModified());
}

TEST_F(CoordinationWindow, QuitFromTheMainWindowAsksToSaveWithoutAWayBack)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    // Starts as true so that the test also fails if no question appears at all. button() returns
    // null for a button the box does not have, which is how the missing Cancel is recognised.
    bool zurueck = true;
    sobaldOffen<QMessageBox>([&](QMessageBox* box) {
        zurueck = box->button(QMessageBox::Cancel) != nullptr;
        box->button(QMessageBox::Save)->click();
    });
    QApplication::setActiveWindow(fenster.get());
    QTest::mouseClick(ding<QToolButton>("Quit"), Qt::LeftButton);
    // The main window ends the program as ever; the plan was saved first.
    EXPECT_FALSE(zurueck);
    EXPECT_FALSE(fenster->isVisible());
    const Plandatei gelesen = lesePlandatei(pfad("drei.mlplan"));
    ASSERT_EQ(gelesen.plan.geraete.size(), 5u);
    EXPECT_EQ(gelesen.plan.geraete[4].name, "f1");
}

TEST_F(CoordinationWindow, QuitFromTheMainWindowWithoutChangesAsksNothing)
{
    QWidget* k = oeffneKoordination();
    EXPECT_FALSE(k->isWindowModified());
    QApplication::setActiveWindow(fenster.get());
    QTest::mouseClick(ding<QToolButton>("Quit"), Qt::LeftButton);
    EXPECT_FALSE(fenster->isVisible());
    // No modal widget may be left open, which a question to the user would be.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CoordinationWindow, ChangesDiscardedOnCloseDoNotComeBack)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    tippeIn(0, QStringLiteral("145,5"));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "ausTabelle");
    sobaldOffen<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    k->close();
    EXPECT_FALSE(k->isVisible());
    // Closing merely hides the window and the same object comes back, so discarding has to restore
    // the plan explicitly; otherwise the device "f1" would reappear here.
    EXPECT_EQ(oeffneKoordination(), k);
    EXPECT_EQ(editor(k)->plan().plan.geraete.size(), 4u);
    EXPECT_FALSE(k->isWindowModified());
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Koordination – drei.mlplan[*]"));
    EXPECT_EQ(inhalt(pfad("drei.mlplan")), dreiZuPlatzieren());
}

TEST_F(CoordinationWindow, PlanTheTabsRefuseStartsNoSearchAndSaysWhere)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    // The planner types a word where device A's upper edge belongs.
    auto* geraete = in<QTableWidget>(k, "geraete");
    // Column of the upper edge. Row 1 is device "A", which the message below calls "Zeile 2"
    // because it counts from one.
    constexpr int kBis = 4;
    QApplication::setActiveWindow(k);
    // Item views take mouse events on their viewport, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(geraete->viewport(), Qt::LeftButton, {}, geraete->visualItemRect(geraete->item(1, kBis)).center());
    // As into a spreadsheet: the first key opens the cell's editor, Return closes it.
    for (QChar c : QStringLiteral("hoch")) {
        // Qt's key codes for Latin letters equal the upper-case characters, so 'h' becomes Key_H
        // while the text stays lower case. The focus widget is looked up for every letter, because
        // after the first it is the cell's editor and no longer the table.
        QKeyEvent druck(QEvent::KeyPress, static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &druck);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(geraete->item(1, kBis)->text(), QStringLiteral("hoch"));
    // Remembered before the attempt, so that a refused start is shown to leave the status line
    // untouched.
    const QString vorher = status(k);
    taste(k, Qt::Key_F5);
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].contains(QStringLiteral("Zeile 2")) && fehler[0].contains(QStringLiteral("Bis_MHz"))) << fehler[0].toStdString();
    EXPECT_EQ(status(k), vorher);
    EXPECT_TRUE(in<QAction>(k, "koordinieren")->isEnabled());
    EXPECT_FALSE(in<QProgressBar>(k, "fortschritt")->isVisible());
}

TEST_F(CoordinationWindow, AfterTheSearchThePlotShowsTheCheckedProducts)
{
    for (const char* name : {"sommerfest.mlplan", "sommerfest-scan.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MISCHLUPE_BEISPIELE "/") + name, pfad(name)));
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("sommerfest.mlplan"));
    auto* bild = k->findChild<Koordinationsbild*>();
    ASSERT_NE(bild, nullptr);
    // Pixels of a family's colour: products of three devices, which two fixed ones cannot make.
    const auto inFarbe = [bild] {
        // In RGB32 every pixel reads as opaque, like the value from QColor::rgb(), so the two can
        // be compared directly. Only exact matches count; blended edge pixels do not.
        const QImage b = bild->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb farbe = familienFarbe(Familie::IM3x3).rgb();
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == farbe ? 1 : 0;
        return n;
    };
    // The zero before the search gives the later check its meaning: pixels found afterwards must
    // come from the devices that the search placed.
    EXPECT_EQ(inFarbe(), 0);
    Suchgrenzen grenzen;
    grenzen.sekunden.reset();
    grenzen.knoten = 20000;
    qobject_cast<Koordinationsfenster*>(k)->setzeGrenzen(grenzen);
    taste(k, Qt::Key_F5);
    wartetAufAntwort(k);
    EXPECT_GT(inFarbe(), 0);
}

TEST_F(CoordinationWindow, FrequencyListFromTheToolBarNamesEveryDeviceAndFrequency)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    klicke(k, "koordinieren");
    wartetAufAntwort(k);
    QAction* alsPdf = nullptr;
    // This action is looked up by its visible text, so changing that text breaks the test.
    for (QAction* a : in<QWidget>(k, "leiste")->actions())
        if (a->text() == QStringLiteral("Frequenzliste als PDF…")) alsPdf = a;
    ASSERT_NE(alsPdf, nullptr);
    const QString pdf = pfad("liste.pdf");
    sobaldOffen<QFileDialog>([pdf](QFileDialog* d) { bestaetige(d, pdf); });
    QToolButton* knopf = nullptr;
    for (QToolButton* b : in<QWidget>(k, "leiste")->findChildren<QToolButton*>())
        if (b->defaultAction() == alsPdf) knopf = b;
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    // The file is waited for, as the click alone does not promise that it already exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf); }, kFrist));
    EXPECT_TRUE(inhalt(pdf).startsWith("%PDF"));
    // The "-" sends the text to standard output, and -layout keeps the columns of the page.
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    // One entry for each outcome: the fixed device with its frequency, the two placed ones, and
    // the note for "C", which found no position.
    for (const char* zeile : {"Relais", "600,0125", "600,1125", "600,2125", "nicht platziert"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(zeile))) << zeile << "\n" << text.toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(CoordinationWindow, TimeLimitTypedInTheToolBarBoundsTheSearch)
{
    lege(pfad("lineal.mlplan"), golomb());
    QWidget* k = oeffneKoordination();
    auto* zeit = in<QSpinBox>(k, "zeitgrenze");
    EXPECT_EQ(zeit->value(), 2);
    oeffnePlan(k, pfad("lineal.mlplan"));
    qobject_cast<Koordinationsfenster*>(k)->setzeGrenzen(eineStunde());
    // setzeGrenzen writes the limit into the field in seconds, so field and search limits stay the
    // same value.
    EXPECT_EQ(zeit->value(), 3600);
    // The planner gives it one second instead of the hour.
    taste(k, Qt::ALT | Qt::Key_Z);
    ASSERT_TRUE(zeit->hasFocus());
    // Selects the old text first. Otherwise the digit would be added to 3600 instead of replacing
    // it.
    QTest::keyClick(zeit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeit, QStringLiteral("1"));
    EXPECT_EQ(zeit->value(), 1);
    taste(k, Qt::Key_F5);
    // The field is locked while the search runs and released with the answer.
    EXPECT_FALSE(zeit->isEnabled());
    wartetAufAntwort(k);
    // Fourteen marks cannot be settled within a second, so the search has to end at the time limit
    // and say so.
    EXPECT_TRUE(status(k).endsWith(QStringLiteral(" von 14 (Zeitgrenze)."))) << status(k).toStdString();
    EXPECT_TRUE(zeit->isEnabled());
}

TEST_F(CoordinationWindow, ACellStillBeingTypedInIsSavedWithThePlan)
{
    lege(pfad("drei.mlplan"), dreiZuPlatzieren());
    QWidget* k = oeffneKoordination();
    oeffnePlan(k, pfad("drei.mlplan"));
    auto* geraete = in<QTableWidget>(k, "geraete");
    constexpr int kName = 0;
    QApplication::setActiveWindow(k);
    QTest::mouseClick(geraete->viewport(), Qt::LeftButton, {}, geraete->visualItemRect(geraete->item(1, kName)).center());
    for (QChar c : QStringLiteral("anna")) {
        QKeyEvent druck(QEvent::KeyPress, static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &druck);
    }
    // No Return: the planner saves straight away.
    ASSERT_NE(QApplication::focusWidget(), geraete);
    // The shortcut is sent to the open editor, because it has the focus. Saving must commit the
    // cell first, or the file would still say "A".
    taste(k, Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(k->isWindowModified());
    EXPECT_EQ(lesePlandatei(pfad("drei.mlplan")).plan.geraete[1].name, "anna");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
