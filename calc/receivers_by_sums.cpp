#include "calc/receivers_by_sums.h"

#include <algorithm>
#include <cmath>

namespace mischlupe {

namespace {

// The sums in [u, o].
int summenIn(const Paarsummen::Art& s, double u, double o)
{
    return std::max(0, s.suche.bis(o) - s.suche.vor(u));
}

// The rows b whose wert(b), rising with b, lies in [u, o]; every b of 0 … n-1 counts, also the
// two rows asked about, whose sums are taken out again by the caller. The lookup of the rows
// near the estimates schaetzeU and schaetzeO is settled by the values as the sums compute them.
template <class Wert>
int zeilenIn(const Stufensuche& zeilen, int n, Wert wert, double u, double o, double schaetzeU, double schaetzeO)
{
    int von = zeilen.vor(schaetzeU);
    while (von > 0 && wert(von - 1) >= u) --von;
    while (von < n && wert(von) < u) ++von;
    int bis = zeilen.bis(schaetzeO);
    while (bis > 0 && wert(bis - 1) > o) --bis;
    while (bis < n && wert(bis) <= o) ++bis;
    return std::max(0, bis - von);
}

int in(double v, double u, double o) { return v >= u && v <= o ? 1 : 0; }

// A product of three rows as one sum gives it: its value, which may be negative, the magnitude of
// its terms and its rows.
struct Roh {
    double wert;
    double betrag;
    Produktzeilen zeilen;
};

class Rechner {
public:
    Rechner(const Paarsummen& summen, std::span<const double> x, bool gespiegelt, Summenbeitrag& beitrag)
        : summen_(summen), x_(x), n_(static_cast<int>(x.size())), gespiegelt_(gespiegelt), b_(beitrag)
    {
    }

    // Products σ − x_k of a sum σ = xa + xb near row m: σ near t = x_k + x_m, without the sums of k or m.
    // The magnitudes of their terms, σ + x_k, are taken at σ = t. Turned negative: σ near x_k − x_m.
    void einfach(int k, int m, Reichweite r)
    {
        const auto anzahl = [&](double t) {
            const double w = r.fuer(std::fabs(t) + std::fabs(x(k)));
            const double u = t - w, o = t + w;
            return summenIn(summen_.einfach(), u, o) - mitZeile(k, u, o) - mitZeile(m, u, o) + in(x(k) + x(k), u, o) +
                   in(x(m) + x(m), u, o) + in(x(k) + x(m), u, o);
        };
        const auto produkt = [&](const Paarsumme& s) {
            return Roh{s.wert - x(k), x(s.a) + x(s.b) + std::fabs(x(k)), {s.a, s.b, std::uint8_t(k)}};
        };
        beide(summen_.einfach(), x(k) + x(m), x(k) - x(m), k, m, anzahl, produkt);
    }

    // Products 3·x_i − σ of a sum σ = xj + xk (j < k) near row m: σ near t = 3·x_i − x_m. Turned
    // negative: σ near 3·x_i + x_m.
    void dreifach(int i, int m, Reichweite r)
    {
        const auto anzahl = [&](double t) {
            const double w = r.fuer(3 * std::fabs(x(i)) + std::fabs(t));
            const double u = t - w, o = t + w;
            return summenIn(summen_.einfach(), u, o) - mitZeile(i, u, o) - mitZeile(m, u, o) + in(x(i) + x(i), u, o) +
                   in(x(m) + x(m), u, o) + in(x(i) + x(m), u, o);
        };
        const auto produkt = [&](const Paarsumme& s) {
            return Roh{(3 * x(i) - x(s.a)) - x(s.b), 3 * std::fabs(x(i)) + x(s.a) + x(s.b), {std::uint8_t(i), s.a, s.b}};
        };
        beide(summen_.einfach(), 3 * x(i) - x(m), 3 * x(i) + x(m), i, m, anzahl, produkt);
    }

    // Products q − 2·x_k of a sum q = 2·xi + xj (i ≠ j) near row m: q near t = 2·x_k + x_m. Turned
    // negative: q near 2·x_k − x_m.
    void doppelt(int k, int m, Reichweite r)
    {
        const auto anzahl = [&](double t) {
            const double w = r.fuer(std::fabs(t) + 2 * std::fabs(x(k)));
            const double u = t - w, o = t + w;
            // Sums with i or j among k and m, counted over all i and j and then without i = j.
            const int mitErstem = mitDoppelterZeile(k, u, o) - in(2 * x(k) + x(k), u, o) + mitDoppelterZeile(m, u, o) -
                                  in(2 * x(m) + x(m), u, o);
            const int mitZweitem = mitEinfacherZeile(k, u, o) - in(2 * x(k) + x(k), u, o) + mitEinfacherZeile(m, u, o) -
                                   in(2 * x(m) + x(m), u, o);
            const int mitBeiden = in(2 * x(k) + x(m), u, o) + in(2 * x(m) + x(k), u, o);
            return summenIn(summen_.doppelt(), u, o) - mitErstem - mitZweitem + mitBeiden;
        };
        const auto produkt = [&](const Paarsumme& s) {
            return Roh{(2 * x(s.a) + x(s.b)) - 2 * x(k), 2 * x(s.a) + x(s.b) + 2 * std::fabs(x(k)), {s.a, s.b, std::uint8_t(k)}};
        };
        beide(summen_.doppelt(), 2 * x(k) + x(m), 2 * x(k) - x(m), k, m, anzahl, produkt);
    }

private:
    double x(int i) const { return x_[std::size_t(i)]; }

    // The hits and nearest products of a shape at t, where its products are positive, and where
    // products may turn negative, also at their mirror image.
    template <class Anzahl, class Produkt>
    void beide(const Paarsummen::Art& art, double t, double gespiegelt, int k, int m, Anzahl anzahl, Produkt produkt)
    {
        b_.treffer[std::size_t(m)] += anzahl(t);
        naechste(art, t, k, m, produkt);
        if (!gespiegelt_) return;
        b_.treffer[std::size_t(m)] += anzahl(gespiegelt);
        naechste(art, gespiegelt, k, m, produkt);
    }

    // The rows b with x_a + x_b in [u, o]; with 2·x_a + x_b; with 2·x_b + x_a.
    int mitZeile(int a, double u, double o) const
    {
        return zeilenIn(summen_.zeilen(), n_, [&](int b) { return x(a) + x(b); }, u, o, u - x(a), o - x(a));
    }
    int mitDoppelterZeile(int a, double u, double o) const
    {
        return zeilenIn(summen_.zeilen(), n_, [&](int b) { return 2 * x(a) + x(b); }, u, o, u - 2 * x(a), o - 2 * x(a));
    }
    int mitEinfacherZeile(int a, double u, double o) const
    {
        return zeilenIn(summen_.zeilen(), n_, [&](int b) { return 2 * x(b) + x(a); }, u, o, (u - x(a)) / 2, (o - x(a)) / 2);
    }

    // The valid sums next to t on either side give the products nearest to row m of this shape:
    // by their magnitude, and none that counts as 0.
    template <class Produkt>
    void naechste(const Paarsummen::Art& art, double t, int k, int m, Produkt&& produkt)
    {
        const auto gueltig = [&](const Paarsumme& p) {
            if (p.a == k || p.a == m || p.b == k || p.b == m) return false;
            const Roh r = produkt(p);
            return !istNull(std::fabs(r.wert), r.betrag);
        };
        const auto kandidat = [&](const Paarsumme& p) {
            const Roh r = produkt(p);
            return Kandidat{std::fabs(r.wert), r.zeilen};
        };
        const std::vector<Paarsumme>& s = art.summen;
        const auto stelle = s.begin() + art.suche.vor(t);
        for (auto i = stelle; i != s.begin();) {
            if (gueltig(*--i)) {
                merke(m, kandidat(*i));
                break;
            }
        }
        for (auto i = stelle; i != s.end(); ++i) {
            if (gueltig(*i)) {
                merke(m, kandidat(*i));
                break;
            }
        }
    }

    void merke(int m, const Kandidat& p)
    {
        auto& unten = b_.unten[std::size_t(m)];
        auto& oben = b_.oben[std::size_t(m)];
        if (p.schluessel <= x(m)) {
            if (!unten || p.schluessel > unten->schluessel) unten = p;
        } else if (!oben || p.schluessel < oben->schluessel) {
            oben = p;
        }
    }

    const Paarsummen& summen_;
    std::span<const double> x_;
    int n_;
    bool gespiegelt_;
    Summenbeitrag& b_;
};

}  // namespace

namespace {

std::vector<Paarsumme> sortiert(std::vector<Paarsumme> s)
{
    std::sort(s.begin(), s.end(), [](const Paarsumme& p, const Paarsumme& q) { return p.wert < q.wert; });
    return s;
}

std::vector<double> werteVon(const std::vector<Paarsumme>& s)
{
    std::vector<double> werte;
    werte.reserve(s.size() + 1);
    for (const Paarsumme& p : s) werte.push_back(p.wert);
    return werte;
}

std::vector<Paarsumme> summen(std::span<const double> x, bool doppelt)
{
    std::vector<Paarsumme> s;
    s.reserve(x.size() * x.size());
    const auto n = static_cast<std::uint8_t>(x.size());
    for (std::uint8_t a = 0; a < n; ++a) {
        for (std::uint8_t b = 0; b < n; ++b) {
            if (!doppelt && a < b) s.push_back({x[a] + x[b], a, b});
            if (doppelt && a != b) s.push_back({2 * x[a] + x[b], a, b});
        }
    }
    return s;
}

}  // namespace

Paarsummen::Art::Art(std::vector<Paarsumme> s) : summen(sortiert(std::move(s))), suche(werteVon(summen)) {}

Paarsummen::Art Paarsummen::einfache(std::span<const double> x) { return Art(summen(x, false)); }

Paarsummen::Art Paarsummen::doppelte(std::span<const double> x) { return Art(summen(x, true)); }

Paarsummen::Paarsummen(Art einfach, Art doppelt, std::span<const double> x)
    : einfach_(std::move(einfach)), doppelt_(std::move(doppelt)), zeilen_({x.begin(), x.end()})
{
}

bool summenTragen(std::span<const double> x, double null)
{
    if (x.size() < 3) return true;
    // The least each shape can be: the two smallest rows less the largest, and three times the
    // smallest less twice the largest.
    return x[0] + x[1] - x.back() > 2 * null && 3 * x[0] - 2 * x.back() > 2 * null;
}

bool summenTragenGespiegelt(std::span<const double> x, double null, double reichweite)
{
    return x.size() < 3 || x[0] > reichweite + 2 * null;
}

Summenbeitrag empfaengerAusSummen(const Paarsummen& summen, std::span<const double> x, bool gespiegelt, bool im3x3,
                                  bool im5x3, Reichweite r3, Reichweite r5, int teil, int teile)
{
    const int n = static_cast<int>(x.size());
    Summenbeitrag beitrag{std::vector<int>(x.size()), std::vector<std::optional<Kandidat>>(x.size()),
                          std::vector<std::optional<Kandidat>>(x.size())};
    if (n < 3) return beitrag;
    Rechner rechner(summen, x, gespiegelt, beitrag);
    for (int m = teil; m < n; m += teile) {
        for (int k = 0; k < n; ++k) {
            if (k == m) continue;
            if (im3x3) rechner.einfach(k, m, r3);
            if (im5x3) {
                rechner.doppelt(k, m, r5);
                rechner.dreifach(k, m, r5);
            }
        }
    }
    return beitrag;
}

}  // namespace mischlupe
