/*
 * Sets sheets from the top down with a cursor, y_, that each drawing method moves past what it
 * drew. Before drawing, methods reserve their height through platz(), which turns to neueSeite()
 * when the page is full; absatz() makes that check itself for each line. neueSeite() repeats the
 * headings held in abschnitt_ and tabellenkopf_, so when these are set or cleared decides what a
 * new page shows. setzeBlatt() provides painter, scale and Setzer, and blattPdf() provides a PDF
 * writer to draw on.
 */
#include "display/sheet_layout.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "display/font.h"

namespace mischlupe {

namespace {

constexpr double kRandZoll = 0.6;

}  // namespace

QPageLayout blattSeite()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kRandZoll, kRandZoll, kRandZoll, kRandZoll),
                       QPageLayout::Inch);
}

Setzer::Setzer(QPagedPaintDevice& geraet, QPainter& maler, QSize feld)
    : geraet_(geraet), maler_(maler), breite_(feld.width()), hoehe_(feld.height())
{
}

void Setzer::platz(int h)
{
    // The second condition stops a block taller than a page from turning pages in vain: at the top
    // of the text it is drawn where it is, even if it runs past the foot.
    if (y_ + h > hoehe_ && y_ > oben_) neueSeite();
}

void Setzer::seitenwechsel()
{
    // Cleared first, or the new page would open with the old section's heading as a continuation.
    abschnitt_.clear();
    neueSeite();
}

void Setzer::zeile(const QString& text, int pixel, bool fett)
{
    const QFontMetrics m(schrift(pixel, fett));
    platz(m.height());
    // Set only after platz(), since a page turn draws repeated headings and leaves their font on
    // the painter.
    maler_.setFont(schrift(pixel, fett));
    maler_.drawText(QRect(0, y_, breite_, m.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += m.height();
}

void Setzer::absatz(const QString& text, int pixel, bool fett)
{
    QTextLayout satz(text, schrift(pixel, fett), &geraet_);
    // The whole paragraph is laid out once, as if on an endless page; the loop then maps its lines
    // onto real pages.
    setze(satz, breite_);
    // Where the paragraph's part on this page starts, on the page and in the paragraph.
    int anfang = y_;
    qreal ab = 0;
    for (int i = 0; i < satz.lineCount(); ++i) {
        const QTextLine z = satz.lineAt(i);
        if (anfang + unten(z, ab) > hoehe_ && y_ > oben_) {
            neueSeite();
            anfang = y_;
            // From here the paragraph's own y is counted from this line. With z.y() = 600 and a
            // new page starting at 27, the line is drawn at 600 + (27 - 600) = 27.
            ab = z.y();
        }
        z.draw(&maler_, QPointF(0, anfang - ab));
        y_ = anfang + unten(z, ab);
    }
}

int Setzer::hoehe(const QString& text, int pixel, bool fett)
{
    QTextLayout satz(text, schrift(pixel, fett), &geraet_);
    setze(satz, breite_);
    return satz.lineCount() == 0 ? 0 : unten(satz.lineAt(satz.lineCount() - 1), 0);
}

void Setzer::ueberschrift(const QString& text, int danach)
{
    // The old section ends before platz() may turn the page, and the new one is noted only after
    // its heading is drawn. Otherwise that page would carry a continuation heading above the real
    // one.
    abschnitt_.clear();
    // No gap at the top of a page, where nothing stands above to be set apart.
    if (y_ > oben_) luecke(kVorUeberschrift);
    platz(kopfhoehe() + kNachUeberschrift + (danach < 0 ? QFontMetrics(schrift(kText)).height() : danach));
    kopf(text);
    abschnitt_ = text;
}

int Setzer::ueberschriftHoehe() const { return kVorUeberschrift + kopfhoehe() + kNachUeberschrift; }

void Setzer::spalten(const QStringList& texte, int hoechstens)
{
    const QFontMetrics m(schrift(kText));
    int laengste = 0;
    for (const QString& t : texte) laengste = std::max(laengste, m.horizontalAdvance(t));
    if (laengste > breite_) {
        for (const QString& t : texte) absatz(t);
        return;
    }
    // At a width of 1060, a longest text of 200 and an average character of 9 dots, 1060 / 218
    // gives 4 columns of 265. The lower bound matters when the longest text fits but its gap does
    // not; `hoechstens` must be at least 1.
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

void Setzer::tabelle(const QStringList& kopf, const std::vector<QStringList>& zeilen, int pixel)
{
    // Size, gap and widths are kept in members because neueSeite() needs them to repeat the
    // heading row in the middle of the table.
    tabellenschrift_ = pixel;
    // Measured on the device, as the texts are laid out on it.
    const QFontMetricsF m(schrift(pixel), &geraet_), mf(schrift(pixel, true), &geraet_);
    // A gap of two characters after every column but the last.
    luft_ = int(std::ceil(2 * m.averageCharWidth()));
    // The heading decides the number of columns: a row's cells beyond it are not drawn, and a
    // shorter row leaves its last columns blank.
    spalten_.assign(std::size_t(kopf.size()), 0);
    for (qsizetype s = 0; s < kopf.size(); ++s) {
        qreal breiteste = mf.horizontalAdvance(kopf[s]);
        for (const QStringList& z : zeilen)
            if (s < z.size()) breiteste = std::max(breiteste, m.horizontalAdvance(z[s]));
        // Whole dots up, and one more: an advance's fraction must not wrap the text it measured.
        spalten_[std::size_t(s)] = int(std::ceil(breiteste)) + 1 + (s + 1 < kopf.size() ? luft_ : 0);
    }
    // Too wide together: the narrow columns keep their width, the wide ones share the rest alike.
    if (std::accumulate(spalten_.begin(), spalten_.end(), 0LL) > breite_) {
        std::vector<std::size_t> folge(spalten_.size());
        std::iota(folge.begin(), folge.end(), std::size_t(0));
        std::ranges::sort(folge, {}, [this](std::size_t s) { return spalten_[s]; });
        int rest = breite_;
        for (std::size_t i = 0; i < folge.size(); ++i) {
            // Going from narrow to wide, each column takes at most an equal share of what is left,
            // and what it does not use goes to the wider ones. Widths 100, 500 and 700 on 900
            // dots: shares of 300, 400 and 400 give 100, 400 and 400.
            const int anteil = rest / int(folge.size() - i);
            int& w = spalten_[folge[i]];
            w = std::max(1, std::min(w, anteil));
            rest -= w;
        }
    }
    // The heading row stays with the first row below it.
    platz(tabellenzeileHoehe(kopf, true) + (zeilen.empty() ? 0 : tabellenzeileHoehe(zeilen.front(), false)));
    tabellenzeile(kopf, true);
    // Noted only once the heading row is drawn: set earlier, a page turn in the platz() above
    // would draw it, and the call after it would draw it again.
    tabellenkopf_ = kopf;
    for (const QStringList& z : zeilen) {
        platz(tabellenzeileHoehe(z, false));
        tabellenzeile(z, false);
    }
    // Ends the repetition, so that page turns after the table do not bring its heading row back.
    tabellenkopf_.clear();
    spalten_.clear();
}

int Setzer::tabellenzeileHoehe(const QStringList& texte, bool fett) const
{
    // One line of the font is the least height, so a row with no cells still takes up space.
    int h = QFontMetrics(schrift(tabellenschrift_, fett)).height();
    for (qsizetype s = 0; s < texte.size() && s < qsizetype(spalten_.size()); ++s) {
        QTextLayout satz(texte[s], schrift(tabellenschrift_, fett), &geraet_);
        setze(satz, textbreite(s));
        if (satz.lineCount() > 0) h = std::max(h, unten(satz.lineAt(satz.lineCount() - 1), 0));
    }
    return h;
}

void Setzer::tabellenzeile(const QStringList& texte, bool fett)
{
    // The same measure that tabelle() reserved with; if the two differed, a row could run past the
    // page's foot.
    const int h = tabellenzeileHoehe(texte, fett);
    int x = 0;
    for (qsizetype s = 0; s < texte.size() && s < qsizetype(spalten_.size()); ++s) {
        QTextLayout satz(texte[s], schrift(tabellenschrift_, fett), &geraet_);
        setze(satz, textbreite(s));
        satz.draw(&maler_, QPointF(x, y_));
        x += spalten_[std::size_t(s)];
    }
    y_ += h;
}

int Setzer::textbreite(qsizetype spalte) const
{
    const int w = spalten_[std::size_t(spalte)];
    // Only the last column has no gap to take off. At least one dot remains, even where narrowing
    // left a column smaller than its gap.
    return spalte + 1 < qsizetype(spalten_.size()) ? std::max(1, w - luft_) : w;
}

void Setzer::bild(const QImage& bild, int x)
{
    platz(bild.height());
    maler_.drawImage(QPoint(x, y_), bild);
    y_ += bild.height();
}

QSize Setzer::eingepasst(const QImage& bild) const
{
    // Measured against the whole text area of a page, not what is left of this one: a picture that
    // would fit on a fresh page moves there at full size. In a field 1000 dots wide, one of 1200 x
    // 600 becomes 1000 x 500.
    const QSize feld(breite_, hoehe_ - oben_);
    return bild.width() <= feld.width() && bild.height() <= feld.height() ? bild.size() : bild.size().scaled(feld, Qt::KeepAspectRatio);
}

void Setzer::bildEingepasst(const QImage& bild)
{
    if (bild.isNull()) return;
    const QSize groesse = eingepasst(bild);
    if (groesse == bild.size()) {
        this->bild(bild);
        return;
    }
    platz(groesse.height());
    // The picture's own dots go into the page; only the page's scale draws them smaller.
    maler_.drawImage(QRect(QPoint(0, y_), groesse), bild);
    y_ += groesse.height();
}

int Setzer::kopfhoehe() { return QFontMetrics(schrift(kUeberschrift, true)).height(); }

void Setzer::kopf(const QString& text)
{
    maler_.setFont(schrift(kUeberschrift, true));
    maler_.drawText(QRect(0, y_, breite_, kopfhoehe()), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += kopfhoehe() + kNachUeberschrift;
}

void Setzer::neueSeite()
{
    geraet_.newPage();
    y_ = 0;
    // Both headings are drawn directly, without platz(), so a page turn cannot set off another.
    if (!abschnitt_.isEmpty()) kopf(abschnitt_ + QStringLiteral(" (Fortsetzung)"));
    if (!tabellenkopf_.isEmpty()) tabellenzeile(tabellenkopf_, true);
    // Taken last, so that platz() and absatz() count a page holding only repeated headings as
    // still empty.
    oben_ = y_;
}

void Setzer::setze(QTextLayout& satz, int breite) const
{
    QTextOption umbruch;
    umbruch.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(umbruch);
    // A font may report negative leading, which would pull the lines into each other.
    const qreal abstand = std::max<qreal>(0, QFontMetricsF(satz.font(), &geraet_).leading());
    qreal y = 0;
    satz.beginLayout();
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth(breite);
        // Rounded up line by line: at a height of 20.4 and no leading, the lines start at 0, 21
        // and 42.
        z.setPosition(QPointF(0, std::ceil(y)));
        y = z.y() + z.height() + abstand;
    }
    satz.endLayout();
}

// For a line at 42 of height 20.4 and a part starting at 21, the foot is 41.4, rounded up to 42.
int Setzer::unten(const QTextLine& z, qreal ab) { return static_cast<int>(std::ceil(z.y() + z.height() - ab)); }

void setzeBlatt(QPagedPaintDevice& geraet, const std::function<void(Setzer&)>& setze)
{
    // Painting ends when this goes out of scope on return, which also finishes the document on the
    // device.
    QPainter maler(&geraet);
    // Every dot of the pictures kept: a PDF would otherwise compress them as photographs.
    maler.setRenderHint(QPainter::LosslessImageRendering);
    // A printer's finer dots draw the same page as the PDF's.
    maler.scale(geraet.logicalDpiX() / double(kBlattAufloesung), geraet.logicalDpiY() / double(kBlattAufloesung));
    const QSize feld = geraet.pageLayout().paintRectPixels(kBlattAufloesung).size();
    Setzer s(geraet, maler, feld);
    setze(s);
}

QByteArray blattPdf(const QString& titel, const std::function<void(QPagedPaintDevice&)>& zeichne)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&puffer);
    // Resolution, page and document details are set before `zeichne` opens a painter on the
    // writer, as the first page is laid out at that moment.
    pdf.setResolution(kBlattAufloesung);
    pdf.setPageLayout(blattSeite());
    pdf.setTitle(titel);
    pdf.setCreator(programmUndVersion());
    // The bytes are complete once the painter opened in here has ended, so `zeichne` must not
    // leave one active; setzeBlatt() ends its own.
    zeichne(pdf);
    return bytes;
}

QString programmUndVersion()
{
    return QStringLiteral("Mischlupe " MISCHLUPE_VERSION);
}

void setzeHerkunft(Setzer& s, const QDate& datum, const QString& datei)
{
    s.zeile(QStringLiteral("Datum: ") + datum.toString(QStringLiteral("dd.MM.yyyy")), kText);
    // A paragraph rather than a single line, because a long file name has to wrap.
    if (!datei.isEmpty()) s.absatz(QStringLiteral("Datei: ") + datei);
    s.zeile(QStringLiteral("Erstellt mit ") + programmUndVersion(), kText);
}

}  // namespace mischlupe
