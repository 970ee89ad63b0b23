/*
 * Collects lines by position and paints them column by column. beginne() sizes and clears the
 * slots, linie() overwrites a slot with the newest line there, and zeichne() picks per column and
 * top row the newest of the slots that reach it. The running number in gezogen_ stands in for the
 * drawing order, so beginne() has to come before the lines.
 */
#include "display/product_lines.h"

#include <algorithm>

namespace mischlupe {

void Produktlinien::beginne(int breite, int fuss)
{
    breite_ = breite;
    fuss_ = fuss;
    gezogen_ = 0;
    for (auto& l : letzte_) l.assign(static_cast<std::size_t>(breite + kBreite - 1), Letzte{});
}

void Produktlinien::linie(int x, int top, QRgb farbe)
{
    // Counted even when the position is rejected below: gaps in the numbers do no harm, only their
    // order matters.
    ++gezogen_;
    const int stelle = x + kLinks - 1;  // x = -1 is the first position that reaches column 0
    if (stelle < 0 || stelle >= int(letzte_[top].size())) return;
    // A line at x = 5 lands in slot 6 and covers columns 3 to 6; column 3 reads slots 3 to 6,
    // column 6 reads slots 6 to 9, so both find it.
    letzte_[top][static_cast<std::size_t>(stelle)] = {gezogen_, farbe};
}

void Produktlinien::zeichne(QImage& bild) const
{
    if (gezogen_ == 0) return;
    const int hoehe = bild.height();
    // Bounded by both widths: the slots were sized for breite_, the pixels belong to the image.
    const int spalten = std::min(breite_, bild.width());
    auto* pixel = reinterpret_cast<QRgb*>(bild.bits());
    const auto zeile = static_cast<std::ptrdiff_t>(bild.bytesPerLine() / sizeof(QRgb));

    for (int c = 0; c < spalten; ++c) {
        // Lines at x = c - 1 ... c + 2 cover column c; per top row the latest of them shows.
        std::array<std::pair<Letzte, int>, kTopZeilen> sieger{};
        for (int t = 0; t < kTopZeilen; ++t) {
            sieger[t].second = t;
            for (int s = c; s < c + kBreite; ++s) {
                const Letzte& l = letzte_[t][static_cast<std::size_t>(s)];
                if (l.nummer > sieger[t].first.nummer) sieger[t].first = l;
            }
        }
        // Oldest first, so that the later line paints over the earlier one where their rows
        // overlap.
        std::sort(sieger.begin(), sieger.end(),
                  [](const auto& a, const auto& b) { return a.first.nummer < b.first.nummer; });
        for (const auto& [l, t] : sieger) {
            if (l.nummer == 0) continue;
            const int von = std::max(0, std::min(oben_[t], fuss_));
            const int bis = std::min(hoehe - 1, std::max(oben_[t], fuss_));
            for (int y = von; y <= bis; ++y) pixel[y * zeile + c] = l.farbe;
        }
    }
}

}  // namespace mischlupe
