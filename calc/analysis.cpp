#include "calc/analysis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <numeric>
#include <thread>

#include "calc/error.h"
#include "calc/hit_order.h"
#include "calc/number_text.h"
#include "calc/product_list.h"
#include "calc/reach.h"
#include "calc/receivers_by_sums.h"
#include "calc/sorted_lookup.h"

namespace mischlupe {

namespace {

constexpr double kKHzJeMHz = 1000;


// How many raster channels are taken between two looks at a caller's halt.
constexpr std::int64_t kKanaeleJeBlick = 4096;

// Channel indices stay exact doubles, so the raster frequencies stay distinct.
constexpr double kGroessterKanalindex = 4503599627370496.0;  // 2^52

// Everything read, in MHz, with the rows sorted by frequency.
struct Umfeld {
    double F;
    std::array<Reichweite, kHoechsteOrdnung + 1> reichweite;  // by order
    // Bounds over every product of the plan, from its largest row. They only narrow a search or
    // choose a way of counting; no answer is decided by them.
    double groessterBetrag;  // of the rows
    std::array<double, kHoechsteOrdnung + 1> weitesteReichweite;  // by order
    double spanUnten, spanOben;
    double rasterKHz;
    std::int64_t kMin, kMax;  // the raster channels of the span; none when kMax < kMin
    double mindestabstand;  // A in MHz
    std::vector<double> x;   // ascending
    std::vector<int> zeile;  // the row number of each
    int indexVonF = -1;      // into x, where F's carrier sends too
    // The receivers' answers for the products of three rows come from the sums of two rows.
    bool dreiUeberSummen = false;

    double kanalUnten, kanalOben;  // the frequencies of the first and the last
    // By order: from the lowest to the highest frequency that counts for the span, the channel
    // or a raster channel.
    std::array<std::pair<double, double>, kHoechsteOrdnung + 1> umF;

    double rasterMHz;  // R / 1000
    double jeMHz;      // 1000 / R: channels per MHz

    double kanal(std::int64_t k) const { return double(k) * rasterMHz; }

    // Whether two frequencies (rows, or a row and a channel) lie closer than A; exactly A apart is
    // allowed, with the allowance of the two.
    bool zuNah(double a, double b) const
    {
        return std::fabs(a - b) < mindestabstand - kSpielJeBetrag * (std::fabs(a) + std::fabs(b));
    }

    // The channels in [u, o] among kMin … kMax: the indices of the first and the last, taken from
    // the quotients. An edge that the allowance moved a channel across is decided by the
    // allowance; a decimal text never lies that close to one.
    [[gnu::always_inline]] std::pair<std::int64_t, std::int64_t> kanaeleIn(double u, double o) const
    {
        const double a = std::min(std::max(u * jeMHz, double(kMin)), double(kMax) + 1);
        const double b = std::min(std::max(o * jeMHz, double(kMin) - 1), double(kMax));
        auto k1 = static_cast<std::int64_t>(a);  // toward 0; ceil below
        if (double(k1) < a) ++k1;
        auto k2 = static_cast<std::int64_t>(b);  // toward 0; floor below
        if (double(k2) > b) --k2;
        return {k1, k2};
    }
};

Produktzeilen alsZeilen(int a, int b, int c)
{
    const auto z = [](int i) { return i < 0 ? kKeineZeile : static_cast<std::uint8_t>(i); };
    return {z(a), z(b), z(c)};
}

// What one share of the products adds to each answer; the shares are added up at the end.
class Teil {
public:
    Teil(const Umfeld& u, const Trefferwahl& wahl)
        : treffer(wahl, u.F), u_(u), x_(u.x), trefferUnten_(u.x.size() + 2), trefferOben_(u.x.size() + 2), suche_({u.x.begin(), u.x.end()}), kanalDifferenz_(static_cast<std::size_t>(std::max<std::int64_t>(0, u.kMax - u.kMin + 1)) + 1),
          vonUnten_(u.x.size() + 1), vonOben_(u.x.size() + 1)
    {
        constexpr double unendlich = std::numeric_limits<double>::infinity();
        xMitRand_.push_back(-unendlich);
        xMitRand_.insert(xMitRand_.end(), u.x.begin(), u.x.end());
        xMitRand_.push_back(unendlich);
        engsterAbstand_ = unendlich;
        for (std::size_t m = 1; m < u.x.size(); ++m) engsterAbstand_ = std::min(engsterAbstand_, u.x[m] - u.x[m - 1]);
    }

    template <class FormK>
    void operator()(FormK form, double roh, int a, int b, int c)
    {
        const double p = std::fabs(roh);
        const double betrag = betragDerTerme<FormK>(x_, a, b, c);
        if (istNull(p, betrag)) return;  // a product of 0 is none
        ++anzahl[familieVon(form)];
        imSpan[familieVon(form)] += p >= u_.spanUnten && p <= u_.spanOben;
        nimm(form, p, u_.reichweite[std::size_t(gestalt(FormK::value).ordnung)].fuer(betrag), alsZeilen(a, b, c),
             suche_.vor(p));
    }

    // The products summe − faktor·x[k] for every k from kAb on but i and j. With the rows sorted
    // they fall as k rises, so whatever lies in a band of frequencies is a run of k found by
    // bisection.
    template <class FormK>
    void folge(FormK form, double summe, double faktor, int i, int j, int kAb)
    {
        const int n = static_cast<int>(x_.size());
        if (kAb >= n) return;
        constexpr Formgestalt g = gestalt(FormK::value);
        constexpr int ordnung = g.ordnung;
        // The magnitudes of the two terms that stay; the third adds faktor·|x[k]|.
        const double betragIJ = g.koeffizient[0] * std::fabs(x_[std::size_t(i)]) +
                                (g.koeffizient[1] < 0 ? -g.koeffizient[1] : g.koeffizient[1]) * std::fabs(x_[std::size_t(j)]);
        if (!(summe - faktor * x_.back() > kSpielJeBetrag * (betragIJ + faktor * u_.groessterBetrag))) {
            // Reaching what counts as 0 it turns; taken one by one.
            detail::fuerAndereAb(kAb, n, i, j, [&](int k) { (*this)(form, summe - faktor * x_[std::size_t(k)], i, j, k); });
            return;
        }
        // The reach of the product with row k.
        const Reichweite r{u_.reichweite[std::size_t(ordnung)].fuer(betragIJ)};
        const auto wBei = [&](int k) { return r.fuer(faktor * std::fabs(x_[std::size_t(k)])); };
        const auto wert = [&](int k) { return summe - faktor * x_[std::size_t(k)]; };
        // The first k from kAb on for which the condition holds; once it holds, it holds for every later k.
        // Bisection whose steps are chosen without a branch, so that none is guessed wrong.
        const auto ersterMit = [&](auto bedingung) {
            int basis = kAb, laenge = n - kAb;
            while (laenge > 1) {
                const int haelfte = laenge / 2;
                basis = bedingung(wert(basis + haelfte - 1)) ? basis : basis + haelfte;
                laenge -= haelfte;
            }
            return basis + (bedingung(wert(basis)) ? 0 : 1);
        };
        const auto anzahlIn = [&](int von, int bis) { return bis - von - (i >= von && i < bis) - (j >= von && j < bis); };

        anzahl[familieVon(form)] += std::size_t(anzahlIn(kAb, n));
        // The span, the channel and the raster channels lie together around F: one run of k
        // holds every product that counts for any of them.
        const double unten = u_.umF[std::size_t(ordnung)].first;
        const double oben = u_.umF[std::size_t(ordnung)].second;
        const int ab = ersterMit([&](double p) { return p <= oben; });
        const int bis = ersterMit([&](double p) { return p < unten; });
        std::size_t drin = 0;
        detail::fuerAndereAb(ab, bis, i, j, [&](int k) {
            const double p = wert(k);
            const double w = wBei(k);
            drin += p >= u_.spanUnten && p <= u_.spanOben;
            if (std::fabs(p - u_.F) <= w) [[unlikely]]
                nimmTreffer({p, FormK::value, alsZeilen(i, j, k)});
            zaehleKanaele(p, w);
        });
        imSpan[familieVon(form)] += drin;

        if (u_.dreiUeberSummen) return;
        if (engsterAbstand_ > r.fuer(faktor * u_.groessterBetrag)) {
            empfangeFolge(summe, faktor, i, j, kAb, r);
        } else {
            detail::fuerAndereAb(kAb, n, i, j, [&](int k) {
                const double p = wert(k);
                const int luecke = suche_.vor(p);
                empfangeAlle(p, wBei(k), alsZeilen(i, j, k), luecke);
                merke(p, alsZeilen(i, j, k), luecke);
            });
        }
    }

    // An interferer in the channels' count when family S is off.
    void nurKanaele(double x)
    {
        const double p = std::fabs(x);
        if (!istNull(p, p)) zaehleKanaele(p, u_.reichweite[1].fuer(p));
    }

    void vereinige(const Teil& t)
    {
        treffer.vereinige(t.treffer);
        for (std::size_t i = 0; i < kanalDifferenz_.size(); ++i) kanalDifferenz_[i] += t.kanalDifferenz_[i];
        for (std::size_t i = 0; i < trefferUnten_.size(); ++i) {
            trefferUnten_[i] += t.trefferUnten_[i];
            trefferOben_[i] += t.trefferOben_[i];
        }
        for (std::size_t g = 0; g < vonUnten_.size(); ++g) {
            vonUnten_[g].vereinige(t.vonUnten_[g]);
            vonOben_[g].vereinige(t.vonOben_[g]);
        }
        for (std::size_t f = 0; f < kFamilien; ++f) {
            anzahl[f] += t.anzahl[f];
            imSpan[f] += t.imSpan[f];
        }
        for (std::size_t m = 0; m < summen_.treffer.size(); ++m) {
            summen_.treffer[m] += t.summen_.treffer[m];
            merke(summen_.unten[m], t.summen_.unten[m], std::greater<>());
            merke(summen_.oben[m], t.summen_.oben[m], std::less<>());
        }
    }

    // What the sums of two rows answer for this share's rows.
    void nimmSummen(Summenbeitrag beitrag) { summen_ = std::move(beitrag); }

    std::vector<int> kanalTreffer() const
    {
        std::vector<int> summe(kanalDifferenz_.size() - 1);
        int laufend = 0;
        for (std::size_t k = 0; k < summe.size(); ++k) summe[k] = laufend += kanalDifferenz_[k];
        return summe;
    }

    int empfaengerTreffer(std::size_t m) const
    {
        return trefferUnten_[m + 1] + trefferOben_[m + 1] + (summen_.treffer.empty() ? 0 : summen_.treffer[m]);
    }

    // The nearest product to sorted row m that does not use it, by centre; the lower on a tie.
    std::optional<double> naechstes(std::size_t m) const
    {
        const auto zeile = static_cast<std::uint8_t>(m);
        std::optional<Kandidat> unten, oben;  // keyed by frequency
        for (std::size_t g = m + 1; g-- > 0 && !unten;) {
            unten = vonOben_[g].besteOhne(zeile);
            if (unten) unten->schluessel = -unten->schluessel;
        }
        for (std::size_t g = m + 1; g < vonUnten_.size() && !oben; ++g) oben = vonUnten_[g].besteOhne(zeile);
        if (!summen_.treffer.empty()) {
            merke(unten, summen_.unten[m], std::greater<>());
            merke(oben, summen_.oben[m], std::less<>());
        }
        if (!oben) return unten ? std::optional(unten->schluessel) : std::nullopt;
        if (!unten) return oben->schluessel;
        // A tie is judged with the allowance of the rows of both products and of row m.
        const double x = u_.x[m];
        const double spiel =
            kSpielJeBetrag * (kHoechsteOrdnung * (groessteZeile(oben->zeilen) + groessteZeile(unten->zeilen)) + 2 * std::fabs(x));
        return oben->schluessel - x < x - unten->schluessel - spiel ? oben->schluessel : unten->schluessel;
    }

    Trefferauslese treffer;
    std::array<std::size_t, kFamilien> anzahl{};
    std::array<std::size_t, kFamilien> imSpan{};

private:
    // Keeps the better of two candidates.
    template <class Besser>
    static void merke(std::optional<Kandidat>& ziel, const std::optional<Kandidat>& kandidat, Besser besser)
    {
        if (kandidat && (!ziel || besser(kandidat->schluessel, ziel->schluessel))) ziel = kandidat;
    }

    // The largest magnitude among a product's rows.
    double groessteZeile(const Produktzeilen& zeilen) const
    {
        double groesste = 0;
        for (std::uint8_t z : zeilen)
            if (z != kKeineZeile) groesste = std::max(groesste, std::fabs(x_[z]));
        return groesste;
    }

    // A product on F is a hit unless it is made with F's own carrier, as a row's own products are
    // no hits of that row.
    void nimmTreffer(const Produkt& p)
    {
        if (u_.indexVonF < 0 || !nutzt(p.zeilen, std::uint8_t(u_.indexVonF))) treffer.nimm(p);
    }

    [[gnu::always_inline]] void zaehleKanaele(double p, double w)
    {
        const double unten = p - w, oben = p + w;
        if (u_.kMax < u_.kMin || oben < u_.kanalUnten || unten > u_.kanalOben) return;
        const auto [k1, k2] = u_.kanaeleIn(unten, oben);
        if (k1 > k2) return;
        ++kanalDifferenz_[static_cast<std::size_t>(k1 - u_.kMin)];
        --kanalDifferenz_[static_cast<std::size_t>(k2 - u_.kMin + 1)];
    }

    template <class FormK>
    static constexpr std::size_t familieVon(FormK)
    {
        return static_cast<std::size_t>(gestalt(FormK::value).familie);
    }

    // A product p > 0 in gap g (rows below it: 0 … g-1) in every answer but the counts.
    template <class FormK>
    void nimm(FormK, double p, double w, const Produktzeilen& zeilen, int g)
    {
        if (std::fabs(p - u_.F) <= w) [[unlikely]]
            nimmTreffer({p, FormK::value, zeilen});
        zaehleKanaele(p, w);
        if (x_.empty()) return;
        empfangeAlle(p, w, zeilen, g);
        merke(p, zeilen, g);
    }

    // The receivers of a sequence where the rows stand further apart than the reach: only the next
    // row on either side can be within it, so each test adds 0 or 1 without a branch. Everything is
    // held in locals: a count written through a pointer could otherwise be the i or j read next.
    void empfangeFolge(const double summe, const double faktor, const int i, const int j, const int kAb, const Reichweite r)
    {
        const Stufensuche::Tafel tafel = suche_.tafel();
        const double* const xr = xMitRand_.data();
        int* const unten = trefferUnten_.data();
        int* const oben = trefferOben_.data();
        const double* const x = x_.data();
        BesteProdukte* const vonUnten = vonUnten_.data();
        BesteProdukte* const vonOben = vonOben_.data();
        detail::fuerAndereAb(kAb, static_cast<int>(x_.size()), i, j, [=, this](const int k) {
            const double p = summe - faktor * x[k];
            const double w = r.fuer(faktor * std::fabs(x[k]));
            const int g = tafel.vor(p);
            const int u = g - 1;
            // In the padded rows the row below gap g is at g, the one above at g + 1.
            const bool nahUnten = p - xr[g] <= w;
            const bool nahOben = xr[g + 1] - p <= w;
            unten[g] += nahUnten && u != i && u != j && u != k;
            oben[g + 1] += nahOben && g != i && g != j && g != k;
            if (p < vonUnten[g].grenze()) [[unlikely]]
                vonUnten[g].nimm(p, alsZeilen(i, j, k));
            if (-p < vonOben[g].grenze()) [[unlikely]]
                vonOben[g].nimm(-p, alsZeilen(i, j, k));
        });
    }

    // A product as a candidate for the nearest one to the rows on either side of its gap.
    void merke(double p, const Produktzeilen& zeilen, int g)
    {
        if (p < vonUnten_[std::size_t(g)].grenze()) [[unlikely]]
            vonUnten_[std::size_t(g)].nimm(p, zeilen);
        if (-p < vonOben_[std::size_t(g)].grenze()) [[unlikely]]
            vonOben_[std::size_t(g)].nimm(-p, zeilen);
    }

    // Every row within reach of p, outward from gap g.
    void empfangeAlle(double p, double w, const Produktzeilen& zeilen, int g)
    {
        const int n = static_cast<int>(x_.size());
        for (int m = g - 1; m >= 0 && p - x_[std::size_t(m)] <= w; --m)
            if (!nutzt(zeilen, std::uint8_t(m))) ++trefferUnten_[std::size_t(m) + 1];
        for (int m = g; m < n && x_[std::size_t(m)] - p <= w; ++m)
            if (!nutzt(zeilen, std::uint8_t(m))) ++trefferOben_[std::size_t(m) + 1];
    }

    const Umfeld& u_;
    std::span<const double> x_;  // the rows, ascending
    // The same between -inf and +inf, and their receivers' hits with a slot for each end, so
    // that the rows beside a gap need no test for the ends.
    std::vector<double> xMitRand_;
    // Hits of a row from the products above it and from those below, kept apart so that two
    // products in a row seldom add to the same count.
    std::vector<int> trefferUnten_, trefferOben_;
    double engsterAbstand_;
    Stufensuche suche_;
    std::vector<int> kanalDifferenz_;  // +1 where a product's channels begin, -1 after they end
    // Per gap g between sorted rows g-1 and g: the products there as seen from the rows below
    // (the lowest is nearest) and from the rows above (the highest is nearest).
    std::vector<BesteProdukte> vonUnten_, vonOben_;
    Summenbeitrag summen_;  // empty where the products of three rows are taken one by one
};

double leseOption(std::string_view name, std::string_view text)
{
    try {
        return leseDouble(text);
    } catch (const Fehler& f) {
        throw Fehler(std::string(name) + ": " + f.meldung());
    }
}

std::string_view ohneBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

Umfeld lies(Analyse& analyse, std::string_view fText, std::string_view bText, std::string_view sText,
            std::span<const std::string> zellen, const Analyseoptionen& optionen)
{
    Umfeld u{};
    // In the order of a recomputation: F, then the cells; the first unreadable text is the error.
    u.F = leseDouble(fText);
    analyse.F = u.F;
    analyse.fText = std::string(ohneBlanks(fText));
    std::vector<std::pair<double, int>> zeilen;
    for (std::size_t r = 0; r < std::min(zellen.size(), kStoerZeilen); ++r) {
        if (zellen[r].empty()) continue;
        zeilen.emplace_back(leseDouble(zellen[r]), int(r) + 1);
        analyse.zeilenText[r + 1] = std::string(ohneBlanks(zellen[r]));
    }
    // A bandwidth is a width whatever its sign, as the span is.
    analyse.bandbreiteKHz = std::fabs(leseDouble(bText));
    analyse.span = std::fabs(leseDouble(sText));
    const double halbeBreite = analyse.bandbreiteKHz / 2 / kKHzJeMHz;
    const double halberSpan = analyse.span / 2;
    const double T = leseOption("Sendebreite", optionen.sendebreite);
    if (T < 0) throw Fehler("Die Sendebreite darf nicht negativ sein");
    u.rasterKHz = leseOption("Raster", optionen.raster);
    if (!(u.rasterKHz > 0)) throw Fehler("Das Raster muss größer als 0 sein");
    const double A = optionen.abstand.empty() ? analyse.bandbreiteKHz : leseOption("Mindestabstand", optionen.abstand);
    if (A < 0 && !optionen.abstand.empty()) throw Fehler("Der Mindestabstand darf nicht negativ sein");

    if (optionen.mitNutzfrequenz) {
        zeilen.emplace_back(u.F, kZeileF);
        analyse.zeilenText[kZeileF] = analyse.fText;
    }
    std::sort(zeilen.begin(), zeilen.end());
    double groesste = std::fabs(u.F) + halberSpan;
    for (const auto& [x, r] : zeilen) {
        if (r == kZeileF) u.indexVonF = int(u.x.size());
        u.x.push_back(x);
        u.zeile.push_back(r);
        groesste = std::max(groesste, std::fabs(x));
    }
    // Every product is at most kHoechsteOrdnung times the largest row: it must stay a double.
    if (groesste > DBL_MAX / (2 * kHoechsteOrdnung)) throw Fehler("Gleitkommaüberlauf");
    u.groessterBetrag = u.x.empty() ? 0 : std::max(std::fabs(u.x.front()), std::fabs(u.x.back()));
    const double T2 = T / 2 / kKHzJeMHz;
    for (std::size_t n = 0; n <= kHoechsteOrdnung; ++n) {
        const double grund = halbeBreite + double(n) * T2;
        u.reichweite[n] = {grund + kSpielJeBetrag * grund};
        u.weitesteReichweite[n] = u.reichweite[n].fuer(double(n) * u.groessterBetrag);
    }
    if (!std::isfinite(u.weitesteReichweite[kHoechsteOrdnung])) throw Fehler("Gleitkommaüberlauf");
    // The span's ends and its channels depend on F and S alone, and so does their allowance.
    const double spanSpiel = kSpielJeBetrag * (std::fabs(u.F) + halberSpan);
    u.spanUnten = u.F - halberSpan - spanSpiel;
    u.spanOben = u.F + halberSpan + spanSpiel;
    u.mindestabstand = A / kKHzJeMHz;

    u.rasterMHz = u.rasterKHz / kKHzJeMHz;
    u.jeMHz = kKHzJeMHz / u.rasterKHz;
    const double indexUnten = u.spanUnten * u.jeMHz;
    const double indexOben = u.spanOben * u.jeMHz;
    // Raster channels that cannot be taken leave the other answers standing, without channels.
    if (!(std::fabs(indexUnten) < kGroessterKanalindex && std::fabs(indexOben) < kGroessterKanalindex)) {
        analyse.keineKanaele = "Das Raster ist für diese Frequenzen zu fein";
    } else {
        u.kMin = static_cast<std::int64_t>(std::ceil(indexUnten));
        u.kMax = static_cast<std::int64_t>(std::floor(indexOben));
        if (u.kMax - u.kMin + 1 > std::int64_t(kMaxKanaele))
            analyse.keineKanaele = "Im Span liegen " + std::to_string(u.kMax - u.kMin + 1) + " Rasterkanäle, höchstens " +
                                   std::to_string(kMaxKanaele) +
                                   " lassen sich prüfen: das Raster vergrößern oder den Span verkleinern";
    }
    if (!analyse.keineKanaele.empty()) {
        u.kMin = 0;
        u.kMax = -1;
    }
    u.kanalUnten = u.kanal(u.kMin);
    u.kanalOben = u.kanal(u.kMax);
    for (std::size_t n = 0; n < u.umF.size(); ++n) {
        const double w = u.weitesteReichweite[n];
        double unten = std::min(u.spanUnten, u.F - w), oben = std::max(u.spanOben, u.F + w);
        if (u.kMin <= u.kMax) {
            unten = std::min(unten, u.kanalUnten - w);
            oben = std::max(oben, u.kanalOben + w);
        }
        u.umF[n] = {unten, oben};
    }
    return u;
}

}  // namespace

bool Analyse::vertraeglich() const
{
    return std::none_of(empfaenger.begin(), empfaenger.end(), [](const Empfaenger& e) { return e.gestoert(); });
}

Analyse analysiere(std::string_view fText, std::string_view bText, std::string_view sText,
                   std::span<const std::string> zellen, const Analyseoptionen& optionen, const Trefferwahl& wahl,
                   const std::atomic<bool>* halt)
{
    const auto angehalten = [halt] { return halt && halt->load(std::memory_order_relaxed); };
    Analyse analyse;
    Umfeld u = lies(analyse, fText, bText, sText, zellen, optionen);
    u.dreiUeberSummen = summenTragen(u.x, kSpielJeBetrag * kHoechsteOrdnung * u.groessterBetrag);
    const std::size_t n = u.x.size();
    const bool traeger = optionen.familien.test(std::size_t(Familie::S));

    // The products are dealt out by their first row; each share fills answers of its own. Where
    // there are two, each thread also makes one kind of the sums of two rows, and then answers
    // for its rows from both.
    const int teile = n >= kZeilenFuerZweiTeile && std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    const bool im3x3 = optionen.familien.test(std::size_t(Familie::IM3x3));
    const bool im5x3 = optionen.familien.test(std::size_t(Familie::IM5x3));
    std::vector<Teil> teil;
    for (int t = 0; t < teile; ++t) teil.emplace_back(u, wahl);
    std::optional<Paarsummen::Art> einfach, doppelt;
    const auto erzeuge = [&](int t) {
        if (u.dreiUeberSummen && (t == 0 || teile == 1)) einfach.emplace(Paarsummen::einfache(u.x));
        if (u.dreiUeberSummen && (t == 1 || teile == 1)) doppelt.emplace(Paarsummen::doppelte(u.x));
        // Row by row, each its own share of one: the same products, with a look at the flag between rows.
        for (int i = t; i < int(n) && !angehalten(); i += teile)
            erzeugeProdukte(u.x, optionen.familien, i, int(n), teil[std::size_t(t)]);
    };
    std::optional<Paarsummen> summen;
    const auto beantworte = [&](int t) {
        Teil& dieser = teil[std::size_t(t)];
        if (summen)
            dieser.nimmSummen(empfaengerAusSummen(*summen, u.x, im3x3, im5x3, u.reichweite[3], u.reichweite[5], t, teile));
    };
    const auto nebeneinander = [&](auto&& aufgabe) {
        std::future<void> zweiter;
        if (teile == 2) zweiter = std::async(std::launch::async, aufgabe, 1);
        aufgabe(0);
        if (zweiter.valid()) zweiter.get();
    };
    nebeneinander(erzeuge);
    if (angehalten()) return analyse;
    if (u.dreiUeberSummen) summen.emplace(std::move(*einfach), std::move(*doppelt), u.x);
    nebeneinander(beantworte);
    if (angehalten()) return analyse;
    Teil& gesamt = teil.front();
    if (teile == 2) gesamt.vereinige(teil.back());
    // A channel on top of a transmitter is never free, whether S is counted as a product or not.
    if (!traeger)
        for (double x : u.x) gesamt.nurKanaele(x);

    // 1: the hits on the wanted channel.
    analyse.trefferAnzahl = gesamt.treffer.anzahl();
    analyse.treffer = trefferliste(gesamt.treffer, u.zeile);

    // 2: the raster channels; a row closer than A blocks one, a row exactly A away does not. The
    // nearest row on either side decides: the allowance grows slower than the distance.
    const std::vector<int> kanalTreffer = gesamt.kanalTreffer();
    for (std::int64_t k = u.kMin; k <= u.kMax; ++k) {
        if ((k - u.kMin) % kKanaeleJeBlick == 0 && angehalten()) return analyse;
        const double c = u.kanal(k);
        const auto m = std::lower_bound(u.x.begin(), u.x.end(), c);
        const bool zuNah = (m != u.x.end() && u.zuNah(*m, c)) || (m != u.x.begin() && u.zuNah(*(m - 1), c));
        const Rasterkanal kanal{c, kanalTreffer[std::size_t(k - u.kMin)], zuNah};
        analyse.kanaele.push_back(kanal);
        if (!kanal.frei()) continue;
        if (analyse.naechsterFreier) {
            const double bester = analyse.kanaele[*analyse.naechsterFreier].frequenz;
            const double spiel = kSpielJeBetrag * (std::fabs(c) + std::fabs(bester) + 2 * std::fabs(u.F));
            if (!(std::fabs(c - u.F) < std::fabs(bester - u.F) - spiel)) continue;
        }
        analyse.naechsterFreier = analyse.kanaele.size() - 1;
    }

    // 3: every row as a receiver, in row order; F's carrier has the hits on F instead.
    std::vector<std::size_t> sortiert(n);
    std::iota(sortiert.begin(), sortiert.end(), 0);
    std::sort(sortiert.begin(), sortiert.end(), [&](std::size_t a, std::size_t b) { return u.zeile[a] < u.zeile[b]; });
    for (std::size_t m : sortiert) {
        if (u.zeile[m] == kZeileF) continue;
        Empfaenger e{u.zeile[m], u.x[m], gesamt.empfaengerTreffer(m), gesamt.naechstes(m), {}};
        for (std::size_t s = 0; s < n; ++s)
            if (s != m && u.zuNah(u.x[s], u.x[m])) e.zuNah.push_back(u.zeile[s]);
        std::sort(e.zuNah.begin(), e.zuNah.end());
        analyse.empfaenger.push_back(std::move(e));
    }

    // 4: the counts.
    analyse.anzahl = gesamt.anzahl;
    analyse.imSpan = gesamt.imSpan;

    analyse.x = u.x;
    analyse.zeileVon = u.zeile;
    analyse.rasterKHz = u.rasterKHz;
    analyse.familien = optionen.familien;
    analyse.reichweite = u.reichweite;
    return analyse;
}

std::vector<Produkt> empfaengerTreffer(const Analyse& analyse, int zeile, const Trefferwahl& wahl)
{
    const auto stelle = std::find(analyse.zeileVon.begin(), analyse.zeileVon.end(), zeile);
    if (stelle == analyse.zeileVon.end()) return {};
    const auto m = static_cast<std::uint8_t>(stelle - analyse.zeileVon.begin());
    const double x = analyse.x[m];
    Trefferauslese treffer(wahl, x);
    erzeugeProdukte(analyse.x, analyse.familien, 0, 1, [&](auto form, double roh, int a, int b, int c) {
        using FormK = decltype(form);
        const Produktzeilen zeilen = alsZeilen(a, b, c);
        if (nutzt(zeilen, m)) return;
        const double p = std::fabs(roh);
        const double betrag = betragDerTerme<FormK>(analyse.x, a, b, c);
        if (istNull(p, betrag)) return;
        if (std::fabs(p - x) <= analyse.reichweite[std::size_t(gestalt(FormK::value).ordnung)].fuer(betrag)) [[unlikely]]
            treffer.nimm({p, FormK::value, zeilen});
    });
    return trefferliste(treffer, analyse.zeileVon);
}

void fuerJedeTrefferseite(const Rechentexte& texte, const Analyseoptionen& optionen,
                          const std::function<void(const Analyse&)>& tue, std::size_t jeSeite)
{
    blaettere([&](const Trefferwahl& wahl) { return analysiere(texte.F, texte.B, texte.S, texte.stoer, optionen, wahl); },
              [](const Analyse& a) -> const std::vector<Produkt>& { return a.treffer; },
              [](const Analyse& a) { return a.trefferAnzahl; }, tue, jeSeite);
}

void fuerJedeEmpfaengerTrefferseite(const Analyse& analyse, const Empfaenger& empfaenger,
                                    const std::function<void(const std::vector<Produkt>&)>& tue, std::size_t jeSeite)
{
    blaettere([&](const Trefferwahl& wahl) { return empfaengerTreffer(analyse, empfaenger.zeile, wahl); },
              [](const std::vector<Produkt>& t) -> const std::vector<Produkt>& { return t; },
              [&](const std::vector<Produkt>&) { return std::size_t(empfaenger.treffer); }, tue, jeSeite);
}

std::vector<Produkt> produkteZwischen(const Analyse& analyse, double von, double bis, std::size_t hoechstens,
                                      std::size_t& alle)
{
    std::vector<Produkt> gefunden;
    alle = 0;
    erzeugeProdukte(analyse.x, analyse.familien, 0, 1, [&](auto form, double roh, int a, int b, int c) {
        const double p = std::fabs(roh);
        if (istNullprodukt<decltype(form)>(analyse.x, roh, a, b, c) || p < von || p > bis) return;
        ++alle;
        gefunden.push_back({p, decltype(form)::value, alsZeilen(a, b, c)});
    });
    for (Produkt& p : gefunden) inZeilenNummern(p, analyse.zeileVon);
    std::sort(gefunden.begin(), gefunden.end(), [](const Produkt& a, const Produkt& b) {
        return std::pair(gestalt(a.form).ordnung, a.frequenz) < std::pair(gestalt(b.form).ordnung, b.frequenz);
    });
    if (gefunden.size() > hoechstens) gefunden.resize(hoechstens);
    return gefunden;
}

namespace {

template <class Name>
std::string schreibe(const Produkt& produkt, Name&& name)
{
    return schreibeFormel(produkt.form, [&](std::size_t t) { return name(produkt.zeilen[t]); });
}

}  // namespace

std::string zeilenName(int zeile) { return zeile == kZeileF ? "F" : "f" + std::to_string(zeile); }

std::string formel(const Produkt& produkt)
{
    return schreibe(produkt, [](int zeile) { return zeilenName(zeile); });
}

std::string werte(const Produkt& produkt, const Analyse& analyse)
{
    return schreibe(produkt, [&](int zeile) { return analyse.zeilenText[std::size_t(zeile)]; });
}

}  // namespace mischlupe
