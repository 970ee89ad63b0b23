#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"

namespace mischlupe {

// The kinds of product; the two second-order kinds share the tag "IM2".
enum class Art : std::uint8_t { H2, H3, IM2Differenz, IM2Summe, IM3, S };
inline constexpr std::size_t kArten = static_cast<std::size_t>(Art::S) + 1;  // S is the last

// The kind tag as the list shows it: "H2", "H3", "IM2", "IM3", "S".
std::string_view artText(Art art);

// Where a product comes from: its kind and the table rows (1 to 100) of the interferers it
// is made of, a first and, for intermodulation, a second (0 where there is none).
struct Herkunft {
    Art art;
    int erster;
    int zweiter;
};

// The product list: rows numbered from 0, row 0 always empty, rows 1 to N one product
// each, every row after N empty. Held as fixed-size rows so that refilling it on every
// keystroke reuses the same memory. A row's text is written when it is first read: the picture
// reads at most its first 10,000, and only a shown list or a report the rest. Not for reading
// from two threads at once.
class ProduktListe {
public:
    void leeren() { zeilen_.clear(); }
    void anhaengen(double wert, Art art, int erster = 0, int zweiter = 0);

    std::size_t anzahl() const { return zeilen_.size(); }
    // Value text and kind tag of a row; empty for row 0 and for every row after the last.
    std::string_view wert(std::size_t zeile) const;
    std::string_view art(std::size_t zeile) const;
    // For rows 1 to N.
    Art artVon(std::size_t zeile) const { return zeilen_[zeile - 1].art; }
    Herkunft herkunft(std::size_t zeile) const;

private:
    struct Zeile {
        double wert;
        Art art;
        std::uint8_t erster;
        std::uint8_t zweiter;
        std::uint8_t laenge;  // of its text; 0 until the text is written, as no text is empty
    };
    // The texts apart from the rows, so that the rows never read stay small. Written by the
    // reading methods, which change no value; never shrunk, so that their memory is reused.
    mutable std::vector<Zeile> zeilen_;
    mutable std::vector<std::array<char, kAllgemeinMaxLaenge>> texte_;
};

inline constexpr std::size_t kStoerZeilen = 100;

// Fills the list from the wanted-frequency text and the interferer cells, as one
// recomputation does: F is read first (on failure the list is untouched), then the list
// is emptied, the non-empty cells are read in order, and the products are appended kind
// by kind. Errors leave the list as far as it got.
void berechneProduktliste(std::string_view fText, std::span<const std::string> stoerZellen,
                          ProduktListe& liste);

// The same with F already read as number text.
void berechneProduktliste(double F, std::span<const std::string> stoerZellen, ProduktListe& liste);

}  // namespace mischlupe
