#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/analysis_plot.h"
#include "display/recomputation.h"

namespace mischlupe {

// One finished answer of the analysis, as a window shows it: what it was made from, the
// analysis or the message of its error, and the rows its lists show.
struct Analysestand {
    Rechentexte texte;
    Analyseoptionen optionen;
    std::shared_ptr<const Analyse> analyse;  // none when it failed
    std::string fehler;
    std::vector<std::size_t> treffer, kanaele;  // into analyse->treffer and ->kanaele
    // The plot's columns at the analysis's start axis, counted by the analysis as it made the products.
    std::optional<Analyseachse> achse;
    Familienspalten spalten;
};

// Runs the analysis beside the event loop of the thread that owns it, one at a time, so that a
// window never waits for it. A newer question halts the one being answered and drops any not yet
// begun; only the answer to the newest is announced, through `fertig` on the owner's thread.
class Analyselauf : public QObject {
    Q_OBJECT
public:
    explicit Analyselauf(QObject* eltern = nullptr);
    // Halts the one running and waits for it to end: no answer is left behind.
    ~Analyselauf() override;

    // Asks anew; false when this question is already being answered or was the last answered.
    // With a plot `breite` pixels wide, its columns at the start axis are counted too.
    bool starte(const Rechentexte& texte, const Analyseoptionen& optionen, int breite = 0);
    // Halts what runs: no answer comes until the next start.
    void halte();
    // Whether an answer is awaited.
    bool laeuft() const { return laeuft_; }

signals:
    void fertig(std::shared_ptr<const Analysestand> stand);

private:
    QThreadPool rechner_;
    std::shared_ptr<std::atomic<bool>> halt_;
    std::uint64_t nummer_ = 0;  // of the newest question
    std::optional<std::pair<Rechentexte, Analyseoptionen>> frage_;
    bool laeuft_ = false;
};

}  // namespace mischlupe
