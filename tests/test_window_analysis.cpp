#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QPrintPreviewDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "app/analysis_plot_widget.h"
#include "app/analysis_window.h"
#include "calc/number_text.h"
#include "storage/analysis_settings.h"
#include "storage/calc_file.h"
#include "poppler.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

// A repeater site: eight co-sited transmitters around the protected 145,0875 MHz.
const QStringList kRelais = {"145,6875", "145,1125", "144,8", "145,4", "145,2", "144,925", "145,6", "145,3"};

class AnalysisWindow : public MainWindow {
protected:
    void SetUp() override
    {
        // Every test starts from the options' defaults.
        QSettings einstellungen = analyseEinstellungen();
        einstellungen.clear();
        einstellungen.sync();
        plan_ = ordner.filePath(QStringLiteral("relais.qz5"));
        schreibeDatei(plan_, dateiZeilen({"145,0875", "12,5", "Amateurfunk analog", "0,1", "Quellbrunn", ""}, kRelais));
        zeige(plan_);
    }

    // Nor does a later test in the same run find the window remembered as open.
    void TearDown() override
    {
        QSettings einstellungen = analyseEinstellungen();
        einstellungen.clear();
        MainWindow::TearDown();
    }

    // Opens the analysis through the picture's context menu, as a user does, and waits for its
    // first answer.
    QWidget* oeffneAnalyse()
    {
        QWidget* analyse = oeffneAusBildmenue(1, QStringLiteral("Analyse"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(analyse));
        wartet(analyse);
        return analyse;
    }

    // Waits until the analysis shows the answer to the last change: it computes beside the
    // event loop and marks what it shows as out of date until then.
    static void wartet(QWidget* analyse)
    {
        const auto* veraltet = analyse->findChild<QLabel*>(QStringLiteral("veraltet"));
        ASSERT_NE(veraltet, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([veraltet] { return veraltet->isHidden(); }, kAntwortFrist)) << "keine Antwort";
    }

    // Far more than any analysis of these tests takes, even on a busy machine.
    static constexpr int kAntwortFrist = 30000;
    // Far more than laying out a window takes.
    static constexpr int kLayoutFrist = 5000;

    template <class T>
    T* in(QWidget* wo, const char* name)
    {
        T* d = wo->findChild<T*>(QLatin1String(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }

    // Lets a window lay itself out anew: each change of a size travels up one level per pass of
    // the event loop.
    static void legeAus(QWidget* fenster)
    {
        for (int runde = 0; runde < 20; ++runde) {
            const QSize vorher = fenster->minimumSizeHint();
            const QSize groesse = fenster->size();
            QApplication::processEvents();
            if (runde > 1 && fenster->minimumSizeHint() == vorher && fenster->size() == groesse) return;
        }
    }

    // What is cut of the window's controls as it stands: a line edit that must scroll to show
    // its text or has no room for its placeholder, a label, check box or button squeezed below
    // the size its text needs, a tab bar hidden or covered.
    static QStringList abgeschnitten(QWidget* fenster)
    {
        QStringList was;
        const auto name = [](const QWidget* w) {
            return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
        };
        for (QLineEdit* feld : fenster->findChildren<QLineEdit*>()) {
            if (!feld->isVisible()) continue;
            const QString war = feld->text();
            for (const QString& t : {war, feld->placeholderText()}) {
                // Shown as typed text, for the room it takes is the same.
                // The line edit scrolls its text as it paints.
                const auto cursor = [feld] {
                    feld->grab();
                    return feld->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                };
                feld->setText(t);
                feld->setCursorPosition(0);
                const int anfang = cursor();
                feld->end(false);
                if (cursor() - anfang < feld->fontMetrics().horizontalAdvance(t))
                    was << name(feld) + QStringLiteral(" zeigt nicht ganz: ") + t;
            }
            feld->setText(war);
        }
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
            auto* zeile = qobject_cast<QLabel*>(w);
            const int hoehe = zeile && zeile->wordWrap() ? zeile->heightForWidth(zeile->width()) : w->sizeHint().height();
            if (w->width() < w->sizeHint().width() || w->height() < hoehe)
                was << QStringLiteral("%1 hat %2×%3 statt %4×%5")
                           .arg(name(w))
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->sizeHint().width())
                           .arg(hoehe);
        }
        auto* tabs = fenster->findChild<QTabWidget*>(QStringLiteral("tabs"));
        QTabBar* leiste = tabs->tabBar();
        const QRect leisteImFenster(leiste->mapTo(fenster, QPoint(0, 0)), leiste->size());
        const QWidget* plot = fenster->findChild<Analysebild*>();
        if (!leiste->isVisible() || leiste->height() < leiste->sizeHint().height() || !fenster->rect().contains(leisteImFenster) ||
            leisteImFenster.intersects(QRect(plot->mapTo(fenster, QPoint(0, 0)), plot->size())))
            was << QStringLiteral("die Reiter sind verdeckt");
        for (int i = 0; i < leiste->count(); ++i)
            if (!leiste->rect().contains(leiste->tabRect(i))) was << QStringLiteral("Reiter %1 ist abgeschnitten").arg(i);
        return was;
    }

    // Turns the mouse wheel over the middle of the plot, each notch closer.
    void dreheRad(Analysebild* plot, int rasten)
    {
        const QPointF mitte(plot->width() / 2.0, plot->height() / 2.0);
        for (int i = 0; i < rasten; ++i) {
            QWheelEvent rad(mitte, plot->mapToGlobal(mitte), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                            false);
            QApplication::sendEvent(plot, &rad);
        }
    }

    // Loads a calculation file through "Laden" and its dialog, as a user does.
    void ladeAus(const QString& pfad)
    {
        QApplication::setActiveWindow(fenster.get());
        sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
        QTest::mouseClick(ding<QToolButton>("Laden"), Qt::LeftButton);
    }

    QAbstractItemModel* tabelle(QWidget* analyse, const char* name) { return in<QTableView>(analyse, name)->model(); }
    QString text(QAbstractItemModel* m, int zeile, int spalte) { return m->index(zeile, spalte).data().toString(); }
    Analysebild* plotVon(QWidget* analyse) { return in<Analysebild>(analyse, "analysebild"); }

    // A ninth row typed into the main window's table, on the channel itself.
    void tippeNeunteZeile()
    {
        QApplication::setActiveWindow(fenster.get());
        stoer()->setFocus();
        stoer()->setCurrentCell(8, 0);
        tippe(QStringLiteral("145.0875"));
        taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }

    // Exports a tab's table through its file dialog and returns the file's bytes.
    QByteArray exportiere(QWidget* analyse, const QString& seite, const QString& name)
    {
        const QString pfad = ordner.filePath(name);
        sobaldOffen<QFileDialog>([pfad](QFileDialog* d) { bestaetige(d, pfad); });
        analyse->findChild<QPushButton*>(seite + QStringLiteral("Export"))->click();
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    // A plan of a hundred rows between 144 and 145 MHz, 29 kHz apart modulo 1 MHz: none twice and
    // no product 0. F 145,5 MHz, B 12,5 kHz, S 20 MHz.
    QString hundertZeilen()
    {
        QStringList zeilen;
        for (int i = 0; i < 100; ++i) zeilen << QStringLiteral("144,%1").arg(29 * i % 1000, 3, 10, QLatin1Char('0'));
        const QString pfad = ordner.filePath(QStringLiteral("hundert.qz5"));
        schreibeDatei(pfad, dateiZeilen({"145,5", "12,5", "", "20", "", ""}, zeilen));
        return pfad;
    }

    // Types into an option's field, as a user does, without waiting for the answer.
    void tippeOption(QWidget* analyse, const char* name, const QString& text)
    {
        auto* feld = in<QLineEdit>(analyse, name);
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }

    QByteArray befehl(const QStringList& optionen)
    {
        QProcess p;
        p.start(QStringLiteral(MISCHLUPE_REPORT), optionen + QStringList{plan_});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.readAllStandardOutput();
    }

    QTemporaryDir ordner;
    QString plan_;
};

}  // namespace

TEST_F(AnalysisWindow, OpensBesideTheMainWindowAndFollowsEveryRecomputation)
{
    QWidget* analyse = oeffneAnalyse();
    EXPECT_EQ(analyse->windowTitle(), QStringLiteral("Analyse"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    ASSERT_EQ(treffer->rowCount(), 4);
    EXPECT_EQ(text(treffer, 0, 4), QStringLiteral("f1+f3−f4"));
    EXPECT_EQ(in<QLabel>(analyse, "empfaengerSatz")->text(),
              QStringLiteral("8 von 8 Empfängern sind nicht verträglich: f1 f2 f3 f4 f5 f6 f7 f8."));
    EXPECT_TRUE(in<QLabel>(analyse, "anzahlen")->text().startsWith(QStringLiteral("S 8 (1 im Span) · H2 8")));

    // A ninth row, typed in the main window: the analysis follows.
    tippeNeunteZeile();
    wartet(analyse);
    QStringList formeln;
    for (int z = 0; z < treffer->rowCount(); ++z) formeln << text(treffer, z, 4);
    EXPECT_TRUE(formeln.contains(QStringLiteral("f9"))) << formeln.join(u' ').toStdString();
    EXPECT_GT(treffer->rowCount(), 4);

    // Closing it changes nothing in the main window.
    const QImage vorher = bild();
    analyse->close();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(bild() == vorher);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, FamiliesAndOptionsChangeTheAnswersAndAreRemembered)
{
    QWidget* analyse = oeffneAnalyse();
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    ASSERT_EQ(treffer->rowCount(), 4);
    in<QCheckBox>(analyse, "familie_IM5x3")->click();
    wartet(analyse);
    EXPECT_EQ(treffer->rowCount(), 2);

    auto* raster = in<QLineEdit>(analyse, "raster");
    raster->setFocus();
    raster->selectAll();
    QTest::keyClicks(raster, QStringLiteral("25"));
    wartet(analyse);
    EXPECT_EQ(tabelle(analyse, "kanaeleTabelle")->rowCount(), 4);  // 145,05 … 145,125

    QSettings einstellungen = analyseEinstellungen();
    const Analyseoptionen gemerkt = ladeAnalyseoptionen(einstellungen);
    EXPECT_FALSE(gemerkt.familien.test(std::size_t(Familie::IM5x3)));
    EXPECT_TRUE(gemerkt.familien.test(std::size_t(Familie::IM3x3)));
    EXPECT_EQ(gemerkt.raster, "25");
}

// Each number field stands right of its label and shows the remembered value, or what an empty
// one stands for; the switch for F says what it does when the pointer rests on it.
TEST_F(AnalysisWindow, TheOptionsAreLabelledAndStartAtTheirDefaults)
{
    QWidget* analyse = oeffneAnalyse();
    const struct {
        const char* feld;
        QString beschriftung, text, leer;
    } faelle[] = {
        {"sendebreite", "Sendebreite (kHz)", "0", ""},
        {"raster", "Raster (kHz)", "12,5", ""},
        {"abstand", "Mindestabstand (kHz)", "", "Bandbreite"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        auto* feld = in<QLineEdit>(analyse, f.feld);
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->text(), f.text);
        EXPECT_EQ(feld->placeholderText(), f.leer);
        // The label is the nearest one on the field's left, on its line.
        const QRect wo(feld->mapTo(analyse, QPoint(0, 0)), feld->size());
        const QLabel* links = nullptr;
        for (const QLabel* l : analyse->findChildren<QLabel*>()) {
            const QRect r(l->mapTo(analyse, QPoint(0, 0)), l->size());
            if (!l->isVisible() || r.right() >= wo.left() || r.bottom() < wo.top() || r.top() > wo.bottom()) continue;
            if (!links || r.right() > links->mapTo(analyse, QPoint(links->width(), 0)).x()) links = l;
        }
        ASSERT_NE(links, nullptr);
        EXPECT_EQ(links->text(), f.beschriftung);
    }
    auto* sendetMit = in<QCheckBox>(analyse, "mitNutzfrequenz");
    EXPECT_EQ(sendetMit->text(), QStringLiteral("Nutzfrequenz sendet mit"));
    EXPECT_EQ(sendetMit->toolTip(), QStringLiteral("Der Träger der Nutzfrequenz nimmt als eine Zeile mehr, F, an jeder Produktfamilie teil."));
    EXPECT_FALSE(sendetMit->isChecked());
}

TEST_F(AnalysisWindow, AnUnreadableOptionIsShownInPlaceWithoutAnErrorBox)
{
    QWidget* analyse = oeffneAnalyse();
    auto* raster = in<QLineEdit>(analyse, "raster");
    raster->setFocus();
    raster->selectAll();
    QTest::keyClick(raster, Qt::Key_0);
    wartet(analyse);
    auto* meldung = in<QLabel>(analyse, "fehler");
    EXPECT_TRUE(meldung->isVisible());
    EXPECT_EQ(meldung->text(), QStringLiteral("Die Analyse ist nicht möglich: Das Raster muss größer als 0 sein."));
    EXPECT_EQ(tabelle(analyse, "trefferTabelle")->rowCount(), 0);
    EXPECT_TRUE(fehler.isEmpty());
    QTest::keyClick(raster, Qt::Key_5);  // "05"
    wartet(analyse);
    EXPECT_FALSE(meldung->isVisible());
    EXPECT_EQ(tabelle(analyse, "trefferTabelle")->rowCount(), 4);
}

TEST_F(AnalysisWindow, TheWheelZoomsAroundThePointerDraggingPansADoubleClickReturns)
{
    QWidget* analyse = oeffneAnalyse();
    Analysebild* plot = plotVon(analyse);
    const Analyseachse start = plot->achse();
    EXPECT_NEAR(start.unten(), 145.0375, 1e-9);
    EXPECT_NEAR(start.oben(), 145.1375, 1e-9);

    const QPointF zeiger(200, 100);
    QWheelEvent rad(zeiger, plot->mapToGlobal(zeiger), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &rad);
    const Analyseachse nah = plot->achse();
    EXPECT_NEAR(nah.frequenz(200), start.frequenz(200), 1e-12);
    EXPECT_NEAR(nah.oben() - nah.unten(), (start.oben() - start.unten()) / 1.25, 1e-12);

    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseMove(plot, QPoint(350, 100));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(350, 100));
    EXPECT_NEAR(plot->achse().x(nah.frequenz(300)), 350, 1e-6);

    QTest::keyClick(plot, Qt::Key_Minus);
    EXPECT_NEAR(plot->achse().oben() - plot->achse().unten(), (nah.oben() - nah.unten()) * 1.5, 1e-12);

    QTest::mouseDClick(plot, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_NEAR(plot->achse().unten(), start.unten(), 1e-12);
    EXPECT_NEAR(plot->achse().oben(), start.oben(), 1e-12);
}

TEST_F(AnalysisWindow, ALoadNeuOrAFarWantedFrequencyReturnThePlotToTheMainWindowsSpan)
{
    // Each range below is F ± S/2 of its plan.
    const auto zeigt = [](const Analysebild* plot, double unten, double oben) {
        return std::fabs(plot->achse().unten() - unten) < 1e-9 && std::fabs(plot->achse().oben() - oben) < 1e-9;
    };
    const QString uhf = ordner.filePath(QStringLiteral("uhf.qz5"));
    schreibeDatei(uhf, dateiZeilen({"610,5", "200", "Funkmikrofone", "2", "Halle", ""}, {"610,1", "610,9", "611,3"}));
    zeige(uhf);
    QWidget* analyse = oeffneAnalyse();
    Analysebild* plot = plotVon(analyse);
    EXPECT_TRUE(zeigt(plot, 609.5, 611.5));
    dreheRad(plot, 6);
    EXPECT_FALSE(zeigt(plot, 609.5, 611.5));

    // The repeater plan, loaded: its span, not an empty piece of the old one.
    ladeAus(QStringLiteral(MISCHLUPE_BEISPIELE "/relais.qz5"));
    wartet(analyse);
    ASSERT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0875"));
    EXPECT_TRUE(zeigt(plot, 145.0375, 145.1375)) << plot->achse().unten() << " " << plot->achse().oben();

    // Another plan at the same wanted frequency, loaded after zooming: its own span.
    dreheRad(plot, 6);
    const QString weit = ordner.filePath(QStringLiteral("weit.qz5"));
    schreibeDatei(weit, dateiZeilen({"145,0875", "12,5", "Amateurfunk analog", "0,2", "Quellbrunn", ""}, kRelais));
    ladeAus(weit);
    wartet(analyse);
    EXPECT_TRUE(zeigt(plot, 144.9875, 145.1875)) << plot->achse().unten() << " " << plot->achse().oben();

    // "Neu" on a plan whose numbers are those of "Neu" recomputes nothing, and still returns.
    const QString hundert = ordner.filePath(QStringLiteral("hundert.qz5"));
    schreibeDatei(hundert, dateiZeilen({"100,000", "100", "", "10", "", ""}, {"100,3", "99,6"}));
    ladeAus(hundert);
    wartet(analyse);
    dreheRad(plot, 6);
    EXPECT_FALSE(zeigt(plot, 95, 105));
    berechnungen->clear();
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    EXPECT_EQ(gezaehlt(), 0);
    EXPECT_TRUE(zeigt(plot, 95, 105)) << plot->achse().unten() << " " << plot->achse().oben();

    // A wanted frequency typed far beyond the range shown: the span around it.
    dreheRad(plot, 6);
    QApplication::setActiveWindow(fenster.get());
    betrete(ding("F_nutz_txt"));
    tippe(QStringLiteral("145.5"));
    wartet(analyse);
    EXPECT_TRUE(zeigt(plot, 140.5, 150.5)) << plot->achse().unten() << " " << plot->achse().oben();

    // One moved within the range shown keeps the user's zoom.
    dreheRad(plot, 6);
    const Analyseachse gezoomt = plot->achse();
    ding("F_nutz_txt")->end(false);
    tippe(QStringLiteral("1"));
    wartet(analyse);
    ASSERT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,51"));
    EXPECT_TRUE(zeigt(plot, gezoomt.unten(), gezoomt.oben()));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ALongSentenceIsCutWithItsWholeTextInATooltipAndTheWindowStaysOnTheScreen)
{
    QWidget* analyse = oeffneAnalyse();
    const QRect schirm = analyse->screen()->availableGeometry();
    EXPECT_TRUE(schirm.contains(analyse->frameGeometry())) << analyse->frameGeometry().width();
    const QSize vorher = analyse->size();

    // A hundred rows a kilohertz apart: every one is too close to its neighbours.
    QStringList zeilen;
    QString satz = QStringLiteral("100 von 100 Empfängern sind nicht verträglich:");
    for (int i = 0; i < 100; ++i) {
        zeilen << QStringLiteral("145,%1").arg(i, 3, 10, QLatin1Char('0'));
        satz += QStringLiteral(" f%1").arg(i + 1);
    }
    satz += u'.';
    const QString hundert = ordner.filePath(QStringLiteral("hundert.qz5"));
    schreibeDatei(hundert, dateiZeilen({"145,0875", "12,5", "", "0,1", "", ""}, zeilen));
    ladeAus(hundert);
    wartet(analyse);
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    legeAus(analyse);
    EXPECT_EQ(analyse->width(), vorher.width());
    EXPECT_EQ(analyse->height(), vorher.height());
    EXPECT_LE(analyse->minimumSizeHint().width(), schirm.width());
    EXPECT_TRUE(schirm.contains(analyse->frameGeometry()));
    auto* exportieren = in<QPushButton>(analyse, "empfaengerExport");
    EXPECT_TRUE(analyse->rect().contains(QRect(exportieren->mapTo(analyse, QPoint(0, 0)), exportieren->size())));

    // The sentence is cut to its place; hovering shows it whole.
    auto* zeile = in<QLabel>(analyse, "empfaengerSatz");
    EXPECT_EQ(zeile->text(), satz);
    EXPECT_LT(zeile->width(), zeile->fontMetrics().horizontalAdvance(satz));
    const QPoint bei(10, zeile->height() / 2);
    QHelpEvent hilfe(QEvent::ToolTip, bei, zeile->mapToGlobal(bei));
    QApplication::sendEvent(zeile, &hilfe);
    EXPECT_EQ(QToolTip::text(), satz);
}

TEST_F(AnalysisWindow, NothingIsCutAtTheDefaultOrTheMinimumSize)
{
    QWidget* analyse = oeffneAnalyse();
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    for (const bool kleinste : {false, true}) {
        if (kleinste) analyse->resize(analyse->minimumSizeHint());
        for (int seite = 0; seite < tabs->count(); ++seite) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(seite).center());
            legeAus(analyse);
            EXPECT_EQ(abgeschnitten(analyse), QStringList()) << (kleinste ? "kleinste Größe " : "Vorgabegröße ") << seite;
        }
    }
    // The divider dragged to the bottom and to the top: the tab bar and the plot stay.
    auto* teilung = analyse->findChild<QSplitter*>();
    for (const int nach : {analyse->height(), -analyse->height()}) {
        QSplitterHandle* griff = teilung->handle(1);
        const QPoint mitte = griff->rect().center();
        QTest::mousePress(griff, Qt::LeftButton, {}, mitte);
        QTest::mouseMove(griff, mitte + QPoint(0, nach));
        QTest::mouseRelease(griff, Qt::LeftButton, {}, mitte + QPoint(0, nach));
        legeAus(analyse);
        EXPECT_EQ(abgeschnitten(analyse), QStringList()) << nach;
        EXPECT_GE(plotVon(analyse)->height(), plotVon(analyse)->minimumHeight());
    }
    // Its counts on lines of their own: the carriers and harmonics, 2nd and 3rd order, 5th and 7th.
    EXPECT_EQ(in<QLabel>(analyse, "anzahlen")->text().count(u'\n'), 2);
}

TEST_F(AnalysisWindow, TheWindowComesBackAtTheNextStartWhenItWasOpenAtTheEnd)
{
    const auto hauptschluessel = [] {
        QSettings schluessel(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarnholm"), QStringLiteral("Mischlupe"));
        return schluessel.allKeys();
    };
    const QStringList vorher = hauptschluessel();
    oeffneAnalyse();
    QTest::mouseClick(ding<QToolButton>("Quit"), Qt::LeftButton);
    ASSERT_FALSE(fenster->isVisible());

    // The next start: the main window as always, with its focus, and the analysis beside it.
    zeige(plan_);
    auto* analyse = fenster->findChild<QWidget*>(QStringLiteral("Analyse"));
    ASSERT_NE(analyse, nullptr);
    EXPECT_TRUE(analyse->isVisible());
    wartet(analyse);
    EXPECT_EQ(tabelle(analyse, "trefferTabelle")->rowCount(), 4);
    EXPECT_EQ(QApplication::activeWindow(), fenster.get());
    EXPECT_EQ(fokus(), "Stoer");

    // Closed by the user, it stays closed at the next start.
    analyse->close();
    QTest::mouseClick(ding<QToolButton>("Quit"), Qt::LeftButton);
    zeige(plan_);
    EXPECT_EQ(fenster->findChild<QWidget*>(QStringLiteral("Analyse")), nullptr);

    // All of it in the analysis's own settings: the main window's key is as it was.
    EXPECT_EQ(hauptschluessel(), vorher);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ItsFirstAppearanceSaysWhatItChecksBeyondThePicture)
{
    const QString satz = QStringLiteral("Die Analyse prüft auch Produkte aus drei Sendern und höherer Ordnung.");
    QWidget* analyse = oeffneAnalyse();
    auto* hinweis = in<QLabel>(analyse, "hinweis");
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text(), satz);
    // It stays while the program runs, closed and opened again.
    analyse->close();
    analyse = oeffneAnalyse();
    EXPECT_TRUE(in<QLabel>(analyse, "hinweis")->isVisible());

    // Said once: at the next start, opened again, the window goes without it.
    analyse->close();
    zeige(plan_);
    analyse = oeffneAnalyse();
    EXPECT_FALSE(in<QLabel>(analyse, "hinweis")->isVisible());
}

TEST_F(AnalysisWindow, TheCopiedCommandAnswersAsTheWindowsExportsDo)
{
    // A folder and a file name that a shell would split, expand or end early.
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("Plan $HOME")));
    const QString datei = ordner.filePath(QStringLiteral("Plan $HOME/Relais Süd's.qz5"));
    schreibeDatei(datei, dateiZeilen({"145,0875", "12,5", "Amateurfunk analog", "0,1", "Quellbrunn", ""}, kRelais));
    zeige(datei);
    QWidget* analyse = oeffneAnalyse();
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (Familie(f) == Familie::IM3 || Familie(f) == Familie::IM3x3) continue;
        const std::string_view name = familienAsciiName(Familie(f));
        analyse->findChild<QCheckBox*>(QStringLiteral("familie_") + QLatin1String(name.data(), qsizetype(name.size())))->click();
    }
    for (const auto& [feld, wert] : {std::pair{"sendebreite", "11"}, std::pair{"abstand", "20"}}) {
        auto* f = in<QLineEdit>(analyse, feld);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromLatin1(wert));
    }
    wartet(analyse);
    auto* knopf = in<QPushButton>(analyse, "befehl");
    EXPECT_EQ(knopf->text(), QStringLiteral("Befehl kopieren"));
    QTest::mouseClick(knopf, Qt::LeftButton);
    const QString zeile = QGuiApplication::clipboard()->text();
    QString zitiert = datei;
    zitiert.replace(u'\'', QStringLiteral("'\\''"));
    EXPECT_EQ(zeile, QStringLiteral("mischlupe-report --analyse --frei --empfaenger --familien IM3+IM3x3 --sendebreite 11 "
                                    "--raster 12,5 --abstand 20 '") +
                         zitiert + u'\'');
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Befehl kopiert:\n") + zeile);

    // Run by a shell that finds the command on its path: the window's three exports, in turn.
    QProcess shell;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("PATH"),
                    QFileInfo(QStringLiteral(MISCHLUPE_REPORT)).absolutePath() + u':' + umgebung.value(QStringLiteral("PATH")));
    shell.setProcessEnvironment(umgebung);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), zeile});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QByteArray ausFenster = exportiere(analyse, "treffer", "treffer.csv") + '\n' + exportiere(analyse, "kanaele", "kanaele.csv") +
                               '\n' + exportiere(analyse, "empfaenger", "empfaenger.csv");
    EXPECT_EQ(shell.readAllStandardOutput(), ausFenster);

    // A row typed after loading: the call still names the file, and says that it differs.
    QApplication::setActiveWindow(fenster.get());
    stoer()->setFocus();
    stoer()->setCurrentCell(8, 0);
    tippe(QStringLiteral("145.3125"));
    taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    wartet(analyse);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), zeile);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Der Plan ist seit dem Laden oder Speichern geändert"))) << QToolTip::text().toStdString();

    // "Neu": a plan from no file.
    QTest::mouseClick(ding<QToolButton>("neu"), Qt::LeftButton);
    wartet(analyse);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("--abstand 20 DATEI.qz5")))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Der Plan stammt aus keiner Datei"))) << QToolTip::text().toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, HoveringListsTheProductsUnderThePointer)
{
    QWidget* analyse = oeffneAnalyse();
    Analysebild* plot = plotVon(analyse);
    const QPoint bei(static_cast<int>(plot->achse().x(145.0875)), 120);
    QHelpEvent hilfe(QEvent::ToolTip, bei, plot->mapToGlobal(bei));
    QApplication::sendEvent(plot, &hilfe);
    const QString tipp = QToolTip::text();
    EXPECT_TRUE(tipp.contains(QStringLiteral("f1+f3−f4 = 145,6875+144,8−145,4   IM3·3   145,0875 MHz   0,000 kHz")))
        << tipp.toStdString();
    EXPECT_TRUE(tipp.contains(QStringLiteral("3·f5−f2−f4 = 3·145,2−145,1125−145,4   IM5·3")));

    // Zoomed far out, far more products lie under the pointer than the tooltip lists.
    for (int i = 0; i < 20; ++i) QTest::keyClick(plot, Qt::Key_Minus);
    const QString viele = plot->tooltipBei(plot->width() / 2);
    EXPECT_EQ(viele.count(u'\n'), 10);
    EXPECT_TRUE(viele.section(u'\n', -1).startsWith(QStringLiteral("… und "))) << viele.toStdString();
}

TEST_F(AnalysisWindow, AFreeChannelSteppedToOrClickedBecomesTheWantedFrequency)
{
    QWidget* analyse = oeffneAnalyse();
    Analysebild* plot = plotVon(analyse);
    const QImage vorher = bild();
    berechnungen->clear();

    // Of the raster channels only 145,0375 MHz is free: Ctrl+Left steps to it from F, Ctrl+Right
    // finds none above, and Return takes it.
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(plot->gewaehlt());
    QTest::keyClick(plot, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(plot->gewaehlt());
    EXPECT_DOUBLE_EQ(*plot->gewaehlt(), 145.0375);
    QTest::keyClick(plot, Qt::Key_Return);
    wartet(analyse);
    EXPECT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0375"));
    EXPECT_GE(gezaehlt(), 1);
    EXPECT_FALSE(bild() == vorher);

    // Back to 145,0875, typed; then a click on the free channel offers it.
    QApplication::setActiveWindow(fenster.get());
    betrete(ding("F_nutz_txt"));
    tippe(QStringLiteral("145.0875"));
    wartet(analyse);
    EXPECT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0875"));
    const QPoint bei(static_cast<int>(plot->achse().x(145.0375)), Plotlage::streifenOben(plot->height()) + 3);
    QTest::mouseClick(plot, Qt::LeftButton, {}, bei);
    auto* menue = plot->findChild<QMenu*>(QStringLiteral("kanalMenue"));
    ASSERT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
    ASSERT_EQ(menue->actions().size(), 1);
    EXPECT_EQ(menue->actions()[0]->text(), QStringLiteral("Als Nutzfrequenz übernehmen"));
    menue->actions()[0]->trigger();
    menue->hide();
    EXPECT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0375"));

    // A click where no channel is free offers nothing.
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(static_cast<int>(plot->achse().x(145.1)), 100));
    EXPECT_FALSE(menue->isVisible());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, TheTabsSortAndExportExactlyWhatTheCommandWrites)
{
    QWidget* analyse = oeffneAnalyse();
    EXPECT_EQ(exportiere(analyse, "treffer", "treffer.csv"), befehl({"--analyse"}));
    EXPECT_EQ(exportiere(analyse, "kanaele", "kanaele.csv"), befehl({"--frei"}));
    EXPECT_EQ(exportiere(analyse, "empfaenger", "empfaenger.csv"), befehl({"--empfaenger"}));

    // Other options: the same as the command's.
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (Familie(f) == Familie::IM3x3 || Familie(f) == Familie::IM7) continue;
        const std::string_view name = familienAsciiName(Familie(f));
        analyse->findChild<QCheckBox*>(QStringLiteral("familie_") + QLatin1String(name.data(), qsizetype(name.size())))->click();
    }
    auto* sendebreite = in<QLineEdit>(analyse, "sendebreite");
    sendebreite->setFocus();
    sendebreite->selectAll();
    QTest::keyClicks(sendebreite, QStringLiteral("2,5"));
    wartet(analyse);
    const QStringList optionen = {"--familien", "IM3x3+IM7", "--sendebreite", "2,5"};
    EXPECT_EQ(exportiere(analyse, "treffer", "treffer2.csv"), befehl(QStringList{"--analyse"} + optionen));
    EXPECT_EQ(exportiere(analyse, "empfaenger", "empfaenger2.csv"), befehl(QStringList{"--empfaenger"} + optionen));

    // A row of the hits, clicked, marks its product in the plot.
    auto* trefferAnsicht = in<QTableView>(analyse, "trefferTabelle");
    in<QTabWidget>(analyse, "tabs")->setCurrentIndex(0);
    QApplication::processEvents();
    const QRect zweite = trefferAnsicht->visualRect(trefferAnsicht->model()->index(1, 0));
    QTest::mouseClick(trefferAnsicht->viewport(), Qt::LeftButton, {}, zweite.center());
    ASSERT_TRUE(plotVon(analyse)->markiert());
    EXPECT_EQ(QString::fromStdString(formel(*plotVon(analyse)->markiert())), trefferAnsicht->model()->index(1, 4).data().toString());

    // A click on a header sorts.
    in<QTabWidget>(analyse, "tabs")->setCurrentIndex(2);
    QApplication::processEvents();
    auto* ansicht = in<QTableView>(analyse, "empfaengerTabelle");
    const int spalteTreffer = 2;
    QTest::mouseClick(ansicht->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(ansicht->horizontalHeader()->sectionViewportPosition(spalteTreffer) + 5, 5));
    QAbstractItemModel* m = ansicht->model();
    for (int z = 1; z < m->rowCount(); ++z)
        EXPECT_LE(m->index(z - 1, spalteTreffer).data().toInt(), m->index(z, spalteTreffer).data().toInt());
}

TEST_F(AnalysisWindow, TheNearestFreeChannelIsMarkedAndTakenByADoubleClickTroubledReceiversAreRed)
{
    QWidget* analyse = oeffneAnalyse();
    in<QTabWidget>(analyse, "tabs")->setCurrentIndex(1);
    auto* kanaele = in<QTableView>(analyse, "kanaeleTabelle");
    QAbstractItemModel* m = kanaele->model();
    int frei = -1;
    for (int z = 0; z < m->rowCount(); ++z) {
        const bool markiert = m->index(z, 0).data(Qt::FontRole).value<QFont>().bold();
        EXPECT_EQ(markiert, m->index(z, 1).data().toString() == QStringLiteral("ja")) << z;  // here the only free one
        if (markiert) frei = z;
    }
    ASSERT_GE(frei, 0);
    EXPECT_EQ(in<QLabel>(analyse, "kanaeleSatz")->text(), QStringLiteral("Nächster freier Kanal: 145,0375 MHz"));
    QApplication::processEvents();
    const QRect zeile = kanaele->visualRect(m->index(frei, 0));
    // A double click as the window system delivers it: a click, then the second press as a double click.
    QTest::mouseClick(kanaele->viewport(), Qt::LeftButton, {}, zeile.center());
    QTest::mouseDClick(kanaele->viewport(), Qt::LeftButton, {}, zeile.center());
    EXPECT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0375"));

    QAbstractItemModel* empfaenger = tabelle(analyse, "empfaengerTabelle");
    for (int z = 0; z < empfaenger->rowCount(); ++z) {
        const bool gestoert = empfaenger->index(z, 2).data().toInt() > 0 || !empfaenger->index(z, 4).data().toString().isEmpty();
        EXPECT_EQ(empfaenger->index(z, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(200, 0, 0), gestoert) << z;
    }
}

TEST_F(AnalysisWindow, ThePlanSheetFromEitherWindowIsTheCommandsAndPrintsThroughAPdfPrinter)
{
    const QByteArray vomBefehl = [&] {
        QProcess p;
        p.start(QStringLiteral(MISCHLUPE_REPORT), {QStringLiteral("--pdf"), ordner.filePath(QStringLiteral("befehl.pdf")), plan_});
        EXPECT_TRUE(p.waitForFinished(30000));
        QFile f(ordner.filePath(QStringLiteral("befehl.pdf")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    ASSERT_FALSE(vomBefehl.isEmpty());

    // From the main picture's menu.
    const QString hauptPdf = ordner.filePath(QStringLiteral("haupt.pdf"));
    sobaldOffen<QFileDialog>([hauptPdf](QFileDialog* d) { bestaetige(d, hauptPdf); });
    ding<QMenu>("bildMenue")->actions()[4]->trigger();
    QFile haupt(hauptPdf);
    ASSERT_TRUE(haupt.open(QIODevice::ReadOnly));
    EXPECT_EQ(ohneDatum(haupt.readAll()), ohneDatum(vomBefehl));

    // From the analysis window's button.
    QWidget* analyse = oeffneAnalyse();
    const QString analysePdf = ordner.filePath(QStringLiteral("analyse.pdf"));
    sobaldOffen<QFileDialog>([analysePdf](QFileDialog* d) { bestaetige(d, analysePdf); });
    in<QMenu>(analyse, "planblattMenue")->actions()[0]->trigger();
    QFile ausAnalyse(analysePdf);
    ASSERT_TRUE(ausAnalyse.open(QIODevice::ReadOnly));
    EXPECT_EQ(ohneDatum(ausAnalyse.readAll()), ohneDatum(vomBefehl));

    // Printing shows the preview; a PDF printer behind it gets the same two pages.
    const QString gedruckt = ordner.filePath(QStringLiteral("gedruckt.pdf"));
    sobaldOffen<QPrintPreviewDialog>([gedruckt](QPrintPreviewDialog* vorschau) {
        QPrinter* drucker = vorschau->printer();
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(gedruckt);
        emit vorschau->paintRequested(drucker);
        vorschau->reject();
    });
    in<QMenu>(analyse, "planblattMenue")->actions()[1]->trigger();
    EXPECT_EQ(seiten(gedruckt), 2);
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {gedruckt, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("4 Produkte treffen den Kanal"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Datei: relais.qz5")));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ADoubleClickAfterSortingTakesTheChannelOnThatRow)
{
    QWidget* analyse = oeffneAnalyse();
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto* kanaele = in<QTableView>(analyse, "kanaeleTabelle");
    QHeaderView* kopf = kanaele->horizontalHeader();
    const int spalteTreffer = 2;
    // By Treffer, most first: the only free channel, the lowest, moves to the end.
    for (int klick = 0; klick < 2; ++klick)
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(spalteTreffer) + 5, 5));
    ASSERT_EQ(kopf->sortIndicatorSection(), spalteTreffer);
    ASSERT_EQ(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
    QAbstractItemModel* m = kanaele->model();
    int frei = -1;
    for (int z = 0; z < m->rowCount(); ++z)
        if (m->index(z, 1).data().toString() == QStringLiteral("ja")) frei = z;
    ASSERT_EQ(frei, m->rowCount() - 1);
    ASSERT_EQ(m->index(frei, 0).data().toString(), QStringLiteral("145,0375"));

    QApplication::processEvents();
    const QPoint mitte = kanaele->visualRect(m->index(frei, 0)).center();
    QTest::mouseClick(kanaele->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(kanaele->viewport(), Qt::LeftButton, {}, mitte);
    EXPECT_EQ(ding("F_nutz_txt")->text(), QStringLiteral("145,0375"));
}

TEST_F(AnalysisWindow, ALongListShowsItsCapWithTheExactTotalAndSortsWhatItShows)
{
    zeige(hundertZeilen());
    QWidget* analyse = oeffneAnalyse();

    // Transmitters so wide that every product hits: 100 + 400 + 4 · 9900 + 485100 + 1455300.
    tippeOption(analyse, "sendebreite", QStringLiteral("1E308"));
    wartet(analyse);
    EXPECT_EQ(in<QLabel>(analyse, "trefferSatz")->text(),
              QStringLiteral("1980500 Produkte treffen den Kanal; gezeigt sind 1000, die der niedrigsten Ordnung, je die der "
                             "Nutzfrequenz nächsten."));
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    ASSERT_EQ(treffer->rowCount(), 1000);
    // The hundred carriers, then 900 of the 100 second harmonics and 9900 sums and differences.
    const int spalteOrdnung = 3;
    int ersteOrdnung = 0;
    for (int z = 0; z < treffer->rowCount(); ++z) {
        const int ordnung = text(treffer, z, spalteOrdnung).toInt();
        EXPECT_LE(ordnung, 2) << z;
        ersteOrdnung += ordnung == 1;
    }
    EXPECT_EQ(ersteOrdnung, 100);

    // Sorted by formula: the same thousand rows, in the order of their formulas.
    auto* ansicht = in<QTableView>(analyse, "trefferTabelle");
    const int spalteFormel = 4;
    QTest::mouseClick(ansicht->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(ansicht->horizontalHeader()->sectionViewportPosition(spalteFormel) + 5, 5));
    ASSERT_EQ(treffer->rowCount(), 1000);
    int nachSortieren = 0;
    for (int z = 0; z < treffer->rowCount(); ++z) {
        nachSortieren += text(treffer, z, spalteOrdnung).toInt() == 1;
        if (z > 0) {
            EXPECT_LE(text(treffer, z - 1, spalteFormel), text(treffer, z, spalteFormel)) << z;
        }
    }
    EXPECT_EQ(nachSortieren, 100);

    // A span of 20 MHz holds 1601 raster channels, 135,5 to 155,5 MHz at 12,5 kHz: a thousand are shown.
    EXPECT_TRUE(in<QLabel>(analyse, "kanaeleSatz")
                    ->text()
                    .endsWith(QStringLiteral("; gezeigt sind 1000 von 1601 Rasterkanälen, die freien und je die der "
                                             "Nutzfrequenz nächsten.")))
        << in<QLabel>(analyse, "kanaeleSatz")->text().toStdString();
    EXPECT_EQ(tabelle(analyse, "kanaeleTabelle")->rowCount(), 1000);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, UntilTheNewAnswerComesTheLastOneStaysGreyedAndMarked)
{
    QWidget* analyse = oeffneAnalyse();
    auto* veraltet = in<QLabel>(analyse, "veraltet");
    auto* tabelle = in<QTableView>(analyse, "trefferTabelle");
    Analysebild* plot = plotVon(analyse);
    const auto grau = [](const QWidget* w) {
        return w->palette().color(QPalette::Active, QPalette::Text) == w->palette().color(QPalette::Disabled, QPalette::Text);
    };
    const QImage vorher = plot->grab().toImage();
    const QString satz = in<QLabel>(analyse, "trefferSatz")->text();
    ASSERT_EQ(satz, QStringLiteral("4 Produkte treffen den Kanal."));
    EXPECT_TRUE(veraltet->isHidden());
    EXPECT_FALSE(grau(tabelle));

    // 5 kHz wide transmitters, and back to carriers: two questions, the second the first one's.
    auto* sendebreite = in<QLineEdit>(analyse, "sendebreite");
    sendebreite->setFocus();
    sendebreite->end(false);
    QTest::keyClick(sendebreite, Qt::Key_5);
    QTest::keyClick(sendebreite, Qt::Key_Backspace);
    EXPECT_TRUE(veraltet->isVisible());
    EXPECT_EQ(veraltet->text(), QStringLiteral("wird neu berechnet …"));
    EXPECT_TRUE(grau(tabelle));
    EXPECT_TRUE(grau(in<QLabel>(analyse, "anzahlen")));
    EXPECT_EQ(tabelle->model()->rowCount(), 4);
    EXPECT_EQ(in<QLabel>(analyse, "trefferSatz")->text(), satz);
    EXPECT_TRUE(plot->grab().toImage() != vorher);
    // What writes the answer down waits for the new one; the command repeats the one shown.
    EXPECT_FALSE(in<QPushButton>(analyse, "trefferExport")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(analyse, "planblatt")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(analyse, "befehl")->isEnabled());

    wartet(analyse);
    EXPECT_FALSE(grau(tabelle));
    EXPECT_FALSE(grau(in<QLabel>(analyse, "anzahlen")));
    EXPECT_TRUE(plot->grab().toImage() == vorher);
    EXPECT_EQ(in<QLabel>(analyse, "trefferSatz")->text(), satz);
    EXPECT_TRUE(in<QPushButton>(analyse, "trefferExport")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(analyse, "planblatt")->isEnabled());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, AKeyThatChangesNothingLeavesTheAnswerAsItIs)
{
    QWidget* analyse = oeffneAnalyse();
    // Down a row in the table: a recomputation of the same texts.
    QApplication::setActiveWindow(fenster.get());
    stoer()->setFocus();
    stoer()->setCurrentCell(0, 0);
    berechnungen->clear();
    // Pressed and released without a pass of the event loop: an answer could not come meanwhile.
    QTest::keyClick(stoer(), Qt::Key_Down);
    ASSERT_GE(gezaehlt(), 1);
    EXPECT_TRUE(in<QLabel>(analyse, "veraltet")->isHidden());
    EXPECT_TRUE(in<QPushButton>(analyse, "trefferExport")->isEnabled());
}

TEST_F(AnalysisWindow, TheQuestionGoesOutBeforeTheMainWindowMakesItsList)
{
    QWidget* analyse = oeffneAnalyse();
    const auto* veraltet = in<QLabel>(analyse, "veraltet");
    // Whether the analysis was asked once the key's texts were read, and the list then.
    std::vector<std::pair<bool, std::size_t>> gesehen;
    QObject::connect(&fenster->berechnung(), &Neuberechnung::texteGelesen, analyse, [&] {
        gesehen.emplace_back(veraltet->isVisible(), fenster->berechnung().produkte().anzahl());
    });
    const std::size_t vorher = fenster->berechnung().produkte().anzahl();
    // A ninth interferer's first digit.
    QApplication::setActiveWindow(fenster.get());
    stoer()->setFocus();
    stoer()->setCurrentCell(8, 0);
    tippe(QStringLiteral("1"));
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_TRUE(gesehen[0].first);
    EXPECT_EQ(gesehen[0].second, vorher);
    wartet(analyse);
    EXPECT_GT(fenster->berechnung().produkte().anzahl(), vorher);
}

// Counts the paints a widget gets.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* w) { w->installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        anzahl += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(AnalysisWindow, AnAnswerLeavesTheTabBarAsItIsButAWiderCornerStillMovesIt)
{
    QWidget* analyse = oeffneAnalyse();
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    QApplication::processEvents();
    Malzaehler leiste(tabs->tabBar());
    const QString satz = in<QLabel>(analyse, "trefferSatz")->text();
    tippeNeunteZeile();
    wartet(analyse);
    QApplication::processEvents();
    ASSERT_NE(in<QLabel>(analyse, "trefferSatz")->text(), satz);
    EXPECT_EQ(leiste.anzahl, 0);

    // A button beside the bar that needs more room: the tabs make it as before.
    QWidget* ecke = tabs->cornerWidget(Qt::TopRightCorner);
    const int breiteVorher = ecke->width();
    auto* befehl = in<QPushButton>(analyse, "befehl");
    befehl->setText(befehl->text() + befehl->text());
    // The button's layout first, then the tabs': each a pass of the event loop of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ecke->width() > breiteVorher; }, kLayoutFrist));
    EXPECT_GE(befehl->width(), befehl->sizeHint().width());
}

TEST_F(AnalysisWindow, TheCommandCopiedWhileAnAnswerIsComingRepeatsTheOneShown)
{
    QWidget* analyse = oeffneAnalyse();
    auto* befehl = in<QPushButton>(analyse, "befehl");
    tippeOption(analyse, "sendebreite", QStringLiteral("11"));
    ASSERT_TRUE(in<QLabel>(analyse, "veraltet")->isVisible());
    befehl->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral(" --sendebreite 0 ")))
        << QGuiApplication::clipboard()->text().toStdString();
    wartet(analyse);
    befehl->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral(" --sendebreite 11 ")))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(AnalysisWindow, AnAnswerOvertakenByANewerQuestionIsNeverShown)
{
    zeige(hundertZeilen());
    auto* analyse = qobject_cast<Analysefenster*>(oeffneAnalyse());
    ASSERT_NE(analyse, nullptr);
    QStringList gezeigt;
    const QMetaObject::Connection verbindung = QObject::connect(analyse, &Analysefenster::gezeigt, analyse, [&] {
        const auto* meldung = in<QLabel>(analyse, "fehler");
        gezeigt << (meldung->isHidden() ? QString() : meldung->text()) + in<QLabel>(analyse, "trefferSatz")->text();
    });
    // Typed key by key, each a question of its own: 1, 1E (no number), 1E3, 1E30 and 1E308 kHz.
    tippeOption(analyse, "sendebreite", QStringLiteral("1E308"));
    wartet(analyse);
    QObject::disconnect(verbindung);
    // Only the last is answered on the screen: every product hits, 100 + 400 + 4 · 9900 + 485100 + 1455300.
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("1980500 Produkte treffen den Kanal; gezeigt sind 1000, die der niedrigsten "
                                                  "Ordnung, je die der Nutzfrequenz nächsten.")});
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ALongListIsExportedWholeWhileTheWindowsGoOnAnswering)
{
    zeige(hundertZeilen());
    QWidget* analyse = oeffneAnalyse();
    tippeOption(analyse, "sendebreite", QStringLiteral("1E308"));
    wartet(analyse);

    // A call queued as the name is confirmed comes while the file is written, not after.
    const QString pfad = ordner.filePath(QStringLiteral("alle.csv"));
    int gekommen = 0;
    bool nochNichtGeschrieben = false;
    sobaldOffen<QFileDialog>([&](QFileDialog* dialog) {
        QMetaObject::invokeMethod(
            analyse,
            [&] {
                ++gekommen;
                nochNichtGeschrieben = !QFileInfo::exists(pfad);
            },
            Qt::QueuedConnection);
        bestaetige(dialog, pfad);
    });
    in<QPushButton>(analyse, "trefferExport")->click();
    EXPECT_EQ(gekommen, 1);
    EXPECT_TRUE(nochNichtGeschrieben);

    // Every hit, not only those the list shows: the header and 100 + 400 + 4 · 9900 + 485100 + 1455300 lines.
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    qsizetype zeilen = 0;
    while (!datei.atEnd()) zeilen += datei.readLine().endsWith('\n');
    EXPECT_EQ(zeilen, 1 + 1980500);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, At425PixelsHighTheTabBarAndEverythingElseStay)
{
    // A small screen, or a window manager that fits the window to it: 425 pixels high.
    QWidget* analyse = oeffneAnalyse();
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    analyse->resize(analyse->width(), 425);
    legeAus(analyse);
    ASSERT_EQ(analyse->height(), 425);
    for (int seite = 0; seite < tabs->count(); ++seite) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(seite).center());
        legeAus(analyse);
        EXPECT_EQ(abgeschnitten(analyse), QStringList()) << seite;
    }
    EXPECT_GE(plotVon(analyse)->height(), plotVon(analyse)->minimumHeight());
}

// A receiver chosen in its tab lists the products that hit it, with values and offsets from its
// own row, and marks them in the plot. On the repeater site f3 = 144,8 MHz is hit at once by
// 2·f5−f7 = 2·145,2−145,6, 3·f5−2·f4 = 3·145,2−2·145,4 and 2·f4+f5−2·f7 = 2·145,4+145,2−2·145,6,
// lowest order first (worked out by hand), and by three more.
TEST_F(AnalysisWindow, AChosenReceiverListsAndMarksTheProductsThatHitIt)
{
    QWidget* analyse = oeffneAnalyse();
    in<QTabWidget>(analyse, "tabs")->setCurrentIndex(2);
    auto* tabelle = in<QTableView>(analyse, "empfaengerTabelle");
    auto* liste = in<QPlainTextEdit>(analyse, "empfaengerTreffer");
    const auto* plot = in<mischlupe::Analysebild>(analyse, "analysebild");
    EXPECT_FALSE(liste->isVisible());
    EXPECT_TRUE(plot->hervorgehoben().empty());

    // The third row in the table's own order is f3.
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->visualRect(tabelle->model()->index(2, 0)).center());
    ASSERT_TRUE(liste->isVisible());
    const QStringList zeilen = liste->toPlainText().split(u'\n');
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(zeilen.mid(0, 4), QStringList({"6 Produkte treffen f3:",
                                             "2·f5−f7 = 2·145,2−145,6   IM3   144,8 MHz   0,000 kHz",
                                             "3·f5−2·f4 = 3·145,2−2·145,4   IM5   144,8 MHz   0,000 kHz",
                                             "2·f4+f5−2·f7 = 2·145,4+145,2−2·145,6   IM5·3   144,8 MHz   0,000 kHz"}));
    EXPECT_EQ(zeilen.size(), 7);
    EXPECT_EQ(plot->hervorgehoben().size(), 6u);

    // A new answer clears the choice.
    in<QCheckBox>(analyse, "familie_IM7")->click();
    wartet(analyse);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_TRUE(plot->hervorgehoben().empty());
}

// "Nutzfrequenz sendet mit" is remembered and goes into the copied call; with it F's carrier is
// a ninth row: 9·8 = 72 products 2·x_i − x_j instead of 8·7 = 56.
TEST_F(AnalysisWindow, FSendingTooIsAnOptionOfTheWindow)
{
    QWidget* analyse = oeffneAnalyse();
    auto* anzahlen = in<QLabel>(analyse, "anzahlen");
    EXPECT_TRUE(anzahlen->text().contains(QStringLiteral("IM3 56 ("))) << anzahlen->text().toStdString();
    in<QCheckBox>(analyse, "mitNutzfrequenz")->click();
    wartet(analyse);
    QSettings einstellungen = analyseEinstellungen();
    EXPECT_TRUE(ladeAnalyseoptionen(einstellungen).mitNutzfrequenz);
    EXPECT_TRUE(anzahlen->text().contains(QStringLiteral("IM3 72 ("))) << anzahlen->text().toStdString();
    in<QPushButton>(analyse, "befehl")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral(" --mit-nutzfrequenz "))) << QApplication::clipboard()->text().toStdString();
}

// Too many raster channels stop only the free channels: the hits and receivers stand, and the
// channels' tab says why it has none.
TEST_F(AnalysisWindow, TooManyRasterChannelsLeaveTheOtherAnswers)
{
    QWidget* analyse = oeffneAnalyse();
    auto* raster = in<QLineEdit>(analyse, "raster");
    raster->setFocus();
    raster->selectAll();
    QTest::keyClicks(raster, QStringLiteral("0,00001"));
    wartet(analyse);
    EXPECT_FALSE(in<QLabel>(analyse, "fehler")->isVisible());
    EXPECT_EQ(tabelle(analyse, "trefferTabelle")->rowCount(), 4);
    EXPECT_EQ(tabelle(analyse, "empfaengerTabelle")->rowCount(), 8);
    EXPECT_EQ(tabelle(analyse, "kanaeleTabelle")->rowCount(), 0);
    EXPECT_TRUE(in<QLabel>(analyse, "kanaeleSatz")->text().startsWith(QStringLiteral("Keine Rasterkanäle geprüft: Im Span liegen ")))
        << in<QLabel>(analyse, "kanaeleSatz")->text().toStdString();
}

namespace {

// A CSV's lines, each split into its fields.
QList<QStringList> csvZeilen(const QByteArray& csv)
{
    QList<QStringList> zeilen;
    for (const QString& zeile : QString::fromUtf8(csv).split(u'\n', Qt::SkipEmptyParts)) zeilen << zeile.split(u';');
    return zeilen;
}

// Runs of blanks and line breaks made one blank: a sheet's text as its paragraphs run.
QString einfach(QString text)
{
    static const QRegularExpression weiss(QStringLiteral("\\s+"));
    return text.replace(weiss, QStringLiteral(" ")).trimmed();
}

// How many products hit something, as a planner says it.
QString treffen(qsizetype n, const QString& was)
{
    return n == 0 ? QStringLiteral("Kein Produkt trifft ") + was
           : n == 1 ? QStringLiteral("1 Produkt trifft ") + was
                    : QStringLiteral("%1 Produkte treffen %2").arg(n).arg(was);
}

}  // namespace

// Every column of every answer reads alike in the window's tables, its exports and the command's
// tables, row by row; and what the window, the command, the plot's tooltip and the plan sheet say
// of the same answer they say alike. On three plans: a single row far from F (nothing hit, every
// channel free), a row on F with a span of one channel (no free channel), and the repeater site
// with three rows a few kHz apart and F typed 0,00001 kHz above its four hits (hits, a free and
// blocked channels, every receiver in conflict).
TEST_F(AnalysisWindow, EveryAnswerReadsAlikeInTheTablesTheExportsTheCommandTheTooltipAndTheSheet)
{
    struct Plan {
        const char* name;
        QString f, s;
        QStringList zeilen;
    };
    const QList<Plan> plaene = {
        {"ruhig.qz5", "145,0875", "0,1", {"146,5"}},
        {"voll.qz5", "145,0875", "0,02", {"145,0875", "145,2"}},
        {"stoerung.qz5", "145,08750000001", "0,11", kRelais + QStringList{"146,9", "146,905", "146,902"}},
    };
    QWidget* analyse = oeffneAnalyse();
    auto* tabs = in<QTabWidget>(analyse, "tabs");
    Analysebild* plot = plotVon(analyse);
    for (const Plan& p : plaene) {
        SCOPED_TRACE(p.name);
        plan_ = ordner.filePath(QLatin1String(p.name));
        schreibeDatei(plan_, dateiZeilen({p.f, "12,5", "Test", p.s, "", ""}, p.zeilen));
        ladeAus(plan_);
        wartet(analyse);
        ASSERT_EQ(ding("F_nutz_txt")->text(), p.f);
        const auto zahl = [](const QString& text) { return QString(text).replace(u',', u'.').toDouble(); };
        const double F = zahl(p.f);

        // The tables: header and cells as the window shows them, its export and the command's.
        const struct {
            const char* seite;
            const char* tabelle;
            const char* option;
        } antworten[] = {
            {"treffer", "trefferTabelle", "--analyse"},
            {"kanaele", "kanaeleTabelle", "--frei"},
            {"empfaenger", "empfaengerTabelle", "--empfaenger"},
        };
        QMap<QString, QList<QStringList>> csv;
        for (const auto& a : antworten) {
            SCOPED_TRACE(a.seite);
            tabs->setCurrentIndex(int(&a - antworten));
            const QByteArray export_ =
                exportiere(analyse, QLatin1String(a.seite), QLatin1String(p.name) + u'-' + QLatin1String(a.seite) + QStringLiteral(".csv"));
            EXPECT_EQ(export_, befehl({QLatin1String(a.option)}));
            csv[QLatin1String(a.seite)] = csvZeilen(export_);
            const QList<QStringList>& zeilen = csv[QLatin1String(a.seite)];
            QAbstractItemModel* m = tabelle(analyse, a.tabelle);
            ASSERT_EQ(m->rowCount() + 1, zeilen.size());
            ASSERT_EQ(m->columnCount(), zeilen[0].size());
            QStringList kopf;
            for (int s = 0; s < m->columnCount(); ++s) kopf << m->headerData(s, Qt::Horizontal).toString();
            EXPECT_EQ(kopf, zeilen[0]);
            for (int z = 0; z < m->rowCount(); ++z) {
                QStringList zellen;
                for (int s = 0; s < m->columnCount(); ++s) zellen << text(m, z, s);
                EXPECT_EQ(zellen, zeilen[z + 1]) << "row " << z;
            }
        }
        const QList<QStringList> treffer = csv[QStringLiteral("treffer")].mid(1);
        const QList<QStringList> kanaele = csv[QStringLiteral("kanaele")].mid(1);
        const QList<QStringList> empfaenger = csv[QStringLiteral("empfaenger")].mid(1);
        const QList<QStringList> empfaengerTreffer = csvZeilen(befehl({"--empfaenger-treffer"}));
        ASSERT_FALSE(empfaengerTreffer.isEmpty());
        EXPECT_EQ(empfaengerTreffer[0], QStringList{QStringLiteral("Zeile")} + csv[QStringLiteral("treffer")][0]);

        // A hit as one line: formula = values, family, frequency, offset; from its cells.
        const auto produktzeile = [](const QStringList& z) {
            return QStringLiteral("%1 = %2   %3   %4 MHz   %5 kHz").arg(z[4], z[5], z[2], z[0], z[1]);
        };
        const auto satz = [&](const QStringList& optionen) {
            const QString aus = QString::fromUtf8(befehl(optionen));
            EXPECT_TRUE(aus.endsWith(u'\n') && aus.count(u'\n') == 1) << aus.toStdString();
            return aus.chopped(1);
        };
        const QString blatt = ordner.filePath(QStringLiteral("blatt.pdf"));
        befehl({"--pdf", blatt});
        const QString bogen = einfach(QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {blatt, QStringLiteral("-")})));
        const auto aufDemBlatt = [&](const QString& text) { EXPECT_TRUE(bogen.contains(einfach(text))) << text.toStdString(); };

        // The hits on the channel: the window's sentence, the command's check and the sheet's
        // verdict count them alike and name the same families; each hit's line is the tooltip's
        // and the sheet's.
        const QString trefferSatz = in<QLabel>(analyse, "trefferSatz")->text();
        EXPECT_EQ(trefferSatz, treffen(treffer.size(), QStringLiteral("den Kanal")) + u'.');
        const QRegularExpressionMatch pruefung =
            QRegularExpression(QStringLiteral("^(\\d+|Keines) von \\d+ Produkten? (trifft|treffen) den Kanal \\((.*) MHz, 12,5 kHz; "
                                              "(geprüft: [^)]*)\\)\\.$"))
                .match(satz({"--check"}));
        ASSERT_TRUE(pruefung.hasMatch());
        EXPECT_EQ(pruefung.captured(1), treffer.isEmpty() ? QStringLiteral("Keines") : QString::number(treffer.size()));
        EXPECT_EQ(pruefung.captured(3), p.f);
        aufDemBlatt((treffer.isEmpty() ? QStringLiteral("Kanal frei") : trefferSatz.chopped(1)) + QStringLiteral(" (") +
                    pruefung.captured(4) + u')');
        for (const QStringList& t : treffer) {
            aufDemBlatt(produktzeile(t));
            const QStringList tipp = plot->tooltipBei(static_cast<int>(plot->achse().x(zahl(t[0])))).split(u'\n');
            EXPECT_TRUE(tipp.contains(produktzeile(t))) << tipp.join(u'\n').toStdString();
        }

        // The nearest free channel, marked in the window's table: its sentence, the command's
        // check with its offset from F, and the sheet's side of F with the same offset.
        QAbstractItemModel* kanalModell = tabelle(analyse, "kanaeleTabelle");
        QString naechster;
        for (int z = 0; z < kanalModell->rowCount(); ++z)
            if (kanalModell->index(z, 0).data(Qt::FontRole).value<QFont>().bold()) naechster = text(kanalModell, z, 0);
        const QString kanalSatz = in<QLabel>(analyse, "kanaeleSatz")->text();
        if (naechster.isEmpty()) {
            const QString keiner = QStringLiteral("Kein freier Kanal im Span (%1 Rasterkanäle geprüft).").arg(kanaele.size());
            EXPECT_EQ(kanalSatz, QStringLiteral("Kein freier Kanal im Span."));
            EXPECT_EQ(satz({"--frei", "--check"}), keiner);
            aufDemBlatt(keiner);
        } else {
            const QString ablage = QString::number((zahl(naechster) - F) * 1000, 'f', 3).replace(u'.', u',');
            EXPECT_EQ(kanalSatz, QStringLiteral("Nächster freier Kanal: %1 MHz").arg(naechster));
            EXPECT_EQ(satz({"--frei", "--check"}), kanalSatz + QStringLiteral(" (%1 kHz von der Nutzfrequenz).").arg(ablage));
            aufDemBlatt(ablage == QStringLiteral("0,000")
                            ? QStringLiteral("Der Rasterkanal auf der Nutzfrequenz ist frei: %1 MHz.").arg(naechster)
                            : QStringLiteral("%1: %2 MHz (%3 kHz)")
                                  .arg(ablage.startsWith(u'-') ? QStringLiteral("Unterhalb") : QStringLiteral("Oberhalb"), naechster, ablage));
        }

        // The receivers: one sentence in the window, the command and on the sheet; the sheet's
        // verdict and its account of each receiver in conflict name what the tables hold; the
        // window's list of a receiver's hits has the lines of the command's list.
        const QString empfaengerSatz = in<QLabel>(analyse, "empfaengerSatz")->text();
        EXPECT_EQ(satz({"--empfaenger", "--check"}), empfaengerSatz);
        aufDemBlatt(empfaengerSatz);
        QStringList gestoert;
        tabs->setCurrentIndex(2);
        auto* ansicht = in<QTableView>(analyse, "empfaengerTabelle");
        for (int z = 0; z < empfaenger.size(); ++z) {
            const QStringList& e = empfaenger[z];
            QList<QStringList> seine;
            for (const QStringList& t : empfaengerTreffer.mid(1))
                if (t[0] == e[0]) seine << t.mid(1);
            EXPECT_EQ(QString::number(seine.size()), e[2]) << e[0].toStdString();
            QApplication::processEvents();
            QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, ansicht->visualRect(ansicht->model()->index(z, 0)).center());
            QStringList liste{treffen(seine.size(), e[0]) + (seine.isEmpty() ? u'.' : u':')};
            for (const QStringList& t : seine) liste << produktzeile(t);
            EXPECT_EQ(in<QPlainTextEdit>(analyse, "empfaengerTreffer")->toPlainText().split(u'\n'), liste);
            if (seine.isEmpty() && e[4].isEmpty()) continue;
            gestoert << e[0];
            QStringList was;
            if (!seine.isEmpty()) {
                QStringList formeln;
                for (const QStringList& t : seine.mid(0, 3)) formeln << t[4];
                was << QStringLiteral("%1 Treffer: %2").arg(seine.size()).arg(formeln.join(QStringLiteral(", "))) +
                           (seine.size() > 3 ? QStringLiteral(" und %1 weitere").arg(seine.size() - 3) : QString());
            }
            if (!e[4].isEmpty()) was << QStringLiteral("zu nah: ") + e[4];
            aufDemBlatt(QStringLiteral("%1 (%2)").arg(e[0], was.join(QStringLiteral(", "))));
        }
        aufDemBlatt(gestoert.isEmpty() ? QStringLiteral("Alle Empfänger verträglich")
                                       : QStringLiteral("Nicht verträglich: ") + gestoert.join(u' '));
    }

    // What the last plan holds, worked out by hand. Its four hits lie exactly on 145,0875 MHz, so
    // each is 0,00001 kHz below F: negative, though it rounds to 0. f9, f10 and f11 lie 2 to 5 kHz
    // apart, each closer to the others than the 12,5 kHz of B.
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    ASSERT_EQ(treffer->rowCount(), 4);
    for (int z = 0; z < 4; ++z) EXPECT_EQ(text(treffer, z, 1), QStringLiteral("-0,000")) << z;
    QAbstractItemModel* empfaenger = tabelle(analyse, "empfaengerTabelle");
    ASSERT_EQ(empfaenger->rowCount(), 11);
    EXPECT_EQ(text(empfaenger, 8, 4), QStringLiteral("f10 f11"));
    EXPECT_EQ(text(empfaenger, 9, 4), QStringLiteral("f9 f11"));
    EXPECT_EQ(text(empfaenger, 10, 4), QStringLiteral("f9 f10"));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, MinimizedItComputesNothingAndCatchesUpWhenRestored)
{
    QWidget* analyse = oeffneAnalyse();
    auto* lauf = analyse->findChild<Analyselauf*>();
    ASSERT_NE(lauf, nullptr);
    QSignalSpy antworten(lauf, &Analyselauf::fertig);
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    ASSERT_EQ(treffer->rowCount(), 4);
    analyse->showMinimized();
    ASSERT_TRUE(analyse->isMinimized());

    // A ninth row, typed in the main window: no analysis starts, the last answer stays.
    tippeNeunteZeile();
    EXPECT_FALSE(lauf->laeuft());
    EXPECT_TRUE(in<QLabel>(analyse, "veraltet")->isHidden());
    EXPECT_EQ(treffer->rowCount(), 4);

    // Restored, it answers for the plan as it is now.
    analyse->showNormal();
    EXPECT_TRUE(lauf->laeuft());
    wartet(analyse);
    // One answer in all: the one for the restored window.
    EXPECT_EQ(antworten.count(), 1);
    QStringList formeln;
    for (int z = 0; z < treffer->rowCount(); ++z) formeln << text(treffer, z, 4);
    EXPECT_TRUE(formeln.contains(QStringLiteral("f9"))) << formeln.join(u' ').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ClosedItComputesNothingAndAnswersWhenOpenedAgain)
{
    QWidget* analyse = oeffneAnalyse();
    auto* lauf = analyse->findChild<Analyselauf*>();
    ASSERT_NE(lauf, nullptr);
    QSignalSpy antworten(lauf, &Analyselauf::fertig);
    analyse->close();
    // Nor does it show anything anew: what it showed went as it closed.
    QSignalSpy gezeigt(qobject_cast<Analysefenster*>(analyse), &Analysefenster::gezeigt);

    tippeNeunteZeile();
    EXPECT_FALSE(lauf->laeuft());
    EXPECT_EQ(gezeigt.count(), 0);

    ASSERT_EQ(oeffneAnalyse(), analyse);
    // One answer in all: the one for the window opened again.
    EXPECT_EQ(antworten.count(), 1);
    QAbstractItemModel* treffer = tabelle(analyse, "trefferTabelle");
    QStringList formeln;
    for (int z = 0; z < treffer->rowCount(); ++z) formeln << text(treffer, z, 4);
    EXPECT_TRUE(formeln.contains(QStringLiteral("f9"))) << formeln.join(u' ').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}

TEST_F(AnalysisWindow, ThePlotDrawnFromColumnsCountedBesideTheWindowIsThePlotOfItsAnswer)
{
    QWidget* analyse = oeffneAnalyse();
    // A ninth row, typed in the main window: the answer comes with its columns counted.
    tippeNeunteZeile();
    wartet(analyse);
    Analysebild* plot = plotVon(analyse);
    const Analyse antwort =
        analysiereTexte(fenster->berechnung().gelesen(), qobject_cast<Analysefenster*>(analyse)->optionen());
    QImage erwartet(plot->size(), QImage::Format_RGB32);
    zeichneAnalyse(erwartet, plot->achse(), antwort, std::nullopt);
    EXPECT_TRUE(plot->grab().toImage().convertToFormat(QImage::Format_RGB32) == erwartet);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}
