#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

#include "window_fixture.h"

using namespace mischlupe;

namespace {

class WindowInput : public MainWindow {
protected:
    // The cell editor of a table row, opened by typing into it.
    QLineEdit* zellEditor(int zeile, const QString& getippt)
    {
        stoer()->setFocus();
        stoer()->setCurrentCell(zeile, 0);
        tippe(getippt);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    void einfuegen(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        taste(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    }
};

const char* const kZahlenfelder[] = {"F_nutz_txt", "BB_txt", "zoom_txt"};
const char* const kTextfelder[] = {"Funkdienst", "ort", "bemerkung"};

}  // namespace

TEST_F(WindowInput, TheKeyFilterLetsThroughUpToNineAndDropsFromColonOn)
{
    struct Fall {
        QString zeichen;
        bool durch;
    };
    const Fall faelle[] = {{"/", true}, {"0", true}, {"9", true}, {":", false}, {";", false}, {"A", false},
                           {QString(QChar(0x7F)), false}, {QStringLiteral("ä"), false}, {" ", true}, {"-", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeichen.toStdString());
        // A typed character, not the Delete key: its key code is none of the editing keys.
        const Qt::Key code = f.zeichen[0].unicode() < 0x7F ? Qt::Key(f.zeichen[0].unicode()) : Qt::Key_unknown;
        for (const char* name : kZahlenfelder) {
            auto* feld = ding(name);
            betrete(feld);
            taste(Qt::Key_1, Qt::NoModifier, "1");
            taste(code, Qt::NoModifier, f.zeichen);
            EXPECT_EQ(feld->text(), f.durch ? "1" + f.zeichen : "1") << name;
        }
        // The free texts take every printable character.
        for (const char* name : kTextfelder) {
            auto* feld = ding(name);
            feld->clear();
            feld->setFocus();
            taste(code, Qt::NoModifier, f.zeichen);
            EXPECT_EQ(feld->text(), f.zeichen[0].isPrint() ? f.zeichen : "") << name;
        }
        zellEditor(7, "1");
        taste(code, Qt::NoModifier, f.zeichen);
        EXPECT_EQ(zelle(7), f.durch ? "1" + f.zeichen : "1");
        taste(Qt::Key_Return, Qt::NoModifier, "\r");
    }
}

TEST_F(WindowInput, DeleteAndBackspaceEditEverywhereAndTheirReleaseInTheTableRecomputes)
{
    const QString entf(QChar(0x7F));
    for (const char* name : {"F_nutz_txt", "BB_txt", "zoom_txt", "Funkdienst", "ort", "bemerkung"}) {
        auto* feld = ding(name);
        const QString vorher = feld->text();
        feld->setText("145,5");
        feld->setFocus();
        feld->setCursorPosition(1);
        taste(Qt::Key_Delete, Qt::NoModifier, entf);
        EXPECT_EQ(feld->text(), "15,5") << name;
        taste(Qt::Key_Backspace, Qt::NoModifier, "\b");
        EXPECT_EQ(feld->text(), "5,5") << name;
        // Shift+Delete cuts the selection.
        feld->selectAll();
        taste(Qt::Key_Delete, Qt::ShiftModifier, entf);
        EXPECT_EQ(feld->text(), "") << name;
        EXPECT_EQ(QApplication::clipboard()->text(), "5,5") << name;
        feld->setText(vorher);
    }
    fehler.clear();

    auto* editor = zellEditor(2, "144,55");
    editor->setCursorPosition(4);
    gezaehlt();
    taste(Qt::Key_Delete, Qt::NoModifier, entf);
    EXPECT_EQ(zelle(2), "144,5");
    EXPECT_EQ(gezaehlt(), 1);
    taste(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(zelle(2), "1445");
    EXPECT_EQ(gezaehlt(), 1);

    // On a cell that is not being edited Delete types nothing, as no typed character opens the
    // editor; its release still recomputes.
    taste(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(fokus(), "Stoer");
    ASSERT_EQ(stoer()->currentRow(), 2);
    gezaehlt();
    taste(Qt::Key_Delete, Qt::NoModifier, entf);
    EXPECT_EQ(zelle(2), "1445");
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
}

TEST_F(WindowInput, PastedLineBreaksCutTheTextAsAOneLineInputDoes)
{
    struct Fall {
        const char* vorher;
        int cursor;
        QString eingefuegt;
        const char* nachher;
    };
    const Fall faelle[] = {
        {"", 0, "Relais\nfunk", "Relais"},
        {"", 0, "Relais\r\nfunk", "Relais"},
        {"", 0, "Relais\rfunk\nmehr", "Relais"},
        {"AB", 1, "x\ny", "AxB"},
        {"AB", 2, "\nzwei", "AB"},
        {"AB", 0, "ohne Umbruch", "ohne UmbruchAB"},
    };
    for (const char* name : kTextfelder) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(name) + " <- " + f.eingefuegt.toStdString());
            auto* feld = ding(name);
            feld->setText(f.vorher);
            feld->setFocus();
            feld->setCursorPosition(f.cursor);
            einfuegen(f.eingefuegt);
            EXPECT_EQ(feld->text(), f.nachher);
        }
    }
    // The numeric fields too; pasted text is otherwise not filtered, so the point stays.
    for (const char* name : kZahlenfelder) {
        auto* feld = ding(name);
        betrete(feld);
        einfuegen("145.1\r\n145,2");
        EXPECT_EQ(feld->text(), "145.1") << name;
    }
    for (const char* name : kZahlenfelder) ding(name)->setText(name == std::string("BB_txt") ? "25" : "2");
    ding("F_nutz_txt")->setText("145,0");
    fehler.clear();

    zellEditor(4, "1");
    einfuegen("45,1\n145,2");
    EXPECT_EQ(zelle(4), "145,1");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
}

// A column copied from a spreadsheet fills the table from the current row down, and its key
// recomputes once, as any key in the table does.
TEST_F(WindowInput, APastedListFillsARowPerLineFromTheCurrentOneDown)
{
    const QStringList vorher{"144,6", "", "999", "150", "", "146"};
    for (int r = 0; r < vorher.size(); ++r) stoer()->setItem(r, 0, new QTableWidgetItem(vorher[r]));
    stoer()->setFocus();
    stoer()->setCurrentCell(2, 0);
    gezaehlt();
    einfuegen("145,1\r\n\r\n145,3\tRelais\n");
    EXPECT_EQ(fokus(), "Stoer") << "no cell editor opened";
    const QStringList nachher{"144,6", "", "145,1", "", "145,3", "146"};
    for (int r = 0; r < nachher.size(); ++r) EXPECT_EQ(zelle(r), nachher[r]) << "row " << r + 1;
    EXPECT_EQ(gezaehlt(), 1);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join('|').toStdString();
    // The recomputation read them: the interferers themselves close the product list.
    QStringList stoerer;
    const ProduktListe& liste = fenster->berechnung().produkte();
    for (std::size_t z = 1; z <= liste.anzahl(); ++z)
        if (liste.artVon(z) == Art::S) stoerer << QStringLiteral("f%1 %2").arg(liste.herkunft(z).erster).arg(QString::fromUtf8(liste.wert(z)));
    EXPECT_EQ(stoerer, QStringList({"f1 144,6", "f3 145,1", "f5 145,3", "f6 146"}));
}

TEST_F(WindowInput, APastedListLongerThanTheRowsLeftChangesNothing)
{
    stoer()->setItem(97, 0, new QTableWidgetItem("145"));
    stoer()->setFocus();
    stoer()->setCurrentCell(97, 0);
    einfuegen("1\n2\n3\n4\n");
    EXPECT_EQ(fehler, QStringList{"Die eingefügte Liste hat 4 Zeilen, ab Zeile 98 ist in der Tabelle nur Platz für 3. Es wurde nichts eingefügt."});
    EXPECT_EQ(zelle(97), "145");
    EXPECT_EQ(zelle(98), "");
    EXPECT_EQ(zelle(99), "");
}

TEST_F(WindowInput, DroppedLineBreaksCutTheTextToo)
{
    auto* feld = ding("Funkdienst");
    feld->setText("");
    QMimeData daten;
    daten.setText("Relais\nfunk");
    QDragEnterEvent betreten(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(feld, &betreten);
    QDropEvent fallen(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(feld, &fallen);
    EXPECT_EQ(feld->text(), "Relais");
}

// Return or Escape confirms the error box on its press; its release then reaches the table,
// whose press it was not: it recomputes nothing, so the box stays closed.
TEST_F(MainWindow, ReturnOrEscapeOnTheErrorBoxClosesItForGood)
{
    for (Qt::Key bestaetigung : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(bestaetigung == Qt::Key_Return ? "Return" : "Escape");
        mischlupe::setzeFehlerAnzeige({});  // the real box
        int boxen = 0;
        QTimer waechter;
        waechter.setInterval(5);
        QObject::connect(&waechter, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ++boxen;
            QKeyEvent druck(QEvent::KeyPress, bestaetigung, Qt::NoModifier);
            QApplication::sendEvent(box, &druck);
        });
        waechter.start();

        stoer()->setFocus();
        stoer()->setCurrentCell(0, 0);
        gezaehlt();
        tippe(QStringLiteral("-"));  // unreadable: the release recomputes, fails and opens the box
        EXPECT_EQ(boxen, 1);
        EXPECT_EQ(gezaehlt(), 1);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

        QApplication::setActiveWindow(fenster.get());
        QKeyEvent los(QEvent::KeyRelease, bestaetigung, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &los);
        QApplication::processEvents();
        EXPECT_EQ(gezaehlt(), 0);
        EXPECT_EQ(boxen, 1);

        // An ordinary keystroke in the table still recomputes once.
        taste(Qt::Key_Backspace);
        EXPECT_EQ(gezaehlt(), 1);
        EXPECT_EQ(boxen, 1);
        EXPECT_EQ(zelle(0), QString());
        waechter.stop();
        taste(Qt::Key_Escape);  // leaves the cell editor
        gezaehlt();
    }
}

namespace {

QStringList* qtWarnungen = nullptr;

void merkeWarnung(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    if (qtWarnungen && art == QtWarningMsg) *qtWarnungen << text;
}

}  // namespace

// Value, Return, Down, as fast as a user types them: the keys wait in the queue together, as
// they do when they come quicker than the window answers. Every value lands in its row and Qt
// has nothing to warn about.
TEST_F(MainWindow, TypingFastIntoTheTableLosesNothingAndWarnsOfNothing)
{
    QStringList warnungen;
    qtWarnungen = &warnungen;
    const QtMessageHandler vorher = qInstallMessageHandler(merkeWarnung);
    stoer()->setFocus();
    stoer()->setCurrentCell(0, 0);
    QWindow* fensterFlaeche = fenster->windowHandle();
    const auto stelle = [&](Qt::Key key, const QString& text) {
        QCoreApplication::postEvent(fensterFlaeche, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(fensterFlaeche, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    };
    constexpr int kZeilen = 30;
    for (int z = 0; z < kZeilen; ++z) {
        for (QChar c : QString::number(140 + z)) stelle(static_cast<Qt::Key>(c.unicode()), QString(c));
        stelle(Qt::Key_Return, QStringLiteral("\r"));
        stelle(Qt::Key_Down, {});
    }
    QApplication::processEvents();
    QApplication::processEvents();
    qInstallMessageHandler(vorher);
    qtWarnungen = nullptr;
    EXPECT_TRUE(warnungen.isEmpty()) << warnungen.join(u'\n').toStdString();
    for (int z = 0; z < kZeilen; ++z) EXPECT_EQ(zelle(z), QString::number(140 + z)) << z;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}
