/*
 * Turns the text of a scan into points of whole hertz and level, and those points into sorted,
 * disjoint exclusion ranges. Each line picks its own separators, and its two halves go to separate
 * number readers that return nothing on bad text instead of throwing. Only the line loop decides
 * whether such a line is a header or an error, depending on whether a point has been read yet.
 */
#include "storage/scan_file.h"

#include <QByteArrayList>
#include <algorithm>
#include <charconv>
#include <optional>

#include "calc/error.h"

namespace mischlupe {

namespace {

constexpr Hertz kHzJeMHz = 1'000'000;
constexpr Hertz kHzJeKHz = 1'000;

std::string_view ohneBlanks(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

std::optional<double> lesePegel(std::string_view text, char trenner)
{
    std::string t(ohneBlanks(text));
    if (trenner == ',') std::replace(t.begin(), t.end(), ',', '.');
    else if (t.find(',') != std::string::npos) return std::nullopt;
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    // The whole text must be consumed, so a third column or a trailing unit makes the level
    // unreadable.
    if (fehler != std::errc() || ende != t.data() + t.size() || t.empty()) return std::nullopt;
    return wert;
}

}  // namespace

// The unit must be a positive power of ten, since it is a divisor and is then split into decimal
// places. With 1000000, "145,0875" gives 145000000 + 80000 + 7000 + 500 = 145087500.
std::optional<Hertz> leseFrequenz(std::string_view text, char trenner, Hertz hzJeEinheit)
{
    text = ohneBlanks(text);
    const std::size_t komma = text.find(trenner);
    const std::string_view ganz = text.substr(0, komma);
    const std::string_view bruch = komma == std::string_view::npos ? std::string_view() : text.substr(komma + 1);
    const auto ziffern = [](std::string_view t) { return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    // Signs, inner blanks and the other form's separator fail the digit test; "145," and ",5" are
    // refused too.
    if (ganz.empty() || !ziffern(ganz) || !ziffern(bruch) || (komma != std::string_view::npos && bruch.empty())) return std::nullopt;
    // Bounds the accumulation below before it can overflow; leading zeros count as digits too.
    if (ganz.size() > 13) return std::nullopt;
    Hertz hz = 0;
    for (char c : ganz) hz = hz * 10 + (c - '0');
    // Beyond the highest frequency already before the unit, where the product would overflow.
    if (hz > kHoechsteFrequenzHz / hzJeEinheit) return std::nullopt;
    hz *= hzJeEinheit;
    // The fraction digit by digit, so that no rounding enters before the last hertz.
    Hertz stelle = hzJeEinheit;
    std::size_t i = 0;
    for (; i < bruch.size() && stelle >= 10; ++i) {
        stelle /= 10;
        hz += stelle * (bruch[i] - '0');
    }
    // The first digit below one hertz decides the rounding: in MHz, "0,0000005" becomes 1 Hz.
    if (i < bruch.size() && bruch[i] >= '5') ++hz;
    // Checked again because the fraction or the rounding can pass the limit that the whole part
    // kept.
    if (hz > kHoechsteFrequenzHz) return std::nullopt;
    return hz;
}

std::vector<Scanpunkt> leseScan(const QByteArray& bytes)
{
    std::vector<Scanpunkt> punkte;
    Hertz einheit = kHzJeMHz;
    const QByteArrayList zeilen = bytes.split('\n');
    for (qsizetype n = 0; n < zeilen.size(); ++n) {
        const std::string_view zeile = ohneBlanks(std::string_view(zeilen[n].constData(), std::size_t(zeilen[n].size())));
        if (zeile.empty()) continue;
        // The semicolon is looked for first, because lines of that form also contain commas, as
        // decimal signs.
        const char feldtrenner = zeile.find(';') != std::string_view::npos ? ';' : ',';
        const char dezimal = feldtrenner == ';' ? ',' : '.';
        const std::size_t trenn = zeile.find(feldtrenner);
        std::optional<Hertz> hz;
        std::optional<double> dbm;
        if (trenn != std::string_view::npos) {
            hz = leseFrequenz(zeile.substr(0, trenn), dezimal, einheit);
            dbm = lesePegel(zeile.substr(trenn + 1), dezimal);
        }
        if (hz && dbm) {
            punkte.push_back({*hz, *dbm});
        } else if (punkte.empty()) {
            // A header before the data: it may say that the frequencies are in kHz.
            std::string klein(zeile);
            std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (klein.find("khz") != std::string::npos) einheit = kHzJeKHz;
        } else {
            // Blank lines were counted in n, so the number matches the file's own lines.
            throw Fehler("Zeile " + std::to_string(n + 1) + " des Scans ist kein Paar aus Frequenz und Pegel: \"" +
                         std::string(zeile.substr(0, 40)) + "\"");
        }
    }
    return punkte;
}

std::vector<Sperre> scanSperren(const std::vector<Scanpunkt>& punkte, double schwelleDbm, Hertz breiteHz, const std::string& name)
{
    std::vector<Sperre> sperren;
    for (const Scanpunkt& p : punkte)
        if (p.dbm >= schwelleDbm) sperren.push_back({name, p.hz - breiteHz / 2, p.hz + breiteHz / 2});
    // Sorted by lower end, a range can only meet the last joined one.
    std::sort(sperren.begin(), sperren.end(), [](const Sperre& a, const Sperre& b) { return a.vonHz < b.vonHz; });
    std::vector<Sperre> vereint;
    for (const Sperre& s : sperren) {
        // Both ends are inclusive whole hertz, so ranges ending at 200 and starting at 201 leave
        // no gap and are joined.
        if (!vereint.empty() && s.vonHz <= vereint.back().bisHz + 1) vereint.back().bisHz = std::max(vereint.back().bisHz, s.bisHz);
        else vereint.push_back(s);
    }
    return vereint;
}

}  // namespace mischlupe
