#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/analysis.h"
#include "calc/product_list.h"
#include "calc/recomputation_texts.h"
#include "calc/report.h"
#include "display/picture_geometry.h"
#include "display/product_lines.h"

namespace mischlupe {

// The compatibility analysis of the texts a recomputation read, for people: it keeps the hits a
// list shows and counts the others. `halt` and `spaltenbreite` as analysiere takes them.
Analyse analysiereTexte(const Rechentexte& texte, const Analyseoptionen& optionen, const std::atomic<bool>* halt = nullptr,
                        int spaltenbreite = 0);

// The one recomputation that every caller goes through: the window at each trigger, the
// report command, the fuzz target, the tests and the benchmark. Texts go in; the product
// list, the picture, the report and the error come out, with what a failure leaves done.
// Views learn of every result from `berechnet`; work on the texts alone may start at `texteGelesen`.
class Neuberechnung : public QObject {
    Q_OBJECT
public:
    explicit Neuberechnung(const Bildgeometrie& geometrie, QObject* eltern = nullptr);

    // From now on the drawing only computes, and raises its errors, without a picture: for a
    // caller that writes no picture and may have no screen.
    void ohneBild() { mitBild_ = false; }

    // The texts of the next recomputation. Their buffers are kept, so that a keystroke's
    // recomputation allocates nothing.
    Rechentexte& texte() { return texte_; }

    // Reads F, rebuilds the product list from the interferer cells and redraws the picture
    // (Zeichnen). An error ends it where it arises and leaves what was done until then; it is
    // kept as the result's message, announced through `berechnet` and thrown on.
    void Berechnen();

    const Bildgeometrie& geometrie() const { return geometrie_; }
    const ProduktListe& produkte() const { return produkte_; }
    // The picture; null until the first drawing that got past the span check.
    const QImage& bild() const { return bild_; }
    // The message of the last recomputation, empty when it got through.
    const std::string& fehler() const { return fehler_; }
    // The texts the last recomputation read: those of its report and its analysis.
    const Rechentexte& gelesen() const { return gelesen_; }
    // The report of the last recomputation, made at the first request after it. Throws
    // Fehler when its bandwidth text is not number text.
    const Bericht& bericht();
    // The compatibility analysis of the texts the last recomputation read, made at the first
    // request for these options after it. Throws Fehler for what it cannot read.
    const Analyse& analyse(const Analyseoptionen& optionen);
    // An analysis made elsewhere, of `texte` with `optionen`: kept as the one of the last
    // recomputation when that read these texts, so that the next request needs none.
    void nimmAnalyse(const Rechentexte& texte, const Analyseoptionen& optionen, std::shared_ptr<const Analyse> analyse);

    // Another plan takes the place of the one before (loaded, or "Neu"): views let go of what
    // the user set for the old one.
    void neuerPlan() { emit planGewechselt(); }

signals:
    // The texts of a recomputation are read, before its list and picture are made: what works on
    // the texts alone starts here rather than waiting for them.
    void texteGelesen();
    // After every recomputation, also one that failed.
    void berechnet();
    void planGewechselt();

private:
    void Zeichnen(long double F);

    Bildgeometrie geometrie_;
    bool mitBild_ = true;
    Rechentexte texte_;
    ProduktListe produkte_;
    QImage bild_;
    Produktlinien linien_;
    std::string fehler_;
    // The texts the last recomputation read, for its report and its analysis.
    Rechentexte gelesen_;
    std::optional<Bericht> bericht_;
    std::optional<Analyseoptionen> analyseoptionen_;
    std::shared_ptr<const Analyse> analyse_;
};

}  // namespace mischlupe
