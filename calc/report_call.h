#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/analysis.h"

namespace mischlupe {

// The report command's name and the names of the answers of the analysis that it writes: one home
// for the command that reads them and for whoever writes a call of it. The names of the analysis's
// options are those of analyseoptionen().
namespace aufruf {
inline constexpr std::string_view kProgramm = "mischlupe-report";
inline constexpr std::string_view kAnalyse = "--analyse";
inline constexpr std::string_view kFrei = "--frei";
inline constexpr std::string_view kEmpfaenger = "--empfaenger";
inline constexpr std::string_view kEmpfaengerTreffer = "--empfaenger-treffer";
}  // namespace aufruf

// The arguments with which the command answers the three questions of the analysis for the
// file `datei` with these options: every option given, so that the call does not depend on the
// command's defaults, but an empty one that stands for something, as the minimum spacing does,
// and a switch that is off. Throws Fehler when no family is switched on, which the command cannot
// be asked for.
std::vector<std::string> analyseArgumente(const Analyseoptionen& optionen, const std::string& datei);

// The program's name and the arguments as one line for a POSIX shell, each argument quoted
// where the shell would otherwise read it differently.
std::string shellZeile(const std::vector<std::string>& argumente);

}  // namespace mischlupe
