#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "calc/product_families.h"

namespace mischlupe {

// The options of the analysis as their texts, in kHz with the program's number text. A new one
// holds the defaults of analyseoptionen().
struct Analyseoptionen {
    Analyseoptionen();

    Familienmenge familien;
    std::string sendebreite;  // T: the bandwidth of every transmitter
    std::string raster;       // R: the raster of the free channels
    std::string abstand;      // A: the least spacing of two rows; empty: the channel bandwidth B
    bool mitNutzfrequenz;     // F's carrier sends too: one more row, F, in every family

    bool operator==(const Analyseoptionen&) const = default;
};

// Where a number option's value must lie.
enum class Bereich { NichtNegativ, Positiv };

// What each kind of option holds: where its value goes, its default, and what that kind alone has.
struct Familienoption {
    Familienmenge Analyseoptionen::*wert;
    Familienmenge vorgabe;
};
struct Zahloption {
    std::string Analyseoptionen::*wert;
    std::string_view vorgabe;
    // What an empty value stands for, as the window's empty field says; empty where an empty value is no number.
    std::string_view leer;
    Bereich bereich;
    std::string_view bereichsfehler;  // why a value outside the range is refused
};
struct Schalteroption {
    bool Analyseoptionen::*wert;
    bool vorgabe;
    std::string_view erklaerung;  // the window's tooltip
};

struct Analyseoption {
    std::string_view aufruf;       // its name on the report command's line: "--raster"
    std::string_view platzhalter;  // what follows it there in the usage, "KHZ"; empty for a switch
    std::string_view fehlt;        // what is missing where nothing follows it: "das Kanalraster in kHz"
    std::string_view schluessel;   // its key in the settings file
    // Its words in the plan sheet's sentence and in the analysis's messages: "Raster"; for a
    // switch, the words said when it is on.
    std::string_view name;
    // The window's label; empty for the families, whose check boxes are named by family.
    std::string_view beschriftung;
    std::string_view hilfe;  // what --help says of it, a line of text per line
    std::variant<Familienoption, Zahloption, Schalteroption> art;
};

// Every option of the analysis, in the order in which the usage, --help, the window and the plan
// sheet name them.
std::span<const Analyseoption> analyseoptionen();

// The entry of the number option held in this member.
const Analyseoption& zahloption(std::string Analyseoptionen::*wert);
// The entry of the switch held in this member.
const Analyseoption& schalteroption(bool Analyseoptionen::*wert);

// Takes the text that follows an option with a value on a command line: the families by their
// names, a number within its range. Throws Fehler with the reason alone, for the caller to name
// the option in.
void setzeOption(Analyseoptionen& optionen, const Analyseoption& option, std::string_view text);

// A number option's value as the analysis reads it: the option's name before the reason where its
// text is no number ("Raster: 'x' ist kein gültiger Gleitkommawert"), the option's own message
// where the number lies outside its range.
double optionswert(const Analyseoptionen& optionen, std::string Analyseoptionen::*wert);

// The options as the plan sheet states them, "Optionen der Analyse – Familien: IM3, IM3·3;
// Sendebreite: 0 kHz; …."; an empty value that stands for the bandwidth with `bandbreite`, the
// text of B.
std::string optionensatz(const Analyseoptionen& optionen, std::string_view bandbreite);

}  // namespace mischlupe
