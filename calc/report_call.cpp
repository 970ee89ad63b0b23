#include "calc/report_call.h"

#include "calc/error.h"

namespace mischlupe {

namespace {

// Characters that a POSIX shell takes literally outside quotes, wherever they stand in a word.
constexpr std::string_view kWoertlich =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=,.:/@%";

std::string shellWort(std::string_view wort)
{
    if (!wort.empty() && wort.find_first_not_of(kWoertlich) == std::string_view::npos) return std::string(wort);
    // Within single quotes only the quote itself is special: it ends them, is escaped, and they start anew.
    std::string zitiert = "'";
    for (char c : wort) zitiert += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    return zitiert + "'";
}

}  // namespace

std::vector<std::string> analyseArgumente(const Analyseoptionen& optionen, const std::string& datei)
{
    if (optionen.familien.none()) throw Fehler("Ohne eine Produktfamilie lässt sich der Befehl nicht aufrufen");
    std::string familien;
    for (std::size_t f = 0; f < kFamilien; ++f) {
        if (!optionen.familien.test(f)) continue;
        if (!familien.empty()) familien += '+';
        familien += familienAsciiName(Familie(f));
    }
    std::vector<std::string> argumente{std::string(aufruf::kAnalyse),     std::string(aufruf::kFrei),
                                       std::string(aufruf::kEmpfaenger),  std::string(aufruf::kFamilien),
                                       familien,                          std::string(aufruf::kSendebreite),
                                       optionen.sendebreite,              std::string(aufruf::kRaster),
                                       optionen.raster};
    if (!optionen.abstand.empty()) {
        argumente.emplace_back(aufruf::kAbstand);
        argumente.push_back(optionen.abstand);
    }
    if (optionen.mitNutzfrequenz) argumente.emplace_back(aufruf::kMitNutzfrequenz);
    // A name that starts like an option is still the file.
    if (datei.starts_with('-')) argumente.emplace_back("--");
    argumente.push_back(datei);
    return argumente;
}

std::string shellZeile(const std::vector<std::string>& argumente)
{
    std::string zeile(aufruf::kProgramm);
    for (const std::string& a : argumente) (zeile += ' ') += shellWort(a);
    return zeile;
}

}  // namespace mischlupe
