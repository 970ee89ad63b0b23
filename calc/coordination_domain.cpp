/*
 * Tracks, as one bit per raster position, which frequencies a class of interchangeable devices can
 * still take beside those already placed. klassenVon groups the devices, startpositionen opens a
 * class's range minus the exclusions, and Propagation::beschraenke then clears bits for one placed
 * device at a time. Each such call handles only the spacing and products that involve that device,
 * so it must run for the placed devices in order, with Gesetzte holding just the earlier ones. Its
 * clearing goes through verbieteLinear, which solves an inequality for a run of positions instead
 * of testing each. naechste and verteilbar read what is left.
 */
#include "calc/coordination_domain.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

namespace mischlupe {

namespace {

// A window of 0 is a real one that an exact hit falls in, so an unchecked family needs a value
// below it.
constexpr Hertz kKeinFenster = -1;

Hertz abgerundet(Hertz a, Hertz b)  // floor(a / b), b > 0
{
    // Integer division truncates towards zero, so a negative a is negated and rounded up instead:
    // -7 over 5 gives -((7 + 4) / 5) = -2, where plain division would give -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

Hertz aufgerundet(Hertz a, Hertz b)  // ceil(a / b), b > 0
{
    return -abgerundet(-a, b);
}

// Works with one mask per word, so a long run costs a step per 64 positions. The caller must pass
// von ≤ bis with bis inside the set; neither is checked here.
void loesche(Positionen& frei, std::size_t von, std::size_t bis)  // both included
{
    std::size_t w = von / kPositionenJeWort;
    const std::size_t letztes = bis / kPositionenJeWort;
    for (; w <= letztes; ++w) {
        std::uint64_t maske = ~std::uint64_t(0);
        if (w == von / kPositionenJeWort) maske &= ~std::uint64_t(0) << (von % kPositionenJeWort);
        // When bis is the top bit of its word the mask already reaches far enough, and the shift
        // would be by 64, which is undefined for a 64-bit value.
        if (w == letztes && bis % kPositionenJeWort != kPositionenJeWort - 1) maske &= (std::uint64_t(1) << (bis % kPositionenJeWort + 1)) - 1;
        frei[w] &= ~maske;
    }
}

// Clears the positions i of the class with lo ≤ c·x_i + rest ≤ hi.
void verbieteLinear(const Kandidatenklasse& k, Positionen& frei, Hertz c, Hertz rest, Hertz lo, Hertz hi)
{
    if (lo > hi || k.positionen == 0) return;
    const Hertz q = c * k.raster;
    const Hertz start = c * k.basis + rest;
    // Most products miss the range altogether: that needs no division.
    const Hertz ende = start + q * Hertz(k.positionen - 1);
    if (std::max(start, ende) < lo || std::min(start, ende) > hi) return;
    Hertz i1, i2;
    if (q > 0) {
        i1 = aufgerundet(lo - start, q);
        i2 = abgerundet(hi - start, q);
    } else {
        // Dividing by a negative q turns the inequality round, so lo and hi change places. With
        // start 100, q -25 and the range 30 to 60, this gives ceil(40 / 25) = 2 and floor(70 / 25)
        // = 2, and position 2 is indeed at 50.
        i1 = aufgerundet(start - hi, -q);
        i2 = abgerundet(start - lo, -q);
    }
    i1 = std::max<Hertz>(i1, 0);
    i2 = std::min<Hertz>(i2, Hertz(k.positionen) - 1);
    // A range that falls between two raster points leaves i1 above i2, and nothing is cleared.
    if (i1 <= i2) loesche(frei, std::size_t(i1), std::size_t(i2));
}

// Clears the positions where the product c·x + rest hits a receiver at xr with window w: its
// absolute value within xr ± w, a product of 0 dropped.
void verbieteTreffer(const Kandidatenklasse& k, Positionen& frei, Hertz c, Hertz rest, Hertz xr, Hertz w)
{
    const Hertz lo = std::max<Hertz>(1, xr - w), hi = xr + w;
    verbieteLinear(k, frei, c, rest, lo, hi);
    // A product may come out negative while the receiver is compared with its absolute value, so
    // the mirrored range is cleared as well.
    verbieteLinear(k, frei, c, rest, -hi, -lo);
}

// Clears the positions within w of the product p (a receiver of the class hit by it).
void verbieteUm(const Kandidatenklasse& k, Positionen& frei, Hertz p, Hertz w)
{
    const Hertz betrag = p < 0 ? -p : p;
    if (betrag != 0) verbieteLinear(k, frei, 1, 0, betrag - w, betrag + w);
}

// The slot a swap of the shape's two interchangeable slots puts t into: products that differ only
// by that swap are one product, so only one of them is taken.
int getauscht(const Formgestalt& g, int t)
{
    if (g.tauschbarAb < 0) return t;
    if (t == g.tauschbarAb) return t + 1;
    if (t == g.tauschbarAb + 1) return t - 1;
    return t;
}

// Counting stops at the first 0, so a shape's unused slots must come last.
int slots(const Formgestalt& g)
{
    int n = 0;
    while (n < 3 && g.koeffizient[std::size_t(n)] != 0) ++n;
    return n;
}

}  // namespace

std::vector<Kandidatenklasse> klassenVon(const Plan& plan, const std::vector<bool>& zuPlatzieren)
{
    std::vector<Kandidatenklasse> klassen;
    std::map<std::tuple<std::size_t, Hertz, Hertz, Hertz, bool, bool>, std::size_t> nach;
    for (std::size_t g = 0; g < plan.geraete.size(); ++g) {
        if (!zuPlatzieren[g]) continue;
        const Geraet& d = plan.geraete[g];
        // The class takes its values from its first member, so each field that those values depend
        // on has to be part of the key.
        const auto schluessel = std::tuple(d.profil, d.vonHz, d.bisHz, d.rasterHz, d.sendetIm, d.empfaenger);
        const auto [stelle, neu] = nach.try_emplace(schluessel, klassen.size());
        if (neu) {
            Kandidatenklasse k;
            k.profil = d.profil;
            k.sendetIm = d.sendetIm;
            k.empfaenger = d.empfaenger;
            if (d.rasterHz > 0 && d.vonHz <= d.bisHz) {
                k.raster = d.rasterHz;
                // The first position is the lowest multiple of the raster that is in range and
                // above 0. In kHz, 470010 to 470100 on a raster of 25 starts at 470025 and holds
                // 75 / 25 + 1 = 4 positions.
                k.basis = aufgerundet(std::max<Hertz>(d.vonHz, 1), d.rasterHz) * d.rasterHz;
                if (k.basis <= d.bisHz) k.positionen = std::size_t((d.bisHz - k.basis) / d.rasterHz) + 1;
            }
            k.positionen = std::min(k.positionen, kHoechstePositionen);
            // Rounded up, so that members this many steps apart keep the full spacing: 410 kHz on
            // a raster of 25 kHz needs 17 steps. A class without a usable range keeps its raster
            // of 1, so this never divides by 0.
            k.schritte = std::size_t(aufgerundet(plan.profile[d.profil].abstandHz, k.raster));
            klassen.push_back(k);
        }
        klassen[stelle->second].mitglieder.push_back(g);
    }
    return klassen;
}

Positionen startpositionen(const Plan& plan, const Kandidatenklasse& k)
{
    Positionen frei((k.positionen + kPositionenJeWort - 1) / kPositionenJeWort, ~std::uint64_t(0));
    // Bits past the last position must be 0, because verteilbar searches and counts up to the end
    // of the last word and would take them for free positions.
    if (k.positionen % kPositionenJeWort != 0) frei.back() = (std::uint64_t(1) << (k.positionen % kPositionenJeWort)) - 1;
    for (const Sperre& s : plan.sperren) verbieteLinear(k, frei, 1, 0, s.vonHz, s.bisHz);
    return frei;
}

Gesetzte::Gesetzte(const Plan& plan) : plan_(plan) {}

// The sender lists run in parallel, as do the receiver lists: the same index means the same device
// in each, so they must grow and shrink together.
void Gesetzte::dazu(const Gesetzt& g)
{
    alle_.push_back(g);
    const Geraet& d = plan_.geraete[g.geraet];
    if (d.sendetIm) {
        senderX_.push_back(g.x);
        senderG_.push_back(g.geraet);
    }
    if (d.empfaenger) {
        empfX_.push_back(g.x);
        empfG_.push_back(g.geraet);
        empfP_.push_back(d.profil);
    }
}

void Gesetzte::weg()
{
    // The last entry's flags tell which lists to shorten, so it is read before alle_ drops it.
    // There must be an entry.
    const Geraet& d = plan_.geraete[alle_.back().geraet];
    if (d.sendetIm) {
        senderX_.pop_back();
        senderG_.pop_back();
    }
    if (d.empfaenger) {
        empfX_.pop_back();
        empfG_.pop_back();
        empfP_.pop_back();
    }
    alle_.pop_back();
}

Propagation::Propagation(const Plan& plan) : plan_(plan)
{
    Familienmenge geprueft;
    for (const Profil& p : plan.profile) {
        std::array<Hertz, kFamilien> w;
        for (std::size_t f = 0; f < kFamilien; ++f) {
            w[f] = p.fensterHz[f] ? *p.fensterHz[f] : kKeinFenster;
            if (p.fensterHz[f]) geprueft.set(f);
        }
        fenster_.push_back(w);
    }
    // One profile that checks a family is enough to keep its shapes, so beschraenke still has to
    // ask for each receiver's own window.
    for (std::size_t f = 0; f < kFormen; ++f)
        if (geprueft.test(std::size_t(kGestalt[f].familie))) formen_.push_back(Form(f));
}

// Takes z through its three parts in a conflict: a source of products that hit a member, a source
// together with a member against earlier receivers, and a receiver hit by a member's products.
// Conflicts without z were cleared when the earlier devices had their turn.
void Propagation::beschraenke(const Kandidatenklasse& k, Positionen& frei, const Gesetzte& vorher, const Gesetzt& z) const
{
    const Geraet& gz = plan_.geraete[z.geraet];
    const Hertz a = std::max(plan_.profile[k.profil].abstandHz, plan_.profile[gz.profil].abstandHz);
    // The larger of the two spacings counts, and a distance of exactly a is allowed: with a = 400
    // the offsets -399 to 399 are cleared. With a = 0 even the same frequency stays free.
    if (a > 0) verbieteLinear(k, frei, 1, 0, z.x - a + 1, z.x + a - 1);

    const std::array<Hertz, kFamilien>& wu = fenster_[k.profil];
    const std::array<Hertz, kFamilien>& wz = fenster_[gz.profil];
    const std::vector<Hertz>& sx = vorher.senderX_;
    const std::size_t ns = sx.size();
    for (Form form : formen_) {
        const Formgestalt& g = gestalt(form);
        const std::size_t fam = std::size_t(g.familie);
        const auto& c = g.koeffizient;
        const int n = slots(g);
        // Products of z and those before it, without the class: they hit a member as a receiver.
        if (k.empfaenger && gz.sendetIm && wu[fam] != kKeinFenster) {
            const Hertz w = wu[fam];
            for (int tz = 0; tz < n; ++tz) {
                // If slots 0 and 1 are interchangeable, z in slot 1 gives the same products as z
                // in slot 0, so the later slot is skipped.
                if (getauscht(g, tz) < tz) continue;
                const Hertz teil = c[std::size_t(tz)] * z.x;
                if (n == 1) verbieteUm(k, frei, teil, w);
                if (n == 2)
                    for (Hertz xa : sx) verbieteUm(k, frei, teil + c[std::size_t(1 - tz)] * xa, w);
                if (n == 3) {
                    const std::size_t t1 = tz == 0 ? 1 : 0, t2 = tz == 2 ? 1 : 2;
                    // If the other two slots swap, the senders i, j and j, i give one product, so
                    // j starts above i. Otherwise both orders are needed, and i != j keeps one
                    // device from filling two slots.
                    const bool paar = getauscht(g, tz) == tz && g.tauschbarAb >= 0;  // the other two slots swap
                    for (std::size_t i = 0; i < ns; ++i)
                        for (std::size_t j = paar ? i + 1 : 0; j < ns; ++j)
                            if (i != j) verbieteUm(k, frei, teil + c[t1] * sx[i] + c[t2] * sx[j], w);
                }
            }
        }
        if (!k.sendetIm) continue;
        // Products of a member with z (and one before it): they hit the receivers before z.
        if (gz.sendetIm && n >= 2) {
            for (int tu = 0; tu < n; ++tu)
                for (int tz = 0; tz < n; ++tz) {
                    // Of two placings that differ only by the swap, the lexically smaller pair is
                    // kept: with slots 0 and 1 interchangeable, (1, 2) maps to (0, 2) and is
                    // skipped, while (0, 1) stays and (1, 0) goes.
                    if (tu == tz || std::pair(getauscht(g, tu), getauscht(g, tz)) < std::pair(tu, tz)) continue;
                    const Hertz cu = c[std::size_t(tu)];
                    const Hertz teil = c[std::size_t(tz)] * z.x;
                    if (n == 2) {
                        for (std::size_t r = 0; r < vorher.empfX_.size(); ++r) {
                            const Hertz w = fenster_[vorher.empfP_[r]][fam];
                            if (w != kKeinFenster) verbieteTreffer(k, frei, cu, teil, vorher.empfX_[r], w);
                        }
                    } else {
                        // The slot indices 0, 1 and 2 add up to 3, so this is the one neither the
                        // member nor z takes.
                        const std::size_t ta = std::size_t(3 - tu - tz);
                        for (std::size_t i = 0; i < ns; ++i) {
                            const Hertz rest = teil + c[ta] * sx[i];
                            for (std::size_t r = 0; r < vorher.empfX_.size(); ++r) {
                                // A device is not a victim of a product its own carrier takes part
                                // in.
                                if (vorher.empfG_[r] == vorher.senderG_[i]) continue;
                                const Hertz w = fenster_[vorher.empfP_[r]][fam];
                                if (w != kKeinFenster) verbieteTreffer(k, frei, cu, rest, vorher.empfX_[r], w);
                            }
                        }
                    }
                }
        }
        // Products of a member and those before z: they hit z as a receiver.
        if (gz.empfaenger && wz[fam] != kKeinFenster) {
            // Here z is only the receiver. Its own carrier stays out of the sources because vorher
            // does not hold it yet.
            const Hertz w = wz[fam];
            for (int tu = 0; tu < n; ++tu) {
                if (getauscht(g, tu) < tu) continue;
                const Hertz cu = c[std::size_t(tu)];
                if (n == 1) verbieteTreffer(k, frei, cu, 0, z.x, w);
                if (n == 2)
                    for (Hertz xa : sx) verbieteTreffer(k, frei, cu, c[std::size_t(1 - tu)] * xa, z.x, w);
                if (n == 3) {
                    const std::size_t t1 = tu == 0 ? 1 : 0, t2 = tu == 2 ? 1 : 2;
                    const bool paar = getauscht(g, tu) == tu && g.tauschbarAb >= 0;
                    for (std::size_t i = 0; i < ns; ++i)
                        for (std::size_t j = paar ? i + 1 : 0; j < ns; ++j)
                            if (i != j) verbieteTreffer(k, frei, cu, c[t1] * sx[i] + c[t2] * sx[j], z.x, w);
                }
            }
        }
    }
}

void sperreAb(Positionen& frei, std::size_t ab)
{
    if (ab < frei.size() * kPositionenJeWort) loesche(frei, ab, frei.size() * kPositionenJeWort - 1);
}

void sperre(Positionen& frei, std::size_t von, std::size_t bis)
{
    bis = std::min(bis, frei.size() * kPositionenJeWort - 1);
    if (von <= bis) loesche(frei, von, bis);
}

bool verschiebbar(const Plan& plan, const Kandidatenklasse& k)
{
    if (k.positionen == 0) return false;
    // Example for the test below: a range from 470 to 606 MHz passes, as 3 · 606 = 1818 is below 4
    // · 470 = 1880, while one up to 630 MHz gives 1890 and fails.
    const Hertz oben = k.frequenz(k.positionen - 1);
    // Below 4/3 of the lowest frequency, 4·a − 3·b and every other such product stays above 0.
    if (3 * oben >= 4 * k.basis) return false;
    for (std::size_t f = 0; f < kFormen; ++f) {
        const Formgestalt& g = kGestalt[f];
        const bool geprueft = std::any_of(plan.profile.begin(), plan.profile.end(),
                                          [&](const Profil& p) { return p.fensterHz[std::size_t(g.familie)].has_value(); });
        // Moving all carriers by d moves a product by d times the sum of its coefficients, so only
        // a sum of 1 keeps its distance to a receiver that moves along.
        if (geprueft && g.koeffizient[0] + g.koeffizient[1] + g.koeffizient[2] != 1) return false;
    }
    return true;
}

bool spiegelbildlich(const Plan& plan, const Kandidatenklasse& k, const Positionen& frei, bool festeDa)
{
    if (festeDa || !verschiebbar(plan, k)) return false;
    const auto istFrei = [&](std::size_t i) { return (frei[i / kPositionenJeWort] >> (i % kPositionenJeWort)) & 1; };
    // With coefficients adding up to 1, replacing each x by m - x turns a product p into m - p and
    // keeps all distances, so only the free positions are left to compare. An odd middle position
    // is its own mirror image.
    for (std::size_t i = 0; i < k.positionen / 2; ++i)
        if (istFrei(i) != istFrei(k.positionen - 1 - i)) return false;
    return true;
}

std::size_t naechste(const Positionen& frei, std::size_t ab, std::size_t ende)
{
    std::size_t w = ab / kPositionenJeWort;
    if (w >= frei.size()) return ende;
    std::uint64_t wort = frei[w] & (~std::uint64_t(0) << (ab % kPositionenJeWort));
    while (true) {
        // The bit found may lie beyond ende within the same word, hence the minimum.
        if (wort != 0) return std::min(ende, w * kPositionenJeWort + std::size_t(std::countr_zero(wort)));
        if (++w >= frei.size()) return ende;
        wort = frei[w];
    }
}

std::size_t verteilbar(const Positionen& frei, std::size_t ab, std::size_t schritte, std::size_t hoechstens)
{
    const std::size_t ende = frei.size() * kPositionenJeWort;
    // Without a spacing members may share a position, so a single free one holds as many as are
    // asked for.
    if (schritte == 0) return naechste(frei, ab, ende) < ende ? hoechstens : 0;
    if (schritte == 1) {
        std::size_t n = 0;
        for (std::size_t w = ab / kPositionenJeWort; w < frei.size() && n < hoechstens; ++w) {
            std::uint64_t wort = frei[w];
            if (w == ab / kPositionenJeWort) wort &= ~std::uint64_t(0) << (ab % kPositionenJeWort);
            n += std::size_t(std::popcount(wort));
        }
        // Whole words are counted, so the last one can overshoot hoechstens.
        return std::min(n, hoechstens);
    }
    std::size_t n = 0;
    // Taking the earliest free position each time leaves the most room for the rest, so no other
    // choice fits more. Free positions 0, 3, 4 and 8 with 4 steps between members give 0, 4 and 8,
    // so 3. Products are not considered here.
    for (std::size_t i = naechste(frei, ab, ende); i < ende && n < hoechstens; i = naechste(frei, i + schritte, ende)) ++n;
    return n;
}

}  // namespace mischlupe
