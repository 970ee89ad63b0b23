#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/product_list.h"

namespace mischlupe {

// The column of a frequency in MHz, as every CSV and table of products, receivers and devices heads it.
inline constexpr std::string_view kFrequenzSpalte = "Frequenz_MHz";

// The product report's columns, as its CSV and the window's table head them.
inline constexpr std::array<std::string_view, 6> kBerichtSpalten = {"Nr", kFrequenzSpalte, "Art", "Herkunft", "Ablage_kHz", "Treffer"};

// The product report: one row per row of the product list, in list order, with where the
// product comes from, its offset from the wanted frequency and whether it hits the channel.
// It reads the list that the recomputation wrote and computes no product of its own, so it
// can never disagree with the list or the picture; it is valid while that list is unchanged.
class Bericht {
public:
    // From the wanted-frequency (MHz) and bandwidth (kHz) texts and the list made from them.
    // Throws Fehler when either text is not number text.
    Bericht(std::string_view fText, std::string_view bText, const ProduktListe& liste);

    std::size_t anzahl() const { return zeilen_.size(); }
    std::size_t treffer() const { return treffer_; }

    // Row nr from 1 to anzahl(), as in the product list.
    std::string_view frequenz(std::size_t nr) const { return liste_->wert(nr); }
    std::string_view art(std::size_t nr) const { return liste_->art(nr); }
    std::string herkunft(std::size_t nr) const;
    std::string ablage(std::size_t nr) const;
    bool istTreffer(std::size_t nr) const { return zeilen_[nr - 1].treffer; }

    // The numbers behind the texts, for sorting.
    long double frequenzWert(std::size_t nr) const { return zeilen_[nr - 1].wert; }
    long double ablageWert(std::size_t nr) const { return zeilen_[nr - 1].ablageKHz; }

private:
    struct Zeile {
        long double wert;
        long double ablageKHz;
        bool treffer;
    };
    const ProduktListe* liste_;
    std::vector<Zeile> zeilen_;
    std::size_t treffer_ = 0;
};

// The report as CSV: a header line with the column names, then one line per row (only the
// hits with nurTreffer), fields separated by ";", lines ending in LF, UTF-8.
std::string berichtCsv(const Bericht& bericht, bool nurTreffer);

}  // namespace mischlupe
