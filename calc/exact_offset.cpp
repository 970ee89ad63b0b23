#include "calc/exact_offset.h"

#include <algorithm>
#include <cstddef>

#include "calc/number_text.h"

namespace mischlupe {

namespace {

// The offset is written in thousandths of a thousand times the unit.
constexpr int kStellenDerAblage = 6;

// ±ziffern · 10^exponent; ziffern without leading zeros, empty for 0.
struct Dezimal {
    bool negativ = false;
    std::string ziffern;
    int exponent = 0;
};

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

std::string ohneFuehrendeNullen(std::string ziffern)
{
    ziffern.erase(0, std::min(ziffern.find_first_not_of('0'), ziffern.size()));
    return ziffern;
}

// The digits of a text that leseZahl has read: sign, digits with at most one comma, an exponent.
Dezimal zerlege(std::string_view text)
{
    leseZahl(text);  // the one judge of what number text is
    while (text.front() == ' ') text.remove_prefix(1);
    Dezimal d;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') d.negativ = text[i++] == '-';
    int nachKomma = 0;
    bool komma = false;
    for (; i < text.size() && (istZiffer(text[i]) || text[i] == kDezimaltrenner); ++i) {
        if (text[i] == kDezimaltrenner) {
            komma = true;
        } else {
            d.ziffern += text[i];
            nachKomma += komma ? 1 : 0;
        }
    }
    int exponent = 0;
    bool exponentNegativ = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentNegativ = text[i++] == '-';
        for (; i < text.size() && istZiffer(text[i]); ++i) exponent = exponent * 10 + (text[i] - '0');
    }
    d.exponent = (exponentNegativ ? -exponent : exponent) - nachKomma;
    d.ziffern = ohneFuehrendeNullen(std::move(d.ziffern));
    return d;
}

// The digits of a with zeros appended down to the exponent unten.
std::string bis(const Dezimal& a, int unten)
{
    return a.ziffern.empty() ? std::string() : a.ziffern + std::string(std::size_t(a.exponent - unten), '0');
}

// Compares two digit strings without leading zeros as numbers.
int vergleiche(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// a + b and a − b (a ≥ b) of digit strings; a difference without leading zeros.
std::string plus(const std::string& a, const std::string& b)
{
    std::string summe;
    int uebertrag = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || uebertrag; ++i) {
        const int s = uebertrag + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        summe += char('0' + s % 10);
        uebertrag = s / 10;
    }
    std::reverse(summe.begin(), summe.end());
    return summe;
}

std::string minus(const std::string& a, const std::string& b)
{
    std::string rest;
    int borgen = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - '0' - borgen - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borgen = d < 0 ? 1 : 0;
        rest += char('0' + d + 10 * borgen);
    }
    std::reverse(rest.begin(), rest.end());
    return ohneFuehrendeNullen(std::move(rest));
}

}  // namespace

std::string tausendfacheDifferenz(std::string_view a, std::string_view b)
{
    Dezimal x = zerlege(a);
    Dezimal y = zerlege(b);
    y.negativ = !y.negativ;
    // x + y, both down to the lower exponent.
    const int unten = std::min(x.exponent, y.exponent);
    const std::string p = bis(x, unten), q = bis(y, unten);
    std::string betrag;
    bool negativ = false;
    if (x.negativ == y.negativ) {
        betrag = plus(p, q);
        negativ = x.negativ;
    } else {
        const bool xGroesser = vergleiche(p, q) >= 0;
        betrag = xGroesser ? minus(p, q) : minus(q, p);
        negativ = xGroesser ? x.negativ : y.negativ;
    }
    if (betrag.empty()) return "0,000";

    // In thousandths of the thousandfold: digits appended, or dropped with halves away from zero.
    const int stelle = unten + kStellenDerAblage;
    if (stelle >= 0) {
        betrag.append(std::size_t(stelle), '0');
    } else {
        const auto weg = std::size_t(-stelle);
        const bool auf = weg <= betrag.size() && betrag[betrag.size() - weg] >= '5';
        betrag.erase(betrag.size() - std::min(weg, betrag.size()));
        if (auf) betrag = plus(betrag, "1");
    }
    if (betrag.size() < 4) betrag.insert(0, 4 - betrag.size(), '0');
    betrag.insert(betrag.size() - 3, 1, kDezimaltrenner);
    return negativ ? "-" + betrag : betrag;
}

}  // namespace mischlupe
