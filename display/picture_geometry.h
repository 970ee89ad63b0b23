#pragma once

#include <QSize>
#include <algorithm>
#include <array>
#include <cstdint>

namespace mischlupe {

// The spectrum picture's geometry: its size and every row, column and offset that the axis
// mapping, the drawing and the cursor readout take from it. Everything is derived from the
// size, so a picture of another size reuses the same rules; the window's picture is 800 x 400.
class Bildgeometrie {
public:
    // Left and right of the plot; the axis runs from the margin to the width less the margin.
    static constexpr std::int32_t kRand = 10;
    // The top rows of the product lines, by kind: the interferers reach highest.
    static constexpr std::array<std::int32_t, 3> kLinienOben{50, 60, 65};
    // The smallest picture whose plot is at least one column wide and whose lines stand on a
    // foot below their tops.
    static constexpr std::int32_t kMinBreite = 2 * kRand + 1;
    static constexpr std::int32_t kMinHoehe = 65 + 33 + 1;

    // A size below the smallest is raised to it.
    constexpr Bildgeometrie(std::int32_t breite, std::int32_t hoehe)
        : breite_(std::max(breite, kMinBreite)), hoehe_(std::max(hoehe, kMinHoehe))
    {
    }
    explicit Bildgeometrie(QSize groesse) : Bildgeometrie(groesse.width(), groesse.height()) {}

    constexpr std::int32_t breite() const { return breite_; }
    constexpr std::int32_t hoehe() const { return hoehe_; }
    QSize groesse() const { return {breite_, hoehe_}; }

    // The axis mapping: the plot width P and the centre column C = P / 2 + margin.
    constexpr std::int32_t plotbreite() const { return breite_ - 2 * kRand; }
    constexpr std::int32_t mitte() const { return plotbreite() / 2 + kRand; }

    // The axis line, from the left margin to the right one.
    constexpr std::int32_t achsenzeile() const { return hoehe_ - 30; }
    constexpr std::int32_t achseLinks() const { return kRand; }
    constexpr std::int32_t achseRechts() const { return breite_ - kRand; }
    // Ticks run from the label row up to just above the axis.
    constexpr std::int32_t tickUnten() const { return hoehe_ - 20; }
    constexpr std::int32_t tickOben() const { return hoehe_ - 31; }
    // Labels stand with their top at the tick's lower end, shifted left by these offsets.
    constexpr std::int32_t labelzeile() const { return hoehe_ - 20; }
    static constexpr std::int32_t kVersatzMitte = -25;
    static constexpr std::int32_t kVersatzLinks = -15;
    static constexpr std::int32_t kVersatzRechts = -40;
    // The channel band is filled from its lower edge (included) up to this row (excluded).
    constexpr std::int32_t bandUnten() const { return hoehe_ - 31; }
    static constexpr std::int32_t kBandOben = 40;
    // Product lines stand on this row.
    constexpr std::int32_t linienfuss() const { return hoehe_ - 33; }

    // The cursor readout shows while the pointer is inside the axis area, bounds included.
    static constexpr std::int32_t kAnzeigeOben = 40;
    constexpr bool imAnzeigebereich(std::int32_t x, std::int32_t y) const
    {
        return x >= kRand && x <= breite_ - kRand && y >= kAnzeigeOben && y <= hoehe_ - kRand;
    }

private:
    std::int32_t breite_;
    std::int32_t hoehe_;
};

// The window's picture.
inline constexpr Bildgeometrie kFensterbild{800, 400};

}  // namespace mischlupe
