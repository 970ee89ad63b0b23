/*
 * Drives the main window with simulated keys, mouse and input-method events and checks what the
 * user sees: fields, table, picture, cursor box and error messages. Input in a number field or the
 * table leads to a recomputation, which renews the product list and the picture; gezaehlt()
 * returns how many ran since its last call, failed ones included, so tests call it first to drop
 * earlier ones. Errors gather in fehler unless a test brings the message box back with
 * setzeFehlerAnzeige({}). The last tests compare what stands on the screen with the picture and
 * with golden images.
 */
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "display/spectrum_drawing.h"
#include "golden_image.h"
#include "window_fixture.h"

using namespace mischlupe;


TEST_F(MainWindow, StartsWithItsValuesOneRecomputationAndFocusInTheTable)
{
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("QB4XN  -  Mischlupe   "));
    EXPECT_EQ(fenster->size(), QSize(984, 562));
    EXPECT_EQ(fenster->minimumSize(), fenster->maximumSize());
    const Qt::WindowFlags flags = fenster->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint));

    struct Feld {
        const char* name;
        QRect lage;
        QString text;
    };
    for (const Feld& f : {Feld{"F_nutz_txt", {136, 64, 81, 26}, "145,0"}, Feld{"BB_txt", {136, 96, 81, 26}, "25"},
                          Feld{"Funkdienst", {392, 64, 193, 26}, "Amateurfunk analog"},
                          Feld{"zoom_txt", {392, 96, 57, 26}, "2"}, Feld{"ort", {680, 64, 289, 26}, "Quellbrunn"},
                          Feld{"bemerkung", {680, 96, 289, 26}, ""}, Feld{"Edit1", {880, 152, 81, 26}, "?"}}) {
        EXPECT_EQ(ding(f.name)->geometry(), f.lage) << f.name;
        EXPECT_EQ(ding(f.name)->text(), f.text) << f.name;
    }
    EXPECT_FALSE(ding("Edit1")->isVisible());
    for (const Feld& f : {Feld{"Label5", {16, 144, 115, 20}, " Störfrequenzen"},
                          Feld{"Label1", {24, 64, 96, 20}, "Nutzfrequenz"}, Feld{"Label2", {40, 96, 78, 20}, "Bandbreite"},
                          Feld{"Label3", {224, 64, 33, 20}, "MHz"}, Feld{"Label4", {224, 96, 30, 20}, "KHz"},
                          Feld{"Label6", {344, 96, 42, 20}, "Span "}, Feld{"Label7", {304, 64, 79, 20}, "Funkdienst"},
                          Feld{"Label8", {648, 64, 22, 20}, "Ort"}, Feld{"Label9", {592, 96, 82, 20}, "Bemerkung"},
                          Feld{"Label10", {456, 96, 33, 20}, "MHz"}}) {
        EXPECT_EQ(ding<QLabel>(f.name)->geometry(), f.lage) << f.name;
        EXPECT_EQ(ding<QLabel>(f.name)->text(), f.text) << f.name;
    }
    for (const Feld& f : {Feld{"neu", {8, 0, 121, 41}, "Neu"}, Feld{"Laden", {152, 0, 121, 41}, "Laden"},
                          Feld{"Speichern", {296, 0, 121, 41}, "Speichern"},
                          Feld{"Drucken", {440, 0, 121, 41}, "Drucken"}, Feld{"Quit", {856, 0, 121, 41}, "Quit"}}) {
        auto* knopf = ding<QToolButton>(f.name);
        EXPECT_EQ(knopf->geometry(), f.lage) << f.name;
        EXPECT_EQ(knopf->text(), f.text) << f.name;
        EXPECT_FALSE(knopf->icon().isNull()) << f.name;
        // Without focus on a click the buttons leave it in the table, so typing can go on after
        // one, and Tab skips them.
        EXPECT_EQ(knopf->focusPolicy(), Qt::NoFocus) << f.name;
    }
    EXPECT_EQ(ding<Bild>("graf")->geometry(), QRect(160, 152, 800, 400));
    EXPECT_EQ(stoer()->geometry(), QRect(16, 168, 129, 385));
    EXPECT_EQ(stoer()->rowCount(), 100);
    EXPECT_EQ(stoer()->columnCount(), 1);
    for (int r = 0; r < 100; ++r) ASSERT_EQ(zelle(r), QString()) << r;

    EXPECT_EQ(fokus(), "Stoer");
    EXPECT_EQ(stoer()->currentRow(), 0);
    EXPECT_EQ(stoer()->currentColumn(), 0);

    // The first drawing: axis and band of the start values.
    EXPECT_EQ(bild().pixelColor(400, 200), clMoneyGreen);
    EXPECT_EQ(bild().pixelColor(10, 370), clBlack);
}

TEST_F(MainWindow, ShapesAndPictureOnScreen)
{
    const QImage schirm = fenster->grab().toImage();
    EXPECT_EQ(schirm.pixelColor(700, 20), QColor(166, 202, 240));  // the tool-bar band
    EXPECT_EQ(schirm.pixelColor(700, 40), clBlack);                // its outline
    EXPECT_EQ(schirm.pixelColor(700, 41), clWhite);
    // The frame runs 8 pixels outside the picture: 160 - 8 = 152 on the left and 160 + 800 + 8 =
    // 968 on the right, with white between.
    EXPECT_EQ(schirm.pixelColor(152, 300), clBlack);  // the frame around the picture
    EXPECT_EQ(schirm.pixelColor(968, 300), clBlack);
    EXPECT_EQ(schirm.pixelColor(156, 300), clWhite);
    EXPECT_EQ(schirm.pixelColor(160 + 400, 152 + 200), clMoneyGreen);
    EXPECT_EQ(schirm.pixelColor(160 + 10, 152 + 370), clBlack);
}

// Seven Tabs pass the seven inputs and come back to the first; the hidden Edit1 and the buttons,
// which take no focus, are not among them.
TEST_F(MainWindow, TabOrderRunsThroughTheVisibleInputs)
{
    ding("F_nutz_txt")->setFocus(Qt::TabFocusReason);
    QStringList reihe{fokus()};
    for (int i = 0; i < 7; ++i) {
        taste(Qt::Key_Tab);
        reihe << fokus();
    }
    EXPECT_EQ(reihe, (QStringList{"F_nutz_txt", "BB_txt", "Stoer", "Funkdienst", "zoom_txt", "ort", "bemerkung",
                                  "F_nutz_txt"}));
}

// The change rule compares texts, not numbers: a number field recomputes only when its new text
// sorts after "0". A comma and a minus come before the digit 0 in the character order, so ",5" and
// "-5" stay quiet, as do the empty text and "0" itself.
TEST_F(MainWindow, ChangeRuleRecomputesOnlyForTextsSortingAfterZero)
{
    gezaehlt();
    auto* F = ding("F_nutz_txt");
    // Entering a field selects its text, so the next key replaces all of it.
    betrete(F);
    taste(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(F->text(), "");
    EXPECT_EQ(gezaehlt(), 0);
    tippe("145.0");
    EXPECT_EQ(F->text(), "145,0");
    // Five keys give five texts that sort after "0", the half-typed "145," among them, which must
    // read as a number without an error.
    EXPECT_EQ(gezaehlt(), 5);

    auto* BB = ding("BB_txt");
    betrete(BB);
    tippe(".5");
    EXPECT_EQ(BB->text(), ",5");
    EXPECT_EQ(gezaehlt(), 0);
    betrete(BB);
    tippe("0,5");
    // The first key gives "0", which does not sort after itself; "0," and "0,5" do.
    EXPECT_EQ(gezaehlt(), 2);

    betrete(F);
    tippe("-5");
    EXPECT_EQ(gezaehlt(), 0);
    betrete(F);
    tippe("0");
    EXPECT_EQ(gezaehlt(), 0);
    F->setText("145,0");
    EXPECT_EQ(gezaehlt(), 1);
    F->setText("145,0");
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
}

// The three number fields and the table drop each typed character that sorts above 9, letters and
// the colon included, while the free-text fields keep them. The point turns into a comma in both
// sorts of field.
TEST_F(MainWindow, KeyFilterDropsCharactersAboveNineInNumericInputsOnly)
{
    for (const char* name : {"F_nutz_txt", "BB_txt", "zoom_txt"}) {
        auto* feld = ding(name);
        betrete(feld);
        tippe(QStringLiteral("1a:?äZ~.2"));
        EXPECT_EQ(feld->text(), "1,2") << name;
    }
    for (const char* name : {"Funkdienst", "ort", "bemerkung"}) {
        auto* feld = ding(name);
        betrete(feld);
        tippe(QStringLiteral("1a:?äZ~.2"));
        EXPECT_EQ(feld->text(), QStringLiteral("1a:?äZ~,2")) << name;
    }
    stoer()->setFocus();
    stoer()->setCurrentCell(3, 0);
    tippe(QStringLiteral("x7ä.5"));
    EXPECT_EQ(zelle(3), "7,5");

    // Characters that an input method composes are filtered alike.
    const auto komponiert = [](QLineEdit* feld, const QString& text) {
        feld->setFocus();
        // A composed character arrives as a commit string and not as a key press, so it has to be
        // filtered on a path of its own.
        QInputMethodEvent ereignis;
        ereignis.setCommitString(text);
        QApplication::sendEvent(feld, &ereignis);
        return feld->text();
    };
    ding("zoom_txt")->setText("2");
    EXPECT_EQ(komponiert(ding("zoom_txt"), QStringLiteral("ê")), "2");
    EXPECT_EQ(komponiert(ding("zoom_txt"), QStringLiteral(".5")), "2,5");
    ding("ort")->setText("");
    EXPECT_EQ(komponiert(ding("ort"), QStringLiteral("ê.")), QStringLiteral("ê,"));
}

// A typed character reaches the cell while its editor is still open, and the recomputation follows
// at the release of the key, once for each of the five keys.
TEST_F(MainWindow, TypedInterferersAppearAtOnceAsLines)
{
    gezaehlt();
    tippe("144.5");
    EXPECT_EQ(zelle(0), "144,5");
    EXPECT_EQ(gezaehlt(), 5);
    EXPECT_TRUE(fehler.isEmpty());
    // With 145 in the middle and a span of 2 MHz over 780 columns, 144,5 lies about 195 columns
    // left of column 400.
    EXPECT_EQ(bild().pixelColor(206, 367), clRed);
    EXPECT_EQ(bild().pixelColor(206, 50), clRed);
    EXPECT_EQ(fenster->berechnung().produkte().wert(5), "144,5");
    EXPECT_EQ(fenster->berechnung().produkte().art(5), "S");

    // Typing over a cell replaces its text; Backspace on it empties it.
    taste(Qt::Key_Return, Qt::NoModifier, "\r");
    // Return only closes the editor and stays in the row, and Up in the first row stays too, so
    // the next text goes to the same cell.
    taste(Qt::Key_Up);
    tippe("145");
    EXPECT_EQ(zelle(0), "145");
    taste(Qt::Key_Return, Qt::NoModifier, "\r");
    taste(Qt::Key_Up);
    taste(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(zelle(0), "");
    tippe("144.5");

    // An unreadable cell fails its release; completing the number recomputes cleanly.
    taste(Qt::Key_Return, Qt::NoModifier, "\r");
    taste(Qt::Key_Down);
    gezaehlt();
    tippe("-");
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'-' ist kein gültiger Gleitkommawert.")});
    tippe("5");
    EXPECT_EQ(fehler.size(), 1);
    EXPECT_EQ(zelle(1), "-5");
    // The failed run for "-" counts as well as the good one for "-5".
    EXPECT_EQ(gezaehlt(), 2);
}

// A key held down arrives as pairs of release and press marked as auto-repeat. Those releases must
// not recompute, or holding an arrow key would run a recomputation at each step; only the true
// release does.
TEST_F(MainWindow, EveryKeyReleaseInTheTableRecomputesButAutoRepeatOnlyOnce)
{
    gezaehlt();
    for (int i = 0; i < 10; ++i) taste(Qt::Key_Down);
    EXPECT_EQ(gezaehlt(), 10);
    EXPECT_EQ(stoer()->currentRow(), 10);

    QWidget* tabelle = stoer();
    QKeyEvent erster(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(tabelle, &erster);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(tabelle, &los);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(tabelle, &druck);
    }
    QKeyEvent letzter(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(tabelle, &letzter);
    EXPECT_EQ(gezaehlt(), 1);
    // Ten Downs led to row 10; the first Up and five repeated ones lead to 10 - 6 = 4.
    EXPECT_EQ(stoer()->currentRow(), 4);

    // The release counts even for a key that changes no cell.
    taste(Qt::Key_Shift);
    EXPECT_EQ(gezaehlt(), 1);
}

// Focus moves on the press of Tab, so its release reaches the next control. Coming from BB_txt it
// ends in the table and recomputes; leaving the table it ends in Funkdienst and does not.
TEST_F(MainWindow, TabReleaseBelongsToTheControlThatHasTheFocus)
{
    betrete(ding("BB_txt"));
    gezaehlt();
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), "Stoer");
    EXPECT_EQ(gezaehlt(), 1);
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), "Funkdienst");
    EXPECT_EQ(gezaehlt(), 0);

    // Also from an open cell editor, Tab leaves the table and keeps the typed text.
    stoer()->setFocus();
    tippe("7");
    gezaehlt();
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), "Funkdienst");
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_EQ(zelle(0), "7");
}

// The filter works on typed and composed characters, so pasted text goes in whole. "abc" sorts
// after "0", so the change rule starts the recomputation, which then cannot read it.
TEST_F(MainWindow, PastedTextIsNotFilteredAndFailsTheRecomputation)
{
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    auto* F = ding("F_nutz_txt");
    betrete(F);
    gezaehlt();
    taste(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    EXPECT_EQ(F->text(), "abc");
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'abc' ist kein gültiger Gleitkommawert.")});
}

TEST_F(MainWindow, ContextMenuOfTheTable)
{
    auto* menue = ding<QMenu>("PopupMenu1");
    const QList<QAction*> punkte = menue->actions();
    ASSERT_EQ(punkte.size(), 3);
    EXPECT_EQ(punkte[0]->text(), QStringLiteral("Tabelle löschen"));
    EXPECT_EQ(punkte[1]->text(), QStringLiteral("Tabelle sortieren"));
    EXPECT_EQ(punkte[2]->text(), QStringLiteral("Tabelle drucken"));
    EXPECT_TRUE(punkte[0]->isEnabled());
    EXPECT_FALSE(punkte[1]->isEnabled());
    EXPECT_FALSE(punkte[2]->isEnabled());

    // Through the window, so that the right click becomes a context-menu request.
    QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {}, stoer()->viewport()->mapTo(fenster.get(), QPoint(20, 20)));
    // The menu opens through events, so this waits up to two seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
    menue->hide();

    tippe("100");
    ding("ort")->setText("Berg");
    gezaehlt();
    punkte[0]->trigger();
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_EQ(zelle(0), "");
    EXPECT_EQ(ding("ort")->text(), "Berg");
    EXPECT_EQ(fenster->berechnung().produkte().anzahl(), 0u);
}

// The three recomputations come from the changes of F_nutz_txt, BB_txt and zoom_txt; the free-text
// fields and the emptied table add none of their own. On the second click every text is already in
// place, so there is no change and none runs.
TEST_F(MainWindow, NeuResetsFieldsAndTableThroughTheChangeRule)
{
    tippe("100");
    gezaehlt();
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    EXPECT_EQ(gezaehlt(), 3);
    for (const auto& [name, text] : {std::pair{"F_nutz_txt", "100,000"}, std::pair{"BB_txt", "100"},
                                     std::pair{"zoom_txt", "10"}, std::pair{"Funkdienst", ""}, std::pair{"ort", ""},
                                     std::pair{"bemerkung", ""}}) {
        EXPECT_EQ(ding(name)->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(zelle(0), "");
    EXPECT_EQ(fenster->berechnung().produkte().anzahl(), 0u);
    EXPECT_EQ(bild().pixelColor(400, 200), clMoneyGreen);

    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_TRUE(fehler.isEmpty());
}

// F_nutz_txt changes first, while BB_txt still holds x, so that run fails. The reset must carry on
// past it: the next two changes, to 100 and 10, run without an error.
TEST_F(MainWindow, AnErrorInAChangeHandlerLetsTheResetGoOn)
{
    ding("BB_txt")->setText("x");
    fehler.clear();
    gezaehlt();
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'x' ist kein gültiger Gleitkommawert.")});
    EXPECT_EQ(gezaehlt(), 3);
    EXPECT_EQ(ding("zoom_txt")->text(), "10");
}

TEST_F(MainWindow, DruckenChangesNothingAndQuitCloses)
{
    tippe("144.5");
    const QImage vorher = bild();
    gezaehlt();
    QTest::mouseClick(ding<QToolButton>("Drucken"), Qt::LeftButton);
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_EQ(zelle(0), "144,5");

    QTest::mouseClick(ding<QToolButton>("Quit"), Qt::LeftButton);
    EXPECT_FALSE(fenster->isVisible());
}

// The box is visible for columns 10 to 790 and rows 40 to 390, ends included, but its place and
// text follow the pointer outside too. The frequency is 145 + (x - 400) · 2 / 780: column 11 gives
// 145 - 0,997 = 144,003.
TEST_F(MainWindow, CursorReadoutFollowsThePointer)
{
    auto* graf = ding<Bild>("graf");
    auto* box = ding("Edit1");
    struct Fall {
        QPoint pos;
        bool sichtbar;
        int links;
        QString text;
    };
    for (const Fall& f : {Fall{{400, 200}, true, 533, " 145,000"}, Fall{{10, 200}, true, 169, " 144,000"},
                          Fall{{11, 200}, true, 169, " 144,003"}, Fall{{790, 200}, true, 897, " 146,000"},
                          Fall{{9, 200}, false, 167, " 143,997"}, Fall{{791, 200}, false, 897, " 146,003"},
                          Fall{{400, 39}, false, 533, " 145,000"}, Fall{{400, 40}, true, 533, " 145,000"},
                          Fall{{400, 390}, true, 533, " 145,000"}, Fall{{400, 391}, false, 533, " 145,000"}}) {
        QTest::mouseMove(graf, f.pos);
        EXPECT_EQ(box->isVisible(), f.sichtbar) << f.pos.x() << "," << f.pos.y();
        // The box moves less than the pointer: 780 columns take it from 169 to 897, and with its
        // width of 81 it ends at 978, still inside the window's 984.
        EXPECT_EQ(box->x(), f.links) << f.pos.x();
        EXPECT_EQ(box->y(), 152);
        EXPECT_EQ(box->text(), f.text) << f.pos.x();
    }
    EXPECT_TRUE(fehler.isEmpty());
}

TEST_F(MainWindow, ErrorsAreShownInAStopBoxCaptionedMischlupe)
{
    setzeFehlerAnzeige({});
    QString text;
    QString titel;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QMessageBox::StandardButtons knoepfe;
    // The box is modal and holds up the setText below until it is closed, so what reads and closes
    // it must be set up before.
    sobaldOffen<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        titel = box->windowTitle();
        symbol = box->icon();
        knoepfe = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    ding("BB_txt")->setText("x");
    EXPECT_EQ(text, QStringLiteral("'x' ist kein gültiger Gleitkommawert."));
    EXPECT_EQ(titel, QStringLiteral("Mischlupe"));
    EXPECT_EQ(symbol, QMessageBox::Critical);
    EXPECT_EQ(knoepfe, QMessageBox::Ok);
    // The drawing had got as far as the wanted frequency's tick.
    EXPECT_EQ(bild().pixelColor(400, 375), clBlack);
    EXPECT_EQ(bild().pixelColor(400, 200), clWhite);
}

TEST_F(MainWindow, ReadoutErrorsAreShownAtEveryMoveAndTheCaptureFollowsOutside)
{
    auto* graf = ding<Bild>("graf");
    ding("zoom_txt")->setText("y");
    fehler.clear();
    QTest::mouseMove(graf, QPoint(400, 200));
    QTest::mouseMove(graf, QPoint(410, 200));
    EXPECT_EQ(fehler, QStringList(2, QStringLiteral("'y' ist kein gültiger Gleitkommawert.")));
    EXPECT_EQ(ding("Edit1")->x(), 542);  // the position was set before the error
    EXPECT_EQ(ding("Edit1")->text(), "?");

    ding("zoom_txt")->setText("2");
    ding("F_nutz_txt")->setText("0,05");
    // Column 300 would be 0,05 - 100 · 2 / 780, about -0,206 MHz, but the readout shows zero,
    // padded to eight characters like the others.
    QTest::mouseMove(graf, QPoint(300, 200));
    EXPECT_EQ(ding("Edit1")->text(), "   0,000");

    // With the left button held over the picture, moves outside still arrive.
    ding("F_nutz_txt")->setText("145");
    // Sent through the window, so that Qt itself has to give the pressed widget the moves that
    // follow; sent straight to graf they would arrive there in any case.
    QTest::mousePress(fenster->windowHandle(), Qt::LeftButton, {}, graf->mapTo(fenster.get(), QPoint(100, 100)));
    QTest::mouseMove(fenster->windowHandle(), graf->mapTo(fenster.get(), QPoint(-100, 100)));
    EXPECT_EQ(ding("Edit1")->x(), 67);
    EXPECT_FALSE(ding("Edit1")->isVisible());
    QTest::mouseRelease(fenster->windowHandle(), Qt::LeftButton, {}, graf->mapTo(fenster.get(), QPoint(-100, 100)));
}

// The error box comes up while the cell is being edited. Were the editor closed by it, the 5 would
// start a new text and the cell would hold 5 instead of -5.
TEST_F(MainWindow, AnErrorBoxLeavesTheCellEditorOpenWithWhatWasTyped)
{
    setzeFehlerAnzeige({});
    int boxen = 0;
    sobaldOffen<QMessageBox>([&](QMessageBox* box) {
        ++boxen;
        box->button(QMessageBox::Ok)->click();
    });
    tippe("-");
    QApplication::processEvents();
    tippe("5");
    EXPECT_EQ(boxen, 1);
    EXPECT_EQ(zelle(0), "-5");
}

TEST_F(MainWindow, ClearingTheTableKeepsTheCurrentCellForTyping)
{
    stoer()->setCurrentCell(2, 0);
    tippe("100");
    ding<QMenu>("PopupMenu1")->actions()[0]->trigger();
    EXPECT_EQ(zelle(2), "");
    EXPECT_EQ(stoer()->currentRow(), 2);
    tippe("7");
    EXPECT_EQ(zelle(2), "7");
}

TEST_F(MainWindow, NeuRecomputesOnlyForChangedFieldsAndTheFirstSeesTheEmptyTable)
{
    tippe("100");
    ding("F_nutz_txt")->setText("100,000");
    ding("zoom_txt")->setText("10");
    // Notes the first cell and BB_txt at each recomputation, which shows how far the reset had
    // come.
    QStringList gesehen;
    QObject::connect(&fenster->berechnung(), &Neuberechnung::berechnet, fenster.get(),
                     [&] { gesehen << zelle(0) + "|" + ding("BB_txt")->text(); });
    gezaehlt();
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_EQ(gesehen, QStringList{"|100"});

    ding("BB_txt")->setText("25");
    ding("F_nutz_txt")->setText("145");
    tippe("3");
    gesehen.clear();
    gezaehlt();
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    // F_nutz_txt goes first and its run still sees 25; BB_txt gives the second, and zoom_txt
    // already holds 10. Both see an empty cell, since the table is cleared before the fields.
    EXPECT_EQ(gezaehlt(), 2);
    EXPECT_EQ(gesehen, (QStringList{"|25", "|100"}));
}

TEST_F(MainWindow, FieldsAreBoldBlueWithoutLengthLimitAndTheCellEditorKeepsTheTableLook)
{
    auto* F = ding("F_nutz_txt");
    EXPECT_TRUE(F->font().bold());
    EXPECT_EQ(F->font().pixelSize(), 16);
    EXPECT_EQ(ding("Edit1")->font().pixelSize(), 13);
    EXPECT_FALSE(ding("Edit1")->font().bold());
    EXPECT_EQ(stoer()->font().pixelSize(), 16);

    const auto blau = [](const QImage& bild) {
        // Smoothed glyph edges mix with the background, so this looks for one pixel of the full
        // text colour.
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) == QColor(0, 0, 255)) return true;
        return false;
    };
    F->setText("888");
    EXPECT_TRUE(blau(F->grab().toImage()));
    tippe("888");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(blau(editor->grab().toImage()));

    // QLineEdit stops at 32767 characters by default, so 40000 shows whether that limit was
    // lifted.
    const QString lang(40000, u'x');
    ding("bemerkung")->setText(lang);
    EXPECT_EQ(ding("bemerkung")->text().size(), lang.size());
    editor->setText(lang);
    EXPECT_EQ(zelle(0).size(), lang.size());
}

// Centring uses the outer size with the frame. On a desktop 800 wide an outer width of 984 would
// give (800 - 984) / 2 = -92, which becomes 0, so the top-left corner stays in view.
TEST_F(MainWindow, PlacedCentredOnTheDesktopAndNeverOffItsTopLeft)
{
    const QRect desktop = fenster->screen()->virtualGeometry();
    const QSize aussen = fenster->frameGeometry().size();
    EXPECT_EQ(fenster->frameGeometry().topLeft(),
              QPoint(std::max(0, (desktop.width() - aussen.width()) / 2), std::max(0, (desktop.height() - aussen.height()) / 2)));
}

// What the screen shows, read back from the window system, not a fresh rendering.
static QImage aufDemSchirm(QWidget* fenster, const QRect& bereich)
{
    // Images of different formats do not compare equal, so both sides are brought to RGB32.
    return fenster->screen()->grabWindow(fenster->winId(), bereich.x(), bereich.y(), bereich.width(), bereich.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainWindow, TheScreenShowsEveryPictureAsItIsDrawn)
{
    const QRect graf = ding<Bild>("graf")->geometry();
    // The window system may show a drawing some time after it is made, so the comparison is
    // repeated until it holds or the time runs out.
    const auto zeigtBild = [&] {
        QApplication::processEvents();
        return aufDemSchirm(fenster.get(), graf) == bild().convertToFormat(QImage::Format_RGB32);
    };
    // The start picture, pixel for pixel as the golden image has it.
    EXPECT_TRUE(QTest::qWaitFor(zeigtBild, 5000));
    // The drawing's own test writes it anew; the window only shows it.
    if (!goldenNeu()) {
        EXPECT_TRUE(wieGolden(aufDemSchirm(fenster.get(), graf), QStringLiteral("start.png")));
    }

    // Each keystroke's picture reaches the screen.
    for (const char* getippt : {"1", "4", "4", ".", "5"}) {
        tippe(QString::fromLatin1(getippt));
        EXPECT_TRUE(QTest::qWaitFor(zeigtBild, 5000)) << getippt;
    }
    EXPECT_EQ(aufDemSchirm(fenster.get(), graf).pixelColor(206, 200), clRed);
    betrete(ding("zoom_txt"));
    // At a span of 4 MHz the line stands only about 98 columns left of the middle, so column 206
    // becomes white again.
    tippe("4");
    EXPECT_TRUE(QTest::qWaitFor(zeigtBild, 5000));
    EXPECT_EQ(aufDemSchirm(fenster.get(), graf).pixelColor(206, 200), clWhite);
}

// The whole window as it starts, pixel for pixel: every control, caption, shape and the
// picture in their places.
TEST_F(MainWindow, TheWindowAtStartMatchesItsGoldenImage)
{
    // Lets pending paint events run before the screen is read.
    QApplication::processEvents();
    EXPECT_TRUE(wieGolden(aufDemSchirm(fenster.get(), fenster->rect()), QStringLiteral("window.png")));
    if (goldenNeu()) GTEST_SKIP() << "written anew";
}
