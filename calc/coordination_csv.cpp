/*
 * Turns the outcome of a coordination into text: a table with a row per device, a table of
 * conflicts, and German sentences on the status and on devices left out. The device table is made
 * in two steps, first the answers per device, then their layout as CSV; the rest reads the outcome
 * directly. Devices are identified by their position in plan.geraete, so the outcome must belong
 * to the same plan with its devices in the same order.
 */
#include "calc/coordination_csv.h"

namespace mischlupe {

namespace {

// A field as spreadsheets read it: quoted where it holds the separator, a quote or a line end.
std::string feld(const std::string& text)
{
    if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
    std::string q = "\"";
    // A quote inside the field is doubled: A"B;C becomes "A""B;C".
    for (char c : text) (q += c) += c == '"' ? "\"" : "";
    return q + "\"";
}

std::string anfuehrung(const std::string& t) { return "\u201e" + t + "\u201c"; }

}  // namespace

std::string_view statuswort(const Geraet& g, const std::optional<Hertz>& frequenz)
{
    // Being fixed is tested first, so a fixed device keeps that word whether or not it has a
    // frequency here.
    return g.fest() ? kStatusFest : frequenz ? kStatusZugewiesen : kStatusNichtPlatziert;
}

std::vector<Geraeteantwort> geraeteAntworten(const Plan& plan, const Koordination& k)
{
    // When the fixed devices already clash, no nearest products are computed. The empty entries
    // keep the vector as long as the device list, so indexing by d below still holds.
    const auto naechstes = k.status == Suchstatus::FesteUnvertraeglich ? std::vector<std::optional<NaechstesProdukt>>(plan.geraete.size())
                                                                       : naechsteProdukte(plan, k.frequenz);
    std::vector<Geraeteantwort> antworten;
    for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
        Geraeteantwort a;
        if (k.frequenz[d]) a.frequenz = mhzText(*k.frequenz[d]);
        a.platziert = plan.geraete[d].fest() || k.frequenz[d];
        a.status = statuswort(plan.geraete[d], k.frequenz[d]);
        if (naechstes[d]) {
            // Formula and distance are filled together or both stay empty.
            a.produkt = formelMitNamen(plan, naechstes[d]->form, naechstes[d]->beteiligte);
            a.abstand = khzText(naechstes[d]->margeHz);
        }
        antworten.push_back(std::move(a));
    }
    return antworten;
}

std::string koordinationCsv(const Plan& plan, const Koordination& k)
{
    std::string csv;
    // The emptiness of csv marks the first column, which therefore needs a name that is not empty.
    for (std::string_view spalte : kAntwortSpalten) (csv += csv.empty() ? "" : ";") += spalte;
    csv += '\n';
    const std::vector<Geraeteantwort> antworten = geraeteAntworten(plan, k);
    for (std::size_t d = 0; d < plan.geraete.size(); ++d) {
        const Geraeteantwort& a = antworten[d];
        // Only the name and the formula, which contains names, are quoted; the other texts must
        // stay free of semicolons.
        csv += feld(plan.geraete[d].name) + ';' + a.frequenz + ';' + a.status + ';' + feld(a.produkt) + ';' + a.abstand + '\n';
    }
    return csv;
}

std::string statusZeile(const Plan& plan, const Koordination& k)
{
    const std::string vonN = std::to_string(k.platziert) + " von " + std::to_string(k.zuPlatzieren);
    switch (k.status) {
    case Suchstatus::AllePlatziert: return "Alle platziert: " + vonN + ".\n";
    case Suchstatus::MaximumBewiesen: return "Maximum bewiesen: " + vonN + ".\n";
    case Suchstatus::BestesGefunden: {
        // Every reason other than Knoten and Halt reads as the time limit, so a new one needs its
        // own branch.
        const char* grund = k.abbruch == Abbruch::Knoten ? "Knotengrenze" : k.abbruch == Abbruch::Halt ? "abgebrochen" : "Zeitgrenze";
        return "Bestes gefunden: " + vonN + " (" + grund + ").\n";
    }
    // Leaves the switch for the list of conflicts, the one message without the placed count.
    case Suchstatus::FesteUnvertraeglich: break;
    }
    std::string zeile = "Feste Geräte unverträglich: ";
    for (std::size_t i = 0; i < k.festeKonflikte.size(); ++i) zeile += (i > 0 ? "; " : "") + konfliktText(plan, k.festeKonflikte[i]);
    return zeile + ".\n";
}

std::string bindungsGrund(const Bindung& b)
{
    // Without candidates there is nothing to count, so the sentence ends here.
    if (b.kandidaten == 0) return "kein Rasterpunkt im Bereich";
    std::string grund = "auf " + std::string(b.kandidaten == 1 ? "seinem einen Rasterpunkt" : "jedem seiner " + std::to_string(b.kandidaten) + " Rasterpunkte") +
                        " bindet etwas –";
    std::string teile;
    // Causes with a count of 0 are skipped. With 8 candidates, 3 Sperren, 0 Abstand and 5 Produkte
    // the result is "auf jedem seiner 8 Rasterpunkte bindet etwas – Sperren 3, Produkte 5".
    const auto dazu = [&](std::size_t n, const std::string& was) {
        if (n > 0) teile += (teile.empty() ? " " : ", ") + was + " " + std::to_string(n);
    };
    dazu(b.sperren, "Sperren");
    dazu(b.abstand, "Abstand");
    dazu(b.produkte, "Produkte");
    return grund + teile;
}

std::string bindungsZeilen(const Plan& plan, const Koordination& k)
{
    std::string text;
    for (const Bindung& b : k.bindungen) text += anfuehrung(plan.geraete[b.geraet].name) + " nicht platziert: " + bindungsGrund(b) + ".\n";
    return text;
}

std::string konfliktCsv(const Plan& plan, const std::vector<Konflikt>& konflikte)
{
    std::string csv = "Art;Geraet;Formel;Abstand_kHz\n";
    for (const Konflikt& k : konflikte) {
        csv += k.abstand ? std::string("Abstand") : std::string(familienName(gestalt(k.form).familie));
        csv += ';' + feld(plan.geraete[k.geraet].name) + ';';
        // A spacing conflict has no formula, so the other device's name takes that column.
        csv += feld(k.abstand ? plan.geraete[k.anderes].name : formelMitNamen(plan, k.form, k.beteiligte));
        csv += ';' + khzText(k.ablageHz) + '\n';
    }
    return csv;
}

std::string konfliktText(const Plan& plan, const Konflikt& k)
{
    // The sign is dropped because the sentence states a distance between two devices; the offset
    // of a product below keeps it, as does the CSV.
    if (k.abstand)
        return anfuehrung(plan.geraete[k.geraet].name) + " und " + anfuehrung(plan.geraete[k.anderes].name) + " liegen " +
               khzText(k.ablageHz < 0 ? -k.ablageHz : k.ablageHz) + " kHz auseinander, enger als der Mindestabstand";
    return std::string(familienName(gestalt(k.form).familie)) + " " + formelMitNamen(plan, k.form, k.beteiligte) + " trifft " +
           anfuehrung(plan.geraete[k.geraet].name) + " (Ablage " + khzText(k.ablageHz) + " kHz)";
}

}  // namespace mischlupe
