#pragma once

class QWidget;

namespace mischlupe {

// For each backup that a killed save left behind, asks whether to write the earlier bytes back
// to their file, to discard them, or to ask again at the next start.
void bieteSicherungenAn(QWidget* eltern);

}  // namespace mischlupe
