/*
 * Runs tausendfacheDifferenz over pairs of number texts and compares its result as text, so that
 * decimals, comma and sign all count. The inputs cover exponents, surrounding blanks, a leading
 * plus and a missing digit before or after the comma; a last check covers a text that is no
 * number.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/exact_offset.h"
#include "error_of.h"

using namespace mischlupe;

// Each offset worked out by hand in decimals: (a − b)·1000, then to three decimals with halves
// away from zero.
TEST(ExactOffset, IsTheExactDifferenceOfTheTextsRoundedWithHalvesAwayFromZero)
{
    const struct {
        const char* a;
        const char* b;
        // The sign belongs to the exact difference, not to the rounded one: −0,0001 gives
        // "-0,000", while equal inputs give "0,000".
        const char* ablage;
    } faelle[] = {
        {"145,0833335", "145,0875", "-4,167"},  // −4,1665: a half, away from zero
        {"145,0875", "145,0833335", "4,167"},
        {"145,0583335", "145,1", "-41,667"},
        {"145", "145", "0,000"},
        {"145,0000001", "145", "0,000"},   // 0,0001
        {"145", "145,0000001", "-0,000"},  // −0,0001 keeps its sign
        {"145,0000005", "145", "0,001"},
        {"145", "145,0000005", "-0,001"},
        {"145,00000049999", "145", "0,000"},
        {"0,9999995", "0", "1000,000"},  // 999,9995 carries through every digit
        {"1E13", "145", "9999999999855000,000"},
        {"1,45E2", "145,0125", "-12,500"},
        {" 145,1 ", "+145", "100,000"},
        {"0,25", "-0,25", "500,000"},
        {"-0,25", "0,25", "-500,000"},
        {"-0,25", "-0,25", "0,000"},
        {"1E-5", "0", "0,010"},
        {"5E-7", "0", "0,001"},
        {"-5E-7", "0", "-0,001"},
        {"4,9999999E-7", "0", "0,000"},
        {"1E-300", "0", "0,000"},
        {",5", "0", "500,000"},
        {"145,", "145", "0,000"},
        {"0,000145E6", "145", "0,000"},
        {"-0", "0", "0,000"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " − " + f.b);
        EXPECT_EQ(tausendfacheDifferenz(f.a, f.b), f.ablage);
    }
    // The message must quote the faulty text itself, here the second operand although the first is
    // valid.
    EXPECT_EQ(fehlerVon([] { tausendfacheDifferenz("145,0875", "abc"); }), "'abc' ist kein gültiger Gleitkommawert");
}
