/*
 * Compares the plan sheet printed through the window's preview with the PDF that the report
 * command writes for the same plan file. The fixture clears the analysis settings, writes the plan
 * and shows it. The test turns the command's PDF into a word list that serves as the reference,
 * then prints at two resolutions and holds each printout's page count and words against it. The
 * printing callback must be registered before the menu entry is triggered, because it works on the
 * dialog that entry opens.
 */
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "storage/analysis_settings.h"
#include "storage/calc_file.h"
#include "poppler.h"
#include "window_fixture.h"

using namespace mischlupe;

namespace {

// A word as pdftotext -bbox finds it: its page and its box in points.
struct Wort {
    int seite;
    QString text;
    double links, oben, rechts, unten;
};

std::vector<Wort> woerter(const QString& pdf)
{
    const QString boxen = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression teil(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                        "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Wort> liste;
    int seite = 0;
    // One pattern matches both page starts and words, so matches come in document order and a
    // running counter gives each word its page, starting at 1.
    for (const QRegularExpressionMatch& m : teil.globalMatch(boxen)) {
        // Group 5 takes no part in the "<page " alternative and is null there; a null text
        // therefore marks a page, not a word.
        if (m.captured(5).isNull()) {
            ++seite;
            continue;
        }
        liste.push_back({seite, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return liste;
}

// The same words in the same places, to a fraction of a point; the first that differs, or nothing.
std::string abweichung(const std::vector<Wort>& ist, const std::vector<Wort>& soll)
{
    // One dot at 150 dots per inch is 72 / 150 = 0.48 points, so a shift by one dot still passes.
    constexpr double kToleranz = 0.5;
    const auto ort = [](const Wort& w) {
        return QStringLiteral("\"%1\" auf Seite %2 bei %3, %4 bis %5, %6")
            .arg(w.text)
            .arg(w.seite)
            .arg(w.links)
            .arg(w.oben)
            .arg(w.rechts)
            .arg(w.unten)
            .toStdString();
    };
    // Only the common length is compared here; a differing count is reported if that part agrees.
    for (std::size_t i = 0; i < std::min(ist.size(), soll.size()); ++i) {
        const Wort &a = ist[i], &b = soll[i];
        if (a.seite != b.seite || a.text != b.text || std::fabs(a.links - b.links) > kToleranz || std::fabs(a.oben - b.oben) > kToleranz ||
            std::fabs(a.rechts - b.rechts) > kToleranz || std::fabs(a.unten - b.unten) > kToleranz)
            return "word " + std::to_string(i) + ": " + ort(a) + " instead of " + ort(b);
    }
    if (ist.size() != soll.size()) return std::to_string(ist.size()) + " words instead of " + std::to_string(soll.size());
    return {};
}

class Printing : public MainWindow {
protected:
    void SetUp() override
    {
        QSettings einstellungen = analyseEinstellungen();
        einstellungen.clear();
        // Writes the cleared state to storage at once, before the plan is shown.
        einstellungen.sync();
        plan_ = ordner.filePath(QStringLiteral("relais.qz5"));
        schreibeDatei(plan_, dateiZeilen({"145,0875", "12,5", "Amateurfunk analog", "0,1", "Quellbrunn", "Relaisstandort, acht Sender"},
                                         {"145,6875", "145,1125", "144,8", "145,4", "145,2", "144,925", "145,6", "145,3"}));
        zeige(plan_);
    }

    void TearDown() override
    {
        analyseEinstellungen().clear();
        MainWindow::TearDown();
    }

    // "Planblatt drucken…" from the picture's context menu; the preview's printer, set to this
    // resolution, prints to a PDF file.
    QString drucke(int punkteJeZoll)
    {
        // The resolution in the name keeps the runs apart, so the second run's existence check
        // cannot be met by the first run's file.
        const QString pdf = ordner.filePath(QStringLiteral("gedruckt_%1.pdf").arg(punkteJeZoll));
        sobaldOffen<QPrintPreviewDialog>([pdf, punkteJeZoll](QPrintPreviewDialog* vorschau) {
            QPrinter* drucker = vorschau->printer();
            drucker->setOutputFormat(QPrinter::PdfFormat);
            drucker->setOutputFileName(pdf);
            drucker->setResolution(punkteJeZoll);
            // Emitted by hand, the signal makes the preview's owner paint onto this printer;
            // format, file and resolution must be set by then.
            emit vorschau->paintRequested(drucker);
            vorschau->reject();
        });
        QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {}, ding<QWidget>("graf")->mapTo(fenster.get(), QPoint(300, 200)));
        auto* menue = ding<QMenu>("bildMenue");
        EXPECT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
        for (QAction* a : menue->actions())
            if (a->text() == QStringLiteral("Planblatt drucken…")) a->trigger();
        // Triggering an action from code does not close the popup.
        menue->hide();
        return pdf;
    }

    QTemporaryDir ordner;
    QString plan_;
};

}  // namespace

TEST_F(Printing, APrinterOfAnyResolutionPrintsTheSheetAsThePdfShowsIt)
{
    const QString pdf = ordner.filePath(QStringLiteral("befehl.pdf"));
    QProcess befehl;
    befehl.start(QStringLiteral(MISCHLUPE_REPORT), {QStringLiteral("--pdf"), pdf, plan_});
    ASSERT_TRUE(befehl.waitForFinished(30000));
    ASSERT_EQ(befehl.exitCode(), 0);
    const std::vector<Wort> soll = woerter(pdf);
    // Two empty lists would compare as equal, so the reference must hold a good number of words.
    ASSERT_GT(soll.size(), 100u);

    for (int punkteJeZoll : {150, 600}) {
        SCOPED_TRACE(punkteJeZoll);
        const QString gedruckt = drucke(punkteJeZoll);
        ASSERT_TRUE(QFile::exists(gedruckt));
        EXPECT_EQ(seiten(gedruckt), seiten(pdf));
        EXPECT_EQ(abweichung(woerter(gedruckt), soll), "");
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'|').toStdString();
}
