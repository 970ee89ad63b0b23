/*
 * Holds one table, analyseoptionen(), against everything that has to agree with it: the defaults,
 * the checks on a typed value, the sentence on the plan sheet, the bash completion and the manual
 * page. The last three tests loop over the table, so an option added there fails until the
 * completion and the manual page name it too. Both of those are read as plain text from paths that
 * the build must define as macros, and the helpers at the top cut them into lines and words.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/analysis_options.h"
#include "calc/error.h"
#include "error_of.h"

using namespace mischlupe;

namespace {

// A file that does not open is recorded as a failure, but the test goes on with an empty text,
// since the fatal ASSERT macros cannot be used in a function that returns a value.
std::string leseText(const char* pfad)
{
    std::ifstream datei(pfad);
    EXPECT_TRUE(datei) << pfad;
    return {std::istreambuf_iterator<char>(datei), {}};
}

std::vector<std::string> zeilenVon(const std::string& text)
{
    std::vector<std::string> zeilen;
    std::istringstream strom(text);
    for (std::string zeile; std::getline(strom, zeile);) zeilen.push_back(zeile);
    return zeilen;
}

// Splits at any run of white space, line breaks included, so a list spread over several lines
// gives the same words and no empty ones.
std::vector<std::string> woerterVon(const std::string& text)
{
    std::vector<std::string> woerter;
    std::istringstream strom(text);
    for (std::string wort; strom >> wort;) woerter.push_back(wort);
    return woerter;
}

// A misspelt name throws. Within the table of cases below that happens inside fehlerVon, so it
// shows as a wrong message for that case.
const Analyseoption& option(std::string_view aufruf)
{
    for (const Analyseoption& o : analyseoptionen())
        if (o.aufruf == aufruf) return o;
    throw Fehler("Keine Option " + std::string(aufruf));
}

}  // namespace

TEST(AnalysisOptions, NewOptionsHoldTheDefaults)
{
    const Analyseoptionen o;
    EXPECT_TRUE(o.familien.all());
    EXPECT_EQ(o.sendebreite, "0");
    EXPECT_EQ(o.raster, "12,5");
    // Empty is not "0": with no text of its own the distance is the bandwidth, while "0" asks for
    // no distance at all.
    EXPECT_EQ(o.abstand, "");
    EXPECT_FALSE(o.mitNutzfrequenz);
}

// A value from the command line is read and checked against its range at once: the message is
// the reason alone, for the command to name the option in.
TEST(AnalysisOptions, AValueIsCheckedAgainstItsRange)
{
    // An empty fehler means the value is accepted. The sign of zero does not count: "-0" passes
    // where 0 is allowed and fails where the value must be above 0. Any real negative fails, even
    // -1E-300.
    const struct {
        std::string_view aufruf, text, fehler;
    } faelle[] = {
        {"--sendebreite", "0", ""},
        {"--sendebreite", "-0", ""},
        {"--sendebreite", "11,25", ""},
        {"--sendebreite", "-5", "Die Sendebreite darf nicht negativ sein"},
        {"--sendebreite", "-1E-300", "Die Sendebreite darf nicht negativ sein"},
        {"--sendebreite", "x", "'x' ist kein gültiger Gleitkommawert"},
        {"--raster", "0,001", ""},
        {"--raster", "0", "Das Raster muss größer als 0 sein"},
        {"--raster", "-0", "Das Raster muss größer als 0 sein"},
        {"--raster", "-12,5", "Das Raster muss größer als 0 sein"},
        {"--raster", "", "'' ist kein gültiger Gleitkommawert"},
        {"--abstand", "0", ""},
        {"--abstand", "200", ""},
        {"--abstand", "-0,001", "Der Mindestabstand darf nicht negativ sein"},
        {"--familien", "IM3+IM3x3", ""},
        {"--familien", "", "Die Liste der Produktfamilien ist leer"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.aufruf) + " " + std::string(f.text));
        Analyseoptionen o;
        const std::string fehler = fehlerVon([&] { setzeOption(o, option(f.aufruf), f.text); });
        if (f.fehler.empty()) {
            EXPECT_EQ(fehler, "<kein Fehler>");
            if (f.aufruf == "--familien") {
                EXPECT_EQ(o.familien, Familienmenge().set(std::size_t(Familie::IM3)).set(std::size_t(Familie::IM3x3)));
            } else {
                // The option keeps the text as typed, not the number read from it: "11,25" stays
                // "11,25" and "-0" stays "-0".
                EXPECT_EQ(o.*std::get<Zahloption>(option(f.aufruf).art).wert, f.text);
            }
        } else {
            EXPECT_EQ(fehler, f.fehler);
            // A refused value must leave the options untouched, so the check has to come before
            // the assignment.
            EXPECT_EQ(o, Analyseoptionen{});
        }
    }
}

// The analysis names the option where its text is no number; a number out of range says so itself.
TEST(AnalysisOptions, TheAnalysisReadsAValueWithTheOptionsName)
{
    Analyseoptionen o;
    o.raster = "x";
    EXPECT_EQ(fehlerVon([&] { optionswert(o, &Analyseoptionen::raster); }), "Raster: 'x' ist kein gültiger Gleitkommawert");
    o.raster = "0";
    EXPECT_EQ(fehlerVon([&] { optionswert(o, &Analyseoptionen::raster); }), "Das Raster muss größer als 0 sein");
    // The raster is still the invalid "0" here; only the member asked for is read, so the message
    // is about the Sendebreite.
    o.sendebreite = "1,2,3";
    EXPECT_EQ(fehlerVon([&] { optionswert(o, &Analyseoptionen::sendebreite); }), "Sendebreite: '1,2,3' ist kein gültiger Gleitkommawert");
    o.abstand = "-3";
    EXPECT_EQ(fehlerVon([&] { optionswert(o, &Analyseoptionen::abstand); }), "Der Mindestabstand darf nicht negativ sein");
    o.abstand = "6,25";
    EXPECT_EQ(optionswert(o, &Analyseoptionen::abstand), 6.25);
}

TEST(AnalysisOptions, ThePlanSheetsSentenceStatesEveryOption)
{
    Analyseoptionen o;
    EXPECT_EQ(optionensatz(o, "12,5"),
              "Optionen der Analyse – Familien: S, H2, H3, H4, H5, IM2, IM3, IM3·3, IM5, IM5·3, IM7; Sendebreite: 0 kHz; "
              "Raster: 12,5 kHz; Mindestabstand: 12,5 kHz (die Bandbreite).");
    // Typed in the other order: the sentence lists families in their own fixed order, and writes
    // the x as a raised dot.
    o.familien = leseFamilien("IM5x3+IM3");
    o.sendebreite = "16";
    o.raster = "25";
    o.abstand = "0";
    o.mitNutzfrequenz = true;
    EXPECT_EQ(optionensatz(o, "12,5"),
              "Optionen der Analyse – Familien: IM3, IM5·3; Sendebreite: 16 kHz; Raster: 25 kHz; Mindestabstand: 0 kHz; "
              "die Nutzfrequenz sendet mit.");
    // Only reachable by clearing the set directly, as an empty list on the command line is an
    // error. The new bandwidth of 25 does not appear, because the distance is still given as "0".
    o.familien.reset();
    EXPECT_EQ(optionensatz(o, "25"),
              "Optionen der Analyse – Familien: keine; Sendebreite: 16 kHz; Raster: 25 kHz; Mindestabstand: 0 kHz; "
              "die Nutzfrequenz sendet mit.");
}

// Each option has its own name on the command line and its own key in the settings file.
TEST(AnalysisOptions, NamesAndKeysAreDistinct)
{
    std::set<std::string_view> namen, schluessel;
    for (const Analyseoption& o : analyseoptionen()) {
        EXPECT_TRUE(o.aufruf.starts_with("--")) << o.aufruf;
        EXPECT_TRUE(namen.insert(o.aufruf).second) << o.aufruf;
        EXPECT_TRUE(schluessel.insert(o.schluessel).second) << o.schluessel;
        // Only a switch has no placeholder. The two tests below rely on this to tell whether a
        // value follows the name.
        EXPECT_EQ(o.platzhalter.empty(), std::holds_alternative<Schalteroption>(o.art)) << o.aufruf;
    }
}

// Bash offers every option of the analysis, and after one that takes a value it offers no file.
TEST(AnalysisOptions, TheBashCompletionNamesEveryOption)
{
    const std::string text = leseText(MISCHLUPE_VERVOLLSTAENDIGUNG);
    const std::string anfang = "compgen -W '";
    const std::size_t liste = text.find(anfang);
    ASSERT_NE(liste, std::string::npos);
    const std::size_t von = liste + anfang.size();
    // Only the first such list is read, up to the next single quote.
    const std::vector<std::string> angeboten = woerterVon(text.substr(von, text.find('\'', von) - von));
    // The patterns of `case "$prev"`: the words a line lists before its ")", joined by "|".
    std::set<std::string> nachWort;
    for (const std::string& zeile : zeilenVon(text)) {
        const std::vector<std::string> woerter = woerterVon(zeile);
        // A pattern counts only if its line ends with the ")", so the commands must start on the
        // next line. From "--raster | --abstand)" come --raster and --abstand; written without
        // spaces around the "|", they would stay one word and match neither.
        if (woerter.empty() || !woerter.back().ends_with(')')) continue;
        for (std::size_t k = 0; k < woerter.size(); ++k) {
            const std::string wort = k + 1 == woerter.size() ? woerter[k].substr(0, woerter[k].size() - 1) : woerter[k];
            if (wort != "|") nachWort.insert(wort);
        }
    }
    for (const Analyseoption& o : analyseoptionen()) {
        const std::string name(o.aufruf);
        EXPECT_NE(std::find(angeboten.begin(), angeboten.end(), name), angeboten.end()) << name;
        if (!o.platzhalter.empty()) {
            EXPECT_TRUE(nachWort.contains(name)) << name;
        }
    }
}

// The manual page explains every option of the analysis, under its name and what follows it.
TEST(AnalysisOptions, TheManualPageNamesEveryOption)
{
    const std::vector<std::string> zeilen = zeilenVon(leseText(MISCHLUPE_HANDBUCH));
    for (const Analyseoption& o : analyseoptionen()) {
        std::string name;
        for (char c : o.aufruf) name += c == '-' ? std::string("\\-") : std::string(1, c);
        // The macro .BI sets its arguments in bold and italic by turns and joins them without a
        // space, hence the space inside the quotes. The hyphens are escaped, so --raster is looked
        // for as \-\-raster, and the whole line must match exactly.
        const std::string eintrag = o.platzhalter.empty() ? ".B " + name : ".BI " + name + " \" " + std::string(o.platzhalter) + "\"";
        EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), eintrag), zeilen.end()) << eintrag;
    }
}
