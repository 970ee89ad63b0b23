// Writes the program's icon, or with --plan the plan files' icon, as files for the desktop:
// iconmaker [--plan] ZIEL.svg GROESSE=ZIEL.png ...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "icon/plan_icon.h"
#include "icon/program_icon.h"

namespace {

// One icon: its painting, and its title and description in the scalable file.
struct Symbol {
    // Draws at whatever scale the painter has, for the SVG; bild below renders afresh at one pixel
    // size, for a PNG.
    void (*male)(QPainter&, QSizeF);
    QImage (*bild)(int);
    const char* titel;
    const char* beschreibung;
};

constexpr Symbol kProgramm{mischlupe::maleProgrammsymbol, mischlupe::programmsymbolBild, "Mischlupe",
                           "Parabolantenne auf einem Dreibein"};
constexpr Symbol kPlan{mischlupe::malePlansymbol, mischlupe::plansymbolBild, "Koordinationsplan",
                       "Blatt mit einem Band, Geräten und einer Sperre"};

// True also when the folder already exists; a bare file name has the path ".", the working
// directory.
bool ordnerDa(const QString& ziel) { return QDir().mkpath(QFileInfo(ziel).path()); }

bool schreibeSvg(const Symbol& symbol, const QString& ziel)
{
    if (!ordnerDa(ziel)) return false;
    QSvgGenerator svg;
    svg.setFileName(ziel);
    svg.setSize(QSize(256, 256));
    // Same extent as the size above and the square passed to male, so one drawing unit is one SVG
    // unit.
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QString::fromUtf8(symbol.titel));
    svg.setDescription(QString::fromUtf8(symbol.beschreibung));
    QPainter p;
    if (!p.begin(&svg)) return false;
    symbol.male(p, QSizeF(256, 256));
    return p.end();
}

bool schreibePng(const Symbol& symbol, int groesse, const QString& ziel)
{
    if (!ordnerDa(ziel)) return false;
    // The format is named, so the target's suffix does not choose it.
    return symbol.bild(groesse).save(ziel, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    // Counts only as the first argument; further back it would be read as a job and fail for want
    // of a "=".
    const bool plan = !args.isEmpty() && args.first() == QStringLiteral("--plan");
    if (plan) args.removeFirst();
    const Symbol& symbol = plan ? kPlan : kProgramm;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: mischlupe-iconmaker [--plan] ZIEL.svg [GROESSE=ZIEL.png ...]\n");
        return 2;
    }
    if (!schreibeSvg(symbol, args.first())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.first()));
        return 1;
    }
    // Jobs run in order and the first failure ends the run with 1; files already written stay.
    for (const QString& auftrag : args.mid(1)) {
        // Splits at the first "=": "48=a=b.png" gives size 48 and target "a=b.png".
        const qsizetype gleich = auftrag.indexOf(QLatin1Char('='));
        bool zahl = false;
        const int groesse = auftrag.left(gleich).toInt(&zahl);
        // Without "=", left(-1) returns the whole text, so a bare "48" would pass as a number; the
        // test of gleich rejects it. It stands before schreibePng, so a bad job creates neither
        // folder nor file.
        if (gleich < 0 || !zahl || groesse <= 0 || !schreibePng(symbol, groesse, auftrag.mid(gleich + 1))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(auftrag));
            return 1;
        }
    }
    return 0;
}
