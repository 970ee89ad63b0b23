/*
 * Converts between a plan's devices and the table's cell texts: one way writes the frequencies
 * that are set as MHz text, the other parses cells into new devices. Both only read the plan; the
 * caller writes the texts or adds the devices.
 */
#include "app/coordination_transfer.h"

#include <algorithm>

#include "calc/error.h"
#include "calc/number_text.h"
#include "calc/row_name.h"
#include "storage/scan_file.h"

namespace mischlupe {

namespace {

constexpr Hertz kHzJeMHz = 1'000'000;

std::string anfuehrung(const std::string& t) { return "\u201e" + t + "\u201c"; }

}  // namespace

QStringList tabellenTexte(const Plan& plan)
{
    QStringList texte;
    for (const Geraet& g : plan.geraete)
        if (g.frequenzHz) texte << QString::fromStdString(mhzText(*g.frequenzHz));
    return texte;
}

std::vector<Geraet> geraeteAusTabelle(const Plan& plan, const QStringList& zellen)
{
    std::vector<Geraet> geraete;
    // Empty cells are skipped but still counted, so a value in the third cell is named after row 3
    // even when the two above it are empty.
    for (qsizetype r = 0; r < zellen.size(); ++r) {
        const std::string text = zellen[r].trimmed().toStdString();
        if (text.empty()) continue;
        const std::string name = zeilenName(int(r) + 1);
        if (plan.profile.empty())
            throw Fehler("Der Plan hat kein Profil: die Geräte aus der Tabelle brauchen eines. Erst unter „Profile“ eines anlegen");
        const std::optional<Hertz> hz = leseFrequenz(text, kDezimaltrenner, kHzJeMHz);
        if (!hz || *hz <= 0) throw Fehler("In Zeile " + name + " der Tabelle steht " + anfuehrung(text) + ", keine Frequenz in MHz wie 606,5");
        if (std::any_of(plan.geraete.begin(), plan.geraete.end(), [&](const Geraet& g) { return g.name == name; }))
            throw Fehler("Im Plan gibt es schon ein Gerät " + anfuehrung(name) + ": erst umbenennen oder entfernen, dann übernehmen");
        Geraet g;
        g.name = name;
        // Index of the first profile, which exists because an empty profile list has thrown above.
        g.profil = 0;
        g.frequenzHz = hz;
        geraete.push_back(std::move(g));
    }
    return geraete;
}

}  // namespace mischlupe
