#include "app/yielding_thread.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace mischlupe {

namespace {

// How far below the windows' threads the work beside them runs.
constexpr int kNachgiebigkeit = 5;

}  // namespace

void gibNach()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, 0, kNachgiebigkeit);
#endif
}

}  // namespace mischlupe
