#include "display/frequency_list.h"

#include <QFontMetrics>

#include "calc/coordination_csv.h"
#include "display/font.h"
#include "display/qt_text.h"
#include "display/sheet_layout.h"

namespace mischlupe {

namespace {

// Read off a rack, every frequency has at least the kHz: "606,500"; finer digits stay.
constexpr std::size_t kMindestensStellen = 3;
// The tables in letters a step larger than the sheets' text, to be read at arm's length.
constexpr int kTabellenschrift = kUeberschrift;

QString titelVon(const Frequenzliste& l)
{
    if (!l.plan.titel.empty()) return q(l.plan.titel);
    if (!l.datei.isEmpty()) return l.datei;
    return frequenzlisteName();
}

std::vector<QStringList> geraetezeilen(const Plan& p)
{
    // A plan edited after its coordination may hold frequencies that no longer fit: the list says so.
    const std::vector<bool> konflikt = imKonflikt(p.geraete.size(), konflikte(p, belegungVon(p)));
    std::vector<QStringList> zeilen;
    for (std::size_t d = 0; d < p.geraete.size(); ++d) {
        const Geraet& g = p.geraete[d];
        const QString profil = g.profil < p.profile.size() ? q(p.profile[g.profil].name) : QString();
        QString status = q(statuswort(g, g.frequenzHz));
        if (konflikt[d]) status += QStringLiteral(", ") + q(kStatusKonflikt);
        zeilen.push_back({q(g.name), g.frequenzHz ? listenfrequenz(*g.frequenzHz) : QString(), profil, status});
    }
    return zeilen;
}

std::vector<QStringList> sperrenzeilen(const Plan& p)
{
    std::vector<QStringList> zeilen;
    for (const Sperre& s : p.sperren)
        zeilen.push_back({q(s.name), listenfrequenz(s.vonHz) + QStringLiteral("–") + listenfrequenz(s.bisHz) + QStringLiteral(" MHz")});
    return zeilen;
}

// A list's table under its heading, or "keine" where there is nothing to list.
void abschnitt(Setzer& s, const QString& ueberschrift, const QStringList& kopf, const std::vector<QStringList>& zeilen)
{
    // The heading stays with the table's heading row and first row.
    s.ueberschrift(ueberschrift, 2 * QFontMetrics(schrift(kTabellenschrift)).height());
    if (zeilen.empty()) {
        s.zeile(QStringLiteral("keine"), kText);
    } else {
        s.tabelle(kopf, zeilen, kTabellenschrift);
    }
}

void setzeFrequenzliste(Setzer& s, const Frequenzliste& l)
{
    s.absatz(titelVon(l), kTitel, true);
    s.luecke(6);
    // A list without a title of its own is titled with the file's name already.
    setzeHerkunft(s, l.datum, l.plan.titel.empty() ? QString() : l.datei);

    abschnitt(s, q(kGeraeteTeil),
              {QStringLiteral("Name"), QStringLiteral("Frequenz (MHz)"), QStringLiteral("Profil"), QStringLiteral("Status")},
              geraetezeilen(l.plan));
    abschnitt(s, q(kSperrenTeil), {QStringLiteral("Name"), QStringLiteral("Bereich")}, sperrenzeilen(l.plan));

    if (!l.plot.isNull()) {
        s.ueberschrift(QStringLiteral("Band"), s.eingepasst(l.plot).height());
        s.bildEingepasst(l.plot);
    }
}

}  // namespace

QString listenfrequenz(Hertz hz)
{
    QString text = q(mhzText(hz));
    const qsizetype komma = text.indexOf(u',');
    const qsizetype stellen = komma < 0 ? 0 : text.size() - komma - 1;
    if (komma < 0) text += u',';
    if (stellen < qsizetype(kMindestensStellen)) text += QString(qsizetype(kMindestensStellen) - stellen, u'0');
    return text;
}

void zeichneFrequenzliste(QPagedPaintDevice& geraet, const Frequenzliste& liste)
{
    setzeBlatt(geraet, [&liste](Setzer& s) { setzeFrequenzliste(s, liste); });
}

QByteArray frequenzlistePdf(const Frequenzliste& liste)
{
    return blattPdf(titelVon(liste), [&liste](QPagedPaintDevice& pdf) { zeichneFrequenzliste(pdf, liste); });
}

}  // namespace mischlupe
