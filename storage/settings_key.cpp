#include "storage/settings_key.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <algorithm>

namespace mischlupe {

namespace {

#ifdef Q_OS_WIN
// The registry ignores letter case, so every step of the key path is looked up that way;
// reading only the parents never creates the key itself.
bool registrySchluesselGibtEs(const QSettings& schluessel)
{
    const QStringList teile = schluessel.fileName().split(u'\\', Qt::SkipEmptyParts);
    if (teile.isEmpty()) return false;
    QString pfad = teile.front();
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const QStringList kinder = QSettings(pfad, schluessel.format()).childGroups();
        const auto gefunden = std::find_if(kinder.begin(), kinder.end(), [&](const QString& kind) {
            return kind.compare(teile[i], Qt::CaseInsensitive) == 0;
        });
        if (gefunden == kinder.end()) return false;
        pfad += u'\\' + *gefunden;
    }
    return true;
}

bool imRegistry(const QSettings& schluessel)
{
    const QSettings::Format f = schluessel.format();
    return f == QSettings::NativeFormat || f == QSettings::Registry32Format || f == QSettings::Registry64Format;
}
#endif

bool gibtEs(const QSettings& schluessel)
{
#ifdef Q_OS_WIN
    if (imRegistry(schluessel)) return registrySchluesselGibtEs(schluessel);
#endif
    return QFileInfo::exists(schluessel.fileName());
}

}  // namespace

void RegistryInit(QSettings& schluessel)
{
    // Settings are a convenience: a store that cannot be read or written must not stop the program.
    try {
        if (gibtEs(schluessel)) return;
        schluessel.setValue(QStringLiteral("LastFile"), QStringLiteral(""));
        schluessel.sync();
    } catch (...) {
    }
}

}  // namespace mischlupe
