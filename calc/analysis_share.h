#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "calc/analysis_input.h"
#include "calc/hit_order.h"
#include "calc/kept_hits.h"
#include "calc/nearest_products.h"
#include "calc/plot_columns.h"
#include "calc/product_list.h"
#include "calc/reach.h"
#include "calc/receivers_by_sums.h"
#include "calc/sorted_lookup.h"

// The accumulator of the analysis: used by the analysis alone.
namespace mischlupe {

inline Produktzeilen alsZeilen(int a, int b, int c)
{
    const auto z = [](int i) { return i < 0 ? kKeineZeile : static_cast<std::uint8_t>(i); };
    return {z(a), z(b), z(c)};
}

// What one share of the products adds to each answer; the shares are added up at the end.
class Teil {
public:
    Teil(const Umfeld& u, const Trefferwahl& wahl)
        : treffer(wahl, u.F), u_(u), x_(u.x), trefferUnten_(u.x.size() + 2), trefferOben_(u.x.size() + 2), suche_({u.x.begin(), u.x.end()}), kanalDifferenz_(static_cast<std::size_t>(std::max<std::int64_t>(0, u.kMax - u.kMin + 1)) + 1),
          vonUnten_(u.x.size() + 1), vonOben_(u.x.size() + 1),
          spalten_(u.raster ? std::size_t(u.raster->breite()) : 0, std::array<std::uint32_t, kFamilien>{})
    {
        constexpr double unendlich = std::numeric_limits<double>::infinity();
        xMitRand_.push_back(-unendlich);
        xMitRand_.insert(xMitRand_.end(), u.x.begin(), u.x.end());
        xMitRand_.push_back(unendlich);
        engsterAbstand_ = unendlich;
        for (std::size_t m = 1; m < u.x.size(); ++m) engsterAbstand_ = std::min(engsterAbstand_, u.x[m] - u.x[m - 1]);
    }

    template <class FormK>
    void operator()(FormK form, double roh, int a, int b, int c)
    {
        const double p = std::fabs(roh);
        const double betrag = betragDerTerme<FormK>(x_, a, b, c);
        if (istNull(p, betrag)) return;  // a product of 0 is none
        ++anzahl[familieVon(form)];
        imSpan[familieVon(form)] += p >= u_.spanUnten && p <= u_.spanOben;
        if (u_.raster) u_.raster->zaehle(spalten_, gestalt(FormK::value).familie, p);
        // Where the receivers of the products of three rows come from the sums, they do so also
        // for those that turned negative.
        constexpr bool dreiZeilen = gestalt(FormK::value).koeffizient[2] != 0;
        nimm(form, p, u_.reichweite[std::size_t(gestalt(FormK::value).ordnung)].fuer(betrag), alsZeilen(a, b, c),
             dreiZeilen && u_.dreiUeberSummen ? kOhneEmpfaenger : suche_.vor(p));
    }

    // The products summe − faktor·x[k] for every k from kAb on but i and j. With the rows sorted
    // they fall as k rises: those that stay clear of 0 form a run, and whatever of them lies in a
    // band of frequencies is a run of k found by bisection. The rest are taken one by one.
    template <class FormK>
    void folge(FormK form, double summe, double faktor, int i, int j, int kAb)
    {
        const int n = static_cast<int>(x_.size());
        if (kAb >= n) return;
        constexpr Formgestalt g = gestalt(FormK::value);
        // The magnitudes of the two terms that stay; the third adds faktor·|x[k]|.
        const double betragIJ = g.koeffizient[0] * std::fabs(x_[std::size_t(i)]) +
                                (g.koeffizient[1] < 0 ? -g.koeffizient[1] : g.koeffizient[1]) * std::fabs(x_[std::size_t(j)]);
        const double klar = kSpielJeBetrag * (betragIJ + faktor * u_.groessterBetrag);
        int basis = kAb, laenge = n - kAb;
        while (laenge > 0) {
            const int haelfte = laenge / 2;
            if (summe - faktor * x_[std::size_t(basis + haelfte)] > klar) {
                basis += haelfte + 1;
                laenge -= haelfte + 1;
            } else {
                laenge = haelfte;
            }
        }
        if (basis > kAb) folgeBis(form, summe, faktor, i, j, kAb, basis, betragIJ);
        // Reaching what counts as 0 they turn.
        detail::fuerAndereAb(basis, n, i, j, [&](int k) { (*this)(form, summe - faktor * x_[std::size_t(k)], i, j, k); });
    }

    // The same for k from kAb to before kEnde, where every product stays clear of 0.
    template <class FormK>
    void folgeBis(FormK form, double summe, double faktor, int i, int j, int kAb, int kEnde, double betragIJ)
    {
        const int n = kEnde;
        constexpr int ordnung = gestalt(FormK::value).ordnung;
        // The reach of the product with row k.
        const Reichweite r{u_.reichweite[std::size_t(ordnung)].fuer(betragIJ)};
        const auto wBei = [&](int k) { return r.fuer(faktor * std::fabs(x_[std::size_t(k)])); };
        const auto wert = [&](int k) { return summe - faktor * x_[std::size_t(k)]; };
        // The first k from kAb on for which the condition holds; once it holds, it holds for every later k.
        // Bisection whose steps are chosen without a branch, so that none is guessed wrong.
        const auto ersterMit = [&](auto bedingung) {
            int basis = kAb, laenge = n - kAb;
            while (laenge > 1) {
                const int haelfte = laenge / 2;
                basis = bedingung(wert(basis + haelfte - 1)) ? basis : basis + haelfte;
                laenge -= haelfte;
            }
            return basis + (bedingung(wert(basis)) ? 0 : 1);
        };
        const auto anzahlIn = [&](int von, int bis) { return bis - von - (i >= von && i < bis) - (j >= von && j < bis); };

        anzahl[familieVon(form)] += std::size_t(anzahlIn(kAb, n));
        // The span, the channel and the raster channels lie together around F: one run of k
        // holds every product that counts for any of them.
        const double unten = u_.umF[std::size_t(ordnung)].first;
        const double oben = u_.umF[std::size_t(ordnung)].second;
        const int ab = ersterMit([&](double p) { return p <= oben; });
        const int bis = ersterMit([&](double p) { return p < unten; });
        std::size_t drin = 0;
        // Inlined by force: left to itself the compiler calls this body once per product.
        detail::fuerAndereAb(ab, bis, i, j, [&](int k) __attribute__((always_inline)) {
            const double p = wert(k);
            const double w = wBei(k);
            drin += p >= u_.spanUnten && p <= u_.spanOben;
            if (std::fabs(p - u_.F) <= w) [[unlikely]]
                nimmTreffer({p, FormK::value, alsZeilen(i, j, k)});
            zaehleKanaele(p, w);
            if (u_.raster) u_.raster->zaehle(spalten_, gestalt(FormK::value).familie, p);
        });
        imSpan[familieVon(form)] += drin;

        if (u_.dreiUeberSummen) return;
        if (engsterAbstand_ > r.fuer(faktor * u_.groessterBetrag)) {
            empfangeFolge(summe, faktor, i, j, kAb, n, r);
        } else {
            detail::fuerAndereAb(kAb, n, i, j, [&](int k) {
                const double p = wert(k);
                const int luecke = suche_.vor(p);
                empfangeAlle(p, wBei(k), alsZeilen(i, j, k), luecke);
                merke(p, alsZeilen(i, j, k), luecke);
            });
        }
    }

    // An interferer in the channels' count when family S is off.
    void nurKanaele(double x)
    {
        const double p = std::fabs(x);
        if (!istNull(p, p)) zaehleKanaele(p, u_.reichweite[1].fuer(p));
    }

    void vereinige(const Teil& t)
    {
        treffer.vereinige(t.treffer);
        for (std::size_t i = 0; i < kanalDifferenz_.size(); ++i) kanalDifferenz_[i] += t.kanalDifferenz_[i];
        for (std::size_t i = 0; i < trefferUnten_.size(); ++i) {
            trefferUnten_[i] += t.trefferUnten_[i];
            trefferOben_[i] += t.trefferOben_[i];
        }
        for (std::size_t g = 0; g < vonUnten_.size(); ++g) {
            vonUnten_[g].vereinige(t.vonUnten_[g]);
            vonOben_[g].vereinige(t.vonOben_[g]);
        }
        for (std::size_t f = 0; f < kFamilien; ++f) {
            anzahl[f] += t.anzahl[f];
            imSpan[f] += t.imSpan[f];
        }
        for (std::size_t s = 0; s < spalten_.size(); ++s)
            for (std::size_t f = 0; f < kFamilien; ++f) spalten_[s][f] += t.spalten_[s][f];
        for (std::size_t m = 0; m < summen_.treffer.size(); ++m) {
            summen_.treffer[m] += t.summen_.treffer[m];
            merke(summen_.unten[m], t.summen_.unten[m], std::greater<>());
            merke(summen_.oben[m], t.summen_.oben[m], std::less<>());
        }
    }

    // The plot's columns, handed over once the shares are added up.
    Familienspalten nimmSpalten() { return std::move(spalten_); }

    // What the sums of two rows answer for this share's rows.
    void nimmSummen(Summenbeitrag beitrag) { summen_ = std::move(beitrag); }

    std::vector<int> kanalTreffer() const
    {
        std::vector<int> summe(kanalDifferenz_.size() - 1);
        int laufend = 0;
        for (std::size_t k = 0; k < summe.size(); ++k) summe[k] = laufend += kanalDifferenz_[k];
        return summe;
    }

    int empfaengerTreffer(std::size_t m) const
    {
        return trefferUnten_[m + 1] + trefferOben_[m + 1] + (summen_.treffer.empty() ? 0 : summen_.treffer[m]);
    }

    // The nearest product to sorted row m that does not use it, by centre; the lower on a tie.
    std::optional<double> naechstes(std::size_t m) const
    {
        const auto zeile = static_cast<std::uint8_t>(m);
        std::optional<Kandidat> unten, oben;  // keyed by frequency
        for (std::size_t g = m + 1; g-- > 0 && !unten;) {
            unten = vonOben_[g].besteOhne(zeile);
            if (unten) unten->schluessel = -unten->schluessel;
        }
        for (std::size_t g = m + 1; g < vonUnten_.size() && !oben; ++g) oben = vonUnten_[g].besteOhne(zeile);
        if (!summen_.treffer.empty()) {
            merke(unten, summen_.unten[m], std::greater<>());
            merke(oben, summen_.oben[m], std::less<>());
        }
        if (!oben) return unten ? std::optional(unten->schluessel) : std::nullopt;
        if (!unten) return oben->schluessel;
        // A tie is judged with the allowance of the rows of both products and of row m.
        const double x = u_.x[m];
        const double spiel =
            kSpielJeBetrag * (kHoechsteOrdnung * (groessteZeile(oben->zeilen) + groessteZeile(unten->zeilen)) + 2 * std::fabs(x));
        return oben->schluessel - x < x - unten->schluessel - spiel ? oben->schluessel : unten->schluessel;
    }

    Trefferauslese treffer;
    std::array<std::size_t, kFamilien> anzahl{};
    std::array<std::size_t, kFamilien> imSpan{};

private:
    // Keeps the better of two candidates.
    template <class Besser>
    static void merke(std::optional<Kandidat>& ziel, const std::optional<Kandidat>& kandidat, Besser besser)
    {
        if (kandidat && (!ziel || besser(kandidat->schluessel, ziel->schluessel))) ziel = kandidat;
    }

    // The largest magnitude among a product's rows.
    double groessteZeile(const Produktzeilen& zeilen) const
    {
        double groesste = 0;
        for (std::uint8_t z : zeilen)
            if (z != kKeineZeile) groesste = std::max(groesste, std::fabs(x_[z]));
        return groesste;
    }

    // A product on F is a hit unless it is made with F's own carrier, as a row's own products are
    // no hits of that row.
    void nimmTreffer(const Produkt& p)
    {
        if (u_.indexVonF < 0 || !nutzt(p.zeilen, std::uint8_t(u_.indexVonF))) treffer.nimm(p);
    }

    [[gnu::always_inline]] void zaehleKanaele(double p, double w)
    {
        const double unten = p - w, oben = p + w;
        if (u_.kMax < u_.kMin || oben < u_.kanalUnten || unten > u_.kanalOben) return;
        const auto [k1, k2] = u_.kanaeleIn(unten, oben);
        if (k1 > k2) return;
        ++kanalDifferenz_[static_cast<std::size_t>(k1 - u_.kMin)];
        --kanalDifferenz_[static_cast<std::size_t>(k2 - u_.kMin + 1)];
    }

    template <class FormK>
    static constexpr std::size_t familieVon(FormK)
    {
        return static_cast<std::size_t>(gestalt(FormK::value).familie);
    }

    // A gap for a product whose receivers are answered elsewhere.
    static constexpr int kOhneEmpfaenger = -1;

    // A product p > 0 in gap g (rows below it: 0 … g-1) in every answer but the counts.
    template <class FormK>
    void nimm(FormK, double p, double w, const Produktzeilen& zeilen, int g)
    {
        if (std::fabs(p - u_.F) <= w) [[unlikely]]
            nimmTreffer({p, FormK::value, zeilen});
        zaehleKanaele(p, w);
        if (x_.empty() || g == kOhneEmpfaenger) return;
        empfangeAlle(p, w, zeilen, g);
        merke(p, zeilen, g);
    }

    // The receivers of a sequence where the rows stand further apart than the reach: only the next
    // row on either side can be within it, so each test adds 0 or 1 without a branch. Everything is
    // held in locals: a count written through a pointer could otherwise be the i or j read next.
    void empfangeFolge(const double summe, const double faktor, const int i, const int j, const int kAb, const int kEnde, const Reichweite r)
    {
        const Stufensuche::Tafel tafel = suche_.tafel();
        const double* const xr = xMitRand_.data();
        int* const unten = trefferUnten_.data();
        int* const oben = trefferOben_.data();
        const double* const x = x_.data();
        BesteProdukte* const vonUnten = vonUnten_.data();
        BesteProdukte* const vonOben = vonOben_.data();
        detail::fuerAndereAb(kAb, kEnde, i, j, [=, this](const int k) {
            const double p = summe - faktor * x[k];
            const double w = r.fuer(faktor * std::fabs(x[k]));
            const int g = tafel.vor(p);
            const int u = g - 1;
            // In the padded rows the row below gap g is at g, the one above at g + 1.
            const bool nahUnten = p - xr[g] <= w;
            const bool nahOben = xr[g + 1] - p <= w;
            unten[g] += nahUnten && u != i && u != j && u != k;
            oben[g + 1] += nahOben && g != i && g != j && g != k;
            if (p < vonUnten[g].grenze()) [[unlikely]]
                vonUnten[g].nimm(p, alsZeilen(i, j, k));
            if (-p < vonOben[g].grenze()) [[unlikely]]
                vonOben[g].nimm(-p, alsZeilen(i, j, k));
        });
    }

    // A product as a candidate for the nearest one to the rows on either side of its gap.
    void merke(double p, const Produktzeilen& zeilen, int g)
    {
        if (p < vonUnten_[std::size_t(g)].grenze()) [[unlikely]]
            vonUnten_[std::size_t(g)].nimm(p, zeilen);
        if (-p < vonOben_[std::size_t(g)].grenze()) [[unlikely]]
            vonOben_[std::size_t(g)].nimm(-p, zeilen);
    }

    // Every row within reach of p, outward from gap g.
    void empfangeAlle(double p, double w, const Produktzeilen& zeilen, int g)
    {
        const int n = static_cast<int>(x_.size());
        for (int m = g - 1; m >= 0 && p - x_[std::size_t(m)] <= w; --m)
            if (!nutzt(zeilen, std::uint8_t(m))) ++trefferUnten_[std::size_t(m) + 1];
        for (int m = g; m < n && x_[std::size_t(m)] - p <= w; ++m)
            if (!nutzt(zeilen, std::uint8_t(m))) ++trefferOben_[std::size_t(m) + 1];
    }

    const Umfeld& u_;
    std::span<const double> x_;  // the rows, ascending
    // The same between -inf and +inf, and their receivers' hits with a slot for each end, so
    // that the rows beside a gap need no test for the ends.
    std::vector<double> xMitRand_;
    // Hits of a row from the products above it and from those below, kept apart so that two
    // products in a row seldom add to the same count.
    std::vector<int> trefferUnten_, trefferOben_;
    double engsterAbstand_;
    Stufensuche suche_;
    std::vector<int> kanalDifferenz_;  // +1 where a product's channels begin, -1 after they end
    // Per gap g between sorted rows g-1 and g: the products there as seen from the rows below
    // (the lowest is nearest) and from the rows above (the highest is nearest).
    std::vector<BesteProdukte> vonUnten_, vonOben_;
    Summenbeitrag summen_;  // empty where the products of three rows are taken one by one
    Familienspalten spalten_;  // empty where no plot's columns are asked for
};

}  // namespace mischlupe
