/*
 * Runs one recomputation from texts to product list and picture, and keeps report and analysis as
 * results made on demand. Berechnen() copies the texts into gelesen_, and the later requests work
 * from that copy, so edits to texte_ in between do not reach them. Each run drops the kept report
 * and analysis first.
 */
#include "display/recomputation.h"

#include "calc/error.h"
#include "calc/number_text.h"
#include "calc/shown_rows.h"
#include "display/spectrum_drawing.h"

#include <exception>

namespace mischlupe {

Analyse analysiereTexte(const Rechentexte& texte, const Analyseoptionen& optionen, const std::atomic<bool>* halt, int spaltenbreite)
{
    return analysiere(texte.F, texte.B, texte.S, texte.stoer, optionen, Trefferwahl{kGezeigteZeilen}, halt, spaltenbreite);
}

Neuberechnung::Neuberechnung(const Bildgeometrie& geometrie, QObject* eltern)
    : QObject(eltern), geometrie_(geometrie), linien_(Bildgeometrie::kLinienOben)
{
}

void Neuberechnung::Berechnen()
{
    // Dropped before texteGelesen goes out: a slot called directly from it may already ask for the
    // analysis, and must get one of the new texts, which then stays kept.
    bericht_.reset();
    analyse_.reset();
    gelesen_ = texte_;
    emit texteGelesen();
    try {
        // The wanted frequency is read once, for the list and the drawing alike.
        const long double F = leseZahl(texte_.F);
        berechneProduktliste(alsDouble(F), texte_.stoer, produkte_);
        Zeichnen(F);
        fehler_.clear();
    } catch (const Fehler& e) {
        fehler_ = e.meldung();
        emit berechnet();
        throw;
    } catch (const std::exception& e) {
        // Out of memory, say: the list may be half rebuilt, so no view may go on showing it.
        fehler_ = e.what();
        emit berechnet();
        throw;
    }
    emit berechnet();
}

void Neuberechnung::Zeichnen(long double F)
{
    if (mitBild_) {
        zeichneSpektrum(bild_, geometrie_, {F, texte_.S, texte_.B}, produkte_, linien_);
    } else {
        pruefeSpektrum(geometrie_, {F, texte_.S, texte_.B}, produkte_);
    }
}

const Bericht& Neuberechnung::bericht()
{
    // Should the constructor throw, bericht_ stays empty and the next request tries again.
    if (!bericht_) bericht_.emplace(gelesen_.F, gelesen_.B, produkte_);
    return *bericht_;
}

const Analyse& Neuberechnung::analyse(const Analyseoptionen& optionen)
{
    if (!analyse_ || analyseoptionen_ != optionen) {
        // Emptied before the options change: if the analysis throws, the old one must not be left
        // standing under the new options.
        analyse_.reset();
        analyseoptionen_ = optionen;
        analyse_ = std::make_shared<const Analyse>(analysiereTexte(gelesen_, optionen));
    }
    // The reference holds until the next Berechnen(), a request with other options or an accepted
    // nimmAnalyse().
    return *analyse_;
}

void Neuberechnung::nimmAnalyse(const Rechentexte& texte, const Analyseoptionen& optionen, std::shared_ptr<const Analyse> analyse)
{
    // An analysis that finishes after newer texts were read no longer matches them and is dropped.
    if (!analyse || texte != gelesen_) return;
    analyseoptionen_ = optionen;
    analyse_ = std::move(analyse);
}

}  // namespace mischlupe
