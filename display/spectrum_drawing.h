#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <string_view>

#include "calc/product_list.h"
#include "display/picture_geometry.h"
#include "display/product_lines.h"

namespace mischlupe {

// What the drawing reads: the wanted frequency as the recomputation read it, and the span
// and bandwidth texts as the window holds them.
struct Zeicheneingaben {
    long double F;       // wanted frequency, MHz
    std::string_view S;  // span, MHz
    std::string_view B;  // channel bandwidth, kHz
};

inline constexpr std::size_t kMaxGezeichneteZeilen = 10000;

// Colours of the picture, by their class-library names.
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clMoneyGreen{192, 220, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clAqua{0, 255, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clBlue{0, 0, 255};

// Redraws the spectrum picture from the wanted frequency, the span and bandwidth texts and the
// product list. The image is
// created at the geometry's size by the first drawing that gets past the span check and
// keeps its size. An error (unreadable text, overflow) ends the drawing where it arises and
// leaves what was drawn until then. `linien` paints the product lines; its memory is reused
// from one drawing to the next.
void zeichneSpektrum(QImage& bild, const Bildgeometrie& geometrie, const Zeicheneingaben& eingaben,
                     const ProduktListe& produkte, Produktlinien& linien);

// What the drawing computes, without a picture or a font: throws what zeichneSpektrum would
// throw, for a caller that needs no picture and has no screen.
void pruefeSpektrum(const Bildgeometrie& geometrie, const Zeicheneingaben& eingaben, const ProduktListe& produkte);

// The picture with room beside it, `links` columns on the left and `rechts` on the right, where
// the labels under its axis run on whole: the picture cuts them at its edges. The picture's own
// dots stay; the labels are those a drawing of these texts of F, S and B sets (none where one
// is not number text).
QImage mitGanzenBeschriftungen(const QImage& bild, const Bildgeometrie& geometrie, std::string_view F, std::string_view S,
                               std::string_view B, int links, int rechts);

// The picture as the picture area shows it: blank white where nothing has been drawn yet.
QImage gezeigtesSpektrum(const QImage& bild, const Bildgeometrie& geometrie);

// The image as PNG bytes, for writing all or nothing.
QByteArray alsPng(const QImage& bild);

}  // namespace mischlupe
