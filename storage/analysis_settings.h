#pragma once

#include "calc/analysis.h"

class QSettings;

namespace mischlupe {

// Where the analysis keeps its options between runs: a file of its own beside the program's
// settings key (storage/settings_key.h names both).
QSettings analyseEinstellungen();

// The options remembered, each one that is missing or unreadable at its default.
Analyseoptionen ladeAnalyseoptionen(QSettings& einstellungen);
void speichereAnalyseoptionen(QSettings& einstellungen, const Analyseoptionen& optionen);

// Whether the analysis window was open when the program last ended.
bool analyseWarOffen(QSettings& einstellungen);
void merkeAnalyseOffen(QSettings& einstellungen, bool offen);
// Whether the analysis window has once said how it differs from the main window's picture.
bool hinweisGegeben(QSettings& einstellungen);
void merkeHinweisGegeben(QSettings& einstellungen);

}  // namespace mischlupe
