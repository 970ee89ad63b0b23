/*
 * Assigns frequencies to the devices of a plan, or checks those it already has. The arguments
 * become a Koordinationsaufruf, from which fuehreKoordinationAus reads the plan, searches or
 * checks, and returns the texts and the exit status. A mistake on the command line travels as text
 * in `fehler` and ends the run before the plan is read; a Fehler thrown later becomes the message
 * of the result. CSV goes to `ausgabe`, the sentences about it to `meldung`.
 */
#include "report/coordination_command.h"

#include <charconv>
#include <cmath>

#include "calc/coordination_csv.h"
#include "calc/coordination_search.h"
#include "calc/error.h"
#include "report/command.h"
#include "storage/plan_file.h"
#include "storage/same_file.h"

namespace mischlupe {

namespace {

// The longest time budget: a day.
constexpr double kHoechsteSekunden = 86400;

constexpr std::string_view kKurzhilfe = "Aufruf: mischlupe-report --koordiniere PLAN.mlplan [--zeit SEKUNDEN] [--knoten N] "
                                        "[--ergebnis NEU.mlplan]\n"
                                        "        mischlupe-report --pruefe PLAN.mlplan\n"
                                        "Mehr dazu: mischlupe-report --help\n";

// Matches the bare name or the name followed by '=': "--pruefe" and "--pruefe=a.mlplan" count,
// "--pruefen" does not.
bool istOption(const QString& arg, const char16_t* name)
{
    return arg == QStringView(name) || arg.startsWith(QString::fromUtf16(name) + u'=');
}

// from_chars knows only the decimal point, whatever the locale, so "0,5" is read as "0.5". The
// whole text must be used up: "2s" gives none. Writing !(wert > 0) also turns away NaN, which wert
// <= 0 would let through.
std::optional<double> leseSekunden(std::string text)
{
    for (char& c : text)
        if (c == ',') c = '.';
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || !(wert > 0) || wert > kHoechsteSekunden) return std::nullopt;
    return wert;
}

}  // namespace

bool istKoordinationsaufruf(const QStringList& argumente)
{
    for (const QString& arg : argumente) {
        if (arg == u"--") return false;
        if (istOption(arg, u"--koordiniere") || istOption(arg, u"--pruefe")) return true;
    }
    return false;
}

Koordinationsaufruf leseKoordinationsaufruf(const QStringList& argumente)
{
    Koordinationsaufruf aufruf;
    // Whether --zeit was given, apart from what grenzen.sekunden holds: "--knoten 1000" alone
    // drops the clock, "--knoten 1000 --zeit 5" keeps both limits.
    bool zeit = false;
    // Keeps the first mistake; reading goes on, but later ones do not replace it.
    const auto falsch = [&](const std::string& text) {
        if (aufruf.fehler.empty()) aufruf.fehler = text;
    };
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& arg = argumente[i];
        const qsizetype gleich = arg.indexOf(u'=');
        const QString name = gleich < 0 ? arg : arg.left(gleich);
        // The value of the current option: "--zeit=2" gives what follows the first '=', "--zeit 2"
        // takes the next argument and moves i past it, so that the loop does not read it as an
        // option. Call it once per option at most. "--zeit=" gives an empty text, which the
        // callers reject.
        const auto wert = [&]() -> std::optional<QString> {
            if (gleich >= 0) return arg.mid(gleich + 1);
            if (i + 1 < argumente.size()) return argumente[++i];
            return std::nullopt;
        };
        if (name == u"--koordiniere" || name == u"--pruefe") {
            const std::optional<QString> plan = wert();
            if (!plan || plan->isEmpty()) falsch("Nach " + name.toStdString() + " fehlt der Plan.");
            else if (!aufruf.plan.isEmpty()) falsch("--koordiniere und --pruefe nehmen zusammen nur einen Plan.");
            else aufruf.plan = *plan;
            aufruf.pruefen = name == u"--pruefe";
        } else if (name == u"--zeit") {
            const std::optional<QString> w = wert();
            const std::optional<double> s = w ? leseSekunden(w->toStdString()) : std::nullopt;
            if (!s) falsch("--zeit braucht Sekunden größer als 0 und höchstens 86400, etwa 2 oder 0,5.");
            // A rejected value is stored as none, but `fehler` is then set and the limits are not
            // used.
            aufruf.grenzen.sekunden = s;
            zeit = true;
        } else if (name == u"--knoten") {
            const std::optional<QString> w = wert();
            bool gut = false;
            const qulonglong n = w ? w->toULongLong(&gut) : 0;
            if (!gut || n == 0) falsch("--knoten braucht eine ganze Zahl größer als 0.");
            aufruf.grenzen.knoten = n;
        } else if (name == u"--ergebnis") {
            const std::optional<QString> w = wert();
            if (!w || w->isEmpty()) falsch("Nach --ergebnis fehlt der Name des neuen Plans.");
            else aufruf.ergebnis = *w;
        } else {
            falsch("\"" + arg.toStdString() + "\" gilt nicht zusammen mit --koordiniere oder --pruefe.");
        }
    }
    // A node budget alone makes the answer the same on every machine: no clock then.
    if (aufruf.grenzen.knoten && !zeit) aufruf.grenzen.sekunden.reset();
    // Checked after the loop because options come in any order: --zeit may stand before --pruefe.
    if (aufruf.pruefen && (zeit || aufruf.grenzen.knoten || !aufruf.ergebnis.isEmpty()))
        falsch("--zeit, --knoten und --ergebnis gelten nur für --koordiniere.");
    if (!aufruf.ergebnis.isEmpty() && !aufruf.plan.isEmpty() && dieselbeDatei(aufruf.ergebnis, aufruf.plan))
        falsch("Das Ergebnis \"" + aufruf.ergebnis.toStdString() + "\" ist der Plan selbst und wird nicht geschrieben.");
    return aufruf;
}

Ergebnis fuehreKoordinationAus(const Koordinationsaufruf& aufruf)
{
    if (!aufruf.fehler.empty()) return {{}, aufruf.fehler + "\n" + std::string(kKurzhilfe), kStatusFehler};
    try {
        Plandatei datei = lesePlandatei(aufruf.plan);
        const Plan& plan = datei.plan;
        // Conflicts are a result, not an error: the list still goes out, with kStatusTreffer
        // instead of kStatusFertig.
        if (aufruf.pruefen) {
            const std::vector<Konflikt> liste = konflikte(plan, belegungVon(plan));
            const std::string satz = liste.empty() ? "Verträglich: kein Konflikt.\n"
                                                   : std::to_string(liste.size()) + (liste.size() == 1 ? " Konflikt.\n" : " Konflikte.\n");
            return {konfliktCsv(plan, liste), satz, liste.empty() ? kStatusFertig : kStatusTreffer};
        }
        const Koordination k = koordiniere(plan, aufruf.grenzen);
        // Built before the plan is replaced: `plan` refers to datei.plan, so after the assignment
        // below these texts would describe the new plan instead of the one searched.
        Ergebnis e{koordinationCsv(plan, k), statusZeile(plan, k) + bindungsZeilen(plan, k),
                   k.status == Suchstatus::AllePlatziert ? kStatusFertig : kStatusTreffer};
        // A partial assignment is written too, but nothing when the fixed devices already
        // conflict. Only datei.plan is replaced; the rest of `datei` goes out as it was read. If
        // writing throws, `e` is dropped and standard output stays empty.
        if (!aufruf.ergebnis.isEmpty() && k.status != Suchstatus::FesteUnvertraeglich) {
            datei.plan = mitErgebnis(plan, k);
            schreibePlandatei(aufruf.ergebnis, datei);
        }
        return e;
    } catch (const Fehler& f) {
        return {{}, mitPunkt(f.meldung()) + "\n", kStatusFehler};
    }
}

std::string koordinationsHilfe()
{
    // The limits and exit statuses are written out as digits here, so a change to kStatusFertig,
    // kStatusTreffer or kStatusFehler has to be repeated in this text.
    return R"(Koordination eines Plans (.mlplan):
  --koordiniere PLAN.mlplan
                  weist den Geräten ohne feste Frequenz Frequenzen zu, so dass der ganze Satz
                  verträglich ist, und schreibt je Gerät in Planreihenfolge eine Zeile CSV:
                  Name;Frequenz_MHz;Status;Produkt;Abstand_kHz
                  Status ist "fest", "zugewiesen" oder "nicht platziert"; Produkt ist das
                  nächste geprüfte Produkt beim Empfänger als Formel mit Gerätenamen, Abstand_kHz
                  sein Abstand jenseits des Fensters. Die erste Zeile der Standardfehlerausgabe
                  sagt "Alle platziert: n von n.", "Maximum bewiesen: k von n." (mehr passt
                  nicht), "Bestes gefunden: k von n (Zeitgrenze)." oder "Feste Geräte
                  unverträglich: …"; danach je nicht platziertem Gerät, was es bindet: Sperren,
                  Abstand oder Produkte auf jedem seiner Rasterpunkte.
  --zeit SEKUNDEN die Zeitgrenze der Suche; Vorgabe 2
  --knoten N      eine Grenze an Suchschritten statt der Zeit: dieselbe Antwort auf jedem Rechner
  --ergebnis NEU.mlplan
                  schreibt den Plan mit den zugewiesenen Frequenzen ("zugewiesen": true)
  --pruefe PLAN.mlplan
                  prüft die Frequenzen des Plans (feste und zugewiesene) nach der Regel und
                  nennt jeden Konflikt: Art;Geraet;Formel;Abstand_kHz
                  Art ist "Abstand" (Formel nennt das andere Gerät) oder die Produktfamilie;
                  Abstand_kHz ist die Ablage des anderen Geräts oder des Produkts.
  Exit-Status: 0 alle platziert oder kein Konflikt; 3 nicht alle platziert, feste Geräte
  unverträglich oder ein Konflikt; 2 Fehler.
)";
}

}  // namespace mischlupe
