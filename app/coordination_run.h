#pragma once

#include <QObject>
#include <QThread>
#include <memory>

#include "calc/coordination_limits.h"
#include "calc/coordination_search.h"

namespace mischlupe {

// Runs one coordination at a time on a thread of its own, so that the window goes on answering.
// Its progress comes to the owner's thread queued and thinned out; its answer, also a halted
// one, comes through `fertig`.
class Koordinationslauf : public QObject {
    Q_OBJECT
public:
    explicit Koordinationslauf(QObject* eltern = nullptr);
    // Halts the search, drops its answer and waits for it, for a bounded time.
    ~Koordinationslauf() override;

    // Starts a search of `plan` within `grenzen` (their halt flag and progress are the run's own);
    // false while one runs.
    bool starte(const Plan& plan, const Suchgrenzen& grenzen);
    // Asks the search to stop: it answers with the best it found.
    void halte();
    // Halts the search, drops its answer and waits for its thread to end, for a bounded time;
    // true when it has.
    bool warte();
    bool laeuft() const { return faden_ != nullptr; }

signals:
    void fortschritt(const mischlupe::Fortschritt& stand);
    void fertig(const mischlupe::Koordination& koordination);
    // The search failed, out of memory say: its message.
    void gescheitert(const QString& meldung);

private:
    struct Gemeinsam;
    std::shared_ptr<Gemeinsam> gemeinsam_;  // shared with the thread, which may outlive a lost wait
    QThread* faden_ = nullptr;
};

}  // namespace mischlupe
