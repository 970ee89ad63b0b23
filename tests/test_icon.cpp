#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>

#include "app/tqz5.h"
#include "icon/plan_icon.h"
#include "icon/program_icon.h"

using namespace mischlupe;

namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
QRect gedeckt(const QImage& bild)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
    return r;
}

// The mean difference per channel between a scalable file, rendered at 256 pixels, and the painting.
double abweichungVom(const QString& svgDatei, const QImage& vorbild)
{
    QSvgRenderer svg(svgDatei);
    EXPECT_TRUE(svg.isValid()) << svgDatei.toStdString();
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 256, 256));
    QImage bild(256, 256, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
    p.end();
    qint64 summe = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = bild.pixel(x, y), b = vorbild.pixel(x, y);
            summe += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
                     std::abs(qAlpha(a) - qAlpha(b));
        }
    return static_cast<double>(summe) / (256 * 256 * 4);
}

}  // namespace

class IconSize : public testing::TestWithParam<int> {};

// Painted into the middle of a larger picture, the icon must keep to its square (nothing
// cut off at the edges of the files) and fill most of it (it scales with the size asked for).
TEST_P(IconSize, FillsItsSquareAndStaysInside)
{
    const int n = GetParam();
    QImage bild(3 * n, 3 * n, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.translate(n, n);
    maleProgrammsymbol(p, QSizeF(n, n));
    p.end();

    const QRect r = gedeckt(bild);
    EXPECT_TRUE(QRect(n, n, n, n).contains(r)) << n << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_GE(r.width(), n * 80 / 100) << n;
    EXPECT_GE(r.height(), n * 80 / 100) << n;
}

// A non-square area gets the icon centred at the size of its shorter side, never stretched.
TEST_P(IconSize, KeepsItsShapeInAWideArea)
{
    const int n = GetParam();
    QImage breit(2 * n, n, QImage::Format_ARGB32_Premultiplied);
    breit.fill(Qt::transparent);
    QPainter p(&breit);
    maleProgrammsymbol(p, QSizeF(2 * n, n));
    p.end();
    EXPECT_EQ(breit.copy(n / 2, 0, n, n), programmsymbolBild(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(ProgramIcon, IconSize, testing::ValuesIn(kSymbolgroessen));

TEST(ProgramIcon, TheWindowShowsThePaintedIconOnceItStands)
{
    TQZ5 fenster;
    fenster.show();
    // It follows the first paint, as a window of the program.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenster.windowIcon().isNull(); }, 5000));
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), fenster.windowIcon().cacheKey());
    const QIcon symbol = fenster.windowIcon();
    for (const int n : {16, 32, 48, 256}) {
        const QImage gezeigt = symbol.pixmap(QSize(n, n)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(gezeigt, programmsymbolBild(n)) << n;
    }
}

// The scalable file is what most desktops show: it must look like the painting it was made from.
TEST(ProgramIcon, TheScalableFileLooksLikeThePainting)
{
    QSvgRenderer svg(QStringLiteral(MISCHLUPE_SYMBOL_SVG));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 256, 256));

    QImage bild(256, 256, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
    p.end();

    const QImage vorbild = programmsymbolBild(256);
    qint64 abweichung = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = bild.pixel(x, y), b = vorbild.pixel(x, y);
            abweichung += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    // Anti-aliased edges may differ a little; a lost shape or colour costs far more.
    EXPECT_LT(static_cast<double>(abweichung) / (256 * 256 * 4), 0.25);
}

class PlanIconSize : public testing::TestWithParam<int> {};

// The plan files' icon keeps to its square and fills most of it, as the program's does.
TEST_P(PlanIconSize, FillsItsSquareAndStaysInside)
{
    const int n = GetParam();
    QImage bild(3 * n, 3 * n, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.translate(n, n);
    malePlansymbol(p, QSizeF(n, n));
    p.end();

    const QRect r = gedeckt(bild);
    EXPECT_TRUE(QRect(n, n, n, n).contains(r)) << n << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_GE(r.width(), n * 80 / 100) << n;
    EXPECT_GE(r.height(), n * 80 / 100) << n;
}

TEST_P(PlanIconSize, KeepsItsShapeInAWideArea)
{
    const int n = GetParam();
    QImage breit(2 * n, n, QImage::Format_ARGB32_Premultiplied);
    breit.fill(Qt::transparent);
    QPainter p(&breit);
    malePlansymbol(p, QSizeF(2 * n, n));
    p.end();
    EXPECT_EQ(breit.copy(n / 2, 0, n, n), plansymbolBild(n)) << n;
}

// Told apart from the program's icon at every size, so that a plan file does not pass for the program.
TEST_P(PlanIconSize, DiffersFromTheProgramIcon)
{
    const int n = GetParam();
    EXPECT_NE(plansymbolBild(n), programmsymbolBild(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(PlanIcon, PlanIconSize, testing::ValuesIn(kSymbolgroessen));

TEST(PlanIcon, TheScalableFileLooksLikeThePaintingAndNotLikeTheProgramIcon)
{
    const QString datei = QStringLiteral(MISCHLUPE_PLAN_SVG);
    EXPECT_LT(abweichungVom(datei, plansymbolBild(256)), 0.25);
    EXPECT_GT(abweichungVom(datei, programmsymbolBild(256)), 1.0);
}
