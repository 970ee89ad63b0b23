#include "app/coordination_run.h"

#include <QDeadlineTimer>
#include <chrono>
#include <exception>
#include <mutex>

#include "app/yielding_thread.h"

namespace mischlupe {

namespace {

using Uhr = std::chrono::steady_clock;

// Progress a person can follow: more often would only fill the window's queue.
constexpr auto kMeldeAbstand = std::chrono::milliseconds(50);
// How long a halted search may take to end before the window stops waiting for it.
constexpr int kEndeFrist = 5000;

}  // namespace

struct Koordinationslauf::Gemeinsam {
    std::atomic<bool> halt{false};
    std::mutex sperre;
    Koordinationslauf* lauf = nullptr;  // none once the run no longer takes this search's news
    Fortschritt letzter;
    bool unterwegs = false;  // a report waits in the owner's queue
    Uhr::time_point zuletzt;

    // From the search's threads: the newest state, handed on at most every kMeldeAbstand.
    void melde(const Fortschritt& f, const std::shared_ptr<Gemeinsam>& selbst)
    {
        const std::lock_guard s(sperre);
        letzter = f;
        const Uhr::time_point jetzt = Uhr::now();
        if (!lauf || unterwegs || jetzt - zuletzt < kMeldeAbstand) return;
        unterwegs = true;
        zuletzt = jetzt;
        QMetaObject::invokeMethod(
            lauf,
            [selbst, l = lauf] {
                Fortschritt stand;
                {
                    const std::lock_guard dort(selbst->sperre);
                    selbst->unterwegs = false;
                    if (selbst->lauf != l) return;
                    stand = selbst->letzter;
                }
                emit l->fortschritt(stand);
            },
            Qt::QueuedConnection);
    }
};

Koordinationslauf::Koordinationslauf(QObject* eltern) : QObject(eltern) {}

Koordinationslauf::~Koordinationslauf() { warte(); }

bool Koordinationslauf::starte(const Plan& plan, const Suchgrenzen& grenzen)
{
    if (faden_) return false;
    auto g = std::make_shared<Gemeinsam>();
    g->lauf = this;
    gemeinsam_ = g;
    Suchgrenzen eigene = grenzen;
    eigene.halt = &g->halt;
    eigene.fortschritt = [g](const Fortschritt& f) { g->melde(f, g); };
    faden_ = QThread::create([g, plan, eigene] {
        gibNach();
        Koordination k;
        QString fehler;
        try {
            k = koordiniere(plan, eigene);
        } catch (const std::exception& e) {
            // Out of memory, say: the window says so and keeps the plan.
            fehler = QString::fromLocal8Bit(e.what());
        }
        const std::lock_guard s(g->sperre);
        if (!g->lauf) return;
        QMetaObject::invokeMethod(
            g->lauf,
            [g, l = g->lauf, k = std::move(k), fehler] {
                if (l->gemeinsam_ != g) return;
                // The thread is past its last step: this wait only sees it out.
                if (l->faden_->wait(QDeadlineTimer(kEndeFrist))) delete l->faden_;
                else connect(l->faden_, &QThread::finished, l->faden_, &QObject::deleteLater);
                l->faden_ = nullptr;
                l->gemeinsam_.reset();
                if (fehler.isNull()) emit l->fertig(k);
                else emit l->gescheitert(fehler);
            },
            Qt::QueuedConnection);
    });
    faden_->start();
    return true;
}

void Koordinationslauf::halte()
{
    if (gemeinsam_) gemeinsam_->halt = true;
}

bool Koordinationslauf::warte()
{
    if (!faden_) return true;
    halte();
    {
        const std::lock_guard s(gemeinsam_->sperre);
        gemeinsam_->lauf = nullptr;
    }
    gemeinsam_.reset();
    const bool geendet = faden_->wait(QDeadlineTimer(kEndeFrist));
    if (geendet) delete faden_;
    else connect(faden_, &QThread::finished, faden_, &QObject::deleteLater);
    faden_ = nullptr;
    return geendet;
}

}  // namespace mischlupe
