#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calc/product_list.h"

namespace mischlupe {

// The texts one recomputation reads, as UTF-8.
struct Rechentexte {
    std::string F;  // wanted frequency, MHz
    std::string B;  // channel bandwidth, kHz
    std::string S;  // span, MHz
    std::array<std::string, kStoerZeilen> stoer;  // the interferer cells, empty ones included

    // All texts at once; cells beyond those given are empty.
    void setze(std::string_view f, std::string_view b, std::string_view s, std::span<const std::string> zellen)
    {
        F = f;
        B = b;
        S = s;
        for (std::size_t r = 0; r < stoer.size(); ++r) stoer[r] = r < zellen.size() ? zellen[r] : std::string();
    }

    bool operator==(const Rechentexte&) const = default;
};

}  // namespace mischlupe
