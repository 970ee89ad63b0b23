#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

namespace mischlupe {

// The product lines of one drawing: 4 pixels wide (columns x - 2 to x + 1), from the common
// foot row up to one of three top rows. Painted as if drawn one after another, but with one
// pass per pixel column: since every line reaches down to the same foot, only the latest line
// of each top row can show in a column, so thousands of lines cost no more than a few.
class Produktlinien {
public:
    static constexpr int kTopZeilen = 3;

    explicit Produktlinien(std::array<int, kTopZeilen> obereZeilen) : oben_(obereZeilen) {}

    // Starts a drawing of the given image width and foot row; the memory of the last one is reused.
    void beginne(int breite, int fuss);

    // Adds the next line in drawing order; `top` indexes the top rows given above.
    void linie(int x, int top, QRgb farbe);

    // Paints every line added so far onto an RGB32 image.
    void zeichne(QImage& bild) const;

private:
    struct Letzte {
        std::uint32_t nummer = 0;  // drawing order, 0 for none
        QRgb farbe = 0;
    };
    static constexpr int kBreite = 4;
    static constexpr int kLinks = 2;  // columns left of x that the line covers

    int breite_ = 0;
    int fuss_ = 0;
    std::array<int, kTopZeilen> oben_;
    std::uint32_t gezogen_ = 0;
    // Per top row, the latest line at each position x from -1 to breite + 1, the positions
    // whose lines reach into the image.
    std::array<std::vector<Letzte>, kTopZeilen> letzte_;
};

}  // namespace mischlupe
