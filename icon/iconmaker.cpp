// Writes the program's icon as files for the desktop: iconmaker ZIEL.svg GROESSE=ZIEL.png ...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "icon/program_icon.h"

namespace {

bool ordnerDa(const QString& ziel) { return QDir().mkpath(QFileInfo(ziel).path()); }

bool schreibeSvg(const QString& ziel)
{
    if (!ordnerDa(ziel)) return false;
    QSvgGenerator svg;
    svg.setFileName(ziel);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Mischlupe"));
    svg.setDescription(QStringLiteral("Parabolantenne auf einem Dreibein"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    mischlupe::maleProgrammsymbol(p, QSizeF(256, 256));
    return p.end();
}

bool schreibePng(int groesse, const QString& ziel)
{
    if (!ordnerDa(ziel)) return false;
    return mischlupe::programmsymbolBild(groesse).save(ziel, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: mischlupe-iconmaker ZIEL.svg [GROESSE=ZIEL.png ...]\n");
        return 2;
    }
    if (!schreibeSvg(args.first())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.first()));
        return 1;
    }
    for (const QString& auftrag : args.mid(1)) {
        const qsizetype gleich = auftrag.indexOf(QLatin1Char('='));
        bool zahl = false;
        const int groesse = auftrag.left(gleich).toInt(&zahl);
        if (gleich < 0 || !zahl || groesse <= 0 || !schreibePng(groesse, auftrag.mid(gleich + 1))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(auftrag));
            return 1;
        }
    }
    return 0;
}
