#pragma once

#include "storage/calc_file.h"

namespace mischlupe {

// The six field texts of a window that has just started.
inline const Feldtexte& startwerte()
{
    static const Feldtexte werte{QStringLiteral("145,0"), QStringLiteral("25"), QStringLiteral("Amateurfunk analog"),
                                 QStringLiteral("2"), QStringLiteral("Quellbrunn"), QString()};
    return werte;
}

// The six field texts after "Neu": other numbers than at the start, the free texts empty.
inline const Feldtexte& neuwerte()
{
    static const Feldtexte werte{QStringLiteral("100,000"), QStringLiteral("100"), QString(),
                                 QStringLiteral("10"), QString(), QString()};
    return werte;
}

}  // namespace mischlupe
