#pragma once

#include <cstddef>
#include <future>
#include <thread>

namespace mischlupe {

// From this many rows on, the products are shared between two threads: below it, starting a
// thread costs more than the half of the products it takes.
inline constexpr std::size_t kZeilenFuerZweiTeile = 24;

// Into how many shares the products of so many rows are dealt: two where there are two cores.
inline int teileFuer(std::size_t zeilen)
{
    return zeilen >= kZeilenFuerZweiTeile && std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

// Runs aufgabe(0) … aufgabe(teile − 1), the second share beside the caller's thread.
template <class Aufgabe>
void nebeneinander(int teile, Aufgabe&& aufgabe)
{
    std::future<void> zweiter;
    if (teile == 2) zweiter = std::async(std::launch::async, [&aufgabe] { aufgabe(1); });
    aufgabe(0);
    if (zweiter.valid()) zweiter.get();
}

}  // namespace mischlupe
