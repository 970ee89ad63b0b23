#include "report/command.h"

#include <QImage>
#include <string_view>
#include <vector>

#include "calc/error.h"
#include "calc/product_list.h"
#include "calc/report.h"
#include "display/recomputation.h"
#include "display/spectrum_drawing.h"
#include "storage/calc_file.h"
#include "storage/load_sequence.h"

namespace mischlupe {

namespace {

constexpr std::string_view kKurzhilfe =
    "Aufruf: mischlupe-report [--hits] [--check] [--png BILD.png] DATEI.qz5\n"
    "Mehr dazu: mischlupe-report --help\n";

// Recomputes as the window does when it starts with the file: every recomputation that the
// load causes draws over the one before, so a span of 0 at the end keeps an earlier drawing.
// Errors of the earlier recomputations are the window's error boxes; they leave what was drawn.
void ladeWieDasFenster(Neuberechnung& berechnung, const Berechnungstexte& geladen)
{
    const std::vector<std::string> zellen = tabellenZellen(geladen.stoer);
    const std::vector<Ladeberechnung> folge = ladeBerechnungen(startwerte(), geladen.felder);
    for (const Ladeberechnung& b : folge) {
        berechnung.texte().setze(b.felder.nutzfrequenz.toStdString(), b.felder.bandbreite.toStdString(),
                                 b.felder.span.toStdString(), b.tabelleGefuellt ? zellen : std::vector<std::string>());
        try {
            berechnung.Berechnen();
        } catch (const Fehler&) {
            if (&b == &folge.back()) throw;
        }
    }
}

std::string zusammenfassung(const Bericht& bericht, const std::string& F, const std::string& B)
{
    const std::size_t n = bericht.anzahl();
    const std::size_t t = bericht.treffer();
    const std::string von = " von " + std::to_string(n) + (n == 1 ? " Produkt " : " Produkten ");
    const std::string satz = t == 0 ? "Keines" + von + "trifft"
                                    : std::to_string(t) + von + (t == 1 ? "trifft" : "treffen");
    return satz + " den Kanal (" + F + " MHz, " + B + " kHz).\n";
}

Ergebnis bericht(const Aufruf& aufruf)
{
    const Berechnungstexte geladen = ausZeilen(leseDatei(aufruf.datei));
    const std::string F = geladen.felder.nutzfrequenz.toStdString();
    const std::string B = geladen.felder.bandbreite.toStdString();
    Neuberechnung berechnung(kFensterbild);
    ladeWieDasFenster(berechnung, geladen);
    const Bericht& b = berechnung.bericht();

    Ergebnis ergebnis;
    if (aufruf.pruefen) {
        ergebnis.ausgabe = zusammenfassung(b, F, B);
        ergebnis.status = b.treffer() > 0 ? kStatusTreffer : kStatusFertig;
    } else {
        ergebnis.ausgabe = berichtCsv(b, aufruf.nurTreffer);
    }
    // Written all or nothing, as calculation files are, so a failure leaves an earlier picture intact.
    if (!aufruf.bild.isEmpty()) schreibeBytes(aufruf.bild, alsPng(gezeigtesSpektrum(berechnung.bild(), berechnung.geometrie())));
    return ergebnis;
}

}  // namespace

Aufruf leseAufruf(const QStringList& argumente)
{
    Aufruf aufruf;
    int dateien = 0;
    bool optionen = true;
    // The first mistake is the one reported.
    const auto falsch = [&](const std::string& text) {
        if (aufruf.fehler.empty()) aufruf.fehler = text;
    };
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        if (optionen && arg == u"--") {
            optionen = false;
        } else if (optionen && arg.size() > 1 && arg.startsWith(u'-')) {
            if (arg == u"--help" || arg == u"-h") {
                aufruf.hilfe = true;
            } else if (arg == u"--hits") {
                aufruf.nurTreffer = true;
            } else if (arg == u"--check") {
                aufruf.pruefen = true;
            } else if (arg == u"--png" || arg.startsWith(u"--png=")) {
                QString name = arg.mid(6);
                if (arg == u"--png" && i + 1 < argumente.size() && !argumente[i + 1].startsWith(u'-')) name = argumente[++i];
                if (name.isEmpty()) {
                    falsch("Nach --png fehlt der Name des Bildes.");
                } else if (!aufruf.bild.isEmpty()) {
                    falsch("--png ist mehr als einmal angegeben.");
                } else {
                    aufruf.bild = name;
                }
            } else {
                falsch("Unbekannte Option \"" + arg.toStdString() + "\".");
            }
        } else if (++dateien > 1) {
            falsch("Mehr als eine Berechnungsdatei angegeben: \"" + aufruf.datei.toStdString() + "\" und \"" +
                   arg.toStdString() + "\".");
        } else {
            aufruf.datei = arg;
        }
    }
    if (dateien == 0) falsch("Keine Berechnungsdatei angegeben.");
    return aufruf;
}

Ergebnis fuehreAus(const Aufruf& aufruf)
{
    if (aufruf.hilfe) return {hilfeText(), {}, kStatusFertig};
    if (!aufruf.fehler.empty()) return {{}, aufruf.fehler + "\n" + std::string(kKurzhilfe), kStatusFehler};
    try {
        return bericht(aufruf);
    } catch (const Fehler& f) {
        return {{}, mitPunkt(f.meldung()) + "\n", kStatusFehler};
    }
}

std::string hilfeText()
{
    return R"(Aufruf: mischlupe-report [--hits] [--check] [--png BILD.png] DATEI.qz5

Liest eine Berechnungsdatei von Mischlupe so, wie das Programm sie lädt, berechnet daraus die
Produktliste neu und schreibt den Produktbericht als CSV auf die Standardausgabe: eine
Kopfzeile, dann eine Zeile je Produkt in der Reihenfolge der Produktliste; Felder durch ";"
getrennt, Zahlen mit Dezimalkomma, Zeilenende LF, UTF-8. Ein Bildschirm wird nicht gebraucht.

Spalten:
  Nr            Zeile in der Produktliste (1 bis N)
  Frequenz_MHz  Frequenz des Produkts in MHz, wie in der Produktliste
  Art           H2, H3 (Oberwellen), IM2, IM3 (Intermodulation), S (Störfrequenz selbst)
  Herkunft      woraus das Produkt entsteht; die Störfrequenzen heißen nach ihrer
                Tabellenzeile f1 bis f100: 2·f3, 3·f3, |f1−f2|, f1+f2, |2·f1−f2|, f3
  Ablage_kHz    Produkt minus Nutzfrequenz in kHz, mit drei Nachkommastellen
  Treffer       "ja", wenn das Produkt im Kanal liegt (Nutzfrequenz ± Bandbreite/2,
                beide Ränder eingeschlossen), sonst leer

Optionen (in beliebiger Reihenfolge):
  --hits          nur die Zeilen mit Treffer = ja
  --check         statt der CSV nur eine Zeile Zusammenfassung, etwa
                  "2 von 14 Produkten treffen den Kanal (145,0 MHz, 25 kHz)."
  --png BILD.png  schreibt zusätzlich das Spektrumbild, 800 x 400 Pixel, genau so, wie das
                  Fenster es nach dem Laden der Datei zeigt
  -h, --help      diese Erklärung

Exit-Status:
  0  fertig; mit --check: kein Produkt trifft den Kanal
  2  Fehler: Datei nicht lesbar, ungültiger Zahlentext, Bild nicht schreibbar oder falscher
     Aufruf; die Meldung steht auf der Standardfehlerausgabe, die Standardausgabe bleibt leer
  3  mit --check: mindestens ein Produkt trifft den Kanal

Beispiele:
  mischlupe-report plan.qz5 > produkte.csv
  mischlupe-report --hits --png plan.png plan.qz5
  mischlupe-report --check plan.qz5; test $? -eq 3 && echo "Kanal gestört"
)";
}

}  // namespace mischlupe
