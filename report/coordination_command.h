#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "calc/coordination_limits.h"

namespace mischlupe {

struct Ergebnis;

// A call that coordinates a plan (--koordiniere) or checks it (--pruefe).
struct Koordinationsaufruf {
    bool pruefen = false;
    QString plan;
    QString ergebnis;  // --ergebnis: the plan to write with the assigned frequencies
    Suchgrenzen grenzen;
    std::string fehler;  // what is wrong with the command line; empty when nothing is
};

// Whether the arguments ask for a coordination or a check of a plan.
bool istKoordinationsaufruf(const QStringList& argumente);

// Reads such a call; --help and --version are left to the report's reader.
Koordinationsaufruf leseKoordinationsaufruf(const QStringList& argumente);

Ergebnis fuehreKoordinationAus(const Koordinationsaufruf& aufruf);

// The part of --help that explains these options.
std::string koordinationsHilfe();

}  // namespace mischlupe
