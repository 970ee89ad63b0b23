#pragma once

class QSettings;

namespace mischlupe {

// Makes sure the program's settings key exists: only when it did not exist is it created,
// holding the empty string "LastFile". No failure of the store ever reaches the caller.
void RegistryInit(QSettings& schluessel);

}  // namespace mischlupe
