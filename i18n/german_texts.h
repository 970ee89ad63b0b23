#pragma once

namespace mischlupe {

// The texts Qt itself gives (the system's causes in file errors, file dialogs, the question
// before replacing a file, buttons of message boxes, edit menus) in German, like every other
// text of the program.
void ladeDeutscheQtTexte();

}  // namespace mischlupe
