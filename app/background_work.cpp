/*
 * Runs the work on a new thread while a nested event loop holds the caller here, then joins the
 * thread and rethrows whatever it caught.
 */
#include "app/background_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>
#include <memory>

namespace mischlupe {

namespace {

// A moment the user does not notice: no notice flashes for a short piece of work.
constexpr int kHinweisNachMs = 300;

}  // namespace

void imHintergrund(QWidget* eltern, const QString& was, const std::function<void()>& arbeit)
{
    std::exception_ptr fehler;
    std::unique_ptr<QThread> faden(QThread::create([&] {
        try {
            arbeit();
        } catch (...) {
            fehler = std::current_exception();
        }
    }));
    QProgressDialog hinweis(was, QString(), 0, 0, eltern);
    hinweis.setObjectName(QStringLiteral("hintergrundHinweis"));
    hinweis.setWindowModality(Qt::ApplicationModal);
    hinweis.setMinimumDuration(kHinweisNachMs);
    QEventLoop schleife;
    QObject::connect(faden.get(), &QThread::finished, &schleife, &QEventLoop::quit);
    faden->start();
    // The finished signal comes from the other thread and is therefore queued: work that ends
    // before this loop starts still makes it quit.
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
    faden->wait();
    // Read only after wait(), so it needs no lock.
    if (fehler) std::rethrow_exception(fehler);
}

}  // namespace mischlupe
