#pragma once

#include <QStringView>
#include <vector>

#include "storage/calc_file.h"
#include "storage/field_values.h"

namespace mischlupe {

// The change rule of the numeric fields: recompute only when the whole text sorts strictly
// after "0" (compared code by code, a proper beginning sorting first).
bool sortiertNachNull(QStringView text);

// One recomputation during a load: the field texts it reads and whether the interferer table
// is filled by then (before the load's own last recomputation it is still empty).
struct Ladeberechnung {
    Feldtexte felder;
    bool tabelleGefuellt;
};

// The recomputations that loading `geladen` causes in a window whose fields hold `vorher`, in
// their order: one for each number field whose loaded text differs from the one it had and
// sorts after "0", at the moment that field is set, then the load's own.
std::vector<Ladeberechnung> ladeBerechnungen(const Feldtexte& vorher, const Feldtexte& geladen);

}  // namespace mischlupe
