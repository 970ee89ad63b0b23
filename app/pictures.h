#pragma once

#include <QIcon>

namespace mischlupe {

// The pictures of the tool buttons (16 x 16) and the program's icon, painted here.
QIcon bildNeu();        // a blank sheet with rays
QIcon bildLaden();      // a written sheet with rays
QIcon bildSpeichern();  // a sheet and a red arrow into a diskette
QIcon bildDrucken();    // a printer
QIcon bildQuit();       // an open door
QIcon programmSymbol(); // a dish antenna on a stand

}  // namespace mischlupe
