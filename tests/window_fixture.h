#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/error_display.h"
#include "app/picture_widget.h"
#include "app/tqz5.h"

// Runs `handeln` on the next modal window of type T as soon as it is open. One that does not
// open within the time-out fails the test, and whatever modal window stands instead is closed,
// so that a test never hangs.
template <class T>
void sobaldOffen(std::function<void(T*)> handeln, int frist = 10000)
{
    auto* warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, handeln, ende = QDeadlineTimer(frist)] {
        if (auto* fenster = qobject_cast<T*>(QApplication::activeModalWidget()); fenster && fenster->isVisible()) {
            warten->stop();
            warten->deleteLater();
            handeln(fenster);
        } else if (ende.hasExpired()) {
            warten->stop();
            warten->deleteLater();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened";
            if (QWidget* anderes = QApplication::activeModalWidget()) anderes->close();
        }
    });
    warten->start();
}

// Names the file in the open file dialog, as a user types it, and confirms it with Enter.
inline void bestaetige(QFileDialog* dialog, const QString& name)
{
    auto* zeile = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(zeile, nullptr);
    // The dialog fills its folder in the background: the completer could take the Enter, and
    // the file it proposed could be selected late over the typed name, unless it is this one.
    zeile->setCompleter(nullptr);
    dialog->selectFile(name);
    zeile->setText(name);
    QTest::keyClick(zeile, Qt::Key_Return);
}

// The main window shown headless, with the error display replaced by a recorder, the
// recomputations counted and helpers that press keys as a user does.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

class MainWindow : public testing::Test {
protected:
    void SetUp() override { zeige(); }

    void zeige(const QString& ersteArgument = {})
    {
        mischlupe::setzeFehlerAnzeige([this](const QString& text) { fehler << text; });
        fenster = std::make_unique<mischlupe::TQZ5>(ersteArgument);
        berechnungen = std::make_unique<QSignalSpy>(&fenster->berechnung(), &mischlupe::Neuberechnung::berechnet);
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }

    void TearDown() override { mischlupe::setzeFehlerAnzeige({}); }

    template <class T = QLineEdit>
    T* ding(const char* name)
    {
        T* d = fenster->findChild<T*>(QLatin1String(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }

    QTableWidget* stoer() { return ding<QTableWidget>("Stoer"); }

    // Opens a window through an entry of the picture's context menu, as a user does.
    QWidget* oeffneAusBildmenue(int eintrag, const QString& fenstername)
    {
        auto* graf = ding<mischlupe::Bild>("graf");
        QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {}, graf->mapTo(fenster.get(), QPoint(300, 200)));
        auto* menue = ding<QMenu>("bildMenue");
        EXPECT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
        menue->actions()[eintrag]->trigger();
        menue->hide();
        auto* neues = fenster->findChild<QWidget*>(fenstername);
        EXPECT_TRUE(neues && neues->isVisible()) << fenstername.toStdString();
        return neues;
    }
    const QImage& bild() { return fenster->berechnung().bild(); }
    QString fokus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    QString zelle(int zeile)
    {
        const QTableWidgetItem* z = stoer()->item(zeile, 0);
        return z ? z->text() : QString();
    }

    // A key as the user presses it: the press goes to the focused control, the release to
    // whichever control has the focus by then.
    void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {})
    {
        // After a modal box closes, the window system hands the activation back to the window.
        if (!QApplication::focusWidget()) {
            QApplication::setActiveWindow(fenster.get());
            QApplication::processEvents();
        }
        QKeyEvent druck(QEvent::KeyPress, key, mod, text);
        QApplication::sendEvent(QApplication::focusWidget(), &druck);
        QApplication::processEvents();
        QKeyEvent los(QEvent::KeyRelease, key, mod, text);
        QApplication::sendEvent(QApplication::focusWidget(), &los);
        QApplication::processEvents();
    }

    void tippe(const QString& text)
    {
        for (QChar c : text) {
            const int code = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            taste(static_cast<Qt::Key>(code < 0x7f ? code : 0), Qt::NoModifier, QString(c));
        }
    }

    // Puts the focus into a field with its whole text selected, as the Tab key does.
    void betrete(QLineEdit* feld)
    {
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
    }

    int gezaehlt()
    {
        const auto n = static_cast<int>(berechnungen->count());
        berechnungen->clear();
        return n;
    }

    std::unique_ptr<mischlupe::TQZ5> fenster;
    std::unique_ptr<QSignalSpy> berechnungen;
    QStringList fehler;
};

