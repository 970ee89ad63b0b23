#pragma once

#include <functional>

#include "display/frequency_list.h"

class QWidget;

namespace mischlupe {

// Adds "Frequenzliste als PDF…" and "Frequenzliste drucken…" to a menu or tool bar (`ziel`),
// as the plan sheet's entries are: the PDF all or nothing through a save dialog, printing
// through a preview. `liste` makes the list of the moment; errors go to the program's error box.
void fuegeFrequenzlisteHinzu(QWidget* ziel, QWidget* eltern, std::function<Frequenzliste()> liste);

}  // namespace mischlupe
