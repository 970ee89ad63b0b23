/*
 * Checks the call text built from analysis options and a file name: two helpers fill the options,
 * analyseArgumente turns them into arguments, and shellZeile writes those as one line for a shell.
 * The tests compare the whole line, so option order, spacing and quoting all count. Numbers stay
 * the texts they were given, decimal comma included.
 */
#include <gtest/gtest.h>

#include "calc/error.h"
#include "calc/report_call.h"

using namespace mischlupe;

namespace {

Analyseoptionen optionen(Familienmenge familien, std::string sendebreite, std::string raster, std::string abstand)
{
    Analyseoptionen o;
    o.familien = familien;
    o.sendebreite = std::move(sendebreite);
    o.raster = std::move(raster);
    o.abstand = std::move(abstand);
    return o;
}

Familienmenge nur(std::initializer_list<Familie> familien)
{
    Familienmenge m;
    // The enumerator's value is the bit's index, so naming a family twice changes nothing.
    for (Familie f : familien) m.set(std::size_t(f));
    return m;
}

}  // namespace

TEST(ReportCall, EveryOptionIsWrittenTheSpacingOnlyWhenSet)
{
    EXPECT_EQ(shellZeile(analyseArgumente(optionen(nur({Familie::IM3, Familie::IM3x3}), "11", "12,5", ""), "/plan/relais.qz5")),
              "mischlupe-report --analyse --frei --empfaenger --familien IM3+IM3x3 --sendebreite 11 --raster 12,5 "
              "/plan/relais.qz5");
    // set() without an index turns on every family. A sendebreite of "0" is still written; it is
    // the empty abstand above that drops its option.
    EXPECT_EQ(shellZeile(analyseArgumente(optionen(Familienmenge().set(), "0", "25", "200"), "/p.qz5")),
              "mischlupe-report --analyse --frei --empfaenger --familien S+H2+H3+H4+H5+IM2+IM3+IM3x3+IM5+IM5x3+IM7 "
              "--sendebreite 0 --raster 25 --abstand 200 /p.qz5");
}

TEST(ReportCall, WordsAreQuotedWhereTheShellWouldReadThemOtherwise)
{
    // A single quote can't stand inside single quotes, so it's becomes 'it'\''s': close, escaped
    // quote, reopen. An empty name needs '' to remain a word, and -- keeps -x.qz5 from being read
    // as an option.
    const struct {
        std::string datei, wort;
    } faelle[] = {
        {"/a/plan.qz5", "/a/plan.qz5"},
        {"/a/Relais Nord.qz5", "'/a/Relais Nord.qz5'"},
        {"/a/Süd.qz5", "'/a/Süd.qz5'"},
        {"/a/it's.qz5", "'/a/it'\\''s.qz5'"},
        {"/a/$HOME*.qz5", "'/a/$HOME*.qz5'"},
        {"/a/\"x\";rm.qz5", "'/a/\"x\";rm.qz5'"},
        {"/a/b\nc", "'/a/b\nc'"},
        {"", "''"},
        {"-x.qz5", "-- -x.qz5"},
    };
    const std::string vorn = "mischlupe-report --analyse --frei --empfaenger --familien IM7 --sendebreite 0 --raster 12,5 ";
    for (const auto& f : faelle)
        EXPECT_EQ(shellZeile(analyseArgumente(optionen(nur({Familie::IM7}), "0", "12,5", ""), f.datei)), vorn + f.wort) << f.datei;
    // Option values are quoted alike.
    EXPECT_EQ(shellZeile(analyseArgumente(optionen(nur({Familie::IM7}), " 1", "12,5", "x y"), "/p")),
              "mischlupe-report --analyse --frei --empfaenger --familien IM7 --sendebreite ' 1' --raster 12,5 --abstand 'x y' /p");
}

TEST(ReportCall, NoFamilyHasNoCall)
{
    // The empty braces give a set with no bit on; the other values match those accepted above,
    // leaving the set as the cause of the throw.
    EXPECT_THROW(analyseArgumente(optionen({}, "0", "12,5", ""), "/p"), Fehler);
}
