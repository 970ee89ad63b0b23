#include "display/plan_sheet.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "calc/analysis_answers.h"
#include "calc/analysis_options.h"
#include "calc/number_text.h"
#include "display/analysis_plot.h"
#include "display/font.h"
#include "display/qt_text.h"
#include "display/spectrum_drawing.h"

namespace mischlupe {

namespace {

// The sheet is laid out in dots of 1/150 inch on any device. At 150 dots per inch the window's
// 800 x 400 picture is drawn dot for dot, 135 mm wide, and a margin of 0,6 inch is a whole 90
// dots, so that the picture's dots fall on the page's.
constexpr int kAufloesung = 150;
constexpr double kRandZoll = 0.6;
constexpr int kTitel = 34, kUeberschrift = 23, kText = 18;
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

// Sets text and pictures from the top down. A paragraph runs on to the next page line by line,
// a picture starts one where it would not fit, and a page begun within a section repeats the
// section's heading, so that nothing is cut.
class Setzer {
public:
    // `feld` is the page's printable area in the sheet's dots.
    Setzer(QPagedPaintDevice& geraet, QPainter& maler, QSize feld)
        : geraet_(geraet), maler_(maler), breite_(feld.width()), hoehe_(feld.height())
    {
    }

    int breite() const { return breite_; }

    // Room for h dots, on a new page if this one has not: at the top of a page there is no more.
    void platz(int h)
    {
        if (y_ + h > hoehe_ && y_ > oben_) neueSeite();
    }
    // Ends the page, and the section: what follows begins afresh.
    void seitenwechsel()
    {
        abschnitt_.clear();
        neueSeite();
    }
    void zeile(const QString& text, int pixel, bool fett = false)
    {
        const QFontMetrics m(schrift(pixel, fett));
        platz(m.height());
        maler_.setFont(schrift(pixel, fett));
        maler_.drawText(QRect(0, y_, breite_, m.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += m.height();
    }
    // Wrapped at spaces, and within a word too long for a line: nothing runs off the page.
    void absatz(const QString& text, int pixel = kText, bool fett = false)
    {
        QTextLayout satz(text, schrift(pixel, fett), &geraet_);
        setze(satz);
        // Where the paragraph's part on this page starts, on the page and in the paragraph.
        int anfang = y_;
        qreal ab = 0;
        for (int i = 0; i < satz.lineCount(); ++i) {
            const QTextLine z = satz.lineAt(i);
            if (anfang + unten(z, ab) > hoehe_ && y_ > oben_) {
                neueSeite();
                anfang = y_;
                ab = z.y();
            }
            z.draw(&maler_, QPointF(0, anfang - ab));
            y_ = anfang + unten(z, ab);
        }
    }
    // The height such a paragraph takes on one page.
    int hoehe(const QString& text, int pixel = kText, bool fett = false)
    {
        QTextLayout satz(text, schrift(pixel, fett), &geraet_);
        setze(satz);
        return satz.lineCount() == 0 ? 0 : unten(satz.lineAt(satz.lineCount() - 1), 0);
    }
    // A section's heading, on the page of what follows it: at least a line of text, or `danach` dots.
    void ueberschrift(const QString& text, int danach = -1)
    {
        abschnitt_.clear();
        if (y_ > oben_) luecke(kVorUeberschrift);
        platz(kopfhoehe() + kNachUeberschrift + (danach < 0 ? QFontMetrics(schrift(kText)).height() : danach));
        kopf(text);
        abschnitt_ = text;
    }
    int ueberschriftHoehe() const { return kVorUeberschrift + kopfhoehe() + kNachUeberschrift; }
    // What is left of the page.
    int rest() const { return hoehe_ - y_; }
    // Texts in columns of equal width, row by row: as many columns, up to `hoechstens`, as leave
    // every text room; a text too long for any is a paragraph of its own.
    void spalten(const QStringList& texte, int hoechstens)
    {
        const QFontMetrics m(schrift(kText));
        int laengste = 0;
        for (const QString& t : texte) laengste = std::max(laengste, m.horizontalAdvance(t));
        if (laengste > breite_) {
            for (const QString& t : texte) absatz(t);
            return;
        }
        const int anzahl = std::clamp(breite_ / (laengste + 2 * m.averageCharWidth()), 1, hoechstens);
        const int w = breite_ / anzahl;
        for (qsizetype i = 0; i < texte.size(); i += anzahl) {
            platz(m.height());
            maler_.setFont(schrift(kText));
            for (int s = 0; s < anzahl && i + s < texte.size(); ++s)
                maler_.drawText(QRect(s * w, y_, w, m.height()), Qt::AlignLeft | Qt::AlignVCenter, texte[i + s]);
            y_ += m.height();
        }
    }
    // A picture dot for dot, this far from the left edge.
    void bild(const QImage& bild, int x = 0)
    {
        platz(bild.height());
        maler_.drawImage(QPoint(x, y_), bild);
        y_ += bild.height();
    }
    void luecke(int h) { y_ += h; }

private:
    static constexpr int kVorUeberschrift = 14, kNachUeberschrift = 4;

    static int kopfhoehe() { return QFontMetrics(schrift(kUeberschrift, true)).height(); }
    void kopf(const QString& text)
    {
        maler_.setFont(schrift(kUeberschrift, true));
        maler_.drawText(QRect(0, y_, breite_, kopfhoehe()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += kopfhoehe() + kNachUeberschrift;
    }
    void neueSeite()
    {
        geraet_.newPage();
        y_ = 0;
        if (!abschnitt_.isEmpty()) kopf(abschnitt_ + QStringLiteral(" (Fortsetzung)"));
        oben_ = y_;
    }
    // The lines at whole dots, a line's spacing apart.
    void setze(QTextLayout& satz) const
    {
        QTextOption umbruch;
        umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(umbruch);
        const qreal abstand = std::max<qreal>(0, QFontMetricsF(satz.font(), &geraet_).leading());
        qreal y = 0;
        satz.beginLayout();
        for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
            z.setLineWidth(breite_);
            z.setPosition(QPointF(0, std::ceil(y)));
            y = z.y() + z.height() + abstand;
        }
        satz.endLayout();
    }
    // A line's foot, in whole dots below the paragraph's line at `ab`.
    static int unten(const QTextLine& z, qreal ab) { return static_cast<int>(std::ceil(z.y() + z.height() - ab)); }

    QPagedPaintDevice& geraet_;
    QPainter& maler_;
    int breite_, hoehe_;
    int y_ = 0;
    int oben_ = 0;        // where this page's text starts, below a repeated heading
    QString abschnitt_;   // the heading of the section being set, none before the first
};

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

}  // namespace

QString programmUndVersion()
{
    return QStringLiteral("Mischlupe " MISCHLUPE_VERSION);
}

QStringList urteil(const Analyse& a)
{
    return {q(kanalUrteil(a)), q(empfaengerUrteil(a))};
}

void zeichnePlanblatt(QPagedPaintDevice& geraet, const Planblatt& b)
{
    QPainter maler(&geraet);
    // Every dot of the pictures kept: a PDF would otherwise compress them as photographs.
    maler.setRenderHint(QPainter::LosslessImageRendering);
    // A printer's finer dots draw the same page as the PDF's.
    maler.scale(geraet.logicalDpiX() / double(kAufloesung), geraet.logicalDpiY() / double(kAufloesung));
    const QSize feld = geraet.pageLayout().paintRectPixels(kAufloesung).size();
    Setzer s(geraet, maler, feld);
    const Analyse& a = b.analyse;

    s.zeile(QStringLiteral("Intermodulationsberechnung"), kTitel, true);
    s.luecke(6);
    s.absatz(QStringLiteral("Funkdienst: ") + b.funkdienst);
    s.absatz(QStringLiteral("Ort: ") + b.ort);
    s.absatz(QStringLiteral("Bemerkung: ") + b.bemerkung);
    s.zeile(QStringLiteral("Datum: ") + b.datum.toString(QStringLiteral("dd.MM.yyyy")), kText);
    if (!b.datei.isEmpty()) s.absatz(QStringLiteral("Datei: ") + b.datei);
    s.zeile(QStringLiteral("Erstellt mit ") + programmUndVersion(), kText);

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

QPageLayout planblattSeite()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kRandZoll, kRandZoll, kRandZoll, kRandZoll),
                       QPageLayout::Inch);
}

QByteArray planblattPdf(const Planblatt& b)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&puffer);
    pdf.setResolution(kAufloesung);
    pdf.setPageLayout(planblattSeite());
    pdf.setTitle(QStringLiteral("Intermodulationsberechnung"));
    pdf.setCreator(programmUndVersion());
    zeichnePlanblatt(pdf, b);
    return bytes;
}

}  // namespace mischlupe
