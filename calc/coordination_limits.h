#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace mischlupe {

// Where a search stops when it has not finished: by default after two seconds.
inline constexpr double kVorgabeSekunden = 2.0;

// How far the search has come: the most devices placed so far and the share of the search done.
struct Fortschritt {
    std::size_t platziert = 0;
    std::size_t zuPlatzieren = 0;
    double anteil = 0;  // 0 to 1
};

struct Suchgrenzen {
    std::optional<double> sekunden = kVorgabeSekunden;
    // A node budget without a time budget makes the answer the same on every machine.
    std::optional<std::uint64_t> knoten;
    const std::atomic<bool>* halt = nullptr;  // set from elsewhere to stop the search
    std::function<void(const Fortschritt&)> fortschritt;  // called from the search's threads, one at a time
};

}  // namespace mischlupe
