#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace mischlupe {

// Where in sorted values a value falls: the number of values below it (or at most it). Every
// product asks, so it is read from a table of equal steps over the values' range and as far
// again on either side: one step forward settles it while no step holds two values, and the
// steps are made that fine where the values allow. No search, no branch that guesses wrong, no
// answer waiting for the one before.
class Stufensuche {
public:
    explicit Stufensuche(std::vector<double> werte) : x_(std::move(werte))
    {
        x_.push_back(std::numeric_limits<double>::infinity());  // ends every step forward
        const std::span<const double> x(x_.data(), x_.size() - 1);
        if (x.empty()) {
            start_.assign(1, 0);
            return;
        }
        double breite = x.back() - x.front();
        if (!(breite > 0)) breite = std::max(1.0, std::fabs(x.front()));
        double engster = breite;
        for (std::size_t m = 1; m < x.size(); ++m)
            if (x[m] > x[m - 1]) engster = std::min(engster, x[m] - x[m - 1]);
        const double noetig = std::ceil(3 * breite / engster) + 1;
        const double meiste = std::min(double(kMeisteEimer), double(kEimerJeWert * x.size() + kWenigsteEimer));
        const auto eimer = static_cast<std::size_t>(std::clamp(noetig, double(kWenigsteEimer), meiste));
        unten_ = x.front() - breite;
        skala_ = double(eimer) / (3 * breite);
        letzter_ = double(eimer - 1);
        start_.resize(eimer);
        std::size_t m = 0;
        for (std::size_t e = 0; e < eimer; ++e) {
            while (m < x.size() && eimerVon(x[m]) < e) ++m;
            start_[e] = static_cast<int>(m);
        }
    }

    // The table as plain values, for a loop that keeps them in registers.
    struct Tafel {
        const int* start;
        const double* x;
        double unten, skala, letzter;

        // The values below p.
        int vor(double p) const
        {
            int g = start[eimer(p)];
            g += x[g] < p;
            while (x[g] < p) ++g;  // only where values stand closer than a step
            return g;
        }
        // The values at most p.
        int bis(double p) const
        {
            int g = start[eimer(p)];
            while (x[g] <= p) ++g;
            return g;
        }
        std::size_t eimer(double p) const
        {
            // max and min rather than a clamp: they compile without branches.
            return static_cast<std::size_t>(std::min(std::max((p - unten) * skala, 0.0), letzter));
        }
    };
    Tafel tafel() const { return {start_.data(), x_.data(), unten_, skala_, letzter_}; }

    int vor(double p) const { return tafel().vor(p); }
    int bis(double p) const { return tafel().bis(p); }

private:
    static constexpr std::size_t kWenigsteEimer = 1024;
    static constexpr std::size_t kMeisteEimer = 1 << 16;
    static constexpr std::size_t kEimerJeWert = 2;
    std::size_t eimerVon(double p) const { return tafel().eimer(p); }
    std::vector<double> x_;
    double unten_ = 0;
    double skala_ = 0;
    double letzter_ = 0;
    std::vector<int> start_;
};

}  // namespace mischlupe
