#pragma once

// The reference the analysis is checked against: every product of every choice of rows in whole
// hertz, exact, straight from the definitions, and hertz written as the program's number text.
// Shared by the all-pairs test and the analysis fuzz target.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/product_families.h"

namespace naiv {

using Hz = std::int64_t;
using mischlupe::Familie;

struct Naiv {
    Hz wert;
    int ordnung;
    Familie familie;
    std::vector<int> zeilen;
};

// Every product as the index rules list it, its value taken as its magnitude, 0 dropped.
inline std::vector<Naiv> alleProdukte(const std::vector<Hz>& x, mischlupe::Familienmenge an)
{
    std::vector<Naiv> p;
    const int n = int(x.size());
    const auto dazu = [&](Familie f, int ordnung, Hz wert, std::vector<int> zeilen) {
        if (an.test(std::size_t(f)) && wert != 0) p.push_back({std::llabs(wert), ordnung, f, std::move(zeilen)});
    };
    for (int i = 0; i < n; ++i) {
        dazu(Familie::S, 1, x[i], {i});
        for (int k = 2; k <= 5; ++k) dazu(Familie(int(Familie::H2) + k - 2), k, k * x[i], {i});
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            if (i < j) {
                dazu(Familie::IM2, 2, x[i] + x[j], {i, j});
                dazu(Familie::IM2, 2, x[i] - x[j], {i, j});
            }
            dazu(Familie::IM3, 3, 2 * x[i] - x[j], {i, j});
            dazu(Familie::IM5, 5, 3 * x[i] - 2 * x[j], {i, j});
            dazu(Familie::IM7, 7, 4 * x[i] - 3 * x[j], {i, j});
            for (int k = 0; k < n; ++k) {
                if (k == i || k == j) continue;
                if (i < j) dazu(Familie::IM3x3, 3, x[i] + x[j] - x[k], {i, j, k});
                dazu(Familie::IM5x3, 5, 2 * x[i] + x[j] - 2 * x[k], {i, j, k});
                if (j < k) dazu(Familie::IM5x3, 5, 3 * x[i] - x[j] - x[k], {i, j, k});
            }
        }
    }
    return p;
}

// Hertz as the number text of MHz.
inline std::string alsText(Hz hz)
{
    std::string text = std::to_string(std::llabs(hz) / 1000000);
    const Hz rest = std::llabs(hz) % 1000000;
    if (rest != 0) {
        std::string nachkomma = std::to_string(rest);
        nachkomma.insert(0, 6 - nachkomma.size(), '0');
        while (nachkomma.back() == '0') nachkomma.pop_back();
        text += "," + nachkomma;
    }
    return hz < 0 ? "-" + text : text;
}

// The same in kHz.
inline std::string alsKHz(Hz hz) { return alsText(hz * 1000); }

inline Hz inHz(double mhz) { return Hz(std::llround(mhz * 1e6)); }

}  // namespace naiv
