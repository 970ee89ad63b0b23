/*
 * Turns a plan's devices into a semicolon-separated table with decimal commas and reads such a
 * table back against the plan's profiles. Writing goes row by row through inEinheit for the
 * numbers and feld for the quoting. Reading cuts the text into lines, maps the header to column
 * places and builds a device from every line that is not blank. It returns a new list and leaves
 * the plan as it is; the first bad value ends it with an exception.
 */
#include "storage/device_csv.h"

#include <array>
#include <optional>

#include "calc/error.h"
#include "storage/scan_file.h"

namespace mischlupe {

namespace {

constexpr Hertz kHzJeMHz = 1'000'000;
constexpr Hertz kHzJeKHz = 1'000;
constexpr const auto& kSpalten = kGeraeteSpalten;
// The values index kSpalten, so their order must match kGeraeteSpalten.
enum Spalte { kName, kFrequenz, kVon, kBis, kRaster, kProfil };

// Quotes a text only where a separator, quote or line break makes it necessary, and doubles inner
// quotes: a;b"c becomes "a;b""c".
std::string feld(const std::string& text)
{
    if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
    std::string q = "\"";
    for (char c : text) (q += c) += c == '"' ? "\"" : "";
    return q + "\"";
}

// A number of hertz in a unit, with the decimal comma and no trailing zeros.
std::string inEinheit(Hertz hz, Hertz einheit)
{
    std::string text = std::to_string(hz / einheit);
    if (hz % einheit == 0) return text;
    // Adding the unit and cutting off its leading 1 keeps the zeros after the comma: 145012500 Hz
    // in MHz leaves 12500, 1012500 becomes 012500, and the result is 145,0125.
    std::string rest = std::to_string(einheit + hz % einheit).substr(1);
    rest.erase(rest.find_last_not_of('0') + 1);
    return text + "," + rest;
}

// Starts with one empty field, so a trailing semicolon yields a last empty field and an empty line
// yields one.
std::vector<std::string> felderVon(std::string_view zeile)
{
    std::vector<std::string> felder(1);
    bool zitat = false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (zitat) {
            // Inside quotes a doubled quote stands for one; ++i steps over the second so that it
            // does not end the quoting.
            if (c == '"' && i + 1 < zeile.size() && zeile[i + 1] == '"') felder.back() += zeile[++i];
            else if (c == '"') zitat = false;
            else felder.back() += c;
        } else if (c == '"') {
            zitat = true;
        } else if (c == ';') {
            felder.emplace_back();
        } else if (c != '\r') {
            felder.back() += c;
        }
    }
    return felder;
}

}  // namespace

std::string geraeteCsv(const Plan& plan)
{
    std::string csv;
    for (std::string_view spalte : kSpalten) (csv += csv.empty() ? "" : ";") += spalte;
    csv += '\n';
    for (const Geraet& g : plan.geraete) {
        csv += feld(g.name) + ';' + (g.frequenzHz ? inEinheit(*g.frequenzHz, kHzJeMHz) : "") + ';';
        // Without a range the cells stay but are empty, so the profile remains in the sixth
        // column.
        if (g.abstimmbar()) csv += inEinheit(g.vonHz, kHzJeMHz) + ';' + inEinheit(g.bisHz, kHzJeMHz) + ';' + inEinheit(g.rasterHz, kHzJeKHz);
        else csv += ";;";
        csv += ';' + feld(plan.profile[g.profil].name) + '\n';
    }
    return csv;
}

std::vector<Geraet> leseGeraeteCsv(const QByteArray& bytes, const Plan& plan)
{
    // Spreadsheets write UTF-8 CSV with a byte order mark before the first column's name.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::string text = bytes.toStdString();
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    std::vector<std::string> zeilen;
    // The <= gives a text that ends in a line feed one last empty line, which the blank check
    // below skips.
    for (std::size_t a = 0; a <= text.size();) {
        const std::size_t e = std::min(text.find('\n', a), text.size());
        zeilen.push_back(text.substr(a, e - a));
        a = e + 1;
    }
    if (zeilen.empty()) throw Fehler("Geräteliste nicht gelesen: sie ist leer");
    // Unknown headings are passed over, and a repeated heading counts at its last place.
    std::array<std::optional<std::size_t>, kSpalten.size()> stelle;
    const std::vector<std::string> kopf = felderVon(zeilen[0]);
    for (std::size_t i = 0; i < kopf.size(); ++i)
        for (std::size_t s = 0; s < kSpalten.size(); ++s)
            if (kopf[i] == kSpalten[s]) stelle[s] = i;
    for (Spalte s : {kName, kProfil})
        if (!stelle[s]) throw Fehler("Geräteliste nicht gelesen: der Kopfzeile fehlt die Spalte \"" + std::string(kSpalten[s]) + "\"");
    std::vector<Geraet> geraete;
    for (std::size_t n = 1; n < zeilen.size(); ++n) {
        if (zeilen[n].find_first_not_of(" \r\t") == std::string::npos) continue;
        const std::vector<std::string> f = felderVon(zeilen[n]);
        // A missing optional column and a row that is too short both read as empty text.
        const auto wert = [&](Spalte s) { return stelle[s] && *stelle[s] < f.size() ? f[*stelle[s]] : std::string(); };
        const auto falsch = [&](Spalte s, const std::string& was) {
            throw Fehler("Geräteliste nicht gelesen: Zeile " + std::to_string(n + 1) + ", Spalte \"" + std::string(kSpalten[s]) + "\": " + was);
        };
        const auto zahl = [&](Spalte s, Hertz einheit) {
            const std::optional<Hertz> hz = leseFrequenz(wert(s), ',', einheit);
            if (!hz || *hz == 0) falsch(s, std::string(kKeineZahlUeberNull) + "\"" + wert(s) + "\"");
            return *hz;
        };
        Geraet g;
        g.name = wert(kName);
        if (g.name.empty()) falsch(kName, "der Name ist leer");
        const std::string profil = wert(kProfil);
        std::size_t p = 0;
        while (p < plan.profile.size() && plan.profile[p].name != profil) ++p;
        if (p == plan.profile.size()) falsch(kProfil, std::string(kKeinProfilDiesesNamens) + "\"" + profil + "\"");
        g.profil = p;
        if (!wert(kFrequenz).empty()) g.frequenzHz = zahl(kFrequenz, kHzJeMHz);
        // One filled range cell sends all three through zahl, so a range is taken whole or
        // refused.
        if (!wert(kVon).empty() || !wert(kBis).empty() || !wert(kRaster).empty()) {
            g.vonHz = zahl(kVon, kHzJeMHz);
            g.bisHz = zahl(kBis, kHzJeMHz);
            g.rasterHz = zahl(kRaster, kHzJeKHz);
            if (g.bisHz < g.vonHz) falsch(kBis, std::string(kBisUnterVon));
        }
        if (!g.frequenzHz && !g.abstimmbar()) falsch(kFrequenz, std::string(kWederFrequenzNochBereich));
        // A fixed device needs no range: a frequency beside one was assigned, as the list writes it.
        g.zugewiesen = g.frequenzHz && g.abstimmbar();
        geraete.push_back(g);
    }
    return geraete;
}

}  // namespace mischlupe
