#include "report/command.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <set>
#include <string_view>
#include <vector>

#include "calc/analysis_answers.h"
#include "calc/analysis_csv.h"
#include "calc/analysis_options.h"
#include "calc/error.h"
#include "calc/number_text.h"
#include "calc/product_list.h"
#include "calc/report.h"
#include "calc/report_call.h"
#include "display/plan_sheet.h"
#include "display/plan_sheet_data.h"
#include "display/recomputation.h"
#include "display/spectrum_drawing.h"
#include "storage/calc_file.h"
#include "storage/load_sequence.h"
#include "storage/same_file.h"

namespace mischlupe {

namespace {

// The usage's lines end before this column.
constexpr std::size_t kAufrufBreite = 100;
// In the help, an option's text begins in this column, after its name and what follows it.
constexpr std::size_t kHilfeSpalte = 22;
constexpr std::string_view kHilfeEinzug = "  ";

// An option of the analysis as the usage shows it: "[--raster KHZ]".
std::string aufrufwort(const Analyseoption& o)
{
    return "[" + std::string(o.aufruf) + (o.platzhalter.empty() ? "" : " " + std::string(o.platzhalter)) + "]";
}

// Every way to call the command, with every option; the head of --help and of every wrong call's hint.
std::string aufrufzeilen()
{
    std::vector<std::string> woerter{"[--analyse]", "[--frei]", "[--empfaenger]", "[--empfaenger-treffer]", "[--check]"};
    for (const Analyseoption& o : analyseoptionen()) woerter.push_back(aufrufwort(o));
    woerter.insert(woerter.end(), {"[--png BILD.png]", "[--pdf PLAN.pdf]", "DATEI.qz5"});
    // The words of the analysis's call after its program name, wrapped below their first.
    const std::string programm = "        mischlupe-report";
    const std::string einzug(programm.size() + 1, ' ');
    std::string zeilen, zeile = programm;
    for (const std::string& wort : woerter) {
        if (zeile.size() + 1 + wort.size() >= kAufrufBreite) {
            zeilen += zeile + "\n";
            zeile = einzug + wort;
        } else {
            zeile += " " + wort;
        }
    }
    return "Aufruf: mischlupe-report [--hits] [--check] [--png BILD.png] [--pdf PLAN.pdf] DATEI.qz5\n" + zeilen + zeile +
           "\n"
           "        mischlupe-report --koordiniere PLAN.mlplan [--zeit SEKUNDEN] [--knoten N]\n"
           "                         [--ergebnis NEU.mlplan]\n"
           "        mischlupe-report --pruefe PLAN.mlplan\n";
}

std::string kurzhilfe() { return aufrufzeilen() + "Mehr dazu: mischlupe-report --help\n"; }

// The options of the analysis as --help explains them: each name and what follows it, then its
// text, whose further lines stand below its first.
std::string optionenhilfe()
{
    const std::string einzug(kHilfeSpalte, ' ');
    std::string hilfe;
    for (const Analyseoption& o : analyseoptionen()) {
        std::string davor = std::string(kHilfeEinzug) + std::string(o.aufruf);
        if (!o.platzhalter.empty()) (davor += ' ') += o.platzhalter;
        davor.resize(std::max(davor.size() + 2, kHilfeSpalte), ' ');
        // Line by line; the sanitized build's clang does not take std::views::split here.
        for (std::string_view rest = o.hilfe;;) {
            const std::size_t ende = rest.find('\n');
            ((hilfe += davor) += rest.substr(0, ende)) += '\n';
            davor = einzug;
            if (ende == std::string_view::npos) break;
            rest.remove_prefix(ende + 1);
        }
    }
    return hilfe;
}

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

// The answers of the analysis asked for, in a fixed order: the hits, the channels, the receivers,
// the receivers' hits. Whatever can fail is done here; the lists are written afterwards, as they
// are made, so that millions of hits need no memory of their own.
Ergebnis analysiere(const Aufruf& aufruf, Neuberechnung& berechnung, const std::string& F, const std::string& B)
{
    const Rechentexte texte = berechnung.gelesen();
    const auto a = std::make_shared<const Analyse>(analysiereTexte(texte, aufruf.optionen));
    berechnung.nimmAnalyse(texte, aufruf.optionen, a);
    std::vector<std::function<void(const Schreiber&)>> teile;
    const auto satz = [&](std::string text) { teile.push_back([text](const Schreiber& schreibe) { schreibe(text); }); };
    bool gestoert = false;
    if (aufruf.analyse) {
        if (aufruf.pruefen) {
            satz(kanalPruefSatz(*a, F, B) + "\n");
        } else {
            teile.push_back([texte, optionen = aufruf.optionen](const Schreiber& schreibe) {
                schreibeTrefferCsv(texte, optionen, schreibe);
            });
        }
        gestoert = gestoert || a->trefferAnzahl > 0;
    }
    if (aufruf.frei) {
        if (!a->keineKanaele.empty()) throw Fehler(a->keineKanaele);
        if (aufruf.pruefen) {
            satz(freiPruefSatz(*a) + "\n");
        } else {
            teile.push_back([a](const Schreiber& schreibe) { schreibeKanaeleCsv(*a, schreibe); });
        }
        gestoert = gestoert || !a->naechsterFreier;
    }
    if (aufruf.empfaenger) {
        satz(aufruf.pruefen ? empfaengerSatz(*a) + "\n" : empfaengerCsv(*a));
        gestoert = gestoert || !a->vertraeglich();
    }
    if (aufruf.empfaengerTreffer) {
        if (aufruf.pruefen) {
            satz(empfaengerTrefferSatz(*a) + "\n");
        } else {
            teile.push_back([a](const Schreiber& schreibe) { schreibeEmpfaengerTrefferCsv(*a, schreibe); });
        }
        gestoert = gestoert || std::any_of(a->empfaenger.begin(), a->empfaenger.end(), [](const Empfaenger& e) { return e.treffer > 0; });
    }
    Ergebnis ergebnis;
    // Tables one after another are kept apart by an empty line.
    ergebnis.strom = [teile, trennen = !aufruf.pruefen](const Schreiber& schreibe) {
        for (std::size_t i = 0; i < teile.size(); ++i) {
            if (i > 0 && trennen) schreibe("\n");
            teile[i](schreibe);
        }
    };
    if (aufruf.pruefen && gestoert) ergebnis.status = kStatusTreffer;
    return ergebnis;
}

// An output written over the calculation file would destroy the plan it was made from.
void pruefeAusgaben(const Aufruf& aufruf)
{
    const auto pruefe = [&](const QString& ausgabe, const std::string& was) {
        if (!ausgabe.isEmpty() && dieselbeDatei(ausgabe, aufruf.datei))
            throw Fehler(was + " \"" + ausgabe.toStdString() + "\" ist die Berechnungsdatei selbst und wird nicht geschrieben");
    };
    pruefe(aufruf.bild, "Das Bild");
    pruefe(aufruf.planblatt, "Das Planblatt");
    if (!aufruf.bild.isEmpty() && !aufruf.planblatt.isEmpty() && dieselbeDatei(aufruf.bild, aufruf.planblatt))
        throw Fehler("Bild und Planblatt können nicht beide in die Datei \"" + aufruf.planblatt.toStdString() +
                     "\" geschrieben werden");
}

Ergebnis bericht(const Aufruf& aufruf)
{
    pruefeAusgaben(aufruf);
    const Berechnungstexte geladen = ausZeilen(leseDatei(aufruf.datei));
    const std::string F = geladen.felder.nutzfrequenz.toStdString();
    const std::string B = geladen.felder.bandbreite.toStdString();
    Neuberechnung berechnung(kFensterbild);
    if (!aufruf.zeichnet()) berechnung.ohneBild();
    ladeWieDasFenster(berechnung, geladen);

    Ergebnis ergebnis;
    if (aufruf.analysiert()) {
        ergebnis = analysiere(aufruf, berechnung, F, B);
    } else if (aufruf.planblatt.isEmpty() || aufruf.nurTreffer) {
        // The product report, unless a plan sheet is all that was asked for.
        ergebnis.ausgabe = berichtCsv(berechnung.bericht(), aufruf.nurTreffer);
    }
    // Written all or nothing, as calculation files are, so a failure leaves an earlier picture intact.
    if (!aufruf.bild.isEmpty()) schreibeBytes(aufruf.bild, alsPng(gezeigtesSpektrum(berechnung.bild(), berechnung.geometrie())));
    if (!aufruf.planblatt.isEmpty()) {
        const Feldtexte& f = geladen.felder;
        Planblatt blatt = planblattVon({.nutzfrequenz = f.nutzfrequenz,
                                        .bandbreite = f.bandbreite,
                                        .funkdienst = f.funkdienst,
                                        .span = f.span,
                                        .ort = f.ort,
                                        .bemerkung = f.bemerkung,
                                        .datei = QFileInfo(aufruf.datei).fileName()},
                                       berechnung, aufruf.optionen);
        for (const std::string& zelle : tabellenZellen(geladen.stoer)) blatt.stoer << QString::fromStdString(zelle);
        schreibeBytes(aufruf.planblatt, planblattPdf(blatt));
    }
    return ergebnis;
}

// The options that only switch something on, and what each switches.
bool Aufruf::*schalterVon(const QString& arg)
{
    static const std::array<std::pair<std::string_view, bool Aufruf::*>, 9> kSchalter = {{
        {"--help", &Aufruf::hilfe},
        {"-h", &Aufruf::hilfe},
        {"--version", &Aufruf::version},
        {"--hits", &Aufruf::nurTreffer},
        {"--check", &Aufruf::pruefen},
        {aufruf::kAnalyse, &Aufruf::analyse},
        {aufruf::kFrei, &Aufruf::frei},
        {aufruf::kEmpfaenger, &Aufruf::empfaenger},
        {aufruf::kEmpfaengerTreffer, &Aufruf::empfaengerTreffer},
    }};
    for (const auto& [name, schalter] : kSchalter)
        if (arg == QLatin1String(name.data(), qsizetype(name.size()))) return schalter;
    return nullptr;
}

// An option with a value: its name, what is missing without one, and where the value goes.
struct Wertoption {
    std::string name;
    std::string fehlt;
    const Analyseoption* analyse;  // its entry where it is an option of the analysis
    QString Aufruf::*datei;        // else the file that it names
};

const Wertoption* wertoptionVon(const QString& arg)
{
    static const std::vector<Wertoption> kWertoptionen = [] {
        std::vector<Wertoption> alle;
        for (const Analyseoption& o : analyseoptionen())
            if (!std::holds_alternative<Schalteroption>(o.art)) alle.push_back({std::string(o.aufruf), std::string(o.fehlt), &o, nullptr});
        alle.push_back({"--png", "der Name des Bildes", nullptr, &Aufruf::bild});
        alle.push_back({"--pdf", "der Name des Planblatts", nullptr, &Aufruf::planblatt});
        return alle;
    }();
    for (const Wertoption& o : kWertoptionen) {
        const QString name = QString::fromStdString(o.name);
        if (arg == name || arg.startsWith(name + u'=')) return &o;
    }
    return nullptr;
}

// The switch of the analysis of that name.
const Schalteroption* analyseschalterVon(const QString& arg)
{
    for (const Analyseoption& o : analyseoptionen())
        if (arg == QString::fromUtf8(o.aufruf)) return std::get_if<Schalteroption>(&o.art);
    return nullptr;
}

// "--familien, …, --abstand und --mit-nutzfrequenz".
std::string analyseoptionsnamen()
{
    const std::span<const Analyseoption> alle = analyseoptionen();
    std::string namen;
    for (std::size_t k = 0; k < alle.size(); ++k) {
        if (k > 0) namen += k + 1 == alle.size() ? " und " : ", ";
        namen += alle[k].aufruf;
    }
    return namen;
}

}  // namespace

Aufruf leseAufruf(const QStringList& argumente)
{
    Aufruf aufruf;
    if (istKoordinationsaufruf(argumente) && !argumente.contains(u"--help") && !argumente.contains(u"-h")) {
        aufruf.koordination = leseKoordinationsaufruf(argumente);
        return aufruf;
    }
    int dateien = 0;
    bool optionen = true;
    std::set<std::string> gegeben;  // the options with a value given, each at most once
    bool analyseoption = false;     // whether an option of the analysis is given
    // The first mistake is the one reported.
    const auto falsch = [&](const std::string& text) {
        if (aufruf.fehler.empty()) aufruf.fehler = text;
    };
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        if (optionen && arg == u"--") {
            optionen = false;
        } else if (optionen && arg.size() > 1 && arg.startsWith(u'-')) {
            if (bool Aufruf::*schalter = schalterVon(arg)) {
                aufruf.*schalter = true;
            } else if (const Schalteroption* analyseschalter = analyseschalterVon(arg)) {
                aufruf.optionen.*analyseschalter->wert = true;
                analyseoption = true;
            } else if (const Wertoption* option = wertoptionVon(arg)) {
                // The value is the next argument even where it starts with "-": a negative number
                // is then reported as such, not as an unknown option, and a file may be named so.
                // An option of the analysis is checked against its range here, so that a value out
                // of range is a mistake of the call.
                const qsizetype gleich = arg.indexOf(u'=');
                const bool dahinter = gleich < 0 && i + 1 < argumente.size();
                const QString wert = gleich >= 0 ? arg.mid(gleich + 1) : dahinter ? argumente[++i] : QString();
                const std::string& name = option->name;
                // A file needs a name: an empty one is none.
                if ((gleich < 0 && !dahinter) || (option->datei && wert.isEmpty())) {
                    falsch("Nach " + name + " fehlt " + option->fehlt + ".");
                } else if (!gegeben.insert(name).second) {
                    falsch(name + " ist mehr als einmal angegeben.");
                } else if (option->datei) {
                    aufruf.*option->datei = wert;
                } else {
                    analyseoption = true;
                    try {
                        setzeOption(aufruf.optionen, *option->analyse, wert.toStdString());
                    } catch (const Fehler& f) {
                        falsch(name + ": " + mitPunkt(f.meldung()));
                    }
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
    if (analyseoption && !aufruf.analysiert() && !aufruf.pruefen && aufruf.planblatt.isEmpty())
        falsch(analyseoptionsnamen() + " wirken nur mit --analyse, --frei, --empfaenger, --empfaenger-treffer, --check oder --pdf.");
    if (aufruf.nurTreffer && aufruf.analysiert())
        falsch("--hits gilt nur für den Produktbericht, nicht zusammen mit --analyse, --frei oder --empfaenger.");
    // A check asked alone is the analysis's check of the channel: the product list leaves out
    // products of three transmitters and of higher order, and would call a hit channel clear.
    if (aufruf.pruefen && !aufruf.analysiert()) aufruf.analyse = true;
    return aufruf;
}

Ergebnis fuehreAus(const Aufruf& aufruf)
{
    if (aufruf.hilfe) return {hilfeText(), {}, kStatusFertig};
    if (aufruf.version) return {MISCHLUPE_VERSIONSTEXT "\n", {}, kStatusFertig};
    if (aufruf.koordination) return fuehreKoordinationAus(*aufruf.koordination);
    if (!aufruf.fehler.empty()) return {{}, aufruf.fehler + "\n" + kurzhilfe(), kStatusFehler};
    try {
        return bericht(aufruf);
    } catch (const Fehler& f) {
        return {{}, mitPunkt(f.meldung()) + "\n", kStatusFehler};
    }
}

std::string hilfeText()
{
    return aufrufzeilen() + R"(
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
  --check         prüft den Kanal mit der Verträglichkeitsanalyse (siehe unten), also auch
                  Produkte aus drei Sendern und höherer Ordnung, aus allen Familien, wenn
                  --familien nichts anderes sagt; statt der CSV nur eine Zeile
                  Zusammenfassung, die die geprüften Familien nennt, etwa "4 von 936
                  Produkten treffen den Kanal (145,0875 MHz, 12,5 kHz; geprüft: alle
                  Familien)." Die Spalte Treffer der CSV bleibt die der Produktliste.
  --png BILD.png  schreibt zusätzlich das Spektrumbild, 800 x 400 Pixel, genau so, wie das
                  Fenster es nach dem Laden der Datei zeigt
  --pdf PLAN.pdf  schreibt das Planblatt, A4 hoch: auf der ersten Seite Kopf mit Funkdienst,
                  Ort, Bemerkung, Datum, Datei und Programm; das Urteil "Kanal frei" oder
                  "N Produkte treffen den Kanal" mit den geprüften Produktfamilien, ob alle
                  Empfänger verträglich sind, die Optionen der Analyse (wie unten
                  einzustellen) und die Treffer im Kanal; das Spektrumbild und darunter das
                  Bild der Analyse über denselben Bereich; ab der zweiten Seite alle
                  Störfrequenzen, weitere Treffer, die freien Kanäle beiderseits der
                  Nutzfrequenz und die Empfänger. Meist sind es zwei Seiten; lange Listen
                  laufen auf weiteren Seiten weiter, dort unter ihrer Überschrift mit dem
                  Zusatz "Fortsetzung". Ohne --hits, --check und die Tabellen der Analyse
                  schreibt der Aufruf dann nichts auf die Standardausgabe
  -h, --help      diese Erklärung
  --version       nur die Version, etwa "mischlupe 0.2"

Verträglichkeitsanalyse:
  Sie rechnet weiter als die Produktliste: auch Produkte aus drei Sendern, 5. und 7. Ordnung,
  Sendebreiten, freie Kanäle und jede Zeile der Tabelle als Empfänger. Jedes Produkt zählt
  einmal, als Betrag; ein Produkt von 0 fällt weg. Es trifft einen Kanal der Mitte c, wenn
  |Produkt − c| ≤ Bandbreite/2 + n·Sendebreite/2 ist (n ist seine Ordnung, beide Ränder
  eingeschlossen). Statt des Produktberichts schreibt der Aufruf die verlangten Tabellen, in
  dieser Reihenfolge und durch eine Leerzeile getrennt:

  --analyse       die Produkte, die den Kanal treffen, nach Frequenz geordnet, mit den Spalten
                  Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte
                  Formel nennt die Zeilen (f1+f3−f4), Werte ihre Frequenzen (145,6875+144,8−145,4)
  --frei          jeden Rasterkanal c = k·Raster im Span (Nutzfrequenz ± Span/2), aufsteigend,
                  mit den Spalten Kanal_MHz;Frei;Treffer
                  Treffer zählt die Produkte und Störfrequenzen, die ihn treffen; Frei ist "ja",
                  wenn es keine sind und keine Zeile näher als der Mindestabstand liegt
  --empfaenger    jede gefüllte Zeile als Empfänger der Bandbreite, mit den Spalten
                  Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah
                  Treffer zählt die Produkte der anderen Zeilen, die ihn treffen; Abstand_kHz ist
                  die Ablage des nächsten solchen Produkts (leer, wenn es keines gibt); Zu_nah
                  nennt die Zeilen, die näher als der Mindestabstand liegen
  --empfaenger-treffer
                  die Produkte, die einen Empfänger treffen, eine Zeile je Treffer, nach Zeile
                  und Frequenz geordnet, mit den Spalten
                  Zeile;Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte
                  Ablage_kHz ist die Ablage von der Frequenz der Zeile
  --check         statt der Tabellen je eine Zeile Zusammenfassung

)" + optionenhilfe() + R"(  Zahlen wie im Programm, mit Dezimalkomma.

Exit-Status:
  0  fertig; mit --check: kein Produkt der Analyse trifft den Kanal, alle Empfänger sind verträglich und
     es gibt einen freien Kanal (je nachdem, was verlangt ist)
  2  Fehler: Datei nicht lesbar, ungültiger Zahlentext, Bild oder Planblatt nicht schreibbar
     oder falscher Aufruf; die Meldung steht auf der Standardfehlerausgabe, die Standardausgabe
     bleibt leer
  3  mit --check (allein oder mit --analyse): mindestens ein Produkt der Analyse trifft den
     Kanal; mit --empfaenger --check: mindestens ein Empfänger ist nicht verträglich; mit
     --frei --check: kein freier Kanal im Span; mit --empfaenger-treffer --check: mindestens
     ein Produkt trifft einen Empfänger

Beispiele:
  mischlupe-report plan.qz5 > produkte.csv
  mischlupe-report --hits --png plan.png plan.qz5
  mischlupe-report --check plan.qz5; test $? -eq 3 && echo "Kanal gestört"
  mischlupe-report --analyse --familien IM3+IM3x3 plan.qz5
  mischlupe-report --frei --raster 25 --sendebreite 16 plan.qz5
  mischlupe-report --empfaenger --check --abstand 200 plan.qz5
  mischlupe-report --pdf plan.pdf --familien IM3x3+IM5x3 --sendebreite 16 plan.qz5
  mischlupe-report --koordiniere buehne.mlplan --zeit 5 --ergebnis buehne-neu.mlplan > frequenzen.csv
  mischlupe-report --pruefe buehne-neu.mlplan

)" + koordinationsHilfe();
}

}  // namespace mischlupe
