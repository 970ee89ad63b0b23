#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calc/nearest_products.h"
#include "calc/reach.h"
#include "calc/sorted_lookup.h"

namespace mischlupe {

// A sum of two rows (indices into the sorted rows) and its value.
struct Paarsumme {
    double wert;
    std::uint8_t a, b;
};

// The sums of two rows, sorted: xa + xb for a < b, and 2·xa + xb for a ≠ b. A product of three
// rows near a row is then a sum near a value made of the two other rows, which a search finds:
// f1 + f2 − f3 lies near x_m exactly when f1 + f2 lies near x_3 + x_m.
class Paarsummen {
public:
    // The sums of one kind, ascending, with their values apart for the lookup.
    struct Art {
        std::vector<Paarsumme> summen;
        Stufensuche suche;  // over their values
        explicit Art(std::vector<Paarsumme> s);
    };

    // The sums xa + xb for a < b, and 2·xa + xb for a ≠ b: each on its own, so that two threads
    // can make one each.
    static Art einfache(std::span<const double> x);
    static Art doppelte(std::span<const double> x);

    Paarsummen(Art einfach, Art doppelt, std::span<const double> x);
    const Art& einfach() const { return einfach_; }
    const Art& doppelt() const { return doppelt_; }
    // The rows themselves.
    const Stufensuche& zeilen() const { return zeilen_; }

private:
    Art einfach_, doppelt_;
    Stufensuche zeilen_;
};

// What the products of three rows (IM3·3, IM5·3) add to the rows as receivers, by sorted row: the
// hits, and the nearest product at or below and above each row (without the products that use it),
// its frequency as the key.
struct Summenbeitrag {
    std::vector<int> treffer;
    std::vector<std::optional<Kandidat>> unten, oben;
};

// Whether every product of three rows is positive, so that the sums above find them all (a
// negative one would be found at its mirror image). `null` is at least what counts as 0 for any
// of them.
bool summenTragen(std::span<const double> x, double null);

// Whether every row lies further above 0 than `reichweite`, the widest reach of a product of
// three rows, and what counts as 0 beside it: then such a product that turned negative and lies
// near a row is found among the sums at its mirror image, and neither image reaches a product of 0.
bool summenTragenGespiegelt(std::span<const double> x, double null, double reichweite);

// The receivers sorted row m with m % teile == teil, for the families switched on; r3 and r5 are
// the reaches of products of order 3 and 5. `gespiegelt`: products may turn negative, as
// summenTragenGespiegelt allows, and are looked for at both images.
Summenbeitrag empfaengerAusSummen(const Paarsummen& summen, std::span<const double> x, bool gespiegelt, bool im3x3,
                                  bool im5x3, Reichweite r3, Reichweite r5, int teil, int teile);

}  // namespace mischlupe
