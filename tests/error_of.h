#pragma once

#include <string>

#include "calc/error.h"

// The message of the error a call raises, or "<kein Fehler>" when it raises none.
template <class Aufruf>
std::string fehlerVon(Aufruf&& aufruf)
{
    try {
        aufruf();
    } catch (const mischlupe::Fehler& f) {
        return f.meldung();
    }
    return "<kein Fehler>";
}
