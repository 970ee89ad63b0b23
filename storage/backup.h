#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace mischlupe {

// A file's earlier bytes, kept in the user's cache folder while the file is written in place,
// so that a save killed between emptying the file and writing it loses nothing.
struct Sicherung {
    QString ziel;   // the file the bytes belong to
    QString datei;  // where they are kept
};

// The folder of the backups: one for the window and the command alike.
QString sicherungsordner();

// Keeps the bytes of `ziel`; none when they cannot be kept whole.
std::optional<Sicherung> legeSicherung(const QString& ziel, const QByteArray& bytes);

// Removes a backup whose file was written, or that the user no longer wants.
void verwirfSicherung(const Sicherung& sicherung);

// The backups that saves left behind because they did not end, oldest first.
std::vector<Sicherung> liegendeSicherungen();

// Writes the kept bytes back to their file, all or nothing, and then removes the backup.
// Throws Fehler as a save does, and when the backup cannot be read.
void stelleWiederHer(const Sicherung& sicherung);

}  // namespace mischlupe
