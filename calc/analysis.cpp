/*
 * Turns the texts of a recomputation into the hits on the wanted channel, the free raster
 * channels, the disturbed receivers and the product counts. The rows' products are made in one or
 * two shares, and a second parallel pass answers from sums of two rows that the first must have
 * finished; then the shares are merged. The finished Analyse carries the sorted rows and the
 * reaches, from which later queries for one receiver or a frequency range make the products anew.
 * While products are made they name positions in the sorted rows, which become row numbers before
 * a caller sees them.
 */
#include "calc/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

#include "calc/analysis_input.h"
#include "calc/analysis_share.h"
#include "calc/hit_order.h"
#include "calc/reach.h"
#include "calc/receivers_by_sums.h"
#include "calc/two_shares.h"

namespace mischlupe {

namespace {

// How many raster channels are taken between two looks at a caller's halt.
constexpr std::int64_t kKanaeleJeBlick = 4096;

}  // namespace

// True also for an empty list. A halted run returns before the receivers are filled in, so its
// answer here says nothing about compatibility.
bool Analyse::vertraeglich() const
{
    return std::none_of(empfaenger.begin(), empfaenger.end(), [](const Empfaenger& e) { return e.gestoert(); });
}

Analyse analysiere(std::string_view fText, std::string_view bText, std::string_view sText,
                   std::span<const std::string> zellen, const Analyseoptionen& optionen, const Trefferwahl& wahl,
                   const std::atomic<bool>* halt, int spaltenbreite)
{
    // Relaxed order is enough, because the flag only asks for a stop and no other data is read on
    // the strength of it.
    const auto angehalten = [halt] { return halt && halt->load(std::memory_order_relaxed); };
    Analyse analyse;
    Umfeld u = lies(analyse, fText, bText, sText, zellen, optionen, spaltenbreite);
    const double null = kSpielJeBetrag * kHoechsteOrdnung * u.groessterBetrag;
    const bool allePositiv = summenTragen(u.x, null);
    // The mirrored way is tried only where the plain one does not hold, and with the wider of the
    // two reaches, because orders 3 and 5 both go through the same sums.
    u.dreiGespiegelt =
        !allePositiv && summenTragenGespiegelt(u.x, null, std::max(u.weitesteReichweite[3], u.weitesteReichweite[5]));
    u.dreiUeberSummen = allePositiv || u.dreiGespiegelt;
    const std::size_t n = u.x.size();
    const bool traeger = optionen.familien.test(std::size_t(Familie::S));

    // The products are dealt out by their first row; each share fills answers of its own. Where
    // there are two, each thread also makes one kind of the sums of two rows, and then answers
    // for its rows from both.
    const int teile = teileFuer(n);
    const bool im3x3 = optionen.familien.test(std::size_t(Familie::IM3x3));
    const bool im5x3 = optionen.familien.test(std::size_t(Familie::IM5x3));
    std::vector<Teil> teil;
    for (int t = 0; t < teile; ++t) teil.emplace_back(u, wahl);
    std::optional<Paarsummen::Art> einfach, doppelt;
    // With two shares, share 0 takes rows 0, 2, 4 and share 1 rows 1, 3, 5. Each optional is
    // filled by just one share, so the threads need no lock. The sums come before the row loop, so
    // both exist even if a halt cuts the loop short.
    const auto erzeuge = [&](int t) {
        if (u.dreiUeberSummen && (t == 0 || teile == 1)) einfach.emplace(Paarsummen::einfache(u.x));
        if (u.dreiUeberSummen && (t == 1 || teile == 1)) doppelt.emplace(Paarsummen::doppelte(u.x));
        // Row by row, each its own share of one: the same products, with a look at the flag between rows.
        for (int i = t; i < int(n) && !angehalten(); i += teile)
            erzeugeProdukte(u.x, optionen.familien, i, int(n), teil[std::size_t(t)]);
    };
    std::optional<Paarsummen> summen;
    const auto beantworte = [&](int t) {
        Teil& dieser = teil[std::size_t(t)];
        if (summen)
            dieser.nimmSummen(
                empfaengerAusSummen(*summen, u.x, u.dreiGespiegelt, im3x3, im5x3, u.reichweite[3], u.reichweite[5], t, teile));
    };
    nebeneinander(teile, erzeuge);
    if (angehalten()) return analyse;
    // Both halves exist only once the first pass has joined. Where the sums do not hold, summen
    // stays empty and the second pass leaves the shares as they are.
    if (u.dreiUeberSummen) summen.emplace(std::move(*einfach), std::move(*doppelt), u.x);
    nebeneinander(teile, beantworte);
    if (angehalten()) return analyse;
    Teil& gesamt = teil.front();
    if (teile == 2) gesamt.vereinige(teil.back());
    // A channel on top of a transmitter is never free, whether S is counted as a product or not.
    if (!traeger)
        for (double x : u.x) gesamt.nurKanaele(x);

    // 1: the hits on the wanted channel.
    analyse.trefferAnzahl = gesamt.treffer.anzahl();
    analyse.treffer = trefferliste(gesamt.treffer, u.zeile);

    // 2: the raster channels; a row closer than A blocks one, a row exactly A away does not. The
    // nearest row on either side decides: the allowance grows slower than the distance.
    const std::vector<int> kanalTreffer = gesamt.kanalTreffer();
    for (std::int64_t k = u.kMin; k <= u.kMax; ++k) {
        if ((k - u.kMin) % kKanaeleJeBlick == 0 && angehalten()) return analyse;
        const double c = u.kanal(k);
        // Needs x ascending. With rows at 144.8 and 145.4 and a channel at 145.0, m points to
        // 145.4 and m - 1 to 144.8; a channel outside all rows has a neighbour on one side only.
        const auto m = std::lower_bound(u.x.begin(), u.x.end(), c);
        const bool zuNah = (m != u.x.end() && u.zuNah(*m, c)) || (m != u.x.begin() && u.zuNah(*(m - 1), c));
        const Rasterkanal kanal{c, kanalTreffer[std::size_t(k - u.kMin)], zuNah};
        analyse.kanaele.push_back(kanal);
        if (!kanal.frei()) continue;
        if (analyse.naechsterFreier) {
            const double bester = analyse.kanaele[*analyse.naechsterFreier].frequenz;
            const double spiel = kSpielJeBetrag * (std::fabs(c) + std::fabs(bester) + 2 * std::fabs(u.F));
            // A later channel must be nearer by more than the rounding allowance. With F at 145.0
            // and free channels at 144.9875 and 145.0125, both are 0.0125 away and the first one
            // met stays, whichever way the last bits fell.
            if (!(std::fabs(c - u.F) < std::fabs(bester - u.F) - spiel)) continue;
        }
        // An index, because a pointer into kanaele would dangle when the vector grows.
        analyse.naechsterFreier = analyse.kanaele.size() - 1;
    }

    // 3: every row as a receiver, in row order; F's carrier has the hits on F instead.
    std::vector<std::size_t> sortiert(n);
    std::iota(sortiert.begin(), sortiert.end(), 0);
    // Positions are sorted instead of the rows themselves, since the shares keep their receiver
    // tallies by position in x.
    std::sort(sortiert.begin(), sortiert.end(), [&](std::size_t a, std::size_t b) { return u.zeile[a] < u.zeile[b]; });
    for (std::size_t m : sortiert) {
        if (u.zeile[m] == kZeileF) continue;
        Empfaenger e{u.zeile[m], u.x[m], gesamt.empfaengerTreffer(m), gesamt.naechstes(m), {}};
        // A row is left out by position, not by frequency, so a second transmitter on the same
        // frequency is still compared.
        for (std::size_t s = 0; s < n; ++s)
            if (s != m && u.zuNah(u.x[s], u.x[m])) e.zuNah.push_back(u.zeile[s]);
        std::sort(e.zuNah.begin(), e.zuNah.end());
        analyse.empfaenger.push_back(std::move(e));
    }

    // 4: the counts.
    analyse.anzahl = gesamt.anzahl;
    analyse.imSpan = gesamt.imSpan;
    analyse.spalten = gesamt.nimmSpalten();

    // x and zeileVon stay parallel: the row at position i of x has the number zeileVon[i]. Sorting
    // or trimming one alone would give later products the wrong rows.
    analyse.x = u.x;
    analyse.zeileVon = u.zeile;
    analyse.rasterKHz = u.rasterKHz;
    analyse.familien = optionen.familien;
    analyse.reichweite = u.reichweite;
    return analyse;
}

std::vector<Produkt> empfaengerTreffer(const Analyse& analyse, int zeile, const Trefferwahl& wahl)
{
    const auto stelle = std::find(analyse.zeileVon.begin(), analyse.zeileVon.end(), zeile);
    if (stelle == analyse.zeileVon.end()) return {};
    // Taken only after the check for the end. The position must fit in eight bits, which the 100
    // rows and F's carrier do.
    const auto m = static_cast<std::uint8_t>(stelle - analyse.zeileVon.begin());
    const double x = analyse.x[m];
    Trefferauslese treffer(wahl, x);
    erzeugeProdukte(analyse.x, analyse.familien, 0, 1, [&](auto form, double roh, int a, int b, int c) {
        using FormK = decltype(form);
        const Produktzeilen zeilen = alsZeilen(a, b, c);
        // At this point zeilen holds positions, so it is compared with m and not with the row
        // number.
        if (nutzt(zeilen, m)) return;
        const double p = std::fabs(roh);
        const double betrag = betragDerTerme<FormK>(analyse.x, a, b, c);
        if (istNull(p, betrag)) return;
        // The distance is measured from the folded frequency, so a difference of -0.6 MHz counts
        // at 0.6. The reach depends on the order and on the size of the terms, not on the result:
        // large terms that nearly cancel still bring their full rounding error.
        if (std::fabs(p - x) <= analyse.reichweite[std::size_t(gestalt(FormK::value).ordnung)].fuer(betrag)) [[unlikely]]
            treffer.nimm({p, FormK::value, zeilen});
    });
    return trefferliste(treffer, analyse.zeileVon);
}

void fuerJedeTrefferseite(const Rechentexte& texte, const Analyseoptionen& optionen,
                          const std::function<void(const Analyse&)>& tue, std::size_t jeSeite)
{
    // The total comes from trefferAnzahl, because treffer holds only the hits chosen for the page.
    // No halt flag is passed, so no page is built from an unfinished analysis.
    blaettere([&](const Trefferwahl& wahl) { return analysiere(texte.F, texte.B, texte.S, texte.stoer, optionen, wahl); },
              [](const Analyse& a) -> const std::vector<Produkt>& { return a.treffer; },
              [](const Analyse& a) { return a.trefferAnzahl; }, tue, jeSeite);
}

void fuerJedeEmpfaengerTrefferseite(const Analyse& analyse, const Empfaenger& empfaenger,
                                    const std::function<void(const std::vector<Produkt>&)>& tue, std::size_t jeSeite)
{
    // A page knows only its own hits, so the total is the receiver's count. The receiver must
    // therefore come from this same analysis.
    blaettere([&](const Trefferwahl& wahl) { return empfaengerTreffer(analyse, empfaenger.zeile, wahl); },
              [](const std::vector<Produkt>& t) -> const std::vector<Produkt>& { return t; },
              [&](const std::vector<Produkt>&) { return std::size_t(empfaenger.treffer); }, tue, jeSeite);
}

std::vector<Produkt> produkteZwischen(const Analyse& analyse, double von, double bis, std::size_t hoechstens,
                                      std::size_t& alle)
{
    std::vector<Produkt> gefunden;
    alle = 0;
    erzeugeProdukte(analyse.x, analyse.familien, 0, 1, [&](auto form, double roh, int a, int b, int c) {
        const double p = std::fabs(roh);
        // Both bounds are inclusive, and von above bis finds nothing.
        if (istNullprodukt<decltype(form)>(analyse.x, roh, a, b, c) || p < von || p > bis) return;
        ++alle;
        gefunden.push_back({p, decltype(form)::value, alsZeilen(a, b, c)});
    });
    for (Produkt& p : gefunden) inZeilenNummern(p, analyse.zeileVon);
    std::sort(gefunden.begin(), gefunden.end(), [](const Produkt& a, const Produkt& b) {
        return std::pair(gestalt(a.form).ordnung, a.frequenz) < std::pair(gestalt(b.form).ordnung, b.frequenz);
    });
    // Cut only after sorting, so the lowest orders survive. With room for 2 and finds of order 5
    // at 144.1 and order 3 at 145.0 and 144.5, the result is 144.5, 145.0 and alle is 3. Memory
    // thus follows the range asked for, not hoechstens.
    if (gefunden.size() > hoechstens) gefunden.resize(hoechstens);
    return gefunden;
}

namespace {

// Shared by formel and werte, which differ only in what they print for a row; name is given the
// row number behind each term of the form.
template <class Name>
std::string schreibe(const Produkt& produkt, Name&& name)
{
    return schreibeFormel(produkt.form, [&](std::size_t t) { return name(produkt.zeilen[t]); });
}

}  // namespace

std::string formel(const Produkt& produkt)
{
    return schreibe(produkt, [](int zeile) { return zeilenName(zeile); });
}

std::string werte(const Produkt& produkt, const Analyse& analyse)
{
    // The row number indexes zeilenText directly, so the product must belong to this analysis and
    // already carry row numbers.
    return schreibe(produkt, [&](int zeile) { return analyse.zeilenText[std::size_t(zeile)]; });
}

}  // namespace mischlupe
