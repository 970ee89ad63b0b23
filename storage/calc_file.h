#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/text_sink.h"

namespace mischlupe {

// The six field texts of a calculation, in the order the file holds them.
struct Feldtexte {
    QString nutzfrequenz;  // F_nutz_txt, MHz
    QString bandbreite;    // BB_txt, kHz
    QString funkdienst;
    QString span;          // zoom_txt, MHz
    QString ort;
    QString bemerkung;
};

inline constexpr int kErsteStoerzeile = 10;

// The lines of a calculation file: the fixed header, the six field texts, "*", the
// non-empty interferer cells in table order, "#" and an empty line.
QStringList dateiZeilen(const Feldtexte& felder, const QStringList& stoerZellen);

// A calculation as its file holds it: the six field texts and the interferer texts.
struct Berechnungstexte {
    Feldtexte felder;
    QStringList stoer;
};

// What a load takes from the lines: the fields from lines 3 to 8 (empty where the file is
// shorter), the interferers as stoerTexte gives them.
Berechnungstexte ausZeilen(const QStringList& zeilen);

// The 100 cells of the interferer table as a load fills them (interferer i in row i - 1, the
// rest empty), as UTF-8 text for the recomputation.
std::vector<std::string> tabellenZellen(const QStringList& stoer);

// The bytes of a file with these lines: Windows-1252, CR LF after every line. A line break
// inside a line is written as a blank, as a one-line field shows it, so that it cannot
// shift the lines after it.
QByteArray dateiInhalt(const QStringList& zeilen);

// The path a save writes to: unchanged when ".QZ5" stands anywhere in it, ASCII letters
// compared without case; otherwise ".QZ5" appended.
QString mitEndung(const QString& pfad);

// The file a save of this confirmed path writes: the path after the extension rule, or an
// existing file whose name differs from it only in letter case.
QString speicherziel(const QString& pfad);

// Writes the bytes to the path: all or nothing, so a failed save leaves an earlier file
// untouched. Where the folder takes no temporary file but the file itself is writable, the
// file is written in place, its earlier bytes kept in a backup first (storage/backup.h) and
// put back if that fails. Throws Fehler "Datei "<full path>" kann nicht erstellt werden. <cause>" or
// "Stream-Schreibfehler".
void schreibeBytes(const QString& pfad, const QByteArray& bytes);

// Bytes made piece by piece as they are written, handed to the Schreiber.
using Bytequelle = std::function<void(const Schreiber&)>;
// The same for bytes that `erzeuge` makes as they are written, so that a long export never
// stands in memory whole.
void schreibeStueckweise(const QString& pfad, const Bytequelle& erzeuge);

// Writes dateiInhalt of the lines; all or nothing, so a
// failed save leaves an earlier file untouched. Throws Fehler
// "Datei "<full path>" kann nicht erstellt werden. <cause>" or "Stream-Schreibfehler".
void schreibeDatei(const QString& pfad, const QStringList& zeilen);

// The steps of a write that can fail on a full disk, and putting the earlier bytes back after
// a failed write in place.
enum class Schreibschritt { Schreiben, Leeren, Festschreiben, Zurueckschreiben };

// Test seam: makes the given step of every following write fail, or none.
void setzeScheiterndenSchritt(std::optional<Schreibschritt> schritt);

// The file the path names as a file system that ignores letter case would find it: the
// path itself where it exists, else a file of its folder whose name differs only in case.
QString vorhandenerPfad(const QString& pfad);

// Reads a whole file's bytes. Throws Fehler "Datei <full path> kann nicht geöffnet werden. <cause>".
QByteArray leseBytes(const QString& pfad);

// Reads a whole file as Windows-1252 text split into lines at CR LF, lone CR and lone LF.
// Throws Fehler "Datei <full path> kann nicht geöffnet werden. <cause>".
QStringList leseDatei(const QString& pfad);

// Splits Windows-1252 bytes into lines as leseDatei does (a line end at the very end of
// the bytes starts no further line).
QStringList zeilenAus(const QByteArray& bytes);

// Line i of the buffer, or the empty text where the buffer has no such line.
QString zeile(const QStringList& zeilen, int i);

// The interferer texts: lines from 10 on up to the first line that is exactly "#" or the
// end, at most the 100 rows the table has.
QStringList stoerTexte(const QStringList& zeilen);

}  // namespace mischlupe
