// Any bytes go through the plan reader: it reads a plan or refuses it with the program's error, and
// a plan it reads is written and read back the same.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "calc/error.h"
#include "storage/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    try {
        const mischlupe::Plandatei d = mischlupe::lesePlan(bytes, QString());
        const mischlupe::Plandatei zurueck = mischlupe::lesePlan(mischlupe::planInhalt(d), QString());
        if (!(zurueck.plan == d.plan)) std::abort();
        if (mischlupe::planInhalt(zurueck) != mischlupe::planInhalt(d)) std::abort();
    } catch (const mischlupe::Fehler& f) {
        if (f.meldung().empty()) std::abort();
    }
    return 0;
}
