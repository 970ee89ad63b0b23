#include "calc/report_call.h"

#include "calc/analysis_options.h"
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
    std::vector<std::string> argumente{std::string(aufruf::kAnalyse), std::string(aufruf::kFrei), std::string(aufruf::kEmpfaenger)};
    for (const Analyseoption& o : analyseoptionen()) {
        const std::string name(o.aufruf);
        if (const auto* familien = std::get_if<Familienoption>(&o.art)) {
            std::string liste;
            for (std::size_t f = 0; f < kFamilien; ++f) {
                if (!(optionen.*familien->wert).test(f)) continue;
                if (!liste.empty()) liste += '+';
                liste += familienAsciiName(Familie(f));
            }
            argumente.insert(argumente.end(), {name, liste});
        } else if (const auto* zahl = std::get_if<Zahloption>(&o.art)) {
            const std::string& text = optionen.*zahl->wert;
            if (!text.empty() || zahl->leer.empty()) argumente.insert(argumente.end(), {name, text});
        } else if (optionen.*std::get<Schalteroption>(o.art).wert) {
            argumente.push_back(name);
        }
    }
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
