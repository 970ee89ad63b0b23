#pragma once

#include <cstddef>
#include <vector>

#include "calc/analysis.h"

namespace mischlupe {

// The most rows a list of the analysis shows, and the most hits an analysis for people keeps; the
// counts beside them stay exact, and an export writes every row.
inline constexpr std::size_t kGezeigteZeilen = 1000;

// The raster channels a list shows: the free ones first, then the others, each nearest to F
// first. As indices into analyse.kanaele, ascending.
std::vector<std::size_t> gezeigteKanaele(const Analyse& analyse, std::size_t hoechstens = kGezeigteZeilen);

}  // namespace mischlupe
