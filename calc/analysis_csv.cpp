/*
 * Writes the answer tables as CSV through one buffering class that takes its header and cells from
 * the shared column arrays. The streaming functions pass pieces to the caller's Schreiber, and the
 * versions returning a string use the same path with a sink that appends. Hits can also be fetched
 * page by page, so that only a page and the buffer are held at once. Each user of the class must
 * end with fertig(), or the last lines stay in the buffer.
 */
#include "calc/analysis_csv.h"

#include <functional>
#include <span>
#include <string_view>

#include "calc/analysis_answers.h"

namespace mischlupe {

namespace {

// Writes a table of the answers as CSV: its header at once, then each row as it comes. It hands
// its lines on in pieces of about kStueck: few calls, and little memory however many rows follow.
template <class Zeile>
class Csv {
public:
    // Keeps only a reference to `ziel`, which must outlive the object. The header goes into the
    // buffer, so a table without rows still yields its header line once fertig() is called.
    Csv(std::span<const Antwortspalte<Zeile>> spalten, const Schreiber& ziel) : spalten_(spalten), ziel_(ziel)
    {
        for (std::size_t i = 0; i < spalten_.size(); ++i) (text_ += i > 0 ? ";" : "") += spalten_[i].kopf;
        text_ += '\n';
    }
    void zeile(const Zeile& zeile)
    {
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            if (i > 0) text_ += ';';
            spalten_[i].text(text_, zeile);
        }
        text_ += '\n';
        // Tested after a whole row, so pieces end at a line end and may run past kStueck by part
        // of a row.
        if (text_.size() >= kStueck) fertig();
    }
    void fertig()
    {
        // Skipping an empty buffer makes the closing call harmless when the last row has just
        // triggered a write.
        if (!text_.empty()) ziel_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kStueck = 1 << 16;
    std::span<const Antwortspalte<Zeile>> spalten_;
    const Schreiber& ziel_;
    std::string text_;
};

std::string alsText(const std::function<void(const Schreiber&)>& schreibe)
{
    std::string text;
    // Copies each piece, because the view points into a buffer that is cleared right after the
    // call.
    schreibe([&](std::string_view stueck) { text += stueck; });
    return text;
}

}  // namespace

std::string trefferCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& schreibe) {
        Csv<Trefferzeile> csv(trefferSpalten(), schreibe);
        for (const Produkt& p : analyse.treffer) csv.zeile({analyse, p});
        csv.fertig();
    });
}

void schreibeTrefferCsv(const Rechentexte& texte, const Analyseoptionen& optionen, const Schreiber& schreibe,
                        std::size_t jeSeite)
{
    Csv<Trefferzeile> csv(trefferSpalten(), schreibe);
    // One Csv spans all pages, so the header is written once. Each row refers to the page passed
    // in, and its cells are text in the buffer before the page goes away.
    fuerJedeTrefferseite(texte, optionen, [&](const Analyse& seite) {
        for (const Produkt& p : seite.treffer) csv.zeile({seite, p});
    }, jeSeite);
    csv.fertig();
}

void schreibeEmpfaengerTrefferCsv(const Analyse& analyse, const Schreiber& schreibe, std::size_t jeSeite)
{
    Csv<Trefferzeile> csv(empfaengerTrefferSpalten(), schreibe);
    for (const Empfaenger& e : analyse.empfaenger) {
        if (e.treffer == 0) continue;  // its count is its list's length
        fuerJedeEmpfaengerTrefferseite(analyse, e, [&](const std::vector<Produkt>& seite) {
            // Passing e.zeile makes the offset count from this receiver's text instead of F's.
            for (const Produkt& p : seite) csv.zeile({analyse, p, e.zeile});
        }, jeSeite);
    }
    csv.fertig();
}

std::string empfaengerTrefferCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& s) { schreibeEmpfaengerTrefferCsv(analyse, s); });
}

void schreibeKanaeleCsv(const Analyse& analyse, const Schreiber& schreibe)
{
    Csv<Kanalzeile> csv(kanalSpalten(), schreibe);
    for (const Rasterkanal& k : analyse.kanaele) csv.zeile({analyse, k});
    csv.fertig();
}

std::string kanaeleCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& s) { schreibeKanaeleCsv(analyse, s); });
}

std::string empfaengerCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& schreibe) {
        Csv<Empfaengerzeile> csv(empfaengerSpalten(), schreibe);
        for (const Empfaenger& e : analyse.empfaenger) csv.zeile({analyse, e});
        csv.fertig();
    });
}

}  // namespace mischlupe
