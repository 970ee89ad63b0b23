#pragma once

// An exhaustive check of the rule of compatibility, written apart from the program: every
// ordered choice of distinct transmitters in every shape, every receiver, every pair.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "calc/coordination_plan.h"

namespace pruefer {

using mischlupe::Familie;
using mischlupe::Hertz;
using mischlupe::Plan;

struct Form {
    Familie familie;
    std::array<Hertz, 3> c;
};

// The products of the families as the analysis lists them, written out by hand.
inline const std::vector<Form>& formen()
{
    static const std::vector<Form> f = {
        {Familie::H2, {2, 0, 0}},  {Familie::H3, {3, 0, 0}},     {Familie::H4, {4, 0, 0}},     {Familie::H5, {5, 0, 0}},
        {Familie::IM2, {1, 1, 0}}, {Familie::IM2, {1, -1, 0}},   {Familie::IM3, {2, -1, 0}},   {Familie::IM3x3, {1, 1, -1}},
        {Familie::IM5, {3, -2, 0}}, {Familie::IM5x3, {2, 1, -2}}, {Familie::IM5x3, {3, -1, -1}}, {Familie::IM7, {4, -3, 0}},
    };
    return f;
}

inline std::optional<Hertz> fenster(const Plan& plan, std::size_t geraet, Familie f)
{
    return plan.profile[plan.geraete[geraet].profil].fensterHz[std::size_t(f)];
}

// Whether the devices with a frequency keep the rule, and every assigned one its range, raster and
// the exclusions.
inline bool vertraeglich(const Plan& plan, const std::vector<std::optional<Hertz>>& x, const std::vector<bool>& zugewiesen)
{
    const std::size_t n = plan.geraete.size();
    for (std::size_t d = 0; d < n; ++d) {
        if (!x[d] || !zugewiesen[d]) continue;
        const auto& g = plan.geraete[d];
        if (g.rasterHz <= 0 || *x[d] % g.rasterHz != 0 || *x[d] < g.vonHz || *x[d] > g.bisHz) return false;
        for (const auto& s : plan.sperren)
            if (*x[d] >= s.vonHz && *x[d] <= s.bisHz) return false;
    }
    for (std::size_t d = 0; d < n; ++d)
        for (std::size_t e = 0; e < n; ++e) {
            if (d == e || !x[d] || !x[e]) continue;
            const Hertz a = std::max(plan.profile[plan.geraete[d].profil].abstandHz, plan.profile[plan.geraete[e].profil].abstandHz);
            if (std::llabs(*x[d] - *x[e]) < a) return false;
        }
    const auto sendet = [&](std::size_t d) { return d < n && x[d] && plan.geraete[d].sendetIm; };
    for (const Form& f : formen()) {
        const int slots = f.c[2] != 0 ? 3 : f.c[1] != 0 ? 2 : 1;
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < (slots > 1 ? n : 1); ++b)
                for (std::size_t c = 0; c < (slots > 2 ? n : 1); ++c) {
                    if (!sendet(a) || (slots > 1 && (!sendet(b) || b == a)) || (slots > 2 && (!sendet(c) || c == a || c == b))) continue;
                    Hertz p = f.c[0] * *x[a];
                    if (slots > 1) p += f.c[1] * *x[b];
                    if (slots > 2) p += f.c[2] * *x[c];
                    p = std::llabs(p);
                    if (p == 0) continue;
                    for (std::size_t r = 0; r < n; ++r) {
                        if (!x[r] || !plan.geraete[r].empfaenger || r == a || (slots > 1 && r == b) || (slots > 2 && r == c)) continue;
                        const auto w = fenster(plan, r, f.familie);
                        if (w && std::llabs(p - *x[r]) <= *w) return false;
                    }
                }
    }
    return true;
}

// The most devices to place that fit beside the fixed ones, by trying every assignment; -1 when
// the fixed devices break the rule themselves.
inline int hoechstens(const Plan& plan)
{
    const std::size_t n = plan.geraete.size();
    std::vector<std::optional<Hertz>> x(n);
    std::vector<bool> zugewiesen(n, false);
    std::vector<std::size_t> frei;
    for (std::size_t d = 0; d < n; ++d) {
        if (plan.geraete[d].fest()) x[d] = plan.geraete[d].frequenzHz;
        else frei.push_back(d);
    }
    if (!vertraeglich(plan, x, zugewiesen)) return -1;
    int bestes = 0;
    const auto probiere = [&](auto&& selbst, std::size_t i, int gesetzt) -> void {
        if (gesetzt + int(frei.size() - i) <= bestes) return;
        if (i == frei.size()) {
            bestes = gesetzt;
            return;
        }
        const std::size_t d = frei[i];
        const auto& g = plan.geraete[d];
        zugewiesen[d] = true;
        for (Hertz k = (g.vonHz + g.rasterHz - 1) / g.rasterHz; g.rasterHz > 0 && k * g.rasterHz <= g.bisHz; ++k) {
            x[d] = k * g.rasterHz;
            if (vertraeglich(plan, x, zugewiesen)) selbst(selbst, i + 1, gesetzt + 1);
        }
        x[d].reset();
        zugewiesen[d] = false;
        selbst(selbst, i + 1, gesetzt);
    };
    probiere(probiere, 0, 0);
    return bestes;
}

}  // namespace pruefer
