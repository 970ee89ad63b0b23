#pragma once

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextLayout;
class QTextLine;

namespace mischlupe {

// The program's sheets are laid out in dots of 1/150 inch on any device. At 150 dots per inch the
// window's 800 x 400 picture is drawn dot for dot, 135 mm wide, and a margin of 0,6 inch is a
// whole 90 dots, so that the picture's dots fall on the page's.
inline constexpr int kBlattAufloesung = 150;
inline constexpr int kTitel = 34, kUeberschrift = 23, kText = 18;

// A sheet's page: A4 portrait with its margins, for the PDF and for a printer alike.
QPageLayout blattSeite();

// Sets text, tables and pictures from the top down. A paragraph runs on to the next page line by
// line, a table row by row under its repeated heading row, a picture starts one where it would
// not fit, and a page begun within a section repeats the section's heading, so that nothing is cut.
class Setzer {
public:
    // `feld` is the page's printable area in the sheet's dots.
    Setzer(QPagedPaintDevice& geraet, QPainter& maler, QSize feld);

    int breite() const { return breite_; }

    // Room for h dots, on a new page if this one has not: at the top of a page there is no more.
    void platz(int h);
    // Ends the page, and the section: what follows begins afresh.
    void seitenwechsel();
    void zeile(const QString& text, int pixel, bool fett = false);
    // Wrapped at spaces, and within a word too long for a line: nothing runs off the page.
    void absatz(const QString& text, int pixel = kText, bool fett = false);
    // The height such a paragraph takes on one page.
    int hoehe(const QString& text, int pixel = kText, bool fett = false);
    // A section's heading, on the page of what follows it: at least a line of text, or `danach` dots.
    void ueberschrift(const QString& text, int danach = -1);
    int ueberschriftHoehe() const;
    // What is left of the page.
    int rest() const { return hoehe_ - y_; }
    // Texts in columns of equal width, row by row: as many columns, up to `hoechstens`, as leave
    // every text room; a text too long for any is a paragraph of its own.
    void spalten(const QStringList& texte, int hoechstens);
    // A table under a bold heading row, each column as wide as its widest text; where together
    // they are wider than the page, the widest columns narrow to an equal share of what the
    // others leave, and their texts wrap within them.
    void tabelle(const QStringList& kopf, const std::vector<QStringList>& zeilen, int pixel = kText);
    // A picture dot for dot, this far from the left edge.
    void bild(const QImage& bild, int x = 0);
    // A picture dot for dot where it fits the page, else made smaller to fit, its shape kept.
    void bildEingepasst(const QImage& bild);
    // The size such a picture takes.
    QSize eingepasst(const QImage& bild) const;
    void luecke(int h) { y_ += h; }

private:
    static constexpr int kVorUeberschrift = 14, kNachUeberschrift = 4;

    static int kopfhoehe();
    void kopf(const QString& text);
    void neueSeite();
    // The lines at whole dots, a line's spacing apart, `breite` dots long.
    void setze(QTextLayout& satz, int breite) const;
    // A line's foot, in whole dots below the paragraph's line at `ab`.
    static int unten(const QTextLine& z, qreal ab);
    int tabellenzeileHoehe(const QStringList& texte, bool fett) const;
    void tabellenzeile(const QStringList& texte, bool fett);
    // A column's room for its texts: its width without the gap after it.
    int textbreite(qsizetype spalte) const;

    QPagedPaintDevice& geraet_;
    QPainter& maler_;
    int breite_, hoehe_;
    int y_ = 0;
    int oben_ = 0;           // where this page's text starts, below a repeated heading
    QString abschnitt_;      // the heading of the section being set, none before the first
    QStringList tabellenkopf_;  // the heading row of the table being set, none outside one
    std::vector<int> spalten_;  // that table's column widths, each with the gap after it
    int luft_ = 0;              // that gap
    int tabellenschrift_ = kText;  // and its letters' size
};

// Draws a sheet on the device's pages, the same in page units at any resolution: `setze` sets
// its content into a Setzer over the page's printable area.
void setzeBlatt(QPagedPaintDevice& geraet, const std::function<void(Setzer&)>& setze);

// A sheet as a PDF file's bytes, on the sheet's page: `zeichne` draws it onto the writer.
QByteArray blattPdf(const QString& titel, const std::function<void(QPagedPaintDevice&)>& zeichne);

// The program and its version, as the sheets name them.
QString programmUndVersion();

// Where a sheet comes from, below its title: the date, the file's name unless empty, and the
// program that made it.
void setzeHerkunft(Setzer& s, const QDate& datum, const QString& datei);

}  // namespace mischlupe
