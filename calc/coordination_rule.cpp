/*
 * Checks the frequencies given to a plan's devices against its spacings and product windows, and
 * finds how close the checked products come to each receiver. Both the list of conflicts and the
 * nearest products run on one template that pairs each product with receivers and hands the pair
 * to a callback; it either narrows the receivers to possible hits or passes them all. An
 * assignment is indexed by device without a size check, so it must hold an entry for each device
 * of the plan, empty where there is no frequency. No state is kept between calls.
 */
#include "calc/coordination_rule.h"

#include <algorithm>
#include <tuple>

namespace mischlupe {

namespace {

// The largest value of the type, so it marks an empty slot and also sorts after any device index
// in a pair.
constexpr std::size_t kKeinGeraet = static_cast<std::size_t>(-1);

// The devices that make products, their frequencies in plan order, and where each stands in the plan.
struct Sender {
    // Parallel to geraet: the generator works on indices into x, and geraet turns them back into
    // plan indices.
    std::vector<Hertz> x;
    std::vector<std::size_t> geraet;
};

Sender senderVon(const Plan& plan, const Belegung& belegung)
{
    Sender s;
    for (std::size_t g = 0; g < plan.geraete.size(); ++g) {
        if (!belegung[g] || !plan.geraete[g].sendetIm) continue;
        s.x.push_back(*belegung[g]);
        s.geraet.push_back(g);
    }
    return s;
}

// Calls tue(form, product, devices, receiver) for every product that does not use the receiver
// and whose family the receiver's profile checks, for every receiver with a frequency. Where
// only hits count, only the receivers within the family's widest window of the product are
// looked at: they are kept by frequency.
template <bool nurTreffer, class Tue>
void fuerProdukteAnEmpfaengern(const Plan& plan, const Belegung& belegung, Tue&& tue)
{
    const Sender s = senderVon(plan, belegung);
    std::vector<std::pair<Hertz, std::size_t>> empfaenger;
    for (std::size_t g = 0; g < plan.geraete.size(); ++g)
        if (belegung[g] && plan.geraete[g].empfaenger) empfaenger.emplace_back(*belegung[g], g);
    // The binary searches below need this order: by frequency, then by device.
    std::sort(empfaenger.begin(), empfaenger.end());
    // The widest window over all profiles, a safe bound for narrowing; the callback still has to
    // compare with the receiver's own window.
    std::array<Hertz, kFamilien> weitestes{};
    for (const Profil& pr : plan.profile)
        for (std::size_t f = 0; f < kFamilien; ++f)
            if (pr.fensterHz[f]) weitestes[f] = std::max(weitestes[f], *pr.fensterHz[f]);
    erzeugeProdukte<Hertz>(s.x, gepruefteFamilien(plan), 0, 1, [&](auto formK, Hertz roh, int a, int b, int c) {
        // A difference may come out negative; its magnitude is the frequency, so -700 counts as
        // 700.
        const Hertz p = roh < 0 ? -roh : roh;
        if (p == 0) return;
        constexpr Form form = decltype(formK)::value;
        constexpr std::size_t familie = std::size_t(gestalt(form).familie);
        const auto geraet = [&](int i) { return i < 0 ? kKeinGeraet : s.geraet[std::size_t(i)]; };
        const std::array<std::size_t, 3> beteiligte = {geraet(a), geraet(b), geraet(c)};
        auto von = empfaenger.begin(), bis = empfaenger.end();
        if constexpr (nurTreffer) {
            // Both ends are included: for a product at 1000 and a widest window of 50, receivers
            // from 950 to 1050 remain. Index 0 below and the largest index above keep all devices
            // that share an end frequency.
            von = std::lower_bound(von, bis, std::pair(p - weitestes[familie], std::size_t(0)));
            bis = std::upper_bound(von, bis, std::pair(p + weitestes[familie], kKeinGeraet));
        }
        for (auto e = von; e != bis; ++e) {
            const std::size_t r = e->second;
            if (std::find(beteiligte.begin(), beteiligte.end(), r) != beteiligte.end()) continue;
            const auto& fenster = plan.profile[plan.geraete[r].profil].fensterHz[familie];
            if (fenster) tue(form, p, beteiligte, r, *fenster);
        }
    });
}

}  // namespace

// The union over the profiles. A window of 0 is still a checked family, since only the presence of
// a value counts.
Familienmenge gepruefteFamilien(const Plan& plan)
{
    Familienmenge familien;
    for (const Profil& p : plan.profile)
        for (std::size_t f = 0; f < kFamilien; ++f)
            if (p.fensterHz[f]) familien.set(f);
    return familien;
}

Belegung belegungVon(const Plan& plan)
{
    Belegung b;
    for (const Geraet& g : plan.geraete) b.push_back(g.frequenzHz);
    return b;
}

std::vector<Konflikt> konflikte(const Plan& plan, const Belegung& belegung)
{
    std::vector<Konflikt> abstaende, produkte;
    for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
        if (!belegung[d]) continue;
        for (std::size_t e = d + 1; e < plan.geraete.size(); ++e) {
            if (!belegung[e]) continue;
            // The stricter profile of the two decides, whichever device comes first.
            const Hertz a = std::max(plan.profile[plan.geraete[d].profil].abstandHz, plan.profile[plan.geraete[e].profil].abstandHz);
            const Hertz ablage = *belegung[e] - *belegung[d];
            // Strictly less: with a spacing of 400, devices 400 apart are compatible and 399 apart
            // are not. A product on the edge of its window, by contrast, is a hit.
            if ((ablage < 0 ? -ablage : ablage) < a) abstaende.push_back({true, d, e, Form::Traeger, {}, ablage});
        }
    }
    fuerProdukteAnEmpfaengern<true>(plan, belegung, [&](Form form, Hertz p, const std::array<std::size_t, 3>& beteiligte, std::size_t r, Hertz fenster) {
        const Hertz ablage = p - *belegung[r];
        if ((ablage < 0 ? -ablage : ablage) <= fenster) produkte.push_back({false, r, kKeinGeraet, form, beteiligte, ablage});
    });
    // The offset is signed, so for each receiver the products below it come first. Form and
    // devices break ties, which keeps the list independent of the order of generation.
    std::sort(produkte.begin(), produkte.end(), [](const Konflikt& a, const Konflikt& b) {
        return std::tie(a.geraet, a.ablageHz, a.form, a.beteiligte) < std::tie(b.geraet, b.ablageHz, b.form, b.beteiligte);
    });
    abstaende.insert(abstaende.end(), produkte.begin(), produkte.end());
    return abstaende;
}

std::vector<bool> imKonflikt(std::size_t geraete, const std::vector<Konflikt>& konflikte)
{
    std::vector<bool> dabei(geraete, false);
    for (const Konflikt& k : konflikte) {
        dabei[k.geraet] = true;
        // The two kinds must stay apart: a product's anderes is no valid index, and a spacing's
        // beteiligte are all 0, which would wrongly mark device 0.
        if (k.abstand) dabei[k.anderes] = true;
        else
            for (std::size_t g : k.beteiligte)
                if (g != kKeinGeraet) dabei[g] = true;
    }
    return dabei;
}

std::vector<std::optional<NaechstesProdukt>> naechsteProdukte(const Plan& plan, const Belegung& belegung)
{
    std::vector<std::optional<NaechstesProdukt>> naechstes(plan.geraete.size());
    fuerProdukteAnEmpfaengern<false>(plan, belegung, [&](Form form, Hertz p, const std::array<std::size_t, 3>& beteiligte, std::size_t r, Hertz fenster) {
        const Hertz ablage = p - *belegung[r];
        // Negative for a product inside the window: with a window of 100, an offset of -150 gives
        // 50 and an offset of 30 gives -70. The smallest margin is therefore the deepest hit where
        // there is one.
        const Hertz marge = (ablage < 0 ? -ablage : ablage) - fenster;
        auto& bisher = naechstes[r];
        // Equal margins: the lower order, then the lower product, so the answer does not depend on the order of generation.
        const auto schluessel = [](const NaechstesProdukt& n) {
            return std::tuple(n.margeHz, gestalt(n.form).ordnung, n.ablageHz, n.form, n.beteiligte);
        };
        const NaechstesProdukt neu{form, beteiligte, ablage, marge};
        if (!bisher || schluessel(neu) < schluessel(*bisher)) bisher = neu;
    });
    return naechstes;
}

std::string formelMitNamen(const Plan& plan, Form form, const std::array<std::size_t, 3>& beteiligte)
{
    // The slot is looked up unchecked, so each slot the formula asks for must hold a device.
    return schreibeFormel(form, [&](std::size_t t) { return plan.geraete[beteiligte[t]].name; });
}

}  // namespace mischlupe
