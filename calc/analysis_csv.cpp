#include "calc/analysis_csv.h"

#include <functional>
#include <string_view>

#include "calc/exact_offset.h"
#include "calc/number_text.h"

namespace mischlupe {

namespace {

constexpr std::string_view kKeinEmpfaenger = "Keine Störfrequenz eingetragen: kein Empfänger zu prüfen.";

// A product's columns from its frequency on, its offset taken from the text `von`.
void produktSpalten(std::string& csv, const Produkt& p, const Analyse& analyse, const std::string& von)
{
    const Formgestalt& g = gestalt(p.form);
    const std::string frequenz = allgemeineForm(p.frequenz);
    csv += frequenz;
    csv += ';';
    csv += tausendfacheDifferenz(frequenz, von);
    csv += ';';
    csv += familienName(g.familie);
    csv += ';';
    csv += std::to_string(g.ordnung);
    csv += ';';
    csv += formel(p);
    csv += ';';
    csv += werte(p, analyse);
    csv += '\n';
}

}  // namespace

std::string ablageText(const Produkt& produkt, const Analyse& analyse)
{
    return tausendfacheDifferenz(allgemeineForm(produkt.frequenz), analyse.fText);
}

std::string produktZeile(const Produkt& produkt, const Analyse& analyse, const std::string& von)
{
    constexpr std::string_view kLuecke = "   ";
    const std::string frequenz = allgemeineForm(produkt.frequenz);
    std::string zeile = formel(produkt) + " = " + werte(produkt, analyse);
    (((zeile += kLuecke) += familienName(gestalt(produkt.form).familie)) += kLuecke) += frequenz;
    ((zeile += " MHz") += kLuecke) += tausendfacheDifferenz(frequenz, von);
    return zeile + " kHz";
}

std::string abstandText(const Empfaenger& empfaenger, const Analyse& analyse)
{
    return tausendfacheDifferenz(allgemeineForm(*empfaenger.naechstesProdukt), analyse.zeilenText[std::size_t(empfaenger.zeile)]);
}

long double ablageKHz(const Produkt& produkt, const Analyse& analyse) { return leseZahl(ablageText(produkt, analyse)); }

long double abstandKHz(const Empfaenger& empfaenger, const Analyse& analyse)
{
    return leseZahl(abstandText(empfaenger, analyse));
}

std::string treffenText(std::size_t anzahl, std::string_view was)
{
    const std::string wer = anzahl == 0 ? "Kein Produkt trifft " : anzahl == 1 ? "1 Produkt trifft " : std::to_string(anzahl) + " Produkte treffen ";
    return wer + std::string(was);
}

std::string empfaengerSatz(const Analyse& analyse)
{
    const std::size_t n = analyse.empfaenger.size();
    if (n == 0) return std::string(kKeinEmpfaenger);
    std::string gestoert;
    std::size_t k = 0;
    for (const Empfaenger& e : analyse.empfaenger) {
        if (!e.gestoert()) continue;
        gestoert += " " + zeilenName(e.zeile);
        ++k;
    }
    if (k == 0) return n == 1 ? "Der Empfänger ist verträglich." : "Alle " + std::to_string(n) + " Empfänger sind verträglich.";
    return std::to_string(k) + " von " + std::to_string(n) + (n == 1 ? " Empfänger " : " Empfängern ") +
           (k == 1 ? "ist" : "sind") + " nicht verträglich:" + gestoert + ".";
}

std::string empfaengerTrefferSatz(const Analyse& analyse)
{
    const std::size_t n = analyse.empfaenger.size();
    if (n == 0) return std::string(kKeinEmpfaenger);
    std::string getroffen;
    std::size_t k = 0, treffer = 0;
    for (const Empfaenger& e : analyse.empfaenger) {
        if (e.treffer == 0) continue;
        getroffen += " " + zeilenName(e.zeile);
        treffer += std::size_t(e.treffer);
        ++k;
    }
    if (k == 0) return n == 1 ? "Kein Produkt trifft den Empfänger." : "Kein Produkt trifft einen der " + std::to_string(n) + " Empfänger.";
    return std::to_string(treffer) + " Treffer auf " + std::to_string(k) + " von " + std::to_string(n) +
           (n == 1 ? " Empfänger:" : " Empfängern:") + getroffen + ".";
}

namespace {

constexpr std::string_view kTrefferKopf = "Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";

// Collects lines and hands them on in pieces of about this size: few calls, little memory.
class Puffer {
public:
    explicit Puffer(const Schreiber& ziel) : ziel_(ziel) {}
    std::string& text() { return text_; }
    // After each line: hands the piece on once it is large enough.
    void zeileFertig()
    {
        if (text_.size() >= kStueck) fertig();
    }
    void fertig()
    {
        if (!text_.empty()) ziel_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kStueck = 1 << 16;
    const Schreiber& ziel_;
    std::string text_;
};

std::string alsText(const std::function<void(const Schreiber&)>& schreibe)
{
    std::string text;
    schreibe([&](std::string_view stueck) { text += stueck; });
    return text;
}

}  // namespace

std::string trefferCsv(const Analyse& analyse)
{
    std::string csv(kTrefferKopf);
    for (const Produkt& p : analyse.treffer) produktSpalten(csv, p, analyse, analyse.fText);
    return csv;
}

void schreibeTrefferCsv(const Rechentexte& texte, const Analyseoptionen& optionen, const Schreiber& schreibe,
                        std::size_t jeSeite)
{
    Puffer puffer(schreibe);
    puffer.text() = kTrefferKopf;
    fuerJedeTrefferseite(texte, optionen, [&](const Analyse& seite) {
        for (const Produkt& p : seite.treffer) {
            produktSpalten(puffer.text(), p, seite, seite.fText);
            puffer.zeileFertig();
        }
    }, jeSeite);
    puffer.fertig();
}

void schreibeEmpfaengerTrefferCsv(const Analyse& analyse, const Schreiber& schreibe, std::size_t jeSeite)
{
    Puffer puffer(schreibe);
    puffer.text() = "Zeile;Frequenz_MHz;Ablage_kHz;Familie;Ordnung;Formel;Werte\n";
    for (const Empfaenger& e : analyse.empfaenger) {
        if (e.treffer == 0) continue;  // its count is its list's length
        fuerJedeEmpfaengerTrefferseite(analyse, e, [&](const std::vector<Produkt>& seite) {
            for (const Produkt& p : seite) {
                std::string& csv = puffer.text();
                csv += zeilenName(e.zeile);
                csv += ';';
                produktSpalten(csv, p, analyse, analyse.zeilenText[std::size_t(e.zeile)]);
                puffer.zeileFertig();
            }
        }, jeSeite);
    }
    puffer.fertig();
}

std::string empfaengerTrefferCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& s) { schreibeEmpfaengerTrefferCsv(analyse, s); });
}

void schreibeKanaeleCsv(const Analyse& analyse, const Schreiber& schreibe)
{
    Puffer puffer(schreibe);
    std::string& csv = puffer.text();
    csv = "Kanal_MHz;Frei;Treffer\n";
    for (const Rasterkanal& k : analyse.kanaele) {
        csv += allgemeineForm(k.frequenz);
        csv += k.frei() ? ";ja;" : ";;";
        csv += std::to_string(k.treffer);
        csv += '\n';
        puffer.zeileFertig();
    }
    puffer.fertig();
}

std::string kanaeleCsv(const Analyse& analyse)
{
    return alsText([&](const Schreiber& s) { schreibeKanaeleCsv(analyse, s); });
}

std::string empfaengerCsv(const Analyse& analyse)
{
    std::string csv = "Zeile;Frequenz_MHz;Treffer;Abstand_kHz;Zu_nah\n";
    for (const Empfaenger& e : analyse.empfaenger) {
        csv += zeilenName(e.zeile);
        csv += ';';
        csv += allgemeineForm(e.frequenz);
        csv += ';';
        csv += std::to_string(e.treffer);
        csv += ';';
        if (e.naechstesProdukt) csv += abstandText(e, analyse);
        csv += ';';
        for (std::size_t i = 0; i < e.zuNah.size(); ++i) {
            if (i > 0) csv += ' ';
            csv += zeilenName(e.zuNah[i]);
        }
        csv += '\n';
    }
    return csv;
}

}  // namespace mischlupe
