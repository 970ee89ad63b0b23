#include "calc/number_text.h"

#include "calc/error.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace mischlupe {

namespace {

// Beyond this the exponent field makes the whole text invalid.
constexpr int kExponentGrenze = 500;

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr int kExaktePotenzen = 27;

// 10^0 to 10^N, each exact in T.
template <class T, int N>
constexpr std::array<T, N + 1> zehnerPotenzen()
{
    std::array<T, N + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= N; ++i) p[std::size_t(i)] = p[std::size_t(i - 1)] * 10;
    return p;
}

constexpr auto kZehner = zehnerPotenzen<long double, kExaktePotenzen>();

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

// Where the 15 digits of a double are found by exact integer arithmetic: from 10^-5 on, a times
// 10^(14 - its decimal exponent) needs at most 10^19, which 64 bits hold; below 10^15, a double
// has bits after the binary point.
constexpr double kGanzzahligAb = 1e-5;
constexpr double kGanzzahligBis = 1e15;
constexpr int kGroessteZehnerpotenz = 19;
constexpr std::uint64_t kVierzehnStellen = 100'000'000'000'000;
constexpr std::uint64_t kFuenfzehnStellen = 1'000'000'000'000'000;

// Wide enough for a 53-bit mantissa times 10^19; a compiler extension, which GCC and Clang share.
__extension__ using Breit = unsigned __int128;

// "00" to "99" one after the other.
constexpr std::array<char, 200> ziffernpaare()
{
    std::array<char, 200> p{};
    for (int i = 0; i < 100; ++i) {
        p[std::size_t(2 * i)] = static_cast<char>('0' + i / 10);
        p[std::size_t(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return p;
}

// The 15 digits of a normal a, 10^-5 <= a < 10^15, without trailing zeros: the integer nearest to
// a * 10^(14 - k) for its decimal exponent k. As a is m / 2^v exactly, m * 10^(14 - k) in 128
// bits, shifted by v, rounds exactly, halves away from zero. The shortest conversion it replaces
// cost about three times as much on every product of every keystroke. False outside that range.
bool ganzzahligeStellen(double a, Ziffern& z)
{
    static constexpr auto kPotenzen = zehnerPotenzen<std::uint64_t, kGroessteZehnerpotenz>();
    if (!(a >= kGanzzahligAb && a < kGanzzahligBis)) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    constexpr int kMantisse = 52;
    constexpr int kVersatz = 1075;  // exponent bias plus the mantissa's bits
    const std::uint64_t m = (bits & ((std::uint64_t{1} << kMantisse) - 1)) | (std::uint64_t{1} << kMantisse);
    const int v = kVersatz - static_cast<int>(bits >> kMantisse);  // a = m / 2^v, v > 0 here
    // From the binary exponent and log10(2): the decimal exponent or one below it.
    int k = static_cast<int>(std::floor((kMantisse - v) * 0.30102999566398120));
    const auto mal = [&](int s) { return static_cast<Breit>(m) * kPotenzen[std::size_t(s)]; };
    constexpr int kLetzteStelle = 14;
    if (kLetzteStelle - k > kGroessteZehnerpotenz) return false;
    Breit p = mal(kLetzteStelle - k);
    if ((p >> v) >= kFuenfzehnStellen) p = mal(kLetzteStelle - ++k);
    const auto t = static_cast<std::uint64_t>(p >> v);
    const Breit rest = p & ((static_cast<Breit>(1) << v) - 1);
    std::uint64_t q = t + (rest >= (static_cast<Breit>(1) << (v - 1)) ? 1 : 0);
    if (q == kFuenfzehnStellen) {
        q = kVierzehnStellen;
        ++k;
    }
    // Trailing zeros dropped first, then the digits written two at a time: both ran per product.
    int n = kLetzteStelle + 1;
    while (q % 100 == 0) {
        q /= 100;
        n -= 2;
    }
    if (q % 10 == 0) {
        q /= 10;
        --n;
    }
    static constexpr auto kPaare = ziffernpaare();
    int i = n;
    for (; i >= 2; i -= 2) {
        const std::size_t paar = 2 * static_cast<std::size_t>(q % 100);
        z.z[i - 2] = kPaare[paar];
        z.z[i - 1] = kPaare[paar + 1];
        q /= 100;
    }
    if (i == 1) z.z[0] = static_cast<char>('0' + q);
    z.n = n;
    z.exp = k;
    return true;
}

// The first 15 significant digits of |v|, exact value rounded half away from zero.
void fuenfzehnStellen(double a, Ziffern& z)
{
    if (ganzzahligeStellen(a, z)) return;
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
