/*
 * One constant table drives everything here: the constructor takes its defaults from it, the
 * lookups find an entry by the member it fills, and setting, reading back and the plan sentence
 * branch on the kind of option an entry holds. Each kind reaches its value through a member
 * pointer, so the functions rarely name a member themselves. Numbers are stored as text and parsed
 * twice: setzeOption checks the text before storing it, and optionswert parses it again when the
 * number is needed.
 */
#include "calc/analysis_options.h"

#include <array>

#include "calc/error.h"
#include "calc/number_text.h"

namespace mischlupe {

namespace {

// The count must match the entries: a surplus slot would hold a null member pointer, which the
// constructor follows. A member without an entry gets no default, so a new bool would start
// uninitialised. The order here is also that of the plan sentence.
constexpr std::array<Analyseoption, 5> kOptionen = {{
    {"--familien", "LISTE", "die Liste der Produktfamilien", "Familien", "Familien", "",
     "die Produktfamilien der Analyse und von --check, mit \"+\" verbunden, etwa IM3+IM3·3+IM5; statt \"·\"\n"
     "geht auch \"x\" (IM3x3). Vorgabe: alle.\n"
     "S      die Störfrequenz selbst          H2 bis H5  Oberwellen k·f1\n"
     "IM2    f1+f2 und |f1−f2|                IM3        2·f1−f2\n"
     "IM3·3  f1+f2−f3                         IM5        3·f1−2·f2\n"
     "IM5·3  2·f1+f2−2·f3 und 3·f1−f2−f3      IM7        4·f1−3·f2",
     Familienoption{&Analyseoptionen::familien, Familienmenge((1ULL << kFamilien) - 1)}},
    {"--sendebreite", "KHZ", "die Sendebreite in kHz", "Sendebreite", "Sendebreite", "Sendebreite (kHz)",
     "Bandbreite jedes Senders in kHz; Vorgabe 0 (Träger)",
     Zahloption{&Analyseoptionen::sendebreite, "0", "", Bereich::NichtNegativ, "Die Sendebreite darf nicht negativ sein"}},
    {"--raster", "KHZ", "das Kanalraster in kHz", "Raster", "Raster", "Raster (kHz)",
     "Kanalraster der freien Kanäle in kHz; Vorgabe 12,5",
     Zahloption{&Analyseoptionen::raster, "12,5", "", Bereich::Positiv, "Das Raster muss größer als 0 sein"}},
    {"--abstand", "KHZ", "der Mindestabstand in kHz", "Mindestabstand", "Mindestabstand", "Mindestabstand (kHz)",
     "Mindestabstand zweier Zeilen in kHz; Vorgabe: die Bandbreite",
     Zahloption{&Analyseoptionen::abstand, "", "Bandbreite", Bereich::NichtNegativ, "Der Mindestabstand darf nicht negativ sein"}},
    {"--mit-nutzfrequenz", "", "", "NutzfrequenzSendetMit", "die Nutzfrequenz sendet mit", "Nutzfrequenz sendet mit",
     "die Nutzfrequenz sendet mit: ihr Träger nimmt als eine Zeile mehr, F, an\n"
     "jeder Produktfamilie teil, zählt auf den Rasterkanälen und beim\n"
     "Mindestabstand; Produkte mit F treffen den Kanal nicht, und F ist kein\n"
     "Empfänger der Tabelle. Vorgabe: aus.",
     Schalteroption{&Analyseoptionen::mitNutzfrequenz, false,
                    "Der Träger der Nutzfrequenz nimmt als eine Zeile mehr, F, an jeder Produktfamilie teil."}},
}};

bool imBereich(Bereich bereich, double wert)
{
    switch (bereich) {
    // Here 0 passes, which the next case refuses: a bandwidth of 0 is a plain carrier, a raster of
    // 0 is none.
    case Bereich::NichtNegativ: return !(wert < 0);
    case Bereich::Positiv: return wert > 0;
    }
    return false;
}

// Hands the number back unchanged, so that optionswert can check and return it in one expression.
double pruefeBereich(const Zahloption& zahl, double wert)
{
    if (!imBereich(zahl.bereich, wert)) throw Fehler(std::string(zahl.bereichsfehler));
    return wert;
}

// Art picks the kind of option and the member pointer the entry. The reference points into the
// static table and stays valid.
template <class Art, class Wert>
const Analyseoption& eintrag(Wert Analyseoptionen::*wert)
{
    for (const Analyseoption& o : kOptionen)
        if (const Art* art = std::get_if<Art>(&o.art); art && art->wert == wert) return o;
    throw Fehler("Keine Option der Analyse");
}

// The names of the families joined by ", ", as a sentence lists them.
std::string familienliste(const Familienmenge& familien)
{
    std::string liste;
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (!familien.test(f)) continue;
        if (!liste.empty()) liste += ", ";
        liste += familienName(Familie(f));
    }
    return liste;
}

}  // namespace

Analyseoptionen::Analyseoptionen()
{
    // One lambda serves all kinds because each has wert and vorgabe; a new kind needs both.
    for (const Analyseoption& o : kOptionen) std::visit([this](const auto& art) { this->*art.wert = art.vorgabe; }, o.art);
}

std::span<const Analyseoption> analyseoptionen() { return kOptionen; }

const Analyseoption& zahloption(std::string Analyseoptionen::*wert) { return eintrag<Zahloption>(wert); }

const Analyseoption& schalteroption(bool Analyseoptionen::*wert) { return eintrag<Schalteroption>(wert); }

void setzeOption(Analyseoptionen& optionen, const Analyseoption& option, std::string_view text)
{
    if (const auto* familien = std::get_if<Familienoption>(&option.art)) {
        // If parsing throws, the assignment does not happen and the old set stays.
        optionen.*familien->wert = leseFamilien(text);
    } else if (const auto* zahl = std::get_if<Zahloption>(&option.art)) {
        // The number itself is dropped. Only a text that parses and lies in range reaches the next
        // line, so a refused one leaves the old value.
        pruefeBereich(*zahl, leseDouble(text));
        optionen.*zahl->wert = std::string(text);
    } else {
        throw Fehler("Nach " + std::string(option.aufruf) + " folgt kein Wert");
    }
}

double optionswert(const Analyseoptionen& optionen, std::string Analyseoptionen::*wert)
{
    const Analyseoption& option = zahloption(wert);
    double zahl = 0;
    try {
        zahl = leseDouble(optionen.*wert);
    } catch (const Fehler& f) {
        // Only a parsing error gets the name in front. The range check stays outside the try
        // because its messages already name the option: a raster of "0" gives just "Das Raster
        // muss größer als 0 sein".
        throw Fehler(std::string(option.name) + ": " + f.meldung());
    }
    return pruefeBereich(std::get<Zahloption>(option.art), zahl);
}

std::string optionensatz(const Analyseoptionen& optionen, std::string_view bandbreite)
{
    std::string satz = "Optionen der Analyse – ";
    bool erste = true;
    const auto teil = [&](std::string text) {
        // The flag is needed because satz already holds the opening words and so is never empty.
        if (!erste) satz += "; ";
        satz += text;
        erste = false;
    };
    for (const Analyseoption& o : kOptionen) {
        const std::string name(o.name);
        if (const auto* familien = std::get_if<Familienoption>(&o.art)) {
            const Familienmenge& menge = optionen.*familien->wert;
            teil(name + ": " + (menge.none() ? std::string("keine") : familienliste(menge)));
        } else if (const auto* zahl = std::get_if<Zahloption>(&o.art)) {
            const std::string& text = optionen.*zahl->wert;
            // With an empty abstand and bandbreite "200" this yields "Mindestabstand: 200 kHz (die
            // Bandbreite)".
            teil(name + ": " + (text.empty() && !zahl->leer.empty()
                                    ? std::string(bandbreite) + " kHz (die " + std::string(zahl->leer) + ")"
                                    : text + " kHz"));
        } else if (optionen.*std::get<Schalteroption>(o.art).wert) {
            // A switch that is off leaves no trace in the sentence.
            teil(name);
        }
    }
    return satz + ".";
}

}  // namespace mischlupe
