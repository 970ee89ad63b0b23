#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "calc/coordination_plan.h"
#include "calc/scan_trace.h"

namespace mischlupe {

// Reads a scan in either form: "MHz,dBm" lines with a decimal point, or "MHz;dBm" lines with a
// decimal comma. Lines before the first that reads as a point are headers; one that names kHz
// means the frequencies are in kHz. Throws Fehler naming the line of a later line that does not read.
std::vector<Scanpunkt> leseScan(const QByteArray& bytes);

// The exclusions of a scan: every point at or above the threshold excludes its frequency ± b/2;
// ranges that touch or overlap are joined.
std::vector<Sperre> scanSperren(const std::vector<Scanpunkt>& punkte, double schwelleDbm, Hertz breiteHz, const std::string& name);

// Reads a decimal text of a frequency in the given unit (Hz per unit) into whole hertz, rounded
// to the nearest; none for anything that is not such a text.
std::optional<Hertz> leseFrequenz(std::string_view text, char trenner, Hertz hzJeEinheit);

}  // namespace mischlupe
