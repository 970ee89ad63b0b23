/*
 * Keeps a file's earlier bytes as two files with a common random stem: one holds the bytes, the
 * other the path they belong to. legeSicherung writes the pair, verwirfSicherung removes it, and
 * liegendeSicherungen finds the pairs still lying there, which stelleWiederHer can write back. The
 * path file is written last and removed first, so its presence marks a complete backup.
 */
#include "storage/backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "calc/error.h"
#include "storage/calc_file.h"

namespace mischlupe {

namespace {

const QString kBytes = QStringLiteral(".sicherung");
const QString kZiel = QStringLiteral(".ziel");

// QSaveFile puts the file in place only on commit(), so after a short write nothing cut off
// appears under `pfad`.
bool schreibeGanz(const QString& pfad, const QByteArray& bytes)
{
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && datei.commit();
}

// Expects `pfad` to end in `endung` and does not check it.
QString ohneEndung(const QString& pfad, const QString& endung)
{
    return pfad.left(pfad.size() - endung.size());
}

}  // namespace

QString sicherungsordner()
{
    // Not the application's own cache: the command and the window share the backups.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tarnholm/Mischlupe/Sicherungen");
}

std::optional<Sicherung> legeSicherung(const QString& ziel, const QByteArray& bytes)
{
    const QString ordner = sicherungsordner();
    if (!QDir().mkpath(ordner)) return std::nullopt;
    // A name of its own each time, so that restoring a file never writes over its backup.
    const QString stamm = ordner + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Made absolute because a later run may start in another working folder.
    const Sicherung s{QFileInfo(ziel).absoluteFilePath(), stamm + kBytes};
    // The bytes first: a backup counts once its target is named.
    if (!schreibeGanz(s.datei, bytes) || !schreibeGanz(stamm + kZiel, s.ziel.toUtf8())) {
        // Also clears the bytes when only the path file failed; removing a file that is not there
        // does no harm.
        verwirfSicherung(s);
        return std::nullopt;
    }
    return s;
}

void verwirfSicherung(const Sicherung& s)
{
    QFile::remove(ohneEndung(s.datei, kBytes) + kZiel);
    QFile::remove(s.datei);
}

std::vector<Sicherung> liegendeSicherungen()
{
    std::vector<std::pair<QDateTime, Sicherung>> gefunden;
    const QDir ordner(sicherungsordner());
    for (const QFileInfo& info : ordner.entryInfoList({QStringLiteral("*") + kZiel}, QDir::Files)) {
        QFile ziel(info.absoluteFilePath());
        const QString bytes = ohneEndung(info.absoluteFilePath(), kZiel) + kBytes;
        // Skips a path file whose bytes are gone, since there is nothing to restore.
        if (!QFileInfo::exists(bytes) || !ziel.open(QIODevice::ReadOnly)) continue;
        gefunden.push_back({info.lastModified(), {QString::fromUtf8(ziel.readAll()), bytes}});
    }
    std::stable_sort(gefunden.begin(), gefunden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Sicherung> sicherungen;
    for (auto& [zeit, s] : gefunden) sicherungen.push_back(std::move(s));
    return sicherungen;
}

void stelleWiederHer(const Sicherung& s)
{
    QFile datei(s.datei);
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler("Die Sicherung \"" + QDir::toNativeSeparators(s.datei).toStdString() + "\" kann nicht gelesen werden");
    const QByteArray bytes = datei.readAll();
    datei.close();
    // If this throws, the backup stays for another try, as it is removed only afterwards.
    schreibeBytes(s.ziel, bytes);
    verwirfSicherung(s);
}

}  // namespace mischlupe
