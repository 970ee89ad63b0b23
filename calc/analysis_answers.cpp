/*
 * Turns a finished Analyse into what people read: table cells, offsets in kHz, product lines and
 * German sentences. Each table is a constexpr array of columns whose functions append a cell to a
 * string or yield a number to sort by, and the functions at namespace level hand these arrays out
 * as spans. Offsets start as text subtracted from text; the numeric forms parse that text back, so
 * sorting and display agree. The sentences share small helpers for row names and for the families
 * checked. Nothing is stored between calls: results depend on the arguments, and the row structs
 * only hold references that must outlive the call.
 */
#include "calc/analysis_answers.h"

#include <algorithm>
#include <array>
#include <limits>

#include "calc/exact_offset.h"
#include "calc/number_text.h"
#include "calc/report.h"

namespace mischlupe {

namespace {

constexpr std::string_view kKeinEmpfaenger = "Keine Störfrequenz eingetragen: kein Empfänger zu prüfen.";

// Picks the text an offset is measured from. Row 0 stands for the wanted channel and gives F's
// text; any other number indexes zeilenText directly, with no shift by one. The result refers into
// the analysis and lives no longer than it.
const std::string& von(const Trefferzeile& z)
{
    return z.empfaenger == 0 ? z.analyse.fText : z.analyse.zeilenText[std::size_t(z.empfaenger)];
}

// The product is brought to its written form first and the reference text is then subtracted from
// it, so a product above the reference is positive: 145,1 against 145,0875 gives 12,500.
std::string trefferAblage(const Trefferzeile& z) { return tausendfacheDifferenz(allgemeineForm(z.produkt.frequenz), von(z)); }

// Columns without a number function sort by their text, except the frequency, whose last field
// asks for the answer's own order. The offset sorts by the number read back from its own cell, so
// two rows that show the same offset compare as equal.
constexpr std::array<Antwortspalte<Trefferzeile>, 6> kTrefferSpalten = {{
    {kFrequenzSpalte, [](std::string& aus, const Trefferzeile& z) { aus += allgemeineForm(z.produkt.frequenz); }, nullptr, true},
    {"Ablage_kHz", [](std::string& aus, const Trefferzeile& z) { aus += trefferAblage(z); },
     [](const Trefferzeile& z) { return leseZahl(trefferAblage(z)); }},
    {"Familie", [](std::string& aus, const Trefferzeile& z) { aus += familienName(gestalt(z.produkt.form).familie); }},
    {"Ordnung", [](std::string& aus, const Trefferzeile& z) { aus += std::to_string(gestalt(z.produkt.form).ordnung); },
     [](const Trefferzeile& z) { return static_cast<long double>(gestalt(z.produkt.form).ordnung); }},
    {"Formel", [](std::string& aus, const Trefferzeile& z) { aus += formel(z.produkt); }},
    {"Werte", [](std::string& aus, const Trefferzeile& z) { aus += werte(z.produkt, z.analyse); }},
}};

// Built at compile time from kTrefferSpalten, so a column added there appears here too and the two
// tables of hits cannot drift apart.
constexpr auto kEmpfaengerTrefferSpalten = [] {
    std::array<Antwortspalte<Trefferzeile>, kTrefferSpalten.size() + 1> spalten{};
    // Sorting needs the row number because plain text order would put f10 before f2.
    spalten[0] = {"Zeile", [](std::string& aus, const Trefferzeile& z) { aus += zeilenName(z.empfaenger); },
                  [](const Trefferzeile& z) { return static_cast<long double>(z.empfaenger); }};
    // Starts at slot 1, behind the row column; the array is one longer than its source for this
    // reason.
    std::copy(kTrefferSpalten.begin(), kTrefferSpalten.end(), spalten.begin() + 1);
    return spalten;
}();

// A channel that is not free leaves its "Frei" cell empty instead of saying no, and the count of
// hits beside it sorts as a number.
constexpr std::array<Antwortspalte<Kanalzeile>, 3> kKanalSpalten = {{
    {"Kanal_MHz", [](std::string& aus, const Kanalzeile& z) { aus += allgemeineForm(z.kanal.frequenz); }, nullptr, true},
    {"Frei", [](std::string& aus, const Kanalzeile& z) { aus += z.kanal.frei() ? "ja" : ""; }},
    {"Treffer", [](std::string& aus, const Kanalzeile& z) { aus += std::to_string(z.kanal.treffer); },
     [](const Kanalzeile& z) { return static_cast<long double>(z.kanal.treffer); }},
}};

// The rows closer than A: "f2 f4".
std::string zuNahText(const Empfaenger& e)
{
    std::string namen;
    // The inner += adds the separator before the name, and none while the text is still empty:
    // rows 2 and 4 give "f2 f4", and an empty list gives an empty cell.
    for (int r : e.zuNah) (namen += namen.empty() ? "" : " ") += zeilenName(r);
    return namen;
}

constexpr std::array<Antwortspalte<Empfaengerzeile>, 5> kEmpfaengerSpalten = {{
    {"Zeile", [](std::string& aus, const Empfaengerzeile& z) { aus += zeilenName(z.empfaenger.zeile); },
     [](const Empfaengerzeile& z) { return static_cast<long double>(z.empfaenger.zeile); }},
    {kFrequenzSpalte, [](std::string& aus, const Empfaengerzeile& z) { aus += allgemeineForm(z.empfaenger.frequenz); },
     [](const Empfaengerzeile& z) { return static_cast<long double>(z.empfaenger.frequenz); }},
    {"Treffer", [](std::string& aus, const Empfaengerzeile& z) { aus += std::to_string(z.empfaenger.treffer); },
     [](const Empfaengerzeile& z) { return static_cast<long double>(z.empfaenger.treffer); }},
    // Empty where no product comes near; such rows sort after every margin.
    {"Abstand_kHz",
     [](std::string& aus, const Empfaengerzeile& z) {
         // abstandText dereferences naechstesProdukt without a check, so this test has to come
         // first. The sort function below needs the same test for the same reason.
         if (z.empfaenger.naechstesProdukt) aus += abstandText(z.empfaenger, z.analyse);
     },
     [](const Empfaengerzeile& z) {
         return z.empfaenger.naechstesProdukt ? abstandKHz(z.empfaenger, z.analyse) : std::numeric_limits<long double>::infinity();
     }},
    {"Zu_nah", [](std::string& aus, const Empfaengerzeile& z) { aus += zuNahText(z.empfaenger); }},
}};

// What a verdict rests on: "geprüft: alle Familien".
std::string geprueft(const Familienmenge& familien) { return "geprüft: " + geprueftText(familien); }

// The rows whose receivers are not compatible, each after a blank: " f1 f2".
std::string gestoerte(const Analyse& analyse)
{
    // The blank in front of each name lets callers put the result straight behind a colon, and an
    // empty result tells empfaengerUrteil that no row is disturbed.
    std::string namen;
    for (const Empfaenger& e : analyse.empfaenger)
        if (e.gestoert()) namen += " " + zeilenName(e.zeile);
    return namen;
}

}  // namespace

// The four spans look into constants of this namespace, so callers may keep them for the whole
// run.
std::span<const Antwortspalte<Trefferzeile>> trefferSpalten() { return kTrefferSpalten; }
std::span<const Antwortspalte<Trefferzeile>> empfaengerTrefferSpalten() { return kEmpfaengerTrefferSpalten; }
std::span<const Antwortspalte<Kanalzeile>> kanalSpalten() { return kKanalSpalten; }
std::span<const Antwortspalte<Empfaengerzeile>> empfaengerSpalten() { return kEmpfaengerSpalten; }

// The row is built without a receiver, which leaves it at 0: the offset is taken from F even if
// the product came from a receiver's list.
std::string ablageText(const Produkt& produkt, const Analyse& analyse) { return trefferAblage({analyse, produkt}); }

// Requires naechstesProdukt to be set. The margin is that product minus the receiver's own row
// text, so it is negative when the product lies below the receiver.
std::string abstandText(const Empfaenger& empfaenger, const Analyse& analyse)
{
    return tausendfacheDifferenz(allgemeineForm(*empfaenger.naechstesProdukt), analyse.zeilenText[std::size_t(empfaenger.zeile)]);
}

// Reads the shown text back instead of subtracting doubles, so the number carries the same three
// decimals: an offset shown as 0,000 is exactly 0 here.
long double ablageKHz(const Produkt& produkt, const Analyse& analyse) { return leseZahl(ablageText(produkt, analyse)); }

long double abstandKHz(const Empfaenger& empfaenger, const Analyse& analyse) { return leseZahl(abstandText(empfaenger, analyse)); }

std::string kanalAblageText(const Rasterkanal& kanal, const Analyse& analyse)
{
    return tausendfacheDifferenz(allgemeineForm(kanal.frequenz), analyse.fText);
}

std::string kanalMitAblage(const Rasterkanal& kanal, const Analyse& analyse)
{
    return allgemeineForm(kanal.frequenz) + " MHz (" + kanalAblageText(kanal, analyse) + " kHz)";
}

std::string produktZeile(const Produkt& produkt, const Analyse& analyse, const std::string& von)
{
    constexpr std::string_view kLuecke = "   ";
    // Kept in a variable because it is both printed and subtracted from; the offset at the end of
    // the line thus matches the digits shown before it.
    const std::string frequenz = allgemeineForm(produkt.frequenz);
    std::string zeile = formel(produkt) + " = " + werte(produkt, analyse);
    (((zeile += kLuecke) += familienName(gestalt(produkt.form).familie)) += kLuecke) += frequenz;
    ((zeile += " MHz") += kLuecke) += tausendfacheDifferenz(frequenz, von);
    return zeile + " kHz";
}

std::string undWeitere(std::size_t anzahl) { return "… und " + std::to_string(anzahl) + " weitere"; }

std::string treffenText(std::size_t anzahl, std::string_view was)
{
    // None and one take the singular verb, every other count the plural. Each form ends in a blank
    // so that `was` can follow directly.
    const std::string wer = anzahl == 0 ? "Kein Produkt trifft " : anzahl == 1 ? "1 Produkt trifft " : std::to_string(anzahl) + " Produkte treffen ";
    return wer + std::string(was);
}

std::string kanalPruefSatz(const Analyse& analyse, std::string_view f, std::string_view b)
{
    // The total is summed over the entries of analyse.anzahl, while the hits come from
    // trefferAnzahl and not from the length of the treffer list, which holds only the hits that
    // were kept.
    std::size_t n = 0;
    for (std::size_t anzahl : analyse.anzahl) n += anzahl;
    const std::size_t t = analyse.trefferAnzahl;
    // Noun and verb inflect separately: the noun follows the total n, the verb the hits t. One hit
    // among 936 reads "1 von 936 Produkten trifft", none reads "Keines von 936 Produkten trifft".
    const std::string von = " von " + std::to_string(n) + (n == 1 ? " Produkt " : " Produkten ");
    const std::string satz = t == 0 ? "Keines" + von + "trifft" : std::to_string(t) + von + (t == 1 ? "trifft" : "treffen");
    return satz + " " + std::string(kDenKanal) + " (" + std::string(f) + " MHz, " + std::string(b) + " kHz; " +
           geprueft(analyse.familien) + ").";
}

std::string kanalUrteil(const Analyse& analyse)
{
    const std::size_t t = analyse.trefferAnzahl;
    // Zero is caught here, so treffenText's "Kein Produkt trifft" does not appear in the verdict.
    return (t == 0 ? std::string("Kanal frei") : treffenText(t, kDenKanal)) + " (" + geprueft(analyse.familien) + ")";
}

std::string naechsterFreierText(const Analyse& analyse)
{
    // naechsterFreier is an index into kanaele and is dereferenced unchecked; callers test it
    // first, as freiPruefSatz does.
    return "Nächster freier Kanal: " + allgemeineForm(analyse.kanaele[*analyse.naechsterFreier].frequenz) + " MHz";
}

std::string keinFreierSatz(const Analyse& analyse)
{
    return std::string(kKeinFreierKanal) + " (" + std::to_string(analyse.kanaele.size()) + " Rasterkanäle geprüft).";
}

std::string freiPruefSatz(const Analyse& analyse)
{
    if (!analyse.naechsterFreier) return keinFreierSatz(analyse);
    return naechsterFreierText(analyse) + " (" + kanalAblageText(analyse.kanaele[*analyse.naechsterFreier], analyse) +
           " kHz von der Nutzfrequenz).";
}

std::string empfaengerSatz(const Analyse& analyse)
{
    const std::size_t n = analyse.empfaenger.size();
    // Has to precede the count: with no receivers k would be 0 as well, and the sentence would
    // call an empty set compatible.
    if (n == 0) return std::string(kKeinEmpfaenger);
    const std::size_t k = std::size_t(std::count_if(analyse.empfaenger.begin(), analyse.empfaenger.end(),
                                                    [](const Empfaenger& e) { return e.gestoert(); }));
    if (k == 0) return n == 1 ? "Der Empfänger ist verträglich." : "Alle " + std::to_string(n) + " Empfänger sind verträglich.";
    // The noun follows n and the verb k: "1 von 1 Empfänger ist nicht verträglich: f1.", "2 von 5
    // Empfängern sind nicht verträglich: f1 f2."
    return std::to_string(k) + " von " + std::to_string(n) + (n == 1 ? " Empfänger " : " Empfängern ") +
           (k == 1 ? "ist" : "sind") + " nicht verträglich:" + gestoerte(analyse) + ".";
}

std::string empfaengerUrteil(const Analyse& analyse)
{
    const std::string namen = gestoerte(analyse);
    return namen.empty() ? "Alle Empfänger verträglich" : "Nicht verträglich:" + namen;
}

std::string empfaengerBefund(const Analyse& analyse, const Empfaenger& empfaenger, std::size_t formeln)
{
    std::string was;
    if (empfaenger.treffer > 0) {
        // The list is fetched only for a receiver that has hits; one that is merely too near
        // another row skips this work.
        const std::vector<Produkt> treffer = empfaengerTreffer(analyse, empfaenger.zeile);
        was = std::to_string(empfaenger.treffer) + " Treffer: ";
        for (std::size_t i = 0; i < std::min(treffer.size(), formeln); ++i) (was += i > 0 ? ", " : "") += formel(treffer[i]);
        // With 6 hits and `formeln` 3, three formulas are written and "und 3 weitere" follows;
        // with 3 hits or fewer nothing is added.
        if (treffer.size() > formeln) was += " und " + std::to_string(treffer.size() - formeln) + " weitere";
    }
    // The comma appears only if the part about the hits was written before.
    if (!empfaenger.zuNah.empty()) (was += was.empty() ? "" : ", ") += "zu nah: " + zuNahText(empfaenger);
    return zeilenName(empfaenger.zeile) + " (" + was + ")";
}

std::string empfaengerTrefferSatz(const Analyse& analyse)
{
    const std::size_t n = analyse.empfaenger.size();
    if (n == 0) return std::string(kKeinEmpfaenger);
    std::string getroffen;
    std::size_t k = 0, treffer = 0;
    for (const Empfaenger& e : analyse.empfaenger) {
        // Only hits count in this sentence, so a receiver whose sole trouble is a row too near is
        // passed over here, unlike in empfaengerSatz.
        if (e.treffer == 0) continue;
        getroffen += " " + zeilenName(e.zeile);
        treffer += std::size_t(e.treffer);
        ++k;
    }
    if (k == 0) return n == 1 ? "Kein Produkt trifft den Empfänger." : "Kein Produkt trifft einen der " + std::to_string(n) + " Empfänger.";
    // The counts are added per receiver, so a product that hits two of them counts twice. With 4
    // hits on f1, 6 on f3 and none on f2: "10 Treffer auf 2 von 3 Empfängern: f1 f3."
    return std::to_string(treffer) + " Treffer auf " + std::to_string(k) + " von " + std::to_string(n) +
           (n == 1 ? " Empfänger:" : " Empfängern:") + getroffen + ".";
}

}  // namespace mischlupe
