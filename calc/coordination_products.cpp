#include "calc/coordination_products.h"

#include <algorithm>
#include <tuple>

namespace mischlupe {

void fuerJedesPlanprodukt(const Plan& plan, const Belegung& belegung, const std::function<void(const Planprodukt&)>& tue)
{
    std::vector<Hertz> x;
    std::vector<std::size_t> geraet;
    for (std::size_t g = 0; g < plan.geraete.size() && g < belegung.size(); ++g) {
        if (!belegung[g] || !plan.geraete[g].sendetIm) continue;
        x.push_back(*belegung[g]);
        geraet.push_back(g);
    }
    erzeugeProdukte<Hertz>(x, gepruefteFamilien(plan), 0, 1, [&](auto formK, Hertz roh, int a, int b, int c) {
        // Exact in hertz, so 0 is 0: the products the rule leaves out.
        if (roh == 0) return;
        const auto von = [&](int i) { return i < 0 ? kKeinBeteiligter : geraet[std::size_t(i)]; };
        tue(Planprodukt{decltype(formK)::value, roh < 0 ? -roh : roh, {von(a), von(b), von(c)}});
    });
}

std::vector<Planprodukt> planprodukteZwischen(const Plan& plan, const Belegung& belegung, Hertz von, Hertz bis,
                                              std::size_t hoechstens, std::size_t& alle)
{
    const auto schluessel = [](const Planprodukt& p) { return std::tuple(gestalt(p.form).ordnung, p.hz, p.form, p.beteiligte); };
    const auto frueher = [&](const Planprodukt& a, const Planprodukt& b) { return schluessel(a) < schluessel(b); };
    // The first `hoechstens` as a heap whose top is the last of them, so that a list of a few
    // costs no more memory however many products lie in the range.
    std::vector<Planprodukt> erste;
    alle = 0;
    fuerJedesPlanprodukt(plan, belegung, [&](const Planprodukt& p) {
        if (p.hz < von || p.hz > bis) return;
        ++alle;
        if (erste.size() < hoechstens) {
            erste.push_back(p);
            std::push_heap(erste.begin(), erste.end(), frueher);
        } else if (!erste.empty() && frueher(p, erste.front())) {
            std::pop_heap(erste.begin(), erste.end(), frueher);
            erste.back() = p;
            std::push_heap(erste.begin(), erste.end(), frueher);
        }
    });
    std::sort_heap(erste.begin(), erste.end(), frueher);
    return erste;
}

std::string planproduktZeile(const Plan& plan, const Planprodukt& produkt)
{
    return formelMitNamen(plan, produkt.form, produkt.beteiligte) + "   " + std::string(familienName(gestalt(produkt.form).familie)) + "   " +
           mhzText(produkt.hz) + " MHz";
}

}  // namespace mischlupe
