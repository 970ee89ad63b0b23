#include <QLabel>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "storage/analysis_settings.h"
#include "storage/calc_file.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

// Two rows 10 kHz apart with the spacing at the bandwidth of 12,5 kHz, and no product within
// 6,25 kHz of any row: only the spacing makes f1 and f2 incompatible. Worked out in fractions.
class MinimumSpacing : public MainWindow {
protected:
    void SetUp() override
    {
        // The options' defaults: the minimum spacing is the bandwidth.
        QSettings einstellungen = analyseEinstellungen();
        einstellungen.clear();
        einstellungen.sync();
        const QString plan = ordner.filePath(QStringLiteral("abstand.qz5"));
        schreibeDatei(plan, dateiZeilen({"145,5", "12,5", "Amateurfunk analog", "2", "Quellbrunn", "Zwei Sender zu dicht"},
                                        {"145", "145,01", "146"}));
        zeige(plan);
    }

    void TearDown() override
    {
        analyseEinstellungen().clear();
        MainWindow::TearDown();
    }

    QTemporaryDir ordner;
};

}  // namespace

TEST_F(MinimumSpacing, TheReceiversTabNamesTheRowsTooCloseWhenNoProductHitsThem)
{
    QWidget* analyse = oeffneAusBildmenue(1, QStringLiteral("Analyse"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyse));
    auto* tabs = analyse->findChild<QTabWidget*>(QStringLiteral("tabs"));
    ASSERT_NE(tabs, nullptr);
    int reiter = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(u'&') == QStringLiteral("Empfänger")) reiter = i;
    ASSERT_GE(reiter, 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(reiter).center());
    ASSERT_EQ(tabs->currentIndex(), reiter);

    auto* satz = analyse->findChild<QLabel*>(QStringLiteral("empfaengerSatz"));
    ASSERT_NE(satz, nullptr);
    const QString erwartet = QStringLiteral("2 von 3 Empfängern sind nicht verträglich: f1 f2.");
    // The analysis may answer after the window opens: its sentence is awaited, within bounds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return satz->isVisible() && satz->text() == erwartet; }, 10000))
        << satz->text().toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}
