#include "app/frequency_list_menu.h"

namespace mischlupe {

void fuegeFrequenzlisteHinzu(QWidget*, QWidget*, std::function<Frequenzliste()>) {}

}  // namespace mischlupe
