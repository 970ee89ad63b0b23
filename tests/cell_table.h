#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/product_list.h"

// The interferer table's 100 cells with the given rows filled and every other row empty, as a
// vector of texts or as a QStringList (tabelle<QStringList>).
template <class Liste = std::vector<std::string>>
Liste tabelle(std::initializer_list<std::pair<int, typename Liste::value_type>> zellen)
{
    Liste t(static_cast<typename Liste::size_type>(mischlupe::kStoerZeilen));
    for (const auto& [zeile, text] : zellen) t[static_cast<typename Liste::size_type>(zeile)] = text;
    return t;
}
