#include "app/analysis_runner.h"

#include <exception>
#include <numeric>

#include "app/yielding_thread.h"
#include "calc/error.h"
#include "calc/shown_rows.h"

namespace mischlupe {

namespace {

// The answer, or nothing when it was halted before it was whole.
std::shared_ptr<const Analysestand> beantworte(const Rechentexte& texte, const Analyseoptionen& optionen, int breite,
                                               const std::atomic<bool>& halt)
{
    auto stand = std::make_shared<Analysestand>();
    stand->texte = texte;
    stand->optionen = optionen;
    try {
        // The plot's first columns are counted as the products are made.
        Analyse analyse = analysiereTexte(texte, optionen, &halt, breite);
        if (halt) return nullptr;
        stand->treffer.resize(analyse.treffer.size());
        std::iota(stand->treffer.begin(), stand->treffer.end(), std::size_t(0));
        stand->kanaele = gezeigteKanaele(analyse);
        if (breite > 0) {
            stand->achse = startachse(analyse, breite);
            stand->spalten = std::move(analyse.spalten);
        }
        stand->analyse = std::make_shared<const Analyse>(std::move(analyse));
    } catch (const Fehler& e) {
        stand->fehler = e.meldung();
    } catch (const std::exception& e) {
        // Out of memory, say: said in place like any other reason.
        stand->fehler = e.what();
    }
    return halt ? nullptr : stand;
}

}  // namespace

Analyselauf::Analyselauf(QObject* eltern) : QObject(eltern)
{
    // One at a time: a halted analysis ends before the next begins, and the two cores go to it.
    rechner_.setMaxThreadCount(1);
}

Analyselauf::~Analyselauf()
{
    halte();
    rechner_.waitForDone();
}

bool Analyselauf::starte(const Rechentexte& texte, const Analyseoptionen& optionen, int breite)
{
    if (frage_ && frage_->first == texte && frage_->second == optionen) return false;
    halte();
    frage_.emplace(texte, optionen);
    laeuft_ = true;
    halt_ = std::make_shared<std::atomic<bool>>(false);
    rechner_.start([this, texte, optionen, breite, halt = halt_, nummer = ++nummer_] {
        if (*halt) return;
        gibNach();
        std::shared_ptr<const Analysestand> stand = beantworte(texte, optionen, breite, *halt);
        if (!stand) return;
        // Handed to the owner's thread; there an answer that a newer question overtook is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, stand, nummer] {
                if (nummer != nummer_) return;
                laeuft_ = false;
                emit fertig(stand);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void Analyselauf::halte()
{
    if (halt_) *halt_ = true;
    rechner_.clear();
    ++nummer_;
    frage_.reset();
    laeuft_ = false;
}

}  // namespace mischlupe
