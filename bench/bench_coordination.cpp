// The coordination's figures: devices placed, whether the maximum is proven, the time, the time of
// the first answer, and the best of 500 random-order greedy passes as the established tools run them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/coordination_cases.h"
#include "calc/coordination_rule.h"
#include "calc/coordination_search.h"

using namespace mischlupe;

namespace {

constexpr int kGierigeDurchgaenge = 500;
// A fixed seed gives every run the same starting point for the random orders, so the baseline
// stays comparable.
constexpr std::uint64_t kSaat = 1;

// Times the search alone; the greedy baseline and the rule check run after the loop and do not
// count. An optimum of 0 means that none is given, and its counter is then left out.
void koordination(benchmark::State& state, const Plan& plan, int optimum)
{
    using Uhr = std::chrono::steady_clock;
    Koordination k;
    // The -1 marks that no progress has been reported yet; if none ever is, ErsteMs shows -1000.
    double sekunden = 0, erste = -1;
    for (auto _ : state) {
        const Uhr::time_point beginn = Uhr::now();
        Suchgrenzen grenzen;
        grenzen.fortschritt = [&](const Fortschritt&) {
            // Only the first report is kept, measured from the same start as the total time.
            if (erste < 0) erste = std::chrono::duration<double>(Uhr::now() - beginn).count();
        };
        k = koordiniere(plan, grenzen);
        sekunden = std::chrono::duration<double>(Uhr::now() - beginn).count();
    }
    const std::size_t gierig = besteGierige(plan, kGierigeDurchgaenge, kSaat);
    // Each case checks that it did its work: no answer breaks the rule, none places fewer than the baseline.
    if (!konflikte(plan, k.frequenz).empty()) state.SkipWithError("Die Antwort bricht die Regel");
    if (k.platziert < gierig) state.SkipWithError("Weniger als die gierige Grundlinie");
    state.counters["Platziert"] = double(k.platziert);
    // Placing every device counts as proven as well, since no answer can place more.
    state.counters["Bewiesen"] = k.status == Suchstatus::MaximumBewiesen || k.status == Suchstatus::AllePlatziert ? 1 : 0;
    state.counters["Sekunden"] = sekunden;
    state.counters["ErsteMs"] = erste * 1000;
    state.counters["Gierig500"] = double(gierig);
    if (optimum > 0) state.counters["Optimum"] = optimum;
}

void BM_Golomb(benchmark::State& state)
{
    const int marken = int(state.range(0));
    // The number of marks is also passed as the optimum, so Platziert can be read against it: with
    // 5 marks, Optimum shows 5.
    koordination(state, faelle::golomb(marken), marken);
}

void BM_Kanal6Abstand400(benchmark::State& state)
{
    koordination(state, faelle::kanal(6, 400'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 125'000}}), 0);
}

void BM_Kanal8Abstand400(benchmark::State& state)
{
    // Differs from the case before only in the 8 in place of 6, so the two show what the larger
    // count costs.
    koordination(state, faelle::kanal(8, 400'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 125'000}}), 0);
}

void BM_Kanal8Abstand600IM5(benchmark::State& state)
{
    // Adds a limit for a third family, IM5, to the two used above, along with the wider spacing.
    koordination(state, faelle::kanal(8, 600'000, {{Familie::IM3, 175'000}, {Familie::IM3x3, 125'000}, {Familie::IM5, 125'000}}), 0);
}

void BM_Kanal8Abstand350(benchmark::State& state)
{
    // Limits a single family, IM3, at the smallest spacing of these cases.
    koordination(state, faelle::kanal(8, 350'000, {{Familie::IM3, 150'000}}), 0);
}

void BM_VollesBand(benchmark::State& state) { koordination(state, faelle::vollesBand(), 0); }

}  // namespace

// Runs once for each size from 5 to 12, both included. One iteration keeps the library from
// repeating a long search to fill its minimum time, and real time makes its figure wall-clock time
// like the Sekunden counter.
BENCHMARK(BM_Golomb)->DenseRange(5, 12)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kanal6Abstand400)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kanal8Abstand400)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kanal8Abstand600IM5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kanal8Abstand350)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VollesBand)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
