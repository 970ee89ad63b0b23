#pragma once

#include <cstddef>
#include <vector>

#include "calc/analysis.h"

namespace mischlupe {

// The most rows a list of the analysis shows; the counts beside it stay exact, and an export
// writes every row.
inline constexpr std::size_t kGezeigteZeilen = 1000;

// The hits a list shows when there are more than `hoechstens`: the lowest orders, the strongest,
// first, and of one order those nearest to F. As indices into analyse.treffer, ascending.
std::vector<std::size_t> gezeigteTreffer(const Analyse& analyse, std::size_t hoechstens = kGezeigteZeilen);

// The raster channels a list shows: the free ones first, then the others, each nearest to F
// first. As indices into analyse.kanaele, ascending.
std::vector<std::size_t> gezeigteKanaele(const Analyse& analyse, std::size_t hoechstens = kGezeigteZeilen);

}  // namespace mischlupe
