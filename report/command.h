#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "calc/analysis.h"
#include "calc/text_sink.h"
#include "report/coordination_command.h"

namespace mischlupe {

inline constexpr int kStatusFertig = 0;
inline constexpr int kStatusFehler = 2;
inline constexpr int kStatusTreffer = 3;

// What the command line asks for.
struct Aufruf {
    bool hilfe = false;
    bool version = false;
    bool nurTreffer = false;
    bool pruefen = false;
    QString datei;
    QString bild;        // the PNG to write; empty for none
    QString planblatt;   // the plan sheet's PDF to write; empty for none
    // The answers of the compatibility analysis to write instead of the product report.
    bool analyse = false;
    bool frei = false;
    bool empfaenger = false;
    bool empfaengerTreffer = false;
    Analyseoptionen optionen;
    std::string fehler;  // what is wrong with the command line; empty when nothing is
    // A plan to coordinate or check instead of a calculation file.
    std::optional<Koordinationsaufruf> koordination;

    bool analysiert() const { return analyse || frei || empfaenger || empfaengerTreffer; }
    // Whether it writes a picture: only then does it need a GUI application and its fonts.
    bool zeichnet() const { return !bild.isEmpty() || !planblatt.isEmpty(); }
};

// Reads the arguments that follow the program name; options may come in any order.
Aufruf leseAufruf(const QStringList& argumente);

// What the command writes to standard output and standard error, and its exit status.
struct Ergebnis {
    std::string ausgabe;
    std::string meldung;
    int status = kStatusFertig;
    // What follows `ausgabe` on standard output, made as it is written: lists of any length need
    // no memory of their own. It cannot fail.
    std::function<void(const Schreiber&)> strom = {};
};

// Does what the call asks. Standard output stays empty on every error: whatever can fail is done
// before anything is written. A call that draws needs a QGuiApplication; any other, none.
Ergebnis fuehreAus(const Aufruf& aufruf);

// The German explanation that --help prints.
std::string hilfeText();

}  // namespace mischlupe
