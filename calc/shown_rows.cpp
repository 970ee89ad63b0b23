#include "calc/shown_rows.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace mischlupe {

namespace {

// The `hoechstens` rows of least rank, ascending, through a heap that holds no more than those:
// a list of millions of hits costs no copy of itself.
template <class Rang>
std::vector<std::size_t> kleinste(std::size_t zeilen, std::size_t hoechstens, Rang&& rang)
{
    std::vector<std::size_t> alle(std::min(zeilen, hoechstens));
    if (zeilen <= hoechstens) {
        std::iota(alle.begin(), alle.end(), std::size_t(0));
        return alle;
    }
    using Eintrag = std::pair<decltype(rang(std::size_t(0))), std::size_t>;
    std::vector<Eintrag> haufen;
    haufen.reserve(hoechstens + 1);
    for (std::size_t z = 0; z < zeilen && hoechstens > 0; ++z) {
        Eintrag e{rang(z), z};
        if (haufen.size() == hoechstens) {
            if (!(e < haufen.front())) continue;
            std::pop_heap(haufen.begin(), haufen.end());
            haufen.back() = std::move(e);
        } else {
            haufen.push_back(std::move(e));
        }
        std::push_heap(haufen.begin(), haufen.end());
    }
    std::transform(haufen.begin(), haufen.end(), alle.begin(), [](const Eintrag& e) { return e.second; });
    std::sort(alle.begin(), alle.end());
    return alle;
}

}  // namespace

std::vector<std::size_t> gezeigteKanaele(const Analyse& analyse, std::size_t hoechstens)
{
    return kleinste(analyse.kanaele.size(), hoechstens, [&](std::size_t z) {
        const Rasterkanal& k = analyse.kanaele[z];
        return std::pair(!k.frei(), std::fabs(k.frequenz - analyse.F));
    });
}

}  // namespace mischlupe
