#include "storage/calc_file.h"

#include "calc/error.h"
#include "calc/product_list.h"
#include "storage/backup.h"
#include "storage/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace mischlupe {

namespace {

const QString kEndung = QStringLiteral(".QZ5");

// The path as the user's system writes it, so that the message names the file unmistakably.
std::string vollerPfad(const QString& pfad)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(pfad).absoluteFilePath())).toStdString();
}

// System texts end in a full stop or a line break on some platforms; the message adds its own end.
std::string ursache(QString text)
{
    while (!text.isEmpty()) {
        const QChar c = text.back();
        if (c != u' ' && c != u'\r' && c != u'\n' && c != u'.') break;
        text.chop(1);
    }
    return text.toStdString();
}

bool istZeilenende(char c)
{
    return c == '\r' || c == '\n';
}

const std::string kSchreibfehler = "Stream-Schreibfehler";

Fehler nichtErstellt(const QString& pfad, const QFileDevice& datei)
{
    return Fehler("Datei \"" + vollerPfad(pfad) + "\" kann nicht erstellt werden. " + ursache(datei.errorString()));
}

std::optional<Schreibschritt> scheiternderSchritt;

// Runs one step of a write, unless a test has made that step fail.
template <class Schritt>
bool gelingt(Schreibschritt welcher, Schritt&& tun)
{
    return scheiternderSchritt != welcher && tun();
}

// Writes over the file itself. That is all or nothing only as far as putting its earlier
// bytes back after a failure gets, which needs no more room than they had; they are kept in a
// backup first, which a killed save leaves for the next start, and which a message names where
// even putting them back fails.
// Hands the bytes of `erzeuge` to the device; false when one piece was not written whole, or
// making them failed.
bool schreibeAlles(QIODevice& datei, const Bytequelle& erzeuge)
{
    bool ganz = true;
    try {
        erzeuge([&](std::string_view stueck) { ganz = ganz && datei.write(stueck.data(), qint64(stueck.size())) == qint64(stueck.size()); });
    } catch (const std::exception&) {
        return false;
    }
    return ganz;
}

void schreibeAmOrt(const QString& pfad, const Bytequelle& erzeuge, const Sicherung& sicherung)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        verwirfSicherung(sicherung);
        throw nichtErstellt(pfad, datei);
    }
    const bool geschrieben = gelingt(Schreibschritt::Schreiben, [&] { return schreibeAlles(datei, erzeuge); }) &&
                             gelingt(Schreibschritt::Leeren, [&] { return datei.flush(); }) &&
                             gelingt(Schreibschritt::Festschreiben, [&] {
                                 datei.close();
                                 return datei.error() == QFileDevice::NoError;
                             });
    if (geschrieben) {
        verwirfSicherung(sicherung);
        return;
    }
    datei.close();
    QFile zurueck(sicherung.datei);
    const bool gelesen = zurueck.open(QIODevice::ReadOnly);
    const QByteArray vorher = zurueck.readAll();
    const bool zurueckgeschrieben = gelesen && gelingt(Schreibschritt::Zurueckschreiben, [&] {
        return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(vorher) == vorher.size() &&
               datei.flush();
    });
    if (!zurueckgeschrieben) {
        throw Fehler(kSchreibfehler + ". Der frühere Inhalt von \"" + vollerPfad(pfad) +
                     "\" konnte nicht zurückgeschrieben werden; er ist in \"" + vollerPfad(sicherung.datei) + "\" gesichert");
    }
    verwirfSicherung(sicherung);
    throw Fehler(kSchreibfehler);
}

// The bytes of an existing file that can be read whole, to put back if writing over it fails.
std::optional<QByteArray> fruehererInhalt(const QString& pfad)
{
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

}  // namespace

void setzeScheiterndenSchritt(std::optional<Schreibschritt> schritt)
{
    scheiternderSchritt = schritt;
}

QStringList dateiZeilen(const Feldtexte& felder, const QStringList& stoerZellen)
{
    QStringList zeilen{
        QStringLiteral("Intermodulationsberechnung"),
        QStringLiteral("von Jorvin Tarnholm (QB4XN)"),
        QString(),
        felder.nutzfrequenz,
        felder.bandbreite,
        felder.funkdienst,
        felder.span,
        felder.ort,
        felder.bemerkung,
        QStringLiteral("*"),
    };
    for (const QString& zelle : stoerZellen) {
        if (!zelle.isEmpty()) zeilen.append(zelle);
    }
    zeilen.append(QStringLiteral("#"));
    zeilen.append(QString());
    return zeilen;
}

QString mitEndung(const QString& pfad)
{
    QString gross = pfad;
    for (QChar& c : gross) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return gross.contains(kEndung) ? pfad : pfad + kEndung;
}

QByteArray dateiInhalt(const QStringList& zeilen)
{
    QByteArray bytes;
    for (const QString& z : zeilen) {
        QByteArray zeile = nachWindows1252(z);
        zeile.replace('\r', ' ').replace('\n', ' ');
        bytes += zeile;
        bytes += "\r\n";
    }
    return bytes;
}

void schreibeDatei(const QString& pfad, const QStringList& zeilen)
{
    schreibeBytes(pfad, dateiInhalt(zeilen));
}

void schreibeBytes(const QString& pfad, const QByteArray& bytes)
{
    schreibeStueckweise(pfad, [&](const Schreiber& schreibe) { schreibe(std::string_view(bytes.constData(), std::size_t(bytes.size()))); });
}

void schreibeStueckweise(const QString& pfad, const Bytequelle& erzeuge)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        // An existing file in a folder that takes no temporary file (a read-only folder) is
        // written where it stands, as long as its earlier bytes can be put back.
        if (const std::optional<QByteArray> vorher = fruehererInhalt(pfad)) {
            if (const std::optional<Sicherung> sicherung = legeSicherung(pfad, *vorher)) {
                schreibeAmOrt(pfad, erzeuge, *sicherung);
                return;
            }
        }
        throw nichtErstellt(pfad, datei);
    }
    // QSaveFile takes neither a short write nor a failed flush as an error and would commit a
    // cut-off file, so each step is checked; an uncommitted file is discarded.
    if (!gelingt(Schreibschritt::Schreiben, [&] { return schreibeAlles(datei, erzeuge); }) ||
        !gelingt(Schreibschritt::Leeren, [&] { return datei.flush(); }) ||
        !gelingt(Schreibschritt::Festschreiben, [&] { return datei.commit(); })) {
        datei.cancelWriting();
        throw Fehler(kSchreibfehler);
    }
}

QString speicherziel(const QString& pfad)
{
    return vorhandenerPfad(mitEndung(pfad));
}

QString vorhandenerPfad(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (info.exists()) return pfad;
    const QDir ordner = info.dir();
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return ordner.filePath(name);
    }
    return pfad;
}

QByteArray leseBytes(const QString& pfad)
{
    // Qt's own text for it is English, and the message would name an empty path.
    if (pfad.isEmpty()) throw Fehler("Die Datei kann nicht geöffnet werden. Es ist kein Dateiname angegeben");
    QFile datei(pfad);
    const auto fehler = [&] {
        return Fehler("Datei " + vollerPfad(pfad) + " kann nicht geöffnet werden. " + ursache(datei.errorString()));
    };
    if (!datei.open(QIODevice::ReadOnly)) throw fehler();
    const QByteArray bytes = datei.readAll();
    // Where a folder opens like a file, reading is what fails.
    if (datei.error() != QFileDevice::NoError) throw fehler();
    return bytes;
}

QStringList leseDatei(const QString& pfad)
{
    return zeilenAus(leseBytes(pfad));
}

QStringList zeilenAus(const QByteArray& bytes)
{
    const char* const anfang = bytes.constData();
    const qsizetype n = bytes.size();
    QStringList zeilen;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!istZeilenende(anfang[i])) continue;
        zeilen.append(ausWindows1252(QByteArrayView(anfang + start, i - start)));
        if (anfang[i] == '\r' && i + 1 < n && anfang[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) zeilen.append(ausWindows1252(QByteArrayView(anfang + start, n - start)));
    return zeilen;
}

QString zeile(const QStringList& zeilen, int i)
{
    return i >= 0 && i < zeilen.size() ? zeilen[i] : QString();
}

Berechnungstexte ausZeilen(const QStringList& zeilen)
{
    return {{zeile(zeilen, 3), zeile(zeilen, 4), zeile(zeilen, 5), zeile(zeilen, 6), zeile(zeilen, 7), zeile(zeilen, 8)},
            stoerTexte(zeilen)};
}

std::vector<std::string> tabellenZellen(const QStringList& stoer)
{
    std::vector<std::string> zellen(kStoerZeilen);
    for (qsizetype r = 0; r < std::min(stoer.size(), qsizetype(kStoerZeilen)); ++r) zellen[std::size_t(r)] = stoer[r].toStdString();
    return zellen;
}

QStringList stoerTexte(const QStringList& zeilen)
{
    QStringList texte;
    for (qsizetype i = kErsteStoerzeile; i < zeilen.size() && texte.size() < qsizetype(kStoerZeilen); ++i) {
        if (zeilen[i] == u"#") break;
        texte.append(zeilen[i]);
    }
    return texte;
}

}  // namespace mischlupe
