#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/coordination_plan.h"

class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;

namespace mischlupe {

// What a column of a plan's table holds: typed text, a choice of names, or a tick.
enum class Spaltenart { Text, Auswahl, Haken };

struct Planspalte {
    Planspalte(QString n, Spaltenart a = Spaltenart::Text, QString h = {}, bool e = true)
        : name(std::move(n)), art(a), hinweis(std::move(h)), eingabe(e)
    {
    }
    QString name;
    Spaltenart art;
    QString hinweis;  // the header's tooltip
    bool eingabe;     // typed or pasted into; else shown only, after every column for input
};

// A table of a plan's tab whose rows the user adds, removes, moves and pastes into; the order of
// the rows is kept as the plan's. Each row carries the object its element was read from, so that
// keys this version does not know are written back.
class Planliste : public QWidget {
    Q_OBJECT
public:
    // `ort` names the table in messages: "Geräte" or "Sperren, Bereiche".
    Planliste(const QString& ort, std::vector<Planspalte> spalten, QWidget* eltern = nullptr);

    QTableWidget* tabelle() const { return tabelle_; }
    QHBoxLayout* knoepfe() const { return knoepfe_; }
    // The names a choice column offers.
    void setzeAuswahl(std::function<QStringList()> auswahl) { auswahl_ = std::move(auswahl); }
    // Asked before rows are removed: a reason not to, or none.
    void setzeEinspruch(std::function<std::optional<QString>(const std::vector<int>& zeilen)> einspruch)
    {
        einspruch_ = std::move(einspruch);
    }
    // The row the user adds, filled with its defaults.
    void setzeVorgabe(std::function<void(int zeile)> vorgabe) { vorgabe_ = std::move(vorgabe); }
    // The columns, by name, that lines with semicolons and no header fill: a file's order.
    void setzeCsvSpalten(const QStringList& namen) { csvSpalten_ = namen; }
    // Without the button and key that add an empty row: rows come from elsewhere.
    void ohneLeereZeilen();

    int zeilen() const;
    int spalte(const QString& name) const;
    QString text(int zeile, int spalte) const;
    bool haken(int zeile, int spalte) const;
    QJsonObject roh(int zeile) const;
    QTableWidgetItem* zelle(int zeile, int spalte) const;

    // Changes by the program, which the user did not make: no signal.
    void leere();
    int haengeAn(const QJsonObject& roh = {});
    void setzeText(int zeile, int spalte, const QString& text);
    void setzeHaken(int zeile, int spalte, bool an);
    void setzeRoh(int zeile, const QJsonObject& roh);
    // Any other change by the program, such as a cell's colour.
    void ohneSignal(const std::function<void()>& aendern);

    // Reads a cell as a number of hertz in a unit; empty is none. Throws Fehler naming the place.
    std::optional<Hertz> hertz(int zeile, int spalte, Hertz hzJeEinheit, Hertz mindestens) const;
    // Throws Fehler "Geräte, Zeile 3, Spalte „Bis_MHz“: …".
    [[noreturn]] void falsch(int zeile, int spalte, const std::string& was) const;
    [[noreturn]] void falsch(int zeile, const std::string& schluessel, const std::string& was) const;

    // The rows the user has selected, ascending.
    std::vector<int> gewaehlteZeilen() const;

    // The user's actions, also reached by the buttons and keys.
    void neueZeile();
    void entferneZeilen();
    void verschiebe(int richtung);
    void leereZellen();
    void fuegeEin(const QString& text);

signals:
    // The user changed the table.
    void geaendert();
    // The user changed the text or tick of a cell.
    void zelleGeaendert(int zeile, int spalte);

private:
    void initZeile(int zeile, const QJsonObject& roh);
    void setzeZelltext(int zeile, int spalte, const QString& text);

    QString ort_;
    std::vector<Planspalte> spalten_;
    int eingabeSpalten_ = 0;
    QTableWidget* tabelle_;
    QHBoxLayout* knoepfe_;
    QWidget* neuKnopf_ = nullptr;
    QAction* neuAktion_ = nullptr;
    std::function<QStringList()> auswahl_;
    std::function<std::optional<QString>(const std::vector<int>&)> einspruch_;
    std::function<void(int)> vorgabe_;
    QStringList csvSpalten_;
    int stumm_ = 0;
};

// The units of the tables' numbers, as their column names say.
inline constexpr Hertz kHzJeMHz = 1'000'000;
inline constexpr Hertz kHzJeKHz = 1'000;

// Hertz as a cell shows them in MHz or kHz: exact, with the decimal comma, without trailing zeros.
QString mhzZelle(Hertz hz);
QString khzZelle(Hertz hz);

// Reads a tick from a pasted text: "ja", "x", "1" or "nein", "0", empty; none for anything else.
std::optional<bool> leseHaken(const QString& text);

// A quoted text, as messages quote names: „Gesang 1“.
std::string inAnfuehrung(const QString& text);

}  // namespace mischlupe
