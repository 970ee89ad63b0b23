#include "calc/number_text.h"

#include "calc/error.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace mischlupe {

namespace {

// Beyond this the exponent field makes the whole text invalid.
constexpr int kExponentGrenze = 500;

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int kExaktePotenzen = 27;

constexpr std::array<long double, kExaktePotenzen + 1> zehnerPotenzen()
{
    std::array<long double, kExaktePotenzen + 1> p{};
    p[0] = 1.0L;
    for (int i = 1; i <= kExaktePotenzen; ++i) p[i] = p[i - 1] * 10.0L;
    return p;
}

constexpr auto kZehner = zehnerPotenzen();

[[noreturn]] void ungueltig(std::string_view text)
{
    throw Fehler("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}


bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Digits that are too many or too far out for one exact operation go through from_chars.
long double langsamLesen(std::string_view mantisse, std::size_t erste, std::size_t letzte,
                         std::int64_t k, std::int64_t stellen, bool negativ)
{
    std::string normiert;
    normiert.reserve(static_cast<std::size_t>(stellen) + 24);
    for (std::size_t i = erste; i <= letzte; ++i) {
        if (istZiffer(mantisse[i])) normiert.push_back(mantisse[i]);
    }
    normiert.push_back('e');
    normiert += std::to_string(k);

    long double wert = 0.0L;
    const auto [ptr, ec] =
        std::from_chars(normiert.data(), normiert.data() + normiert.size(), wert);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone, so the decimal magnitude tells the direction.
        if (stellen + k > 0) wirfUeberlauf();
        wert = 0.0L;
    } else if (ec != std::errc() || ptr != normiert.data() + normiert.size()) {
        wirfUeberlauf();  // cannot happen for the normalised text; never return garbage
    }
    return negativ ? -wert : wert;
}

}  // namespace

void wirfUeberlauf()
{
    throw Fehler("Gleitkommaüberlauf");
}

long double leseZahl(std::string_view text)
{
    std::size_t anfang = 0;
    std::size_t ende = text.size();
    while (anfang < ende && text[anfang] == ' ') ++anfang;
    while (ende > anfang && text[ende - 1] == ' ') --ende;
    if (anfang == ende) ungueltig(text);

    std::size_t pos = anfang;
    bool negativ = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negativ = text[pos] == '-';
        ++pos;
    }

    const std::size_t mantissenAnfang = pos;
    std::size_t komma = std::string_view::npos;
    std::size_t ersteSignifikante = std::string_view::npos;
    std::size_t letzteSignifikante = 0;
    while (pos < ende) {
        const char c = text[pos];
        if (istZiffer(c)) {
            if (c != '0') {
                if (ersteSignifikante == std::string_view::npos) ersteSignifikante = pos;
                letzteSignifikante = pos;
            }
        } else if (c == kDezimaltrenner && komma == std::string_view::npos) {
            komma = pos;
        } else {
            break;
        }
        ++pos;
    }
    const std::size_t mantissenEnde = pos;
    if (mantissenEnde == mantissenAnfang) ungueltig(text);

    int exponent = 0;
    if (pos < ende && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegativ = false;
        if (pos < ende && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegativ = text[pos] == '-';
            ++pos;
        }
        while (pos < ende && istZiffer(text[pos])) {
            exponent = exponent * 10 + (text[pos] - '0');
            if (exponent >= kExponentGrenze) ungueltig(text);
            ++pos;
        }
        if (exponentNegativ) exponent = -exponent;
    }
    if (pos != ende) ungueltig(text);

    if (ersteSignifikante == std::string_view::npos) return negativ ? -0.0L : 0.0L;

    // Without a comma the decimal point sits right after the last mantissa digit.
    const std::size_t punkt = komma == std::string_view::npos ? mantissenEnde : komma;
    const bool kommaDazwischen = komma != std::string_view::npos &&
                                 komma > ersteSignifikante && komma < letzteSignifikante;
    const auto stellen = static_cast<std::int64_t>(letzteSignifikante - ersteSignifikante + 1) -
                         (kommaDazwischen ? 1 : 0);
    // Power of ten of the last significant digit.
    const std::int64_t stelleLetzte =
        letzteSignifikante < punkt
            ? static_cast<std::int64_t>(punkt - letzteSignifikante - 1)
            : -static_cast<std::int64_t>(letzteSignifikante - punkt);
    const std::int64_t k = stelleLetzte + exponent;

    if (stellen <= 19 && k >= -kExaktePotenzen && k <= kExaktePotenzen) {
        std::uint64_t m = 0;
        for (std::size_t i = ersteSignifikante; i <= letzteSignifikante; ++i) {
            const char c = text[i];
            if (istZiffer(c)) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        }
        // Both factors are exact, so the one rounding of the operation is the only one.
        const auto lm = static_cast<long double>(m);
        const long double wert = k >= 0 ? lm * kZehner[static_cast<std::size_t>(k)]
                                        : lm / kZehner[static_cast<std::size_t>(-k)];
        return negativ ? -wert : wert;
    }
    return langsamLesen(text, ersteSignifikante, letzteSignifikante, k, stellen, negativ);
}

double alsDouble(long double wert)
{
    const auto d = static_cast<double>(wert);
    if (std::isinf(d)) wirfUeberlauf();
    return d;
}

double leseDouble(std::string_view text)
{
    return alsDouble(leseZahl(text));
}

namespace {

// Significant digits with the decimal exponent of the first: value = z0,z1z2... x 10^exp.
struct Ziffern {
    char z[24];
    int n = 0;
    int exp = 0;
};

// Reads to_chars scientific output; any non-digit before 'e' is taken as the point.
void zerlege(const char* b, const char* e, Ziffern& out)
{
    // Counted in a local: a count in `out` would be read back after every digit stored, as a
    // char written may be any byte of it.
    int n = 0;
    while (b < e && *b != 'e') {
        if (istZiffer(*b) && n < static_cast<int>(sizeof out.z)) out.z[n++] = *b;
        ++b;
    }
    out.n = n;
    ++b;  // 'e'
    bool negativ = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negativ = *b == '-';
        ++b;
    }
    int x = 0;
    while (b < e) x = x * 10 + (*b++ - '0');
    out.exp = negativ ? -x : x;
}

// Adds one unit in the last of the first n digits; 99..9 becomes 1 with a higher exponent.
void aufrunden(Ziffern& z)
{
    int i = z.n - 1;
    while (i >= 0 && z.z[i] == '9') {
        z.z[i] = '0';
        --i;
    }
    if (i >= 0) {
        ++z.z[i];
    } else {
        z.z[0] = '1';
        z.n = 1;
        ++z.exp;
    }
}

// True when a equals the 16-digit decimal d x 10^q exactly, i.e. it lies on a half.
bool istGenauHalb(double a, std::uint64_t d, int q)
{
    constexpr std::uint64_t kGrenze = std::uint64_t{1} << 53;
    std::uint64_t m = d;
    if (q >= 0) {
        for (int i = 0; i < q; ++i) {
            if (m >= kGrenze) return false;
            m *= 5;
        }
    } else {
        if (q < -22) return false;
        std::uint64_t p = 1;
        for (int i = 0; i < -q; ++i) p *= 5;
        if (m % p != 0) return false;
        m /= p;
    }
    if (m >= kGrenze) return false;
    return std::ldexp(static_cast<double>(m), q) == a;
}

// Decimals tried for a short decimal; products of kilohertz inputs have three.
constexpr int kKurzeDezimalen = 9;
// Integers below this have at most 15 digits and are exact as doubles.
constexpr double kFuenfzehnStellenGrenze = 1e15;

constexpr std::array<double, kKurzeDezimalen + 1> kurzePotenzen()
{
    std::array<double, kKurzeDezimalen + 1> p{};
    p[0] = 1.0;
    for (int i = 1; i <= kKurzeDezimalen; ++i) p[i] = p[i - 1] * 10.0;
    return p;
}

// Where a is the double nearest to M / 10^d with M below 10^15, a lies within half an ulp of
// it, closer than half a unit of its 15th digit: the digits of M are the answer, found without
// the far slower shortest conversion. False where no such M exists.
bool kurzeDezimalzahl(double a, Ziffern& z)
{
    static constexpr auto kPotenzen = kurzePotenzen();
    for (int d = 0; d <= kKurzeDezimalen; ++d) {
        const double m = std::nearbyint(a * kPotenzen[std::size_t(d)]);
        if (m >= kFuenfzehnStellenGrenze) return false;
        // Both exact, so the quotient is the double nearest to M / 10^d.
        if (m / kPotenzen[std::size_t(d)] != a) continue;
        auto M = static_cast<std::uint64_t>(m);
        char rueck[16];
        int n = 0;
        do {
            rueck[n++] = static_cast<char>('0' + M % 10);
            M /= 10;
        } while (M > 0);
        for (int i = 0; i < n; ++i) z.z[i] = rueck[n - 1 - i];
        z.n = n;
        z.exp = n - 1 - d;
        return true;
    }
    return false;
}

// The first 15 significant digits of |v|, exact value rounded half away from zero.
void fuenfzehnStellen(double a, Ziffern& z)
{
    if (kurzeDezimalzahl(a, z)) return;
    char puffer[64];
    if (a >= DBL_MIN) {
        // Within half an ulp of a normal double nothing but these digits fits in 15 places.
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, a,
                                     std::chars_format::scientific);
        zerlege(puffer, r.ptr, z);
        if (z.n <= 15) return;
        // The shortest digits lie within half an ulp (under 0.12 units of the 15th digit) of
        // the exact value, so they round it alike unless their rest is near a half.
        const int rest = (z.z[15] - '0') * 10 + (z.n > 16 ? z.z[16] - '0' : 0);
        if (rest < 38 || rest > 62) {
            z.n = 15;
            if (rest >= 50) aufrunden(z);
            return;
        }
    }

    auto r = std::to_chars(puffer, puffer + sizeof puffer, a, std::chars_format::scientific, 16);
    zerlege(puffer, r.ptr, z);
    const int rest = (z.z[15] - '0') * 10 + (z.z[16] - '0');
    if (rest != 50) {
        // Only a 17-digit "..50" can hide which side of the half the exact value lies.
        const bool hoch = z.z[15] >= '5';
        z.n = 15;
        if (hoch) aufrunden(z);
        return;
    }

    std::uint64_t d = 0;
    for (int i = 0; i < 16; ++i) d = d * 10 + static_cast<std::uint64_t>(z.z[i] - '0');
    if (istGenauHalb(a, d, z.exp - 15)) {
        z.n = 15;
        aufrunden(z);
        return;
    }
    // No exact half, so round-half-even of to_chars cannot differ from half-up.
    r = std::to_chars(puffer, puffer + sizeof puffer, a, std::chars_format::scientific, 14);
    zerlege(puffer, r.ptr, z);
    z.n = 15;
}

std::size_t schreibeNichtEndlich(double v, char* out)
{
    const char* t = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    std::size_t n = 0;
    while (t[n] != '\0') {
        out[n] = t[n];
        ++n;
    }
    return n;
}

}  // namespace

std::size_t schreibeAllgemein(double v, char* out)
{
    if (v == 0.0) {
        out[0] = '0';
        return 1;
    }
    if (!std::isfinite(v)) return schreibeNichtEndlich(v, out);

    Ziffern z;
    fuenfzehnStellen(std::fabs(v), z);
    while (z.n > 1 && z.z[z.n - 1] == '0') --z.n;

    const int k = z.n;
    const int e = z.exp + 1;  // magnitude = 0,z1...zk x 10^e
    char* p = out;
    if (std::signbit(v)) *p++ = '-';

    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            for (int i = 0; i < e; ++i) *p++ = i < k ? z.z[i] : '0';
            if (k > e) {
                *p++ = kDezimaltrenner;
                for (int i = e; i < k; ++i) *p++ = z.z[i];
            }
        } else {
            *p++ = '0';
            *p++ = kDezimaltrenner;
            for (int i = 0; i < -e; ++i) *p++ = '0';
            for (int i = 0; i < k; ++i) *p++ = z.z[i];
        }
    } else {
        *p++ = z.z[0];
        if (k > 1) {
            *p++ = kDezimaltrenner;
            for (int i = 1; i < k; ++i) *p++ = z.z[i];
        }
        *p++ = 'E';
        int x = e - 1;
        if (x < 0) {
            *p++ = '-';
            x = -x;
        }
        char rueck[8];
        int n = 0;
        do {
            rueck[n++] = static_cast<char>('0' + x % 10);
            x /= 10;
        } while (x > 0);
        while (n > 0) *p++ = rueck[--n];
    }
    return static_cast<std::size_t>(p - out);
}

std::string allgemeineForm(double v)
{
    char puffer[kAllgemeinMaxLaenge];
    return std::string(puffer, schreibeAllgemein(v, puffer));
}

std::string dreiDezimalenOhneBlanks(long double v)
{
    std::string text;

    if (!std::isfinite(v)) {
        text = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    } else {
        // Units of 0,001 as a decimal digit string, most significant first.
        std::string tausendstel;
        if (v != 0.0L) {
            char puffer[64];
            const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(v),
                                         std::chars_format::scientific, 17);
            Ziffern z;
            zerlege(puffer, r.ptr, z);
            // Digits down to the third decimal; the first one dropped decides the half.
            const int behalten = z.exp + 4;
            if (behalten >= z.n) {
                tausendstel.assign(z.z, static_cast<std::size_t>(z.n));
                tausendstel.append(static_cast<std::size_t>(behalten - z.n), '0');
            } else if (behalten >= 0) {
                tausendstel.assign(z.z, static_cast<std::size_t>(behalten));
                if (z.z[behalten] >= '5') {
                    std::size_t i = tausendstel.size();
                    while (i > 0 && tausendstel[i - 1] == '9') tausendstel[--i] = '0';
                    if (i > 0) {
                        ++tausendstel[i - 1];
                    } else {
                        tausendstel.insert(tausendstel.begin(), '1');
                    }
                }
            }
        }
        if (tausendstel.size() < 4) tausendstel.insert(0, 4 - tausendstel.size(), '0');
        tausendstel.insert(tausendstel.size() - 3, 1, kDezimaltrenner);
        // A negative value keeps its sign also where it rounds to zero, as "%8.3f" writes it.
        text = v < 0 ? "-" + tausendstel : tausendstel;
    }
    return text;
}

std::string dreiDezimalen(long double v)
{
    constexpr std::size_t kBreite = 8;
    std::string text = dreiDezimalenOhneBlanks(v);
    if (text.size() < kBreite) text.insert(0, kBreite - text.size(), ' ');
    return text;
}

}  // namespace mischlupe
