#pragma once

#include <QByteArray>

// The three fixed lines every calculation file starts with, as bytes.
inline const QByteArray kKopf = "Intermodulationsberechnung\r\nvon Jorvin Tarnholm (QB4XN)\r\n\r\n";
