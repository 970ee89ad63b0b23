// The plan's tabs, driven as a planner drives them: typed, pasted, imported, ticked, moved; the
// plan they give compared with one written out by hand.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/error_display.h"
#include "app/plan_editor.h"
#include "calc/coordination_search.h"
#include "storage/plan_file.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

// A plan as a file gives it: two devices to place, one fixed, a profile with an unknown key.
const QByteArray kKleinerPlan = R"({
  "format": "mischlupe-plan", "version": 1, "titel": "Probe",
  "profile": [{"name": "Analog", "abstand_hz": 100000, "fenster_hz": {"IM3": 0}},
              {"name": "Digital", "abstand_hz": 200000, "fenster_hz": {}, "hersteller": "X"}],
  "geraete": [
    {"name": "A", "profil": "Analog", "frequenz_hz": 100000000},
    {"name": "B", "profil": "Analog", "von_hz": 100000000, "bis_hz": 101000000, "raster_hz": 25000, "notiz": "links"},
    {"name": "C", "profil": "Digital", "von_hz": 100000000, "bis_hz": 110000000, "raster_hz": 25000}
  ]
})";

// Fixture for the tests below. GoogleTest builds a new one for each test, so no table, message or
// file carries over. The editor is a real, shown window because the helpers send mouse and key
// events by position and focus. A page has to be shown with seite() before its buttons or cells
// are used.
class PlanEditor : public testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this and collects messages in fehler, so a test can compare their
        // text and count.
        setzeFehlerAnzeige([this](const QString& text) { fehler << text; });
        editor.resize(1200, 700);
        editor.show();
        // taste() sends its keys to QApplication::focusWidget(), which is null while no window of
        // the program is active. A failed wait in the next line ends SetUp, and GoogleTest then
        // skips the test body.
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    }
    // The handler set in SetUp points into this fixture, which is destroyed right after TearDown.
    // Leaving it in place would let a later message write into a dead object.
    void TearDown() override { setzeFehlerAnzeige({}); }

    // Finds a table by its object name. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value, so a wrong name is reported and null still reaches the
    // caller.
    QTableWidget* tabelle(const char* name)
    {
        auto* t = editor.findChild<QTableWidget*>(QLatin1String(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    // Several pages carry a button with the same text, such as "Hinzufügen", so the search starts
    // at one page and skips hidden buttons. Buttons on a tab that is not current are not visible:
    // call seite() first.
    QPushButton* knopf(QWidget* seite, const QString& text)
    {
        for (auto* k : seite->findChildren<QPushButton*>())
            if (k->text() == text && k->isVisible()) return k;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // The page of the tab the user clicked, shown.
    QWidget* seite(int tab)
    {
        editor.setCurrentIndex(tab);
        return editor.currentWidget();
    }
    // The buttons below a table.
    QPushButton* knopfBei(QTableWidget* t, const QString& text) { return knopf(t->parentWidget(), text); }

    // Clicks the middle of a cell. The cell must already have an item, since both the scrolling
    // and the position are asked of the item.
    void klicke(QTableWidget* t, int zeile, int spalte)
    {
        // After a file dialog closes, the window system hands the activation back.
        if (QApplication::activeWindow() != &editor) {
            QApplication::setActiveWindow(&editor);
            QApplication::processEvents();
        }
        // visualItemRect() answers in viewport coordinates. For a row scrolled out of view the
        // click would land outside the viewport, so the order of these two lines matters.
        t->scrollToItem(t->item(zeile, spalte));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(zeile, spalte)).center());
    }
    // Clicks the tick box of a cell, where the style draws it.
    void klickeHaken(QTableWidget* t, int zeile, int spalte)
    {
        t->scrollToItem(t->item(zeile, spalte));
        // Qt's item delegate toggles a tick when the click falls inside the indicator, not
        // anywhere in the cell. The option is filled by hand to ask the style for that rectangle,
        // and without HasCheckIndicator the style would reserve no room for one.
        QStyleOptionViewItem o;
        o.initFrom(t->viewport());
        o.rect = t->visualItemRect(t->item(zeile, spalte));
        o.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect haken = t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, t);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, haken.center());
    }
    // Sends one key to whatever has the focus now, not to a fixed table: once a cell editor has
    // opened, the following keys go there. The ASSERT leaves this helper alone, so the test itself
    // runs on after a failure.
    void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {})
    {
        QWidget* ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        // Keys without text go the way of the window system, shortcuts first.
        if (text.isEmpty()) {
            QTest::keyClick(ziel, key, mod);
            QApplication::processEvents();
            return;
        }
        // With text, the event goes straight to the widget and carries the character itself. That
        // is how an "ü", which gets key code 0 from tippe(), still arrives as an "ü".
        QKeyEvent druck(QEvent::KeyPress, key, mod, text);
        QApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, mod, text);
        // The press may have opened a cell editor and moved the focus, so the release goes to the
        // new focus widget. If nothing has the focus any more, the old target takes it.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : ziel, &los);
        QApplication::processEvents();
    }
    // Clicks a cell and types into it, as into a spreadsheet: the first key opens the editor,
    // Enter closes it.
    void tippe(QTableWidget* t, int zeile, int spalte, const QString& text)
    {
        klicke(t, zeile, spalte);
        // Empty text has no first key that could open the editor. F2 opens it with the old
        // content, which is then selected and deleted, and Return below commits the empty cell.
        if (text.isEmpty()) {
            taste(Qt::Key_F2);
            auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // Confirms that F2 really opened a line editor. Otherwise the Backspace would go to
            // the table and the test would go on with the old value.
            ASSERT_NE(feld, nullptr);
            feld->selectAll();
            taste(Qt::Key_Backspace);
        }
        for (QChar c : text) {
            // Qt's key codes for letters are the upper-case ASCII codes, and other printable ASCII
            // characters stand for themselves: "a" gives 0x41, "," gives 0x2c. Characters from
            // 0x7f on, such as "ü" (0xdc in upper case), are sent as key 0 with their text.
            const int code = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            taste(static_cast<Qt::Key>(code < 0x7f ? code : 0), Qt::NoModifier, QString(c));
        }
        taste(Qt::Key_Return);
    }
    void klickeKnopf(QPushButton* k) { QTest::mouseClick(k, Qt::LeftButton); }

    // The QFile is closed by its destructor on return, so the bytes are on disk before the editor
    // is asked to open the file.
    void schreibe(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // Turns a refused plan into its message, so that a test can compare it in one line. The
    // bracketed text stands for success. Exceptions that are not a Fehler pass through and fail
    // the test.
    std::string planFehler()
    {
        try {
            editor.plan();
        } catch (const Fehler& f) {
            return f.meldung();
        }
        return "<kein Fehler>";
    }

    Planeditor editor;
    // Messages shown since the test began, in order. Tests check the size too, which proves that
    // an action raised no further message.
    QStringList fehler;
    // Holds the files a test writes and goes away with the fixture. Plans read from bytes are
    // given its path as their folder.
    QTemporaryDir ordner;
};

// Column numbers of the device table, which must follow its order. The tab-separated pastes below
// rely on the same order: the seventh, eighth and ninth fields are the ticks kFest, kSendetIm and
// kEmpfaenger. The last three columns belong to the answer.
constexpr int kName = 0, kProfil = 1, kFrequenz = 2, kVon = 3, kBis = 4, kRaster = 5, kFest = 6, kSendetIm = 7, kEmpfaenger = 8,
              kStatus = 9, kProdukt = 10, kAbstand = 11;

// Builds a profile with all values in hertz. Families not listed keep an empty window, which
// differs from a window of 0: that one still counts a product exactly on the frequency as a hit.
Profil profil(std::string name, Hertz abstand, std::initializer_list<std::pair<Familie, Hertz>> fenster)
{
    Profil p{std::move(name), abstand, {}};
    for (auto [f, w] : fenster) p.fensterHz[std::size_t(f)] = w;
    return p;
}

}  // namespace

// Builds one plan through each way of entry in turn and compares the whole with structures written
// by hand. The row numbers depend on the steps before them, so a step added in between shifts
// those that follow.
TEST_F(PlanEditor, APlanBuiltByHandIsThePlanWrittenOut)
{
    const QString scan = ordner.filePath(QStringLiteral("halle.csv"));
    // Two points in MHz and dBm, one on each side of the threshold of -80 typed later, so that the
    // exclusion shows whether the threshold is applied.
    schreibe(scan, "606.5,-70\n607.5,-90\n");
    const QString csv = ordner.filePath(QStringLiteral("geraete.csv"));
    // The frequency field is left empty, so this device is free within its range. 470,0125 MHz and
    // 12,5 kHz need their decimals kept: they are 470012500 Hz and 12500 Hz.
    schreibe(csv, "Name;Frequenz_MHz;Von_MHz;Bis_MHz;Raster_kHz;Profil\nIEM 1;;470,0125;478;12,5;In-Ear\n");
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);

    // Two profiles, typed.
    QTableWidget* profile = tabelle("profile");
    seite(1);
    // The list index is the column: 0 the name, 1 the spacing in kHz, 7 the IM3 window, 8 the
    // IM3·3 window. "350,5" becomes 350500 Hz, and "0,001" becomes 1 Hz, the smallest step that
    // whole hertz can hold.
    for (const auto& zeile : {QStringList{"Analog", "400", "", "", "", "", "", "175", "125"}, QStringList{"In-Ear", "350,5", "", "", "", "", "", "0,001"}}) {
        klickeKnopf(knopfBei(profile, QStringLiteral("Hinzufügen")));
        // Empty entries are skipped, so those cells keep what a new row gives them. The expected
        // profiles show that they count as no window.
        for (int s = 0; s < zeile.size(); ++s)
            if (!zeile[s].isEmpty()) tippe(profile, profile->rowCount() - 1, s, zeile[s]);
    }
    // A lower bound is enough here, since how many signals the typing gives is not what this test
    // is about.
    EXPECT_GT(geaendert.count(), 0);

    // A fixed device typed: the frequency ticks "Fest"; the receiver's tick clicked off.
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    klickeKnopf(knopfBei(geraete, QStringLiteral("Hinzufügen")));
    tippe(geraete, 0, kName, QStringLiteral("Relais"));
    tippe(geraete, 0, kFrequenz, QStringLiteral("606,5"));
    EXPECT_EQ(geraete->item(0, kFest)->checkState(), Qt::Checked);
    // No profile was typed: the new row came with Analog, the first in the profile table.
    EXPECT_EQ(geraete->item(0, kProfil)->text(), QStringLiteral("Analog"));
    klickeHaken(geraete, 0, kEmpfaenger);
    EXPECT_EQ(geraete->item(0, kEmpfaenger)->checkState(), Qt::Unchecked);
    // Two lines pasted from a spreadsheet into a new row: the second makes a row of its own.
    klickeKnopf(knopfBei(geraete, QStringLiteral("Hinzufügen")));
    // The first line stops after the raster, so its ticks stay as a new row sets them. The second
    // adds three ticks: not fixed, not transmitting in the sense of kSendetIm, but a receiver. The
    // empty field between two tabs leaves the frequency blank.
    QApplication::clipboard()->setText(QStringLiteral("Gesang 1\tAnalog\t\t606\t614\t25\r\nGesang 2\tAnalog\t\t606\t614\t25\tnein\tnein\tja\r\n"));
    // No click comes between the button and the paste, so this also checks that the new row is
    // current and the table has the keyboard. The new row is filled and one more is added, which
    // makes three.
    taste(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(geraete->rowCount(), 3);
    EXPECT_EQ(geraete->item(2, kSendetIm)->checkState(), Qt::Unchecked);
    EXPECT_EQ(geraete->item(2, kEmpfaenger)->checkState(), Qt::Checked);
    // The device list's semicolons with their header, at the end.
    QApplication::clipboard()->setText(QStringLiteral("Name;Frequenz_MHz;Profil\nRelais 2;606,9;Analog\n"));
    klicke(geraete, 2, kName);
    klickeKnopf(knopfBei(geraete, QStringLiteral("Hinzufügen")));
    // With a name typed, the row under the cursor is in use. The pasted list has a header and must
    // be added behind it, not over it: four rows become five.
    tippe(geraete, 3, kName, QStringLiteral("Platzhalter"));
    taste(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(geraete->rowCount(), 5);
    // The placeholder goes again.
    klicke(geraete, 3, kName);
    // With Ctrl the key removes the row. Without it, Delete empties cells, as a later test shows.
    taste(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(geraete->rowCount(), 4);
    // Imported from the device list.
    sobaldOffen<QFileDialog>([&](QFileDialog* d) { bestaetige(d, csv); });
    // The answer to the file dialog is set up before this click, because the click is what opens
    // the dialog.
    klickeKnopf(knopf(seite(0), QStringLiteral("CSV importieren …")));
    ASSERT_EQ(geraete->rowCount(), 5);
    // With the profile it names.
    EXPECT_EQ(geraete->item(4, kProfil)->text(), QStringLiteral("In-Ear"));

    // A range, a channel, a scan.
    seite(2);
    QTableWidget* bereiche = tabelle("bereiche");
    klickeKnopf(knopfBei(bereiche, QStringLiteral("Hinzufügen")));
    tippe(bereiche, 0, 0, QStringLiteral("Bühne B"));
    tippe(bereiche, 0, 1, QStringLiteral("610,2"));
    tippe(bereiche, 0, 2, QStringLiteral("610,4"));
    auto* k38 = editor.findChild<QCheckBox*>(QStringLiteral("K38"));
    ASSERT_NE(k38, nullptr);
    // The boxes are found by channel name and show the range. UHF channels are 8 MHz wide from K21
    // at 470 MHz, so K38 starts at 470 + 17 · 8 = 606 MHz. VHF channels from K5 at 174 MHz are 7
    // MHz wide.
    EXPECT_EQ(k38->text(), QStringLiteral("K38 (606–614 MHz)"));
    EXPECT_EQ(editor.findChild<QCheckBox*>(QStringLiteral("K5"))->text(), QStringLiteral("K5 (174–181 MHz)"));
    k38->ensurePolished();
    QTest::mouseClick(k38, Qt::LeftButton, {}, k38->rect().center());
    EXPECT_TRUE(k38->isChecked());
    sobaldOffen<QFileDialog>([&](QFileDialog* d) { bestaetige(d, scan); });
    klickeKnopf(knopf(seite(2), QStringLiteral("Scan laden …")));
    QTableWidget* scans = tabelle("scans");
    ASSERT_EQ(scans->rowCount(), 1);
    // Column 1 is the threshold. The width in column 2 is left alone, and the checks below expect
    // it to be 200 kHz.
    tippe(scans, 0, 1, QStringLiteral("-80"));

    // Checked before the plan is fetched, so that a message shown along the way appears in the
    // output ahead of the comparison it would spoil.
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    const Plandatei d = editor.plan();
    Plan erwartet;
    erwartet.profile = {profil("Analog", 400'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 125'000}}),
                        profil("In-Ear", 350'500, {{Familie::IM3, 1}})};
    // The fields in order: name, profile index, frequency, whether it was assigned, lower edge,
    // upper edge, raster, sendetIm and empfaenger. The final false is the tick clicked off above.
    Geraet relais{"Relais", 0, 606'500'000, false, 0, 0, 0, true, false};
    Geraet gesang1{"Gesang 1", 0, std::nullopt, false, 606'000'000, 614'000'000, 25'000, true, true};
    Geraet gesang2{"Gesang 2", 0, std::nullopt, false, 606'000'000, 614'000'000, 25'000, false, true};
    Geraet relais2{"Relais 2", 0, 606'900'000, false, 0, 0, 0, true, true};
    Geraet iem{"IEM 1", 1, std::nullopt, false, 470'012'500, 478'000'000, 12'500, true, true};
    erwartet.geraete = {relais, gesang1, gesang2, relais2, iem};
    // Ranges come first, then channels, then scans, whatever order they were entered in. The scan
    // takes its name from the file. Its point at 606,5 MHz spreads by half of 200 kHz to each
    // side, giving 606,4 to 606,6 MHz, while the point at -90 dBm stays below the threshold.
    erwartet.sperren = {{"Bühne B", 610'200'000, 610'400'000}, {"K38", 606'000'000, 614'000'000}, {"halle", 606'400'000, 606'600'000}};
    EXPECT_EQ(d.plan, erwartet);
    // The exclusions as the planner gave them.
    const QJsonArray sperren = d.roh.value(QStringLiteral("sperren")).toArray();
    ASSERT_EQ(sperren.size(), 3);
    EXPECT_EQ(sperren[1].toObject().value(QStringLiteral("kanal")).toString(), QStringLiteral("K38"));
    const QJsonObject s = sperren[2].toObject();
    EXPECT_EQ(s.value(QStringLiteral("scan")).toString(), scan);
    EXPECT_EQ(s.value(QStringLiteral("schwelle_dbm")).toDouble(), -80);
    EXPECT_EQ(s.value(QStringLiteral("breite_hz")).toDouble(), 200'000);
    // The scan's points for the plot.
    const std::vector<Scanspur> spuren = editor.scans();
    ASSERT_EQ(spuren.size(), 1u);
    EXPECT_EQ(spuren[0].schwelleDbm, -80);
    EXPECT_EQ(spuren[0].breiteHz, 200'000);
    // Both points are there, also the one below the threshold, since a plot needs the whole curve.
    ASSERT_EQ(spuren[0].punkte.size(), 2u);
    EXPECT_EQ(spuren[0].punkte[1].hz, 607'500'000);
    EXPECT_EQ(spuren[0].punkte[1].dbm, -90);
    // Written and read back, the same plan.
    const QString datei = ordner.filePath(QStringLiteral("neu.mlplan"));
    schreibePlandatei(datei, d);
    EXPECT_EQ(lesePlandatei(datei).plan, erwartet);
}

TEST_F(PlanEditor, TheProfileIsPickedFromTheChoice)
{
    // Rows are A, B and C; profiles are Analog and Digital. Row 1 is therefore B, which starts
    // with Analog.
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    klicke(geraete, 1, kProfil);
    // A single click selects the cell; the double click opens its editor, which here has to be a
    // combo box holding the focus.
    QTest::mouseDClick(geraete->viewport(), Qt::LeftButton, {}, geraete->visualItemRect(geraete->item(1, kProfil)).center());
    auto* wahl = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(wahl, nullptr);
    EXPECT_EQ(wahl->count(), 2);
    EXPECT_EQ(wahl->currentText(), QStringLiteral("Analog"));
    // One step down from Analog reaches Digital, and Return commits the choice.
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_EQ(geraete->item(1, kProfil)->text(), QStringLiteral("Digital"));
    // The plan stores the profile as an index, so the picked name has to come back as 1.
    EXPECT_EQ(editor.plan().plan.geraete[1].profil, 1u);
}

// Loading a plan and fetching it again must not alter it, down to the bytes that would be written.
// This covers raw keys and their form, which the comparison of the computed plans alone would
// miss.
TEST_F(PlanEditor, TheExamplePlanComesBackByteForByte)
{
    // The macro is a string literal for the examples' directory; the compiler joins it with the
    // file name.
    const Plandatei gelesen = lesePlandatei(QStringLiteral(MISCHLUPE_BEISPIELE "/sommerfest.mlplan"));
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    editor.setzePlan(gelesen);
    // Loading is not an edit. A signal here would make an untouched plan look changed.
    EXPECT_EQ(geaendert.count(), 0);
    const Plandatei zurueck = editor.plan();
    EXPECT_EQ(planInhalt(zurueck), planInhalt(gelesen));
    EXPECT_EQ(zurueck.plan, gelesen.plan);
    EXPECT_EQ(zurueck.ordner, gelesen.ordner);
    // The channels ticked, the scan shown with its points, once read.
    EXPECT_TRUE(editor.findChild<QCheckBox*>(QStringLiteral("K38"))->isChecked());
    EXPECT_TRUE(editor.findChild<QCheckBox*>(QStringLiteral("K41"))->isChecked());
    // A ticked box has no room for the name the file gives the exclusion, so the name is kept as
    // the tool tip.
    EXPECT_EQ(editor.findChild<QCheckBox*>(QStringLiteral("K41"))->toolTip(), QStringLiteral("DVB-T2 Hohenfeld"));
    EXPECT_FALSE(editor.findChild<QCheckBox*>(QStringLiteral("K39"))->isChecked());
    const std::vector<Scanspur> spuren = editor.scans();
    ASSERT_EQ(spuren.size(), 1u);
    EXPECT_EQ(spuren[0].name, "Scan Bühne");
    EXPECT_EQ(spuren[0].schwelleDbm, -75);
    EXPECT_EQ(spuren[0].breiteHz, 200'000);
    // The lines below index the first scan, which would be undefined on an empty vector, hence the
    // ASSERT.
    ASSERT_FALSE(gelesen.scans.empty());
    EXPECT_EQ(spuren[0].punkte.size(), gelesen.scans[0].punkte.size());
    EXPECT_EQ(spuren[0].punkte.front().hz, 542'000'000);
    EXPECT_EQ(spuren[0].punkte.front().dbm, -97.4);
}

// The raw JSON of the devices is kept in a list parallel to the devices themselves. Moving a row
// has to move both, or a note would end up on the wrong device.
TEST_F(PlanEditor, UnknownKeysTravelWithTheirRows)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    // B to the top, by key: it is now the first in priority, its note with it.
    klicke(geraete, 1, kName);
    taste(Qt::Key_Up, Qt::AltModifier);
    Plandatei d = editor.plan();
    ASSERT_EQ(d.plan.geraete.size(), 3u);
    EXPECT_EQ(d.plan.geraete[0].name, "B");
    EXPECT_EQ(d.plan.geraete[1].name, "A");
    EXPECT_EQ(d.geraetRoh[0].value(QStringLiteral("notiz")).toString(), QStringLiteral("links"));
    EXPECT_FALSE(d.geraetRoh[1].contains(QStringLiteral("notiz")));
    // And to the bottom by the button, twice; at the bottom it stays.
    for (int i = 0; i < 3; ++i) klickeKnopf(knopfBei(geraete, QStringLiteral("Nach unten")));
    d = editor.plan();
    EXPECT_EQ(d.plan.geraete[0].name, "A");
    EXPECT_EQ(d.plan.geraete[1].name, "C");
    EXPECT_EQ(d.plan.geraete[2].name, "B");
    EXPECT_EQ(d.geraetRoh[2].value(QStringLiteral("notiz")).toString(), QStringLiteral("links"));
    EXPECT_EQ(geraete->currentRow(), 2);
    EXPECT_EQ(d.roh.value(QStringLiteral("profile")).toArray()[1].toObject().value(QStringLiteral("hersteller")).toString(), QStringLiteral("X"));
}

// One faulty cell per case, each in a plan that was valid before. The messages are compared whole,
// because they are how a planner finds the cell.
TEST_F(PlanEditor, ErrorsNameTabRowAndColumn)
{
    // Rows count from 0 here and from 1 in the messages, so zeile 1 is "Zeile 2". The raster case:
    // 0,001 kHz is 1 Hz, and C's range of 10 MHz then has 10000001 points, more than the 4194304
    // allowed. The "99,975" case lies just below B's lower edge of 100 MHz.
    const struct {
        int tab;
        const char* tabelle;
        int zeile, spalte;
        QString text;
        std::string meldung;
    } faelle[] = {
        {0, "geraete", 1, kVon, "100.5", "Geräte, Zeile 2, Spalte „Von_MHz“: keine Zahl größer als 0 mit Dezimalkomma: „100.5“"},
        {0, "geraete", 2, kRaster, "0", "Geräte, Zeile 3, Spalte „Raster_kHz“: keine Zahl größer als 0 mit Dezimalkomma: „0“"},
        {0, "geraete", 1, kBis, "99,975", "Geräte, Zeile 2, Spalte „Bis_MHz“: Bis liegt unter Von"},
        {0, "geraete", 2, kBis, "", "Geräte, Zeile 3, Spalte „Bis_MHz“: ein Abstimmbereich braucht Von, Bis und Raster"},
        {0, "geraete", 0, kFrequenz, "", "Geräte, Zeile 1, Spalte „Frequenz_MHz“: weder eine Frequenz noch Von, Bis und Raster"},
        // What the file's reader refuses, named by row and column too.
        {0, "geraete", 2, kName, "B", "Geräte, Zeile 3, Spalte „Name“: der Name „B“ kommt zweimal vor"},
        {0, "geraete", 0, kName, "", "Geräte, Zeile 1, Spalte „Name“: erwartet ist ein nicht leerer Text"},
        {0, "geraete", 2, kRaster, "0,001", "Geräte, Zeile 3, Spalte „Raster_kHz“: der Bereich hält mehr als 4194304 Rasterpunkte"},
        {1, "profile", 1, 7, "12.5", "Profile, Zeile 2, Spalte „IM3“: keine Zahl mit Dezimalkomma: „12.5“"},
        {1, "profile", 0, 1, "", "Profile, Zeile 1, Spalte „Abstand_kHz“: der Abstand fehlt"},
        {1, "profile", 1, 0, "Analog", "Profile, Zeile 2, Spalte „Name“: der Name „Analog“ kommt zweimal vor"},
    };
    for (const auto& f : faelle) {
        // The plan is loaded anew for each case, so the fault of the case before cannot answer for
        // this one. The next line proves the starting point valid.
        editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
        ASSERT_EQ(planFehler(), "<kein Fehler>");
        seite(f.tab);
        tippe(tabelle(f.tabelle), f.zeile, f.spalte, f.text);
        EXPECT_EQ(planFehler(), f.meldung) << f.text.toStdString();
    }
    // A fixed frequency without the tick and without a range is neither fixed nor assigned.
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    // A has a frequency of 100 MHz and no range. Unticked, that frequency counts as assigned, and
    // an assigned one needs a range to have been chosen from.
    klickeHaken(tabelle("geraete"), 0, kFest);
    EXPECT_EQ(planFehler(), "Geräte, Zeile 1, Spalte „Fest“: eine zugewiesene Frequenz braucht Von, Bis und Raster; eine feste braucht den Haken");
    // Puts the tick back, so that from here on the exclusions alone can make the plan fail.
    klickeHaken(tabelle("geraete"), 0, kFest);
    // The exclusions' tables.
    seite(2);
    QTableWidget* bereiche = tabelle("bereiche");
    klickeKnopf(knopfBei(bereiche, QStringLiteral("Hinzufügen")));
    tippe(bereiche, 0, 0, QStringLiteral("Bühne"));
    // The upper edge is typed first, which leaves a half-filled row. The edits that follow take
    // the lower edge from missing, through 100,6 above the upper edge, to the valid 100,4.
    tippe(bereiche, 0, 2, QStringLiteral("100,5"));
    EXPECT_EQ(planFehler(), "Sperren, Bereiche, Zeile 1, Spalte „Von_MHz“: der Anfang fehlt");
    tippe(bereiche, 0, 1, QStringLiteral("100,6"));
    EXPECT_EQ(planFehler(), "Sperren, Bereiche, Zeile 1, Spalte „Bis_MHz“: Bis liegt unter Von");
    tippe(bereiche, 0, 1, QStringLiteral("100,4"));
    const QString scan = ordner.filePath(QStringLiteral("scan.csv"));
    schreibe(scan, "Frequenz_MHz;Pegel_dBm\n100,1;-60\n");
    sobaldOffen<QFileDialog>([&](QFileDialog* d) { bestaetige(d, scan); });
    klickeKnopf(knopf(seite(2), QStringLiteral("Scan laden …")));
    // A loaded scan starts with an empty threshold, and the plan is refused until one is typed.
    EXPECT_EQ(planFehler(), "Sperren, Scans, Zeile 1, Spalte „Schwelle_dBm“: kein Pegel in dBm mit Dezimalkomma: „“");
    tippe(tabelle("scans"), 0, 1, QStringLiteral("-70,5"));
    tippe(tabelle("scans"), 0, 2, QStringLiteral("x"));
    EXPECT_EQ(planFehler(), "Sperren, Scans, Zeile 1, Spalte „Breite_kHz“: keine Zahl mit Dezimalkomma: „x“");
    // A width of 50 kHz gives 25 kHz on each side of 100,1 MHz, so the exclusion below runs from
    // 100,075 to 100,125 MHz. The level of -60 dBm is above the threshold of -70,5.
    tippe(tabelle("scans"), 0, 2, QStringLiteral("50"));
    const Plan p = editor.plan().plan;
    ASSERT_EQ(p.sperren.size(), 2u);
    EXPECT_EQ(p.sperren[1], (Sperre{"scan", 100'075'000, 100'125'000}));
}

TEST_F(PlanEditor, DeviceListLinesPastedFillTheirColumnsAndDeleteEmptiesCells)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    // Lines of the device list without its header: in the list's order, wherever the cursor is.
    klicke(geraete, 2, kBis);
    QApplication::clipboard()->setText(QStringLiteral("D;;470;478;12,5;Digital\nE;606,5;;;;Analog\n"));
    taste(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(geraete->rowCount(), 4);
    Plan p = editor.plan().plan;
    // The list has no columns for the ticks. D has a range and no frequency, so it comes out free,
    // while E has a frequency alone and comes out fixed.
    EXPECT_EQ(p.geraete[2], (Geraet{"D", 1, std::nullopt, false, 470'000'000, 478'000'000, 12'500, true, true}));
    EXPECT_EQ(p.geraete[3], (Geraet{"E", 0, 606'500'000, false, 0, 0, 0, true, true}));
    // Delete empties the selected cells, not the row.
    klicke(geraete, 2, kVon);
    // Shift extends the selection from the cell clicked before, so kVon, kBis and kRaster are
    // selected together.
    QTest::mouseClick(geraete->viewport(), Qt::LeftButton, Qt::ShiftModifier, geraete->visualItemRect(geraete->item(2, kRaster)).center());
    taste(Qt::Key_Delete);
    ASSERT_EQ(geraete->rowCount(), 4);
    for (int s : {kVon, kBis, kRaster}) EXPECT_EQ(geraete->item(2, s)->text(), QString()) << s;
    EXPECT_EQ(geraete->item(2, kName)->text(), QStringLiteral("D"));
    // D had no frequency, so without its range nothing is left to place it by, and the plan names
    // that row.
    EXPECT_EQ(planFehler(), "Geräte, Zeile 3, Spalte „Frequenz_MHz“: weder eine Frequenz noch Von, Bis und Raster");
}

// A paste is taken whole or not at all. The first line is valid and would replace B, so a table
// written line by line would show X here.
TEST_F(PlanEditor, APastedTickThatIsNoneChangesNothing)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    klicke(geraete, 1, kName);
    QApplication::clipboard()->setText(QStringLiteral("X\tAnalog\t\t100\t101\t25\tja\n"
                                                      "Y\tAnalog\t\t100\t101\t25\tvielleicht\n"));
    taste(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(fehler.size(), 1);
    // The row named is the one the bad line would have landed in: pasted from row 1, the second
    // line belongs in row 2, which is "Zeile 3".
    EXPECT_EQ(fehler[0], QStringLiteral("Geräte, Zeile 3, Spalte „Fest“: erwartet ist ja oder nein, nicht „vielleicht“."));
    // Compared with a fresh reading of the same bytes, so a half-done paste would show in any key.
    EXPECT_EQ(planInhalt(editor.plan()), planInhalt(lesePlan(kKleinerPlan, ordner.path())));
}

TEST_F(PlanEditor, AProfileInUseIsNotRemovedSilently)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    seite(1);
    QTableWidget* profile = tabelle("profile");
    klicke(profile, 0, 0);
    // Analog is used by A and B, hence the two devices in the message, with A named as the first.
    taste(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], QStringLiteral("Das Profil „Analog“ bleibt: 2 Geräte nutzen es, zuerst „A“. Diese Geräte brauchen zuvor ein anderes Profil."));
    EXPECT_EQ(profile->rowCount(), 2);
    // A refused removal leaves the plan as it was, so it must not be reported as a change.
    EXPECT_EQ(geaendert.count(), 0);
    // Renamed, its devices follow.
    tippe(profile, 0, 0, QStringLiteral("Analog neu"));
    const Plan p = editor.plan().plan;
    EXPECT_EQ(p.profile[0].name, "Analog neu");
    // The devices follow a rename because B still points to profile 0, which now has the new name.
    EXPECT_EQ(p.geraete[1].profil, 0u);
    // Once no device uses it, it goes.
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    // C is the one device using Digital. Once it is gone, row 1 of the profiles can be removed.
    klicke(geraete, 2, kName);
    taste(Qt::Key_Delete, Qt::ControlModifier);
    seite(1);
    klicke(profile, 1, 0);
    klickeKnopf(knopfBei(profile, QStringLiteral("Entfernen")));
    EXPECT_EQ(profile->rowCount(), 1);
    // Still the one message from the refusal: the second removal went through without a word.
    EXPECT_EQ(fehler.size(), 1);
    // The rename, the removed device and the removed profile each count as a change; more signals
    // are allowed.
    EXPECT_GE(geaendert.count(), 3);
}

// Follows a computed answer into the table, into the plan and out again with the next edit. M and
// M2 have a range of a single raster point each, so the outcome can be worked out by hand.
TEST_F(PlanEditor, TheAnswerShowsFrequencyProductAndARedRowWithItsBinding)
{
    // IM3 exactly on its frequency (window 0) is a hit; spacing 100 kHz.
    const QByteArray bytes = R"({
      "format": "mischlupe-plan", "version": 1,
      "profile": [{"name": "P", "abstand_hz": 100000, "fenster_hz": {"IM3": 0}}],
      "geraete": [
        {"name": "F1", "profil": "P", "frequenz_hz": 100000000},
        {"name": "F2", "profil": "P", "frequenz_hz": 100300000},
        {"name": "M", "profil": "P", "von_hz": 100600000, "bis_hz": 100600000, "raster_hz": 25000},
        {"name": "M2", "profil": "P", "von_hz": 101000000, "bis_hz": 101000000, "raster_hz": 25000}
      ]})";
    editor.setzePlan(lesePlan(bytes, ordner.path()));
    Suchgrenzen grenzen;
    // Without a time limit and with a fixed number of nodes, the search gives the same result on a
    // slow machine as on a fast one.
    grenzen.sekunden.reset();
    grenzen.knoten = 100000;
    editor.zeigeErgebnis(koordiniere(editor.plan().plan, grenzen));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    EXPECT_FALSE(geraete->isColumnHidden(kStatus));
    // M's one raster point is 2·F2−F1 = 100,6 MHz: hit, so not placed.
    EXPECT_EQ(geraete->item(2, kStatus)->text(), QStringLiteral("nicht platziert"));
    EXPECT_EQ(geraete->item(2, kProdukt)->text(), QStringLiteral("auf seinem einen Rasterpunkt bindet etwas – Produkte 1"));
    EXPECT_EQ(geraete->item(2, kFrequenz)->text(), QString());
    for (int s : {kName, kStatus, kProdukt}) EXPECT_EQ(geraete->item(2, s)->foreground().color(), QColor(200, 0, 0)) << s;
    // No brush means the cell has no colour of its own: M2 was placed, so its row is not marked.
    EXPECT_EQ(geraete->item(3, kName)->foreground().style(), Qt::NoBrush);
    // M2 on 101 MHz: its nearest product is 2·F2−F1 = 100,6 MHz, 400 kHz off, window 0.
    EXPECT_EQ(geraete->item(3, kStatus)->text(), QStringLiteral("zugewiesen"));
    EXPECT_EQ(geraete->item(3, kFrequenz)->text(), QStringLiteral("101"));
    EXPECT_TRUE(geraete->item(3, kFrequenz)->font().italic());
    EXPECT_EQ(geraete->item(3, kFrequenz)->toolTip(), QStringLiteral("zugewiesen"));
    EXPECT_EQ(geraete->item(3, kProdukt)->text(), QStringLiteral("2·F2−F1"));
    EXPECT_EQ(geraete->item(3, kAbstand)->text(), QStringLiteral("400,000"));
    EXPECT_EQ(geraete->item(0, kStatus)->text(), QStringLiteral("fest"));
    EXPECT_FALSE(geraete->item(0, kFrequenz)->font().italic());
    // The plan keeps the assigned frequency, as assigned.
    const Plan p = editor.plan().plan;
    // Assigned frequencies become part of the plan, marked as assigned so that they do not turn
    // into fixed ones. M, which was not placed, stays without a frequency.
    EXPECT_EQ(p.geraete[3].frequenzHz, 101'000'000);
    EXPECT_TRUE(p.geraete[3].zugewiesen);
    EXPECT_FALSE(p.geraete[2].frequenzHz);
    // The next change forgets the answer; the frequency typed anew is fixed.
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    tippe(geraete, 3, kFrequenz, QStringLiteral("101,025"));
    // Exactly one signal, although this one edit also hides the answer, clears the red row and
    // turns the device into a fixed one.
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_TRUE(geraete->isColumnHidden(kStatus));
    EXPECT_EQ(geraete->item(2, kName)->foreground().style(), Qt::NoBrush);
    EXPECT_FALSE(geraete->item(3, kFrequenz)->font().italic());
    EXPECT_TRUE(editor.plan().plan.geraete[3].fest());
}

TEST_F(PlanEditor, DevicesAddedFromElsewhereAndExportedAsCsv)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    // Added while a row is still half typed: they need nothing but the profiles.
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    // Leaves B with a lower edge and a raster but no upper edge. plan() would throw in this state,
    // so adding a device must not depend on it.
    tippe(geraete, 1, kBis, QString());
    // Drops the signal of the typing, so that the count below belongs to the added device alone.
    geaendert.clear();
    // Name, profile index and frequency are given, the rest keeps its defaults. Index 1 has to
    // appear as Digital, and a frequency without a range as fixed.
    editor.fuegeGeraeteHinzu({Geraet{"f1", 1, 145'087'500}});
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_EQ(geraete->item(3, kProfil)->text(), QStringLiteral("Digital"));
    EXPECT_EQ(geraete->item(3, kFest)->checkState(), Qt::Checked);
    // Completes B again, as the export below expects its full range.
    tippe(geraete, 1, kBis, QStringLiteral("101"));
    const QString csv = ordner.filePath(QStringLiteral("aus.csv"));
    sobaldOffen<QFileDialog>([&](QFileDialog* d) { bestaetige(d, csv); });
    klickeKnopf(knopf(seite(0), QStringLiteral("CSV exportieren …")));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The numbers are written with a decimal comma and without trailing zeros: 145087500 Hz
    // becomes 145,0875, and 100000000 Hz becomes 100. Fields without a value stay empty, but their
    // semicolons remain.
    EXPECT_EQ(f.readAll(), QByteArray("Name;Frequenz_MHz;Von_MHz;Bis_MHz;Raster_kHz;Profil\n"
                                      "A;100;;;;Analog\n"
                                      "B;;100;101;25;Analog\n"
                                      "C;;100;110;25;Digital\n"
                                      "f1;145,0875;;;;Digital\n"));
}

TEST_F(PlanEditor, APlanMadeByTheProgramComesBackWhole)
{
    // Only the computed plan is filled in; the raw JSON and the raw devices stay empty. The editor
    // has to fill its tables from the plan in that case, including an exclusion with no raw entry
    // to say how it was given.
    Plandatei neu;
    neu.plan.titel = "Neu";
    neu.plan.profile = {profil("P", 300'000, {{Familie::IM5, 12'500}})};
    neu.plan.geraete = {Geraet{"G", 0, std::nullopt, false, 470'000'000, 478'000'000, 12'500, true, true}};
    neu.plan.sperren = {{"Bühne", 470'200'000, 470'400'000}};
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    editor.setzePlan(neu);
    EXPECT_EQ(geaendert.count(), 0);
    EXPECT_EQ(editor.plan().plan, neu.plan);
}

TEST_F(PlanEditor, ACellOrAColumnPastedFillsTheColumnItIsPastedIn)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(0);
    QTableWidget* geraete = tabelle("geraete");
    // Two upper edges copied from a spreadsheet's column: no tab, no semicolon.
    klicke(geraete, 1, kBis);
    // With no separator in the text, each line is one cell and the cursor's column counts. The
    // comma is a decimal comma, so "100,5" stays in one piece: B gets 100,5 MHz, and C in the row
    // below gets 109 MHz.
    QApplication::clipboard()->setText(QStringLiteral("100,5\n109\n"));
    taste(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    const Plan p = editor.plan().plan;
    ASSERT_EQ(p.geraete.size(), 3u);
    EXPECT_EQ(p.geraete[1].name, "B");
    EXPECT_EQ(p.geraete[1].bisHz, 100'500'000);
    EXPECT_EQ(p.geraete[2].name, "C");
    EXPECT_EQ(p.geraete[2].bisHz, 109'000'000);
    // A value pasted into the wrong column, such as the frequency, would have made C a fixed
    // device.
    EXPECT_FALSE(p.geraete[2].fest());
}

// While the name is empty, no text links the devices to their profile. They must stay with it
// through that state and take on the new name.
TEST_F(PlanEditor, AProfileNameEmptiedAndTypedAnewKeepsItsDevices)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    seite(1);
    QTableWidget* profile = tabelle("profile");
    klicke(profile, 0, 0);
    taste(Qt::Key_Delete);
    EXPECT_EQ(profile->item(0, 0)->text(), QString());
    tippe(profile, 0, 0, QStringLiteral("Funk"));
    const Plan p = editor.plan().plan;
    EXPECT_EQ(p.profile[0].name, "Funk");
    EXPECT_EQ(p.geraete[0].profil, 0u);
    EXPECT_EQ(p.geraete[1].profil, 0u);
    EXPECT_EQ(p.geraete[2].profil, 1u);
}

// The page has one box per channel, but the file may name a channel twice. Both entries have to
// survive the editor, each with its own name and its own unknown keys.
TEST_F(PlanEditor, TwoTransmittersOnOneChannelStayTwoExclusions)
{
    const QByteArray zwei = R"({
  "format": "mischlupe-plan", "version": 1,
  "profile": [{"name": "Analog", "abstand_hz": 100000, "fenster_hz": {}}],
  "geraete": [{"name": "A", "profil": "Analog", "frequenz_hz": 100000000}],
  "sperren": [{"name": "Sender A", "kanal": "K38"}, {"name": "Sender B", "kanal": "K38", "erp_kw": 10}]
})";
    editor.setzePlan(lesePlan(zwei, ordner.path()));
    // Parses the bytes that would be written rather than looking at the raw object in memory, so
    // it tests what a saved file would hold.
    const QJsonArray sperren = QJsonDocument::fromJson(planInhalt(editor.plan())).object().value(QStringLiteral("sperren")).toArray();
    ASSERT_EQ(sperren.size(), 2);
    EXPECT_EQ(sperren[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Sender A"));
    EXPECT_EQ(sperren[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Sender B"));
    EXPECT_EQ(sperren[1].toObject().value(QStringLiteral("erp_kw")).toInt(), 10);
    EXPECT_EQ(editor.plan().plan.sperren.size(), 2u);
}

TEST_F(PlanEditor, TheTitleIsTypedBesideTheTabs)
{
    editor.setzePlan(lesePlan(kKleinerPlan, ordner.path()));
    auto* titel = editor.findChild<QLineEdit*>(QStringLiteral("titel"));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), QStringLiteral("Probe"));
    QSignalSpy geaendert(&editor, &Planeditor::geaendert);
    // The key goes to the editor, not to the title field, so it is the shortcut that has to move
    // the focus there.
    QTest::keyClick(&editor, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(titel->hasFocus());
    // The old title is selected, so the first character typed replaces it. Each character may
    // signal a change, hence the lower bound below.
    titel->selectAll();
    QTest::keyClicks(titel, QStringLiteral("Stadtfest"));
    EXPECT_GE(geaendert.count(), 1);
    EXPECT_EQ(editor.plan().plan.titel, "Stadtfest");
    // The title has to reach the raw JSON as well as the computed plan, since unknown keys and
    // known ones are written together.
    EXPECT_TRUE(planInhalt(editor.plan()).contains("\"titel\": \"Stadtfest\""));
}
