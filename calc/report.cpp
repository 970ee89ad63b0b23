#include "calc/report.h"

#include <cfloat>
#include <cmath>

#include "calc/number_text.h"
#include "calc/row_name.h"

namespace mischlupe {

namespace {

constexpr std::string_view kMal = "\u00b7";    // ·
constexpr std::string_view kMinus = "\u2212";  // −

// The relative allowance of the band-edge test. The product text, F and B are each read to
// within half an extended ulp and the product was rounded to a double before that, and the
// offset is then subtracted, scaled and compared in a few more roundings; 64 ulps cover all
// of them with room to spare while staying far below the 15th digit, the finest a product
// text can differ in.
constexpr long double kRundungsspiel = 64 * LDBL_EPSILON;

}  // namespace

Bericht::Bericht(std::string_view fText, std::string_view bText, const ProduktListe& liste) : liste_(&liste)
{
    const long double F = leseZahl(fText);
    const long double halbeBreite = leseZahl(bText) / 2;
    zeilen_.reserve(liste.anzahl());
    for (std::size_t nr = 1; nr <= liste.anzahl(); ++nr) {
        const long double wert = leseZahl(liste.wert(nr));
        const long double ablage = (wert - F) * 1000;
        // Reading the decimal texts rounds each by half a unit in their last place: a product
        // exactly on a band edge must not fall outside by that rounding.
        const long double spiel = kRundungsspiel * ((std::fabs(wert) + std::fabs(F)) * 1000 + std::fabs(halbeBreite));
        const bool trifft = std::fabs(ablage) <= halbeBreite + spiel;
        zeilen_.push_back({wert, ablage, trifft});
        treffer_ += trifft ? 1 : 0;
    }
}

std::string Bericht::herkunft(std::size_t nr) const
{
    const Herkunft h = liste_->herkunft(nr);
    const std::string a = zeilenName(h.erster);
    const std::string b = zeilenName(h.zweiter);
    switch (h.art) {
    case Art::H2: return "2" + std::string(kMal) + a;
    case Art::H3: return "3" + std::string(kMal) + a;
    case Art::IM2Differenz: return "|" + a + std::string(kMinus) + b + "|";
    case Art::IM2Summe: return a + "+" + b;
    case Art::IM3: return "|2" + std::string(kMal) + a + std::string(kMinus) + b + "|";
    case Art::S: return a;
    }
    return {};
}

std::string Bericht::ablage(std::size_t nr) const
{
    return dreiDezimalenOhneBlanks(zeilen_[nr - 1].ablageKHz);
}

std::string berichtCsv(const Bericht& bericht, bool nurTreffer)
{
    std::string csv;
    for (std::string_view spalte : kBerichtSpalten) (csv += csv.empty() ? "" : ";") += spalte;
    csv += '\n';
    for (std::size_t nr = 1; nr <= bericht.anzahl(); ++nr) {
        if (nurTreffer && !bericht.istTreffer(nr)) continue;
        csv += std::to_string(nr);
        csv += ';';
        csv += bericht.frequenz(nr);
        csv += ';';
        csv += bericht.art(nr);
        csv += ';';
        csv += bericht.herkunft(nr);
        csv += ';';
        csv += bericht.ablage(nr);
        csv += ';';
        if (bericht.istTreffer(nr)) csv += "ja";
        csv += '\n';
    }
    return csv;
}

}  // namespace mischlupe
