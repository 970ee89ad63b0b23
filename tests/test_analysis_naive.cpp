// The free channels and the receivers of the analysis against a naive computation in whole
// hertz: every product of every choice of rows, exact, compared with every channel and row. And
// the same plans with one absurd row more, which must not change the answers for the others, and
// with F sending too, which must answer as F typed into the table as one more row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "calc/analysis.h"
#include "naive_analysis.h"

using namespace mischlupe;

namespace {

using naiv::alleProdukte;
using naiv::alsKHz;
using naiv::alsText;
using naiv::Hz;
using naiv::inHz;
using naiv::Naiv;

// Rows typed far beyond any band: a huge value, and a frequency typed in Hz.
const std::array<std::string, 3> kAbsurdeZeilen = {"1E13", "1E10", "145400000"};

// With one such row in an empty cell of the table, every answer that concerns only the other rows
// is the same: the hits, the raster channels, and each other row as a receiver.
void gleichMitAbsurderZeile(const Analyse& ohne, std::vector<std::string> zellen, const std::string& F, const std::string& B,
                            const std::string& S, const Analyseoptionen& o)
{
    const auto leer = std::find(zellen.begin(), zellen.end(), std::string());
    ASSERT_NE(leer, zellen.end());
    const int absurd = int(leer - zellen.begin()) + 1;
    for (const std::string& zeile : kAbsurdeZeilen) {
        SCOPED_TRACE("mit " + zeile + " in zeile " + std::to_string(absurd));
        *leer = zeile;
        const Analyse mit = analysiere(F, B, S, zellen, o);
        ASSERT_EQ(mit.treffer.size(), ohne.treffer.size());
        for (std::size_t t = 0; t < ohne.treffer.size(); ++t) {
            EXPECT_EQ(inHz(mit.treffer[t].frequenz), inHz(ohne.treffer[t].frequenz));
            EXPECT_EQ(formel(mit.treffer[t]), formel(ohne.treffer[t]));
        }
        ASSERT_EQ(mit.kanaele.size(), ohne.kanaele.size());
        for (std::size_t k = 0; k < ohne.kanaele.size(); ++k) {
            EXPECT_EQ(mit.kanaele[k].frequenz, ohne.kanaele[k].frequenz);
            EXPECT_EQ(mit.kanaele[k].treffer, ohne.kanaele[k].treffer);
            EXPECT_EQ(mit.kanaele[k].zuNah, ohne.kanaele[k].zuNah);
        }
        EXPECT_EQ(mit.naechsterFreier, ohne.naechsterFreier);
        std::vector<Empfaenger> andere;
        for (const Empfaenger& e : mit.empfaenger)
            if (e.zeile != absurd) andere.push_back(e);
        ASSERT_EQ(andere.size(), ohne.empfaenger.size());
        for (std::size_t r = 0; r < andere.size(); ++r) {
            EXPECT_EQ(andere[r].zeile, ohne.empfaenger[r].zeile);
            EXPECT_EQ(andere[r].treffer, ohne.empfaenger[r].treffer);
            EXPECT_EQ(andere[r].zuNah, ohne.empfaenger[r].zuNah);
            // A row without products of the others now has those of the absurd row, far away. The
            // same product may come from another way of counting, with other roundings.
            if (ohne.empfaenger[r].naechstesProdukt) {
                ASSERT_TRUE(andere[r].naechstesProdukt);
                EXPECT_EQ(inHz(*andere[r].naechstesProdukt), inHz(*ohne.empfaenger[r].naechstesProdukt));
            }
        }
    }
}

// A product as the multiset compares it: its frequency, its shape and its rows, F's typed row
// named as F's own.
using Benannt = std::tuple<Hz, Form, std::array<int, 3>>;

std::vector<Benannt> benannt(const std::vector<Produkt>& produkte, int zeileVonF)
{
    std::vector<Benannt> b;
    for (const Produkt& p : produkte) {
        std::array<int, 3> zeilen{};
        for (std::size_t t = 0; t < 3; ++t) zeilen[t] = p.zeilen[t] == zeileVonF ? kZeileF : p.zeilen[t];
        // Rows that may swap are written ascending, so the renamed ones are put in order again.
        if (const int tausch = gestalt(p.form).tauschbarAb; tausch >= 0 && zeilen[std::size_t(tausch)] > zeilen[std::size_t(tausch) + 1])
            std::swap(zeilen[std::size_t(tausch)], zeilen[std::size_t(tausch) + 1]);
        b.emplace_back(inHz(p.frequenz), p.form, zeilen);
    }
    std::sort(b.begin(), b.end());
    return b;
}

// F sending too answers as F typed into an empty cell: the same products, channels and receivers,
// with F's carrier as no receiver and no hit on F made with it.
void wieFAlsZeile(std::vector<std::string> zellen, const std::string& F, const std::string& B, const std::string& S,
                  Analyseoptionen o)
{
    const auto leer = std::find(zellen.begin(), zellen.end(), std::string());
    ASSERT_NE(leer, zellen.end());
    const int zeileVonF = int(leer - zellen.begin()) + 1;
    SCOPED_TRACE("F in zeile " + std::to_string(zeileVonF));
    o.mitNutzfrequenz = true;
    const Analyse sendet = analysiere(F, B, S, zellen, o);
    *leer = F;
    o.mitNutzfrequenz = false;
    const Analyse getippt = analysiere(F, B, S, zellen, o);

    EXPECT_EQ(sendet.anzahl, getippt.anzahl);
    ASSERT_EQ(sendet.kanaele.size(), getippt.kanaele.size());
    for (std::size_t k = 0; k < sendet.kanaele.size(); ++k) {
        EXPECT_EQ(sendet.kanaele[k].treffer, getippt.kanaele[k].treffer);
        EXPECT_EQ(sendet.kanaele[k].zuNah, getippt.kanaele[k].zuNah);
    }
    EXPECT_EQ(sendet.naechsterFreier, getippt.naechsterFreier);
    std::vector<Produkt> ohneF;
    for (const Produkt& p : getippt.treffer)
        if (std::find(p.zeilen.begin(), p.zeilen.end(), zeileVonF) == p.zeilen.end()) ohneF.push_back(p);
    EXPECT_EQ(benannt(sendet.treffer, zeileVonF), benannt(ohneF, zeileVonF));

    std::vector<Empfaenger> andere;
    for (const Empfaenger& e : getippt.empfaenger)
        if (e.zeile != zeileVonF) andere.push_back(e);
    ASSERT_EQ(sendet.empfaenger.size(), andere.size());
    for (std::size_t r = 0; r < andere.size(); ++r) {
        const Empfaenger& e = sendet.empfaenger[r];
        EXPECT_EQ(e.zeile, andere[r].zeile);
        EXPECT_EQ(e.treffer, andere[r].treffer);
        ASSERT_EQ(e.naechstesProdukt.has_value(), andere[r].naechstesProdukt.has_value());
        if (e.naechstesProdukt) {
            EXPECT_EQ(inHz(*e.naechstesProdukt), inHz(*andere[r].naechstesProdukt));
        }
        std::vector<int> zuNah = andere[r].zuNah;
        for (int& z : zuNah) z = z == zeileVonF ? kZeileF : z;
        std::sort(zuNah.begin(), zuNah.end());
        EXPECT_EQ(e.zuNah, zuNah);
        EXPECT_EQ(benannt(empfaengerTreffer(sendet, e.zeile), zeileVonF), benannt(empfaengerTreffer(getippt, e.zeile), zeileVonF));
    }
}

}  // namespace

TEST(AnalysisAgainstNaive, FreeChannelsAndReceiversMatchAnExactAllPairsComputation)
{
    std::mt19937 zufall(20261215);
    const auto wahl = [&](auto const& werte) { return werte[zufall() % werte.size()]; };
    // Small sets, then a few large enough for the products to be shared between two threads.
    for (int lauf = 0; lauf < 306; ++lauf) {
        // On a 2,5 kHz grid, so that products fall exactly on edges and on each other.
        const Hz F = 145'000'000 + Hz(zufall() % 41) * 2500 - 50'000;
        const Hz B = wahl(std::array<Hz, 4>{0, 5000, 12500, 25000});
        const Hz T = wahl(std::array<Hz, 3>{0, 2500, 10000});
        const Hz R = wahl(std::array<Hz, 3>{5000, 12500, 25000});
        const Hz S = wahl(std::array<Hz, 3>{100'000, 500'000, 1'000'000});
        const std::optional<Hz> A = wahl(std::array<std::optional<Hz>, 4>{std::nullopt, 0, 12500, 50000});
        const int n = lauf < 300 ? int(zufall() % 8) : 30;
        // Mostly a band of 400 kHz; every fourth set spread from 5 to 300 MHz, where products of
        // three rows also turn negative and fold; every eighth with some rows of a few kHz too,
        // closer to 0 than a reach, where those products are taken one by one.
        const bool weit = lauf % 4 == 3;
        const bool nahNull = lauf % 8 == 7;
        std::vector<Hz> x;
        for (int i = 0; i < n; ++i)
            x.push_back(i > 0 && zufall() % 6 == 0 ? x[std::size_t(zufall() % std::size_t(i))]
                        : nahNull && zufall() % 2  ? 2500 + Hz(zufall() % 12) * 2500
                        : weit                     ? 5'000'000 + Hz(zufall() % 118001) * 2500
                                                   : 144'800'000 + Hz(zufall() % 161) * 2500);
        Familienmenge an(zufall() & ((1u << kFamilien) - 1));
        if (zufall() % 3 == 0) an.set();
        SCOPED_TRACE("lauf " + std::to_string(lauf));

        // Rows 1, 4, 7 … of the table, or 1 to 30 for the large sets.
        const int schritt = n > 8 ? 1 : 3;
        std::vector<std::string> zellen(kStoerZeilen);
        for (int i = 0; i < n; ++i) zellen[std::size_t(i * schritt)] = alsText(x[std::size_t(i)]);
        Analyseoptionen o;
        o.familien = an;
        o.sendebreite = alsKHz(T);
        o.raster = alsKHz(R);
        if (A) o.abstand = alsKHz(*A);
        const Analyse a = analysiere(alsText(F), alsKHz(B), alsText(S), zellen, o);

        const std::vector<Naiv> produkte = alleProdukte(x, an);
        const Hz abstand = A ? *A : B;
        const auto reichweite = [&](int ordnung) { return B / 2 + ordnung * T / 2; };  // both even on this grid

        // The channels: k·R from F − S/2 to F + S/2, both ends included.
        std::vector<Hz> kanaele;
        for (Hz c = (F - S / 2 + R - 1) / R * R; c <= F + S / 2; c += R) kanaele.push_back(c);
        ASSERT_EQ(a.kanaele.size(), kanaele.size());
        std::optional<Hz> naechsterFreier;
        for (std::size_t k = 0; k < kanaele.size(); ++k) {
            const Hz c = kanaele[k];
            int treffer = 0;
            for (const Naiv& p : produkte)
                if (p.familie != Familie::S && std::llabs(p.wert - c) <= reichweite(p.ordnung)) ++treffer;
            for (Hz r : x)
                if (std::llabs(r - c) <= reichweite(1)) ++treffer;
            const bool zuNah = std::any_of(x.begin(), x.end(), [&](Hz r) { return std::llabs(r - c) < abstand; });
            SCOPED_TRACE("kanal " + alsText(c));
            EXPECT_EQ(inHz(a.kanaele[k].frequenz), c);
            EXPECT_EQ(a.kanaele[k].treffer, treffer);
            EXPECT_EQ(a.kanaele[k].zuNah, zuNah);
            if (treffer == 0 && !zuNah && (!naechsterFreier || std::llabs(c - F) < std::llabs(*naechsterFreier - F)))
                naechsterFreier = c;
        }
        ASSERT_EQ(a.naechsterFreier.has_value(), naechsterFreier.has_value());
        if (naechsterFreier) {
            EXPECT_EQ(inHz(a.kanaele[*a.naechsterFreier].frequenz), *naechsterFreier);
        }

        // The receivers, in row order.
        ASSERT_EQ(a.empfaenger.size(), std::size_t(n));
        bool vertraeglich = true;
        for (int r = 0; r < n; ++r) {
            const Empfaenger& e = a.empfaenger[std::size_t(r)];
            SCOPED_TRACE("zeile " + std::to_string(r));
            EXPECT_EQ(e.zeile, schritt * r + 1);
            int treffer = 0;
            std::optional<Hz> naechstes;
            std::vector<std::pair<Hz, Familie>> welche;
            for (const Naiv& p : produkte) {
                if (std::find(p.zeilen.begin(), p.zeilen.end(), r) != p.zeilen.end()) continue;
                if (std::llabs(p.wert - x[std::size_t(r)]) <= reichweite(p.ordnung)) {
                    ++treffer;
                    welche.emplace_back(p.wert, p.familie);
                }
                const Hz d = p.wert - x[std::size_t(r)];
                if (!naechstes || std::llabs(d) < std::llabs(*naechstes) || (std::llabs(d) == std::llabs(*naechstes) && d < *naechstes))
                    naechstes = d;
            }
            std::vector<int> zuNah;
            for (int s = 0; s < n; ++s)
                if (s != r && std::llabs(x[std::size_t(s)] - x[std::size_t(r)]) < abstand) zuNah.push_back(schritt * s + 1);
            EXPECT_EQ(e.treffer, treffer);
            // Which products those are, by frequency (one frequency may come in several roundings).
            const std::vector<Produkt> liste = empfaengerTreffer(a, e.zeile);
            EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end(),
                                       [](const Produkt& p, const Produkt& q) { return inHz(p.frequenz) < inHz(q.frequenz); }));
            std::vector<std::pair<Hz, Familie>> gelistet;
            for (const Produkt& p : liste) gelistet.emplace_back(inHz(p.frequenz), gestalt(p.form).familie);
            std::sort(gelistet.begin(), gelistet.end());
            std::sort(welche.begin(), welche.end());
            EXPECT_EQ(gelistet, welche);
            ASSERT_EQ(e.naechstesProdukt.has_value(), naechstes.has_value());
            if (naechstes) {
                EXPECT_EQ(inHz(*e.naechstesProdukt) - x[std::size_t(r)], *naechstes);
            }
            EXPECT_EQ(e.zuNah, zuNah);
            vertraeglich = vertraeglich && treffer == 0 && zuNah.empty();
        }
        EXPECT_EQ(a.vertraeglich(), vertraeglich);

        // The hits on the wanted channel, by frequency.
        std::vector<std::pair<Hz, Familie>> treffer, gefunden;
        for (const Naiv& p : produkte)
            if (std::llabs(p.wert - F) <= reichweite(p.ordnung)) treffer.emplace_back(p.wert, p.familie);
        for (const Produkt& p : a.treffer) gefunden.emplace_back(inHz(p.frequenz), gestalt(p.form).familie);
        std::sort(treffer.begin(), treffer.end());
        std::sort(gefunden.begin(), gefunden.end());
        EXPECT_EQ(gefunden, treffer);

        // The counts per family, in all and in the span F ± S/2 with both ends.
        std::array<std::size_t, kFamilien> anzahl{}, imSpan{};
        for (const Naiv& p : produkte) {
            ++anzahl[std::size_t(p.familie)];
            if (p.wert >= F - S / 2 && p.wert <= F + S / 2) ++imSpan[std::size_t(p.familie)];
        }
        EXPECT_EQ(a.anzahl, anzahl);
        EXPECT_EQ(a.imSpan, imSpan);

        gleichMitAbsurderZeile(a, zellen, alsText(F), alsKHz(B), alsText(S), o);
        wieFAlsZeile(zellen, alsText(F), alsKHz(B), alsText(S), o);
    }
}
