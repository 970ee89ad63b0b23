#pragma once

#include <string>
#include <vector>

#include "calc/coordination_plan.h"

namespace mischlupe {

// One point of a scan: a frequency and the level measured there.
struct Scanpunkt {
    Hertz hz = 0;
    double dbm = 0;
};

// A scan as the plan names it: its points, the level from which a point excludes its frequency,
// and the width it excludes around it.
struct Scanspur {
    std::string name;
    std::vector<Scanpunkt> punkte;
    double schwelleDbm = 0;
    Hertz breiteHz = 0;
};

}  // namespace mischlupe
