#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cstdlib>
#include <unistd.h>

// Runs the scope as the unprivileged user "nobody" when the tests run as root, whom file
// permissions do not stop; the destructor switches back even when an assertion ends the scope.
class AlsNiemand {
public:
    AlsNiemand() : gewechselt_(geteuid() == 0 && seteuid(kNobody) == 0) {}
    ~AlsNiemand()
    {
        if (gewechselt_ && seteuid(0) != 0) std::abort();
    }
    AlsNiemand(const AlsNiemand&) = delete;
    AlsNiemand& operator=(const AlsNiemand&) = delete;

    // Whether permissions now apply: true when switched, or when not root in the first place.
    bool wirksam() const { return gewechselt_ || geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool gewechselt_;
};
#endif
