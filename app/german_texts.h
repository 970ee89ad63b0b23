#pragma once

namespace mischlupe {

// The texts Qt itself shows (file dialogs, the question before replacing a file, the
// buttons of message boxes, edit menus) in German, like every other text of the program.
void ladeDeutscheQtTexte();

}  // namespace mischlupe
