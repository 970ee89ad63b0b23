#pragma once

#include <QSettings>
#include <QString>

namespace mischlupe {

// Where the program keeps its settings, in one place: the organisation, the program's own key
// and, in a file beside it, the analysis window's options.
inline const QString kOrganisation = QStringLiteral("Tarnholm");
inline const QString kProgrammname = QStringLiteral("Mischlupe");
inline const QString kAnalyseEinstellungen = QStringLiteral("Mischlupe Analyse");

// The program's settings key in the user's native store.
inline QSettings programmSchluessel()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kProgrammname);
}

// Makes sure the program's settings key exists: only when it did not exist is it created,
// holding the empty string "LastFile". No failure of the store ever reaches the caller.
void RegistryInit(QSettings& schluessel);

}  // namespace mischlupe
