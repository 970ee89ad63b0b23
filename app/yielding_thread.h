#pragma once

namespace mischlupe {

// Lowers the calling thread's priority, and that of the threads it starts, so that work beside
// the windows leaves them the time they need to answer on two cores; Linux keeps it per thread.
void gibNach();

}  // namespace mischlupe
