#pragma once

#include <QStringView>

namespace mischlupe {

// The change rule of the numeric fields: recompute only when the whole text sorts strictly
// after "0" (compared code by code, a proper beginning sorting first).
bool sortiertNachNull(QStringView text);

// The key filter of the numeric fields and the table: a typed character passes when its
// code is not above that of "9".
bool zeichenDurch(QStringView getippt);

}  // namespace mischlupe
