#include "display/plan_sheet.h"

#include <algorithm>
#include <cmath>

#include "calc/analysis_answers.h"
#include "calc/analysis_options.h"
#include "calc/number_text.h"
#include "display/analysis_plot.h"
#include "display/qt_text.h"
#include "display/sheet_layout.h"
#include "display/spectrum_drawing.h"

namespace mischlupe {

namespace {

constexpr int kPlotHoehe = 330;
// Bounded lists, so that thousands of hits or free channels take a few lines; the counts stay exact.
constexpr std::size_t kHoechstensTreffer = 20;
constexpr std::size_t kFreieJeSeite = 3;
// Of each receiver's hits, the formulas of the first few; the count beside it stays exact.
constexpr std::size_t kTrefferJeEmpfaenger = 3;
constexpr int kStoerSpalten = 5;
// The window's picture stands this far in, so that a label its axis sets left of its edge shows
// whole; right of it the rest of the line is room for the labels.
constexpr int kBildEinzug = -Bildgeometrie::kVersatzRechts;

QString treffertext(const Produkt& p, const Analyse& a)
{
    return q(produktZeile(p, a, a.fText));
}

// A free raster channel as the sheet names it, with its offset from F in kHz, exact from the texts.
struct Kanaltext {
    const Rasterkanal* kanal;
    long double ablageKHz;
};

Kanaltext kanaltext(const Rasterkanal& k, const Analyse& a) { return {&k, leseZahl(kanalAblageText(k, a))}; }

// The free channels a planner can move to on one side of F, nearest first: the nearest free
// one, then outward each next one at least A from the one before, a few of them.
QStringList ausweichkanaele(const std::vector<Kanaltext>& seite, double abstandKHz, const Analyse& a)
{
    QStringList texte;
    const Kanaltext* letzter = nullptr;
    for (const Kanaltext& k : seite) {
        if (texte.size() == qsizetype(kFreieJeSeite)) break;
        // The texts' own decimals, so that channels exactly A apart count as A apart.
        if (letzter && std::fabs(k.ablageKHz - letzter->ablageKHz) < abstandKHz * (1 - 1e-12)) continue;
        texte << q(kanalMitAblage(*k.kanal, a));
        letzter = &k;
    }
    return texte;
}

// The window's picture with room for the labels under its axis, those of the plan's texts.
QImage spektrumMitRand(const Planblatt& b, int breite)
{
    const QImage& bild = b.spektrum;
    return mitGanzenBeschriftungen(bild, Bildgeometrie(bild.size()), b.nutzfrequenz.toStdString(), b.span.toStdString(),
                                   b.bandbreite.toStdString(), kBildEinzug, std::max(0, breite - kBildEinzug - bild.width()));
}

QString optionentext(const Planblatt& b)
{
    return q(optionensatz(b.optionen, b.bandbreite.toStdString()));
}

// The sheet's content: the first page the plan and its verdict with the pictures, the second the
// interferers and the answers.
void setzePlanblatt(Setzer& s, const Planblatt& b)
{
    const Analyse& a = b.analyse;

    s.zeile(QStringLiteral("Intermodulationsberechnung"), kTitel, true);
    s.luecke(6);
    s.absatz(QStringLiteral("Funkdienst: ") + b.funkdienst);
    s.absatz(QStringLiteral("Ort: ") + b.ort);
    s.absatz(QStringLiteral("Bemerkung: ") + b.bemerkung);
    setzeHerkunft(s, b.datum, b.datei);

    s.ueberschrift(QStringLiteral("Plan"));
    s.absatz(QStringLiteral("Nutzfrequenz: %1 MHz     Bandbreite: %2 kHz     Span: %3 MHz").arg(b.nutzfrequenz, b.bandbreite, b.span));

    // The window's picture, and the analysis over its range, each frequency in its column.
    const QImage spektrum = b.spektrum.isNull() ? QImage() : spektrumMitRand(b, s.breite());
    const Bildgeometrie geometrie(b.spektrum.isNull() ? kFensterbild.groesse() : b.spektrum.size());
    QImage plot(geometrie.breite(), kPlotHoehe, QImage::Format_RGB32);
    const auto achse = Analyseachse::wieDasBild(b.nutzfrequenz.toStdString(), b.span.toStdString(), geometrie);
    zeichneAnalyse(plot, achse.value_or(startachse(a, plot.width())), a, std::nullopt);

    // The verdict, the options it rests on and its evidence: as many hits as leave room for the
    // pictures, the rest on the second page.
    s.ueberschrift(QStringLiteral("Ergebnis"));
    for (const QString& z : urteil(a)) s.absatz(z, kText, true);
    s.absatz(optionentext(b));
    const int bilder = 2 * s.ueberschriftHoehe() + spektrum.height() + plot.height();
    // All hits are counted; the analysis kept the strongest of them to be listed.
    const std::size_t alle = a.trefferAnzahl, behalten = a.treffer.size();
    const QString ueberschrift = QStringLiteral("Treffer im Kanal:");
    const auto weitere = [&](std::size_t n) { return q(undWeitere(n)) + QStringLiteral(" auf der zweiten Seite"); };
    std::size_t vorn = 0;
    if (alle > 0 && s.rest() >= s.hoehe(ueberschrift, kText, true) + s.hoehe(weitere(alle)) + bilder) {
        s.absatz(ueberschrift, kText, true);
        for (; vorn < behalten; ++vorn) {
            const int danach = vorn + 1 < alle ? s.hoehe(weitere(alle - vorn - 1)) : 0;
            if (s.rest() < s.hoehe(treffertext(a.treffer[vorn], a)) + danach + bilder) break;
            s.absatz(treffertext(a.treffer[vorn], a));
        }
    }
    if (vorn < alle) s.absatz(weitere(alle - vorn));

    s.ueberschrift(QStringLiteral("Spektrum"), spektrum.height());
    if (!spektrum.isNull()) s.bild(spektrum);
    s.ueberschrift(QStringLiteral("Analyse"), plot.height());
    s.bild(plot, kBildEinzug);

    // The second page: the interferers and the answers.
    s.seitenwechsel();
    s.ueberschrift(QStringLiteral("Störfrequenzen"));
    QStringList stoerer;
    for (qsizetype r = 0; r < b.stoer.size(); ++r)
        if (!b.stoer[r].isEmpty()) stoerer << QStringLiteral("%1   %2 MHz").arg(q(zeilenName(int(r) + 1)), b.stoer[r].trimmed());
    if (stoerer.isEmpty()) {
        s.zeile(QStringLiteral("keine"), kText);
    } else {
        s.spalten(stoerer, kStoerSpalten);
    }

    if (vorn < alle) {
        s.ueberschrift(QStringLiteral("Weitere Treffer im Kanal"));
        const std::size_t bis = std::min(behalten, vorn + kHoechstensTreffer);
        for (std::size_t i = vorn; i < bis; ++i) s.absatz(treffertext(a.treffer[i], a));
        if (bis < alle) s.absatz(q(undWeitere(alle - bis)));
    }

    // Real alternatives: the nearest free channel on each side of F, and farther ones at least
    // the minimum spacing apart, not a run of raster steps in one gap.
    s.ueberschrift(QStringLiteral("Freie Kanäle"));
    std::vector<Kanaltext> unten, oben;
    std::optional<Kanaltext> aufF;
    for (const Rasterkanal& k : a.kanaele) {
        if (!k.frei()) continue;
        Kanaltext t = kanaltext(k, a);
        if (t.ablageKHz < 0) {
            unten.insert(unten.begin(), std::move(t));
        } else if (t.ablageKHz > 0) {
            oben.push_back(std::move(t));
        } else {
            aufF = std::move(t);
        }
    }
    if (!aufF && unten.empty() && oben.empty()) {
        s.absatz(q(keinFreierSatz(a)));
    } else {
        const double abstand =
            std::fabs(b.optionen.abstand.empty() ? a.bandbreiteKHz : leseDouble(b.optionen.abstand));
        if (aufF)
            s.absatz(QStringLiteral("Der Rasterkanal auf der Nutzfrequenz ist frei: %1 MHz.")
                         .arg(q(allgemeineForm(aufF->kanal->frequenz))));
        s.absatz(QStringLiteral("Auf jeder Seite der Nutzfrequenz der nächste freie Kanal, dann weitere im Abstand von "
                                "mindestens %1 kHz (Mindestabstand) zueinander; %2 Rasterkanäle geprüft.")
                     .arg(q(allgemeineForm(abstand)))
                     .arg(a.kanaele.size()));
        const auto seite = [&](const QString& name, const std::vector<Kanaltext>& kanaele) {
            const QStringList texte = ausweichkanaele(kanaele, abstand, a);
            s.absatz(name + (texte.isEmpty() ? QStringLiteral("kein freier Kanal im Span.") : texte.join(QStringLiteral(", ")) + u'.'));
        };
        seite(QStringLiteral("Unterhalb: "), unten);
        seite(QStringLiteral("Oberhalb: "), oben);
    }

    s.ueberschrift(QStringLiteral("Empfänger"));
    s.absatz(q(empfaengerSatz(a)));
    QStringList gestoert;
    for (const Empfaenger& e : a.empfaenger)
        if (e.gestoert()) gestoert << q(empfaengerBefund(a, e, kTrefferJeEmpfaenger));
    if (!gestoert.isEmpty()) s.absatz(gestoert.join(QStringLiteral("; ")) + QStringLiteral("."));

}

}  // namespace

QStringList urteil(const Analyse& a)
{
    return {q(kanalUrteil(a)), q(empfaengerUrteil(a))};
}

void zeichnePlanblatt(QPagedPaintDevice& geraet, const Planblatt& b)
{
    setzeBlatt(geraet, [&b](Setzer& s) { setzePlanblatt(s, b); });
}

QByteArray planblattPdf(const Planblatt& b)
{
    return blattPdf(QStringLiteral("Intermodulationsberechnung"), [&b](QPagedPaintDevice& pdf) { zeichnePlanblatt(pdf, b); });
}

}  // namespace mischlupe
