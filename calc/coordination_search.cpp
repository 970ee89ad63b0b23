#include "calc/coordination_search.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

#include "calc/coordination_domain.h"
#include "calc/coordination_gaps.h"

namespace mischlupe {

namespace {

using Uhr = std::chrono::steady_clock;

// Both cores of the machine: the tree is dealt out below this many placements.
constexpr int kTeile = 2;
constexpr std::size_t kTeilTiefe = 2;
// The clock and the stop request are looked at every so many nodes, progress reported as often.
constexpr std::uint64_t kPruefAlle = 1024;
constexpr std::uint64_t kMeldeAlle = 1 << 14;
// Of the time budget, the share that the least lengths may take before the search itself.
constexpr double kAnteilLaengen = 0.4;

// A placement of the devices to place: which device, on which frequency.
using Weg = std::vector<Gesetzt>;

// Of two answers placing equally many, the better places the earlier devices.
bool frueher(const Weg& a, const Weg& b, std::size_t geraete)
{
    std::vector<bool> inA(geraete), inB(geraete);
    for (const Gesetzt& g : a) inA[g.geraet] = true;
    for (const Gesetzt& g : b) inB[g.geraet] = true;
    for (std::size_t d = 0; d < geraete; ++d)
        if (inA[d] != inB[d]) return inA[d];
    return false;
}

// The least span, in raster steps, of m members of one class that fit together, by m. Beyond the
// counts that are known, each member adds at least the spacing.
struct Mindestlaengen {
    std::vector<std::size_t> bekannt{0, 0};
    std::size_t schritte = 1;

    std::size_t fuer(std::size_t m) const
    {
        return m < bekannt.size() ? bekannt[m] : bekannt.back() + (m + 1 - bekannt.size()) * schritte;
    }
    // How many members, at most `r`, can stand within `laenge` steps.
    std::size_t passen(std::size_t r, std::size_t laenge) const
    {
        std::size_t t = 0;
        while (t < r && fuer(t + 1) <= laenge) ++t;
        return t;
    }
};

// What the threads of one search share.
struct Gemeinsam {
    const Plan& plan;
    const Propagation& propagation;
    const std::vector<Kandidatenklasse>& klassen;
    const std::vector<Positionen>& start;  // after the fixed devices
    const Gesetzte& feste;
    const Suchgrenzen& grenzen;
    Uhr::time_point ende;
    bool teilen;  // share the best count between threads: only without a node budget
    bool spiegel;  // one class whose mirror image is the same problem
    std::atomic<std::size_t> bestes;
    std::size_t zuPlatzieren;
    std::mutex melden;
    std::array<std::atomic<double>, kTeile> anteil{};
    const Mindestlaengen* laengen;  // for a plan of one class whose rule is the same everywhere
    // Whether members stand fixed one step outside both ends of the class's range: they count as
    // members for the least lengths.
    bool randFest;
    const Lueckenschranke* luecken;  // where the rule keeps differences apart
    const Positionen& lueckenStart;  // the gaps the fixed devices leave allowed
};

// One thread's share of the branch and bound.
class Lauf {
public:
    Lauf(Gemeinsam& g, int teil, const Weg& erste, std::optional<std::uint64_t> budget)
        : g_(g), teil_(teil), budget_(budget), gesetzt_(g.feste), besterWeg_(erste), bestes_(erste.size()),
          ebene_(g.zuPlatzieren + 2, g.start), luecken_(g.zuPlatzieren + 2, g.lueckenStart),
          mitglied_(g.klassen.size()), ab_(g.klassen.size())
    {
    }

    void suche()
    {
        knoten(0, 0);
        if (abbruch_ == Abbruch::Keiner) g_.anteil[std::size_t(teil_)] = 1;
    }

    const Weg& besterWeg() const { return besterWeg_; }
    Abbruch abbruch() const { return abbruch_; }
    std::uint64_t knotenZahl() const { return knoten_; }

private:
    std::size_t ziel() const { return g_.teilen ? std::max(bestes_, g_.bestes.load()) : bestes_; }

    std::size_t rest(std::size_t c) const { return g_.klassen[c].mitglieder.size() - mitglied_[c]; }

    void pruefeGrenzen()
    {
        if (g_.grenzen.halt && g_.grenzen.halt->load()) abbruch_ = Abbruch::Halt;
        else if (budget_ && knoten_ >= *budget_) abbruch_ = Abbruch::Knoten;
        else if (g_.grenzen.sekunden && Uhr::now() >= g_.ende) abbruch_ = Abbruch::Zeit;
    }

    void melde()
    {
        if (!g_.grenzen.fortschritt) return;
        double summe = 0;
        for (const auto& a : g_.anteil) summe += a.load();
        const std::lock_guard sperre(g_.melden);
        g_.grenzen.fortschritt({std::max(bestes_, g_.bestes.load()), g_.zuPlatzieren, summe / kTeile});
    }

    static int teilVon(Hertz erster, std::size_t klasse, std::size_t position)
    {
        const std::uint64_t zweig = std::uint64_t(erster) * 0x9e3779b97f4a7c15ULL ^ std::uint64_t(klasse) * 0xc2b2ae3d27d4eb4fULL ^
                                    std::uint64_t(position);
        return int((zweig ^ zweig >> 29) % kTeile);
    }

    void notiereAnteil(std::size_t tiefe, std::size_t zahl, std::size_t von)
    {
        if (tiefe > 1) return;
        stand_[tiefe] = {zahl, std::max<std::size_t>(von, 1)};
        if (tiefe == 1) stand_[1].first = zahl;
        const double oben = double(stand_[0].first) + (tiefe == 1 ? double(stand_[1].first) / double(stand_[1].second) : 0);
        g_.anteil[std::size_t(teil_)] = std::min(1.0, oben / double(stand_[0].second));
    }

    // How many of r more members of the one class fit beyond the last placed, by the least
    // lengths: with it, and with a fixed member past the range's end, they are all members.
    std::size_t passen(std::size_t c, std::size_t r) const
    {
        if (!g_.laengen) return r;
        const std::size_t ende = g_.klassen[c].positionen;
        const std::size_t z = g_.randFest ? 1 : 0;
        if (letzte_) return g_.laengen->passen(r + 1 + z, ende - 1 + z - *letzte_) - 1 - z;
        if (g_.randFest) return g_.laengen->passen(r + 2, ende + 1) - 2;
        return ab_[c] < ende ? g_.laengen->passen(r, ende - 1 - ab_[c]) : 0;
    }
    // How many of r more members of the one class fit beyond the last placed, by the least sum of
    // the gaps they leave. Fixed members on -1 and on the range's end make the gap to the upper
    // one a gap more, and stand in for the last placed before any.
    std::size_t passenNachLuecken(const Positionen& erlaubt, std::optional<std::size_t> letzte, std::size_t c, std::size_t r) const
    {
        if (!g_.luecken || (!letzte && !g_.randFest)) return r;
        const std::size_t ende = g_.klassen[c].positionen;
        if (!g_.randFest) return g_.luecken->passen(erlaubt, r, ende - 1 - *letzte);
        const std::size_t luecken = g_.luecken->passen(erlaubt, r + 1, letzte ? ende - *letzte : ende + 1);
        return luecken > 0 ? luecken - 1 : 0;
    }
    // The same for r members of which the first stands on position i.
    std::size_t passenAb(std::size_t c, std::size_t i, std::size_t r) const
    {
        if (!g_.laengen) return r;
        const std::size_t z = g_.randFest ? 1 : 0;
        return g_.laengen->passen(r + z, g_.klassen[c].positionen - 1 + z - i) - z;
    }

    void knoten(std::size_t tiefe, std::size_t ci)
    {
        if (abbruch_ != Abbruch::Keiner) return;
        if (++knoten_ % kPruefAlle == 0) pruefeGrenzen();
        if (knoten_ % kMeldeAlle == 0) melde();
        if (weg_.size() > bestes_) {
            bestes_ = weg_.size();
            besterWeg_ = weg_;
            if (g_.teilen) {
                std::size_t alt = g_.bestes.load();
                while (alt < bestes_ && !g_.bestes.compare_exchange_weak(alt, bestes_)) {}
            }
            melde();
        }
        const std::size_t klassen = g_.klassen.size();
        if (ci >= klassen) return;
        const std::vector<Positionen>& frei = ebene_[tiefe];
        std::size_t andere = 0;
        for (std::size_t c = ci + 1; c < klassen; ++c)
            andere += verteilbar(frei[c], ab_[c], g_.klassen[c].schritte, rest(c));
        const Kandidatenklasse& k = g_.klassen[ci];
        const std::size_t r = rest(ci);
        if (weg_.size() + andere + std::min({verteilbar(frei[ci], ab_[ci], k.schritte, r), passen(ci, r), passenNachLuecken(luecken_[tiefe], letzte_, ci, r)}) <=
            ziel())
            return;
        if (r > 0) {
            const std::size_t ende = k.positionen;
            const std::size_t kandidaten = tiefe <= 1 ? verteilbar(frei[ci], ab_[ci], 1, ende) : 0;
            std::size_t versucht = 0;
            for (std::size_t i = naechste(frei[ci], ab_[ci], ende); i < ende; i = naechste(frei[ci], i + 1, ende)) {
                if (weg_.size() + andere + std::min(verteilbar(frei[ci], i, k.schritte, r), passenAb(ci, i, r)) <= ziel()) break;
                notiereAnteil(tiefe, versucht++, kandidaten);
                // Each branch at the dividing depth goes to the thread that its own places name: a
                // count of branches met would differ between threads that pruned differently, and
                // a branch given to neither would be missing from the proof.
                if (tiefe + 1 == kTeilTiefe && teilVon(weg_.front().x, ci, i) != teil_) continue;
                const Gesetzt z{k.mitglieder[mitglied_[ci]], k.frequenz(i)};
                // The gaps are cheaper to bound than the products to propagate.
                if (g_.luecken) {
                    luecken_[tiefe + 1] = luecken_[tiefe];
                    g_.luecken->verbiete(luecken_[tiefe + 1], gesetzt_.alle(), z.x);
                    if (weg_.size() + 1 + passenNachLuecken(luecken_[tiefe + 1], i, ci, r - 1) <= ziel()) continue;
                }
                std::vector<Positionen>& neu = ebene_[tiefe + 1];
                for (std::size_t c = ci; c < klassen; ++c) {
                    if (rest(c) - (c == ci ? 1 : 0) == 0) continue;
                    neu[c] = frei[c];
                    g_.propagation.beschraenke(g_.klassen[c], neu[c], gesetzt_, z);
                }
                // Of an answer and its mirror image, only the one whose first gap is at most its last.
                if (g_.spiegel && tiefe == 0) sperreAb(neu[ci], k.positionen - i);
                gesetzt_.dazu(z);
                weg_.push_back(z);
                ++mitglied_[ci];
                const std::size_t vorher = ab_[ci];
                const std::optional<std::size_t> letzteVorher = letzte_;
                ab_[ci] = k.schritte == 0 ? i : i + 1;
                letzte_ = i;
                knoten(tiefe + 1, ci);
                ab_[ci] = vorher;
                letzte_ = letzteVorher;
                --mitglied_[ci];
                weg_.pop_back();
                gesetzt_.weg();
                if (abbruch_ != Abbruch::Keiner) return;
            }
        }
        // No further member of this class: the classes after it may then take more.
        knoten(tiefe, ci + 1);
    }

    Gemeinsam& g_;
    int teil_;
    std::optional<std::uint64_t> budget_;
    Gesetzte gesetzt_;
    Weg weg_;
    Weg besterWeg_;
    std::size_t bestes_;
    std::vector<std::vector<Positionen>> ebene_;  // the free positions of each class, by depth
    std::vector<Positionen> luecken_;              // the gaps still allowed, by depth
    std::vector<std::size_t> mitglied_;  // of each class, the next member to place
    std::vector<std::size_t> ab_;        // of each class, the least position of the next member
    std::uint64_t knoten_ = 0;
    Abbruch abbruch_ = Abbruch::Keiner;
    std::array<std::pair<std::size_t, std::size_t>, 2> stand_{{{0, 1}, {0, 1}}};
    std::optional<std::size_t> letzte_;  // the position of the last member placed, with the least lengths
};

// The devices to place, the classes they form, and the free positions beside the fixed devices.
struct Ausgangslage {
    std::vector<bool> zuPlatzieren;
    std::vector<Kandidatenklasse> klassen;
    std::vector<std::size_t> klasseVon;  // by device
    Gesetzte feste;
    std::vector<Positionen> start;

    Ausgangslage(const Plan& plan, const Propagation& propagation) : feste(plan)
    {
        for (const Geraet& d : plan.geraete) zuPlatzieren.push_back(!d.fest());
        klassen = klassenVon(plan, zuPlatzieren);
        klasseVon.assign(plan.geraete.size(), 0);
        for (std::size_t c = 0; c < klassen.size(); ++c)
            for (std::size_t m : klassen[c].mitglieder) klasseVon[m] = c;
        for (const Kandidatenklasse& k : klassen) start.push_back(startpositionen(plan, k));
        for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
            if (zuPlatzieren[d]) continue;
            const Gesetzt z{d, *plan.geraete[d].frequenzHz};
            for (std::size_t c = 0; c < klassen.size(); ++c) propagation.beschraenke(klassen[c], start[c], feste, z);
            feste.dazu(z);
        }
    }
};

// Puts the devices in the given order each on its lowest free position, where one is left;
// `gesetzt` holds those placed before and gains the new ones.
Weg gierig(const Propagation& propagation, const Ausgangslage& lage, const std::vector<std::size_t>& reihe,
           std::vector<Positionen> frei, Gesetzte& gesetzt)
{
    Weg weg;
    for (std::size_t d : reihe) {
        const std::size_t c = lage.klasseVon[d];
        const Kandidatenklasse& k = lage.klassen[c];
        const std::size_t i = naechste(frei[c], 0, k.positionen);
        if (i >= k.positionen) continue;
        const Gesetzt z{d, k.frequenz(i)};
        for (std::size_t e = 0; e < lage.klassen.size(); ++e) propagation.beschraenke(lage.klassen[e], frei[e], gesetzt, z);
        gesetzt.dazu(z);
        weg.push_back(z);
    }
    return weg;
}

// The free positions of each class beside all devices placed so far.
std::vector<Positionen> freiNeben(const Propagation& propagation, const Ausgangslage& lage, const Weg& weg)
{
    std::vector<Positionen> frei = lage.start;
    Gesetzte gesetzt = lage.feste;
    for (const Gesetzt& z : weg) {
        for (std::size_t c = 0; c < lage.klassen.size(); ++c) propagation.beschraenke(lage.klassen[c], frei[c], gesetzt, z);
        gesetzt.dazu(z);
    }
    return frei;
}

std::size_t gesetzteBits(const Positionen& p)
{
    return std::accumulate(p.begin(), p.end(), std::size_t(0), [](std::size_t n, std::uint64_t w) { return n + std::size_t(std::popcount(w)); });
}

Bindung bindungVon(const Plan& plan, const Ausgangslage& lage, const Gesetzte& alle, const Positionen& frei, std::size_t d)
{
    const Kandidatenklasse& k = lage.klassen[lage.klasseVon[d]];
    Bindung b{d, k.positionen, 0, 0, 0};
    Positionen ausserhalb = startpositionen(plan, k);
    b.sperren = k.positionen - gesetzteBits(ausserhalb);
    const std::size_t vorAbstand = gesetzteBits(ausserhalb);
    for (const Gesetzt& z : alle.alle()) {
        const Hertz a = std::max(plan.profile[k.profil].abstandHz, plan.profile[plan.geraete[z.geraet].profil].abstandHz);
        for (std::size_t i = naechste(ausserhalb, 0, k.positionen); i < k.positionen; i = naechste(ausserhalb, i + 1, k.positionen)) {
            const Hertz ablage = k.frequenz(i) - z.x;
            if ((ablage < 0 ? -ablage : ablage) < a) ausserhalb[i / kPositionenJeWort] &= ~(std::uint64_t(1) << (i % kPositionenJeWort));
        }
    }
    b.abstand = vorAbstand - gesetzteBits(ausserhalb);
    b.produkte = gesetzteBits(ausserhalb) - gesetzteBits(frei);
    return b;
}

Koordination suche(const Plan& plan, const Suchgrenzen& grenzen, const Mindestlaengen* laengen, bool randFest);

// The least lengths of a class, one count of members after the other while the budget lasts: for
// m members, the least span on which m fit with two of them at its ends, each span tried by a
// search that uses the lengths known before. A count that fits on no span of the range has the
// range's length, and ends the table.
Mindestlaengen mindestlaengen(const Plan& plan, const Kandidatenklasse& k, const Suchgrenzen& grenzen, Uhr::time_point ende)
{
    Mindestlaengen l;
    l.schritte = std::max<std::size_t>(k.schritte, 1);
    Geraet vorlage;
    vorlage.profil = k.profil;
    vorlage.sendetIm = k.sendetIm;
    vorlage.empfaenger = k.empfaenger;
    for (std::size_t m = 2; m <= k.mitglieder.size(); ++m) {
        std::optional<std::size_t> gefunden;
        for (std::size_t laenge = l.fuer(m); laenge < k.positionen && !gefunden; ++laenge) {
            Plan teil;
            teil.profile = plan.profile;
            Geraet unten = vorlage, oben = vorlage, mitte = vorlage;
            unten.frequenzHz = k.frequenz(0);
            oben.frequenzHz = k.frequenz(laenge);
            mitte.vonHz = k.frequenz(1);
            mitte.bisHz = k.frequenz(laenge - 1);
            mitte.rasterHz = k.raster;
            teil.geraete = {unten, oben};
            teil.geraete.insert(teil.geraete.end(), m - 2, mitte);
            Suchgrenzen g;
            g.halt = grenzen.halt;
            g.sekunden.reset();
            if (grenzen.sekunden) {
                const double bleibt = std::chrono::duration<double>(ende - Uhr::now()).count();
                if (bleibt <= 0) return l;
                g.sekunden = bleibt;
            }
            const Koordination k2 = suche(teil, g, &l, true);
            if (k2.status == Suchstatus::AllePlatziert) gefunden = laenge;
            else if (k2.status == Suchstatus::BestesGefunden) return l;  // stopped: not known
        }
        l.bekannt.push_back(gefunden.value_or(k.positionen));
        if (!gefunden) break;
    }
    return l;
}

Koordination suche(const Plan& plan, const Suchgrenzen& grenzen, const Mindestlaengen* laengen, bool randFest)
{
    const Uhr::time_point beginn = Uhr::now();
    Koordination ergebnis;
    ergebnis.frequenz.assign(plan.geraete.size(), std::nullopt);
    ergebnis.zugewiesen.assign(plan.geraete.size(), false);
    Belegung feste(plan.geraete.size());
    for (std::size_t d = 0; d < plan.geraete.size(); ++d)
        if (plan.geraete[d].fest()) feste[d] = ergebnis.frequenz[d] = plan.geraete[d].frequenzHz;
    ergebnis.festeKonflikte = konflikte(plan, feste);
    if (!ergebnis.festeKonflikte.empty()) {
        ergebnis.status = Suchstatus::FesteUnvertraeglich;
        return ergebnis;
    }

    const Propagation propagation(plan);
    const Ausgangslage lage(plan, propagation);
    ergebnis.zuPlatzieren = std::size_t(std::count(lage.zuPlatzieren.begin(), lage.zuPlatzieren.end(), true));

    // The quick answer: every device in priority order on its lowest free position.
    std::vector<std::size_t> reihe;
    for (std::size_t d = 0; d < plan.geraete.size(); ++d)
        if (lage.zuPlatzieren[d]) reihe.push_back(d);
    Gesetzte gesetzt = lage.feste;
    Weg bester = gierig(propagation, lage, reihe, lage.start, gesetzt);
    ergebnis.erstePlatziert = bester.size();
    if (grenzen.fortschritt) grenzen.fortschritt({bester.size(), ergebnis.zuPlatzieren, 0});

    bool bewiesen = bester.size() == ergebnis.zuPlatzieren;
    // Where members of the one class fit wherever they are moved, the least span of each count of
    // them bounds how many more fit beyond the last placed; a node budget keeps to the plain search.
    std::optional<Mindestlaengen> eigene;
    const bool mitLaengen = lage.klassen.size() == 1 && lage.klassen[0].schritte > 0 && verschiebbar(plan, lage.klassen[0]);
    const Uhr::time_point ende =
        beginn + std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(grenzen.sekunden.value_or(0)));
    if (!bewiesen && mitLaengen && !laengen && !grenzen.knoten) {
        eigene = mindestlaengen(plan, lage.klassen[0], grenzen,
                                beginn + std::chrono::duration_cast<Uhr::duration>(
                                             std::chrono::duration<double>(grenzen.sekunden.value_or(0) * kAnteilLaengen)));
        laengen = &*eigene;
    }
    if (!bewiesen) {
        // Two members fixed just outside both ends keep the problem symmetric.
        const bool spiegel = lage.klassen.size() == 1 &&
                             spiegelbildlich(plan, lage.klassen[0], lage.start[0], !randFest && !lage.feste.alle().empty());
        const std::optional<Lueckenschranke> luecken = mitLaengen ? lueckenschranke(plan, lage.klassen[0]) : std::nullopt;
        const Positionen lueckenStart = luecken ? luecken->anfang(lage.feste.alle(), lage.klassen[0].positionen) : Positionen{};
        Gemeinsam g{plan, propagation, lage.klassen, lage.start, lage.feste, grenzen, {}, !grenzen.knoten, spiegel, {bester.size()},
                    ergebnis.zuPlatzieren, {}, {}, mitLaengen ? laengen : nullptr, randFest, luecken ? &*luecken : nullptr, lueckenStart};
        g.ende = ende;
        std::vector<Lauf> laeufe;
        laeufe.reserve(kTeile);
        for (int t = 0; t < kTeile; ++t) {
            std::optional<std::uint64_t> budget;
            if (grenzen.knoten) budget = *grenzen.knoten / kTeile + (t == 0 ? *grenzen.knoten % kTeile : 0);
            laeufe.emplace_back(g, t, bester, budget);
        }
        {
            std::vector<std::jthread> helfer;
            for (int t = 1; t < kTeile; ++t) helfer.emplace_back([&laeufe, t] { laeufe[std::size_t(t)].suche(); });
            laeufe[0].suche();
        }
        bewiesen = true;
        for (const Lauf& l : laeufe) {
            ergebnis.knoten += l.knotenZahl();
            if (l.abbruch() != Abbruch::Keiner) {
                bewiesen = false;
                ergebnis.abbruch = l.abbruch();
            }
            const Weg& w = l.besterWeg();
            if (w.size() > bester.size() || (w.size() == bester.size() && frueher(w, bester, plan.geraete.size()))) bester = w;
        }
    }

    // A search stopped early may leave room below the positions it went past.
    std::vector<Positionen> frei = freiNeben(propagation, lage, bester);
    Gesetzte alle = lage.feste;
    for (const Gesetzt& z : bester) alle.dazu(z);
    if (!bewiesen) {
        std::vector<std::size_t> uebrig;
        for (std::size_t d : reihe)
            if (std::none_of(bester.begin(), bester.end(), [d](const Gesetzt& z) { return z.geraet == d; })) uebrig.push_back(d);
        const Weg dazu = gierig(propagation, lage, uebrig, frei, alle);
        bester.insert(bester.end(), dazu.begin(), dazu.end());
        frei = freiNeben(propagation, lage, bester);
    }

    for (const Gesetzt& z : bester) {
        ergebnis.frequenz[z.geraet] = z.x;
        ergebnis.zugewiesen[z.geraet] = true;
    }
    ergebnis.platziert = bester.size();
    // Devices of one class are bound alike.
    std::vector<std::optional<Bindung>> jeKlasse(lage.klassen.size());
    for (std::size_t d : reihe) {
        if (ergebnis.frequenz[d]) continue;
        std::optional<Bindung>& b = jeKlasse[lage.klasseVon[d]];
        if (!b) b = bindungVon(plan, lage, alle, frei[lage.klasseVon[d]], d);
        b->geraet = d;
        ergebnis.bindungen.push_back(*b);
    }
    ergebnis.status = ergebnis.platziert == ergebnis.zuPlatzieren ? Suchstatus::AllePlatziert
                      : bewiesen                                  ? Suchstatus::MaximumBewiesen
                                                                  : Suchstatus::BestesGefunden;
    if (ergebnis.status != Suchstatus::BestesGefunden) ergebnis.abbruch = Abbruch::Keiner;
    if (grenzen.fortschritt) grenzen.fortschritt({ergebnis.platziert, ergebnis.zuPlatzieren, 1});
    return ergebnis;
}

}  // namespace

Koordination koordiniere(const Plan& plan, const Suchgrenzen& grenzen)
{
    return suche(plan, grenzen, nullptr, false);
}

Plan mitErgebnis(Plan plan, const Koordination& koordination)
{
    if (koordination.status == Suchstatus::FesteUnvertraeglich) return plan;
    for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
        Geraet& g = plan.geraete[d];
        if (g.fest()) continue;
        g.frequenzHz = koordination.frequenz[d];
        g.zugewiesen = koordination.frequenz[d].has_value();
    }
    return plan;
}

std::size_t besteGierige(const Plan& plan, int durchgaenge, std::uint64_t saat)
{
    Belegung feste(plan.geraete.size());
    for (std::size_t d = 0; d < plan.geraete.size(); ++d)
        if (plan.geraete[d].fest()) feste[d] = plan.geraete[d].frequenzHz;
    if (!konflikte(plan, feste).empty()) return 0;
    const Propagation propagation(plan);
    const Ausgangslage lage(plan, propagation);
    std::vector<std::size_t> reihe;
    for (std::size_t d = 0; d < plan.geraete.size(); ++d)
        if (lage.zuPlatzieren[d]) reihe.push_back(d);
    std::mt19937_64 zufall(saat);
    std::size_t bestes = 0;
    for (int n = 0; n < durchgaenge; ++n) {
        std::shuffle(reihe.begin(), reihe.end(), zufall);
        Gesetzte gesetzt = lage.feste;
        bestes = std::max(bestes, gierig(propagation, lage, reihe, lage.start, gesetzt).size());
    }
    return bestes;
}

}  // namespace mischlupe
