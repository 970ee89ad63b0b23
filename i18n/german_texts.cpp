/*
 * Installs Qt's own German catalogue on the application; if it cannot be loaded, Qt's texts stay
 * unchanged.
 */
#include "i18n/german_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mischlupe {

void ladeDeutscheQtTexte()
{
    // Static, because installTranslator keeps only the pointer and takes no ownership.
    static QTranslator qt;
    if (qt.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
}

}  // namespace mischlupe
