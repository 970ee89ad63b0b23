/*
 * Checks numbers written with a decimal comma in both directions: leseZahl and leseDouble read
 * text into long double and double, allgemeineForm and schreibeAllgemein write up to fifteen
 * significant digits, and dreiDezimalen writes three fixed decimals. Tables of worked cases pin
 * down the edges, and seeded random runs compare with references built on std::from_chars and
 * std::to_chars. Expected values such as 1e499L presuppose a long double in the 80-bit extended
 * format. The last test changes the process-wide C locale and sets it back to "C" for whatever
 * runs after it.
 */
#include "calc/number_text.h"

#include "calc/error.h"

#include <gtest/gtest.h>

#include "error_of.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace mischlupe {
namespace {

// Drops the number read and returns only the message of the error that leseZahl raises, so that
// tests can compare its wording.
std::string fehlerText(std::string_view text)
{
    return fehlerVon([&] { leseZahl(text); });
}

// Reference for leseZahl: the same digits with a point, converted by std::from_chars, which rounds
// to the nearest value and ignores the locale. The checks demand that the whole text was consumed,
// since a conversion that stopped early would still yield a plausible number.
long double ausPunktText(const std::string& text)
{
    long double wert = 0.0L;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), wert);
    EXPECT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    return wert;
}

TEST(NumberText, ReadsValidTexts)
{
    struct Fall {
        const char* text;
        long double erwartet;
    };
    // Digits may be missing before the comma, after it or on both sides, and an exponent mark
    // without digits counts as no exponent, so "5E+" is 5. Leading zeros do not count towards the
    // exponent's limit: 1E0000499 is read like 1E499.
    const std::vector<Fall> faelle = {
        {"145,0", 145.0L},
        {" 5 ", 5.0L},
        {"   289,2  ", 289.2L},
        {"5,", 5.0L},
        {",", 0.0L},
        {",5", 0.5L},
        {"-5", -5.0L},
        {"+2", 2.0L},
        {"-,", 0.0L},
        {"-0", 0.0L},
        {"0E499", 0.0L},
        {"1,5E-5", 1.5e-5L},
        {"1,5e-5", 1.5e-5L},
        {"1e3", 1000.0L},
        {"1E+3", 1000.0L},
        {"5E", 5.0L},
        {"5E+", 5.0L},
        {"5e-", 5.0L},
        {"0,001E3", 1.0L},
        {"000123,4500", 123.45L},
        {"143,8", 143.8L},
        {"1E499", 1e499L},
        {"1E0000499", 1e499L},
        {"1E-499", 1e-499L},
        {"-2,5E-300", -2.5e-300L},
        {"18446744073709551615", 18446744073709551615.0L},
        {"9999999999999999999E27", 9999999999999999999e27L},
        {"1,7976931348623157E308", 1.7976931348623157e308L},
        {"0,1", 0.1L},
        {"123456789012345678901234567890", 123456789012345678901234567890.0L},
    };
    for (const auto& f : faelle) {
        // Compared without tolerance: a result one step beside the nearest long double fails.
        EXPECT_EQ(leseZahl(f.text), f.erwartet) << f.text;
    }
}

TEST(NumberText, KeepsTheSignOfZero)
{
    // signbit is needed because -0.0 == 0.0 holds, so an equality check would accept either sign.
    EXPECT_TRUE(std::signbit(leseZahl("-0")));
    EXPECT_TRUE(std::signbit(leseZahl("-0,000E12")));
    EXPECT_FALSE(std::signbit(leseZahl("0")));
}

TEST(NumberText, InvalidTextsAreErrorsNamingTheWholeText)
{
    // The exponent's limit is 499 in both directions: 1E500 and 1E-500 are refused as malformed
    // text and not as overflow, although a long double could hold them. Blanks may surround the
    // number but not split it, and a tab or a no-break space is refused even at the end.
    const std::vector<std::string> faelle = {
        "",      " ",      "   ",    "-",      "+",     "1.5",   "1,5,5", "1 000",
        "abc",   "E5",     "e",      "1E500",  "1E-500", "1E0500", "5e5e", "\t5",
        "5\t",   "--5",    "+-5",    "5-",     "- 5",   "5 E3",  "5E 3",  "1E+-3",
        "1'000", "5x",     "0x10",   "inf",    "nan",   "5\xc2\xa0", "\xc2\xbd", ",,",
        "1E99999999999999999999",
    };
    for (const auto& text : faelle) {
        EXPECT_EQ(fehlerText(text), "'" + text + "' ist kein gültiger Gleitkommawert")
            << "[" << text << "]";
    }
    // The quoted text keeps its surrounding blanks.
    EXPECT_EQ(fehlerText("  1.5 "), "'  1.5 ' ist kein gültiger Gleitkommawert");
}

TEST(NumberText, ReadsLongMantissasToTheLastDigit)
{
    // A 300-digit mantissa: 1 followed by 299 zeros, with the comma after 100 digits.
    std::string text = "1" + std::string(99, '0') + "," + std::string(200, '0');
    EXPECT_EQ(leseZahl(text), 1e99L);

    // 300 significant digits that decide the rounding only at the very end.
    std::string lang = "1" + std::string(298, '0') + "1";
    // Scaled by E-299 the digits stand for 1 + 1e-299, much closer to 1 than a long double can
    // resolve, so std::from_chars settles which value is the nearest.
    EXPECT_EQ(leseZahl(lang + "E-299"), ausPunktText(lang + "e-299"));

    // Beyond the extended range through the digits, not the exponent.
    EXPECT_EQ(fehlerText("1" + std::string(5000, '0') + "E499"), "Gleitkommaüberlauf");
    // 1 with 5000 zeros is already 1e5000, above the extended maximum of about 1.19e4932, while
    // the exponent 499 alone would be accepted. The message is the same for both signs.
    EXPECT_EQ(fehlerText("-1" + std::string(5000, '0') + "E499"), "Gleitkommaüberlauf");

    // Below the extended range the value vanishes but keeps its sign.
    const std::string winzig = "0," + std::string(5000, '0') + "1E-499";
    // The text stands for 1e-5500: the digits alone make 1e-5001 and the exponent takes off
    // another 499. The smallest extended number is about 3.6e-4951.
    EXPECT_EQ(leseZahl(winzig), 0.0L);
    EXPECT_FALSE(std::signbit(leseZahl(winzig)));
    EXPECT_TRUE(std::signbit(leseZahl("-" + winzig)));

    // 1E-499 is far below the double range, so a detour through double would turn it into zero.
    EXPECT_GT(leseZahl("1E-499"), 0.0L);
}


TEST(NumberText, ReadsTheDoubleRangeToItsEdges)
{
    EXPECT_EQ(leseDouble("1,7976931348623157E308"), DBL_MAX);
    EXPECT_EQ(leseDouble("-1,7976931348623157E308"), -DBL_MAX);
    EXPECT_EQ(leseDouble("4,9406564584124654E-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(leseDouble("289,2"), 289.2);
    // A value too small for a double is no error and becomes zero, unlike the values too large for
    // it in the next loop.
    EXPECT_EQ(leseDouble("1E-400"), 0.0);
    // The limit is the midpoint between DBL_MAX and the next step above it, about
    // 1,79769313486231581E308. A text ending in 159E308 lies beyond it and overflows, one ending
    // in 158E308 does not.
    for (const char* text : {"1E309", "-1E309", "1,8E308", "1,7976931348623159E308"}) {
        EXPECT_EQ(fehlerVon([&] { leseDouble(text); }), "Gleitkommaüberlauf") << text;
    }
    // The argument is a finite long double, so the overflow arises only in narrowing it to double.
    EXPECT_EQ(fehlerVon([] { alsDouble(-1e400L); }), "Gleitkommaüberlauf");
    // Rounds down to DBL_MAX rather than up to infinity.
    EXPECT_EQ(leseDouble("1,7976931348623158E308"), DBL_MAX);
}

// Both the exact one-operation path and the from_chars path must give the nearest value.
TEST(NumberText, ReadsRandomTextsAsFromCharsDoes)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 zufall(20240611);
    for (int durchlauf = 0; durchlauf < 100000; ++durchlauf) {
        // Lengths from 1 to 26 lie on both sides of the 19 digits that are sure to fit a 64-bit
        // integer.
        const int anzahl = 1 + static_cast<int>(zufall() % 26);
        std::string ziffern;
        for (int i = 0; i < anzahl; ++i) ziffern.push_back(static_cast<char>('0' + zufall() % 10));
        const std::size_t komma = zufall() % (ziffern.size() + 1);
        const int exponent = static_cast<int>(zufall() % 81) - 40;
        const bool negativ = zufall() % 2 == 0;

        std::string mitKomma = (negativ ? "-" : "") + ziffern;
        std::string mitPunkt = mitKomma;
        // The size difference is 1 with a minus sign and 0 without, so the comma is counted from
        // the first digit. For "-123" and komma 1 the place is 4 - 3 + 1 = 2, giving "-1,23".
        const std::size_t stelle = mitKomma.size() - ziffern.size() + komma;
        mitKomma.insert(stelle, 1, ',');
        mitPunkt.insert(stelle, 1, '.');
        if (komma == ziffern.size()) mitPunkt.push_back('0');  // from_chars needs a digit
        mitKomma += "E" + std::to_string(exponent);
        mitPunkt += "e" + std::to_string(exponent);

        ASSERT_EQ(leseZahl(mitKomma), ausPunktText(mitPunkt)) << mitKomma;
    }
}

struct Schreibfall {
    double wert;
    const char* text;
};

TEST(GeneralForm, WorkedExamples)
{
    // Volatile operands keep the compiler from replacing the calculation with a constant. In
    // doubles 2 * 144.6 - 145.4 gives about 143.79999999999998, which fifteen digits must show as
    // 143,8.
    volatile double a = 144.6;
    volatile double b = 145.4;
    const double knappUnter1438 = 2 * a - b;
    // Fixed notation runs from 0,0001 up to fifteen digits before the comma; outside that the
    // exponent form is used. The choice follows the rounded value: 999999999999999.9 rounds to
    // 1E15 and takes the exponent form, 0.00009999999999999999 rounds to 0,0001 and stays fixed.
    const std::vector<Schreibfall> faelle = {
        {0.0, "0"},
        {-0.0, "0"},
        {290, "290"},
        {290.2, "290,2"},
        {0.5, "0,5"},
        {0.0001, "0,0001"},
        {0.000123, "0,000123"},
        {0.00005, "5E-5"},
        {0.000015, "1,5E-5"},
        {0.00009999999999999999, "0,0001"},
        {1e15, "1E15"},
        {2.5e20, "2,5E20"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {-2.0 / 3, "-0,666666666666667"},
        {-10, "-10"},
        {knappUnter1438, "143,8"},
        {999999999999999.9, "1E15"},
        {999999999999999.4, "999999999999999"},
        {99999999999999.99, "100000000000000"},
        {9.9999999999999999e-5, "0,0001"},
        {0.99999999999999999, "1"},
        {DBL_MAX, "1,79769313486232E308"},
        {-DBL_MAX, "-1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {DBL_MIN, "2,2250738585072E-308"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1,23456789012346E15"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e16, "1E16"},
        {1e-5, "1E-5"},
        {-1.5e-300, "-1,5E-300"},
        {1e100, "1E100"},
        {0.1, "0,1"},
        {0.1 + 0.2, "0,3"},
        {-1.2345678901234567e-308, "-1,23456789012346E-308"},
        {289.2, "289,2"},
        {12345.678, "12345,678"},
        {0.001, "0,001"},
        // Binary fractions that are near, but not on, a sixteenth-digit half.
        {0.5 + 0x1p-45, "0,500000000000028"},
        {1.0 + 0x1p-50, "1"},
        {0x1p-10, "0,0009765625"},
        {5 * 0x1p-15, "0,000152587890625"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(allgemeineForm(f.wert), f.text) << std::hexfloat << f.wert;
    }
}

// Exact halves at the sixteenth digit go away from zero; a neighbour ulp decides plainly.
TEST(GeneralForm, ExactHalvesGoAwayFromZeroAndNeighboursDecidePlainly)
{
    // hoch is the text for the half itself and for the next double above it, runter the text for
    // the next double below.
    struct Fall {
        double halb;
        const char* hoch;
        const char* runter;
    };
    const std::vector<Fall> faelle = {
        // Last kept digit even: round-half-even would go down here.
        {1000000000000005.0, "1,00000000000001E15", "1E15"},
        {1234567890123445.0, "1,23456789012345E15", "1,23456789012344E15"},
        {1234567890123455.0, "1,23456789012346E15", "1,23456789012345E15"},
        {8999999999999995.0, "9E15", "8,99999999999999E15"},
        {9999999999999995.0, "1E16", "9,99999999999999E15"},
        // Sixteen digits times ten: an even integer of the 2-ulp grid.
        {10000000000000050.0, "1,00000000000001E16", "1E16"},
        // 32769 / 2^15 = 1,000030517578125.
        {32769.0 / 32768.0, "1,00003051757813", "1,00003051757812"},
        // 2^-22 = 2,384185791015625E-7.
        {std::ldexp(1.0, -22), "2,38418579101563E-7", "2,38418579101562E-7"},
        // 3 * 2^-22 = 7,152557373046875E-7.
        {std::ldexp(3.0, -22), "7,15255737304688E-7", "7,15255737304687E-7"},
    };
    for (const auto& f : faelle) {
        // Around 1000000000000005 doubles are 0.125 apart, so the lower neighbour is
        // 1000000000000004.875. Its sixteenth digit is 4 and it goes down to 1E15, while the half
        // goes up to 1,00000000000001E15.
        const double ueber = std::nextafter(f.halb, INFINITY);
        const double unter = std::nextafter(f.halb, -INFINITY);
        EXPECT_EQ(allgemeineForm(f.halb), f.hoch) << std::hexfloat << f.halb;
        EXPECT_EQ(allgemeineForm(ueber), f.hoch) << std::hexfloat << ueber;
        EXPECT_EQ(allgemeineForm(-f.halb), "-" + std::string(f.hoch));
        EXPECT_EQ(allgemeineForm(-unter), "-" + std::string(f.runter));
        // The neighbour just below a half must not be taken for the half.
        EXPECT_EQ(allgemeineForm(unter), f.runter) << std::hexfloat << unter;
    }
}

// Independent reference: the exact decimal expansion, rounded half-up by hand.
std::string referenzForm(double v)
{
    // Catches -0.0 as well, which is written without a sign.
    if (v == 0) return "0";
    char puffer[1000];
    // A double has at most 767 significant digits, so 800 decimals give its exact expansion and
    // to_chars does no rounding of its own. The buffer has room for them and the exponent.
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(v),
                                 std::chars_format::scientific, 800);
    const std::string s(puffer, r.ptr);
    const std::size_t e = s.find('e');
    std::string ziffern = s.substr(0, 1) + s.substr(2, e - 2);
    // One more than the scientific exponent, so that the value reads 0,ziffern times ten to this
    // power and exponent counts the digits before the comma: 289.2 is 2.892e+02 and gets 3.
    int exponent = std::stoi(s.substr(e + 1)) + 1;

    std::string fuenfzehn = ziffern.substr(0, 15);
    // The digits are exact, so the sixteenth alone decides: 5 or more is at least a half, whatever
    // follows.
    if (ziffern[15] >= '5') {
        int i = 14;
        while (i >= 0 && fuenfzehn[i] == '9') fuenfzehn[i--] = '0';
        if (i >= 0) {
            ++fuenfzehn[i];
        } else {
            // Fifteen nines carry over into a new leading digit, so 999999999999999.9 becomes 1
            // with exponent 16.
            fuenfzehn = "1" + std::string(14, '0');
            ++exponent;
        }
    }
    while (fuenfzehn.size() > 1 && fuenfzehn.back() == '0') fuenfzehn.pop_back();

    std::string text = v < 0 ? "-" : "";
    const int k = static_cast<int>(fuenfzehn.size());
    // Tested after rounding, because a carry can move the value from one form to the other.
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            // For 0.0001 exponent is -3, which puts three zeros between the comma and the digit 1.
            text += "0," + std::string(-exponent, '0') + fuenfzehn;
        } else if (k <= exponent) {
            // The stripped zeros before the comma have to come back: 290 is "29" with exponent 3
            // and needs one.
            text += fuenfzehn + std::string(exponent - k, '0');
        } else {
            text += fuenfzehn.substr(0, exponent) + "," + fuenfzehn.substr(exponent);
        }
    } else {
        text += fuenfzehn.substr(0, 1);
        if (k > 1) text += "," + fuenfzehn.substr(1);
        // Back to the exponent that belongs to one digit before the comma.
        text += "E" + std::to_string(exponent - 1);
    }
    return text;
}

TEST(GeneralForm, RandomValuesMatchExactRounding)
{
    std::mt19937_64 zufall(4711);
    // Exactly the promised maximum, with no room for a terminator; the text is therefore built
    // from the returned length.
    char puffer[kAllgemeinMaxLaenge];
    // A failed ASSERT leaves only this lambda, so the loops go on with their next value.
    const auto pruefe = [&](double v) {
        const std::size_t n = schreibeAllgemein(v, puffer);
        ASSERT_LE(n, kAllgemeinMaxLaenge);
        ASSERT_EQ(std::string(puffer, n), referenzForm(v)) << std::hexfloat << v;
    };
    for (int i = 0; i < 200000; ++i) {
        double v;
        // Random bit patterns spread over all binary exponents, including subnormal values.
        // Infinities and NaNs among them are skipped, as they have no decimal digits to compare.
        const std::uint64_t bits = zufall();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        pruefe(v);
    }
    // Short binary fractions and large integers hit the exact halves far more often.
    for (int i = 0; i < 200000; ++i) {
        // The shift leaves 53 bits, which a double holds exactly, and ldexp then only moves the
        // binary exponent.
        const auto m = static_cast<double>(zufall() >> 11);
        const int exponent = static_cast<int>(zufall() % 120) - 80;
        pruefe(std::ldexp(m, exponent));
    }
    // Sixteen-digit integers ending in 5 are all halves.
    for (int i = 0; i < 20000; ++i) {
        // The range from 1E15 to just under 9E15 stays below 2^53, so the integer converts without
        // rounding and its last digit 5 survives.
        const std::uint64_t d = 1000000000000000 + zufall() % 8000000000000000;
        pruefe(static_cast<double>(d - d % 10 + 5));
    }
    // Short decimals, as the products of kilohertz values are, with up to 16 digits and 12
    // decimals, and their neighbours a few ulps away.
    for (int i = 0; i < 200000; ++i) {
        const int stellen = 1 + static_cast<int>(zufall() % 16);
        const std::uint64_t m = zufall() % static_cast<std::uint64_t>(std::pow(10.0, stellen));
        const double v = static_cast<double>(m) / std::pow(10.0, static_cast<double>(zufall() % 13));
        // Between -3 and 3 steps; negative ones go towards zero, positive ones away from it.
        const int schritte = static_cast<int>(zufall() % 7) - 3;
        double w = v;
        for (int s = 0; s < std::abs(schritte); ++s) w = std::nextafter(w, schritte < 0 ? 0.0 : 1e300);
        pruefe(v);
        pruefe(w);
        pruefe(-w);
    }
    // Among the edges, 999999999999999.5 is a half that carries through fifteen nines to 1E15,
    // while its lower neighbour stays 999999999999999.
    for (const double kante : {999999999999999.0, 999999999999999.5, 1e15, 99999999999999.95, 0.999999999999999,
                               9.99999999999999e-10, 1e-9, 1.00000000000001e-9, 0.5e-9, 1e-10, 123456789012345e-9})
        for (const double v : {kante, std::nextafter(kante, 0.0), std::nextafter(kante, 1e300)}) pruefe(v);
}

TEST(GeneralForm, LongestTextsFitTheBuffer)
{
    // Longest exponent form and longest fixed form both fit the buffer.
    EXPECT_EQ(allgemeineForm(-1.23456789012345e-308), "-1,23456789012345E-308");
    // The fixed form reaches 21 characters here, the exponent form above 22: sign, comma, fifteen
    // digits and "E-308".
    EXPECT_EQ(allgemeineForm(-0.000123456789012345), "-0,000123456789012345");
    EXPECT_LE(allgemeineForm(-1.23456789012345e-308).size(), kAllgemeinMaxLaenge);
}

struct DreiFall {
    long double wert;
    const char* text;
};

TEST(ThreeDecimals, WorkedExamples)
{
    // Texts shorter than eight characters are padded on the left, longer ones are not cut. A
    // negative value that rounds to zero keeps its minus, as -0.0004 does, but negative zero
    // itself is written without one.
    const std::vector<DreiFall> faelle = {
        {145.0L, " 145,000"},
        {144.0L, " 144,000"},
        {145.0025641L, " 145,003"},
        {0.0L, "   0,000"},
        {-0.0L, "   0,000"},
        {-1.5L, "  -1,500"},
        {0.0005L, "   0,001"},
        {0.0004999L, "   0,000"},
        {-0.0004L, "  -0,000"},
        {-1e-30L, "  -0,000"},
        {-0.0L, "   0,000"},
        {-0.0005L, "  -0,001"},
        {0.00001L, "   0,000"},
        {1e-30L, "   0,000"},
        {0.0L, "   0,000"},
        {12345678.9L, "12345678,900"},
        {1e20L, "100000000000000000000,000"},
        {9.9995L, "  10,000"},
        {-999.9996L, "-1000,000"},
        {9999.9994L, "9999,999"},
        {99999.9995L, "100000,000"},
        {1234.5674999L, "1234,567"},
        {-3.14159L, "  -3,142"},
        {0.1L, "   0,100"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(dreiDezimalen(f.wert), f.text) << static_cast<double>(f.wert);
    }
}

// Thirty significant digits, enough to show on which side of a half an extended value lies.
std::string dreissigStellen(long double v)
{
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific, 29);
    return std::string(puffer, r.ptr);
}

TEST(ThreeDecimals, HalvesAfterEighteenDigitsGoAwayFromZero)
{
    // These extended values lie just below the half, but their 18-digit roundings are
    // exact halves, so they go away from zero.
    struct Fall {
        long double wert;
        const char* exaktBeginn;
        const char* text;
        const char* negativ;
    };
    // 12.3455L is stored as 12.34549999..., which rounded directly would give 12,345. Rounding to
    // 18 digits first makes it 12.3455 and then 12,346.
    const std::vector<Fall> faelle = {
        {12.3455L, "1.2345499999", "  12,346", " -12,346"},
        {0.0015L, "1.4999999999", "   0,002", "  -0,002"},
        {0.0005L, "4.9999999999", "   0,001", "  -0,001"},
    };
    for (const auto& f : faelle) {
        // rfind with position 0 tests for a prefix. It confirms that the stored value lies below
        // the half; with another long double format the case would prove nothing.
        ASSERT_EQ(dreissigStellen(f.wert).rfind(f.exaktBeginn, 0), 0u) << dreissigStellen(f.wert);
        EXPECT_EQ(dreiDezimalen(f.wert), f.text);
        EXPECT_EQ(dreiDezimalen(-f.wert), f.negativ);
    }
    // 2,0005 lies just above the half as an extended value; 2,001 either way.
    EXPECT_EQ(dreiDezimalen(2.0005L), "   2,001");
    // Below the half already in the 18th digit: stays down.
    EXPECT_EQ(dreiDezimalen(leseZahl("12,34549999999999")), "  12,345");
}

TEST(ThreeDecimals, VeryLargeValuesAreWrittenInFull)
{
    // 18 significant digits, then zeros: no fixed buffer may limit the length.
    EXPECT_EQ(dreiDezimalen(1e300L), "1" + std::string(300, '0') + ",000");
    EXPECT_EQ(dreiDezimalen(-1e4000L), "-1" + std::string(4000, '0') + ",000");
    // The eighteenth digit, 8, is followed by a 9 and goes up to 9; the twelve places after it are
    // filled with zeros.
    const std::string gross = dreiDezimalen(123456789012345678901234567890.0L);
    EXPECT_EQ(gross, "123456789012345679000000000000,000");
}

// Qt may switch LC_NUMERIC to a comma locale; reading and writing must not notice.
TEST(NumberText, IsIndependentOfTheCLocale)
{
    const char* gesetzt = nullptr;
    // Locale names differ between systems, so the first one that can be set is used. Without any,
    // the test is skipped, as it could show nothing.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        gesetzt = std::setlocale(LC_NUMERIC, name);
        if (gesetzt != nullptr) break;
    }
    if (gesetzt == nullptr) GTEST_SKIP() << "no comma locale installed";

    EXPECT_EQ(leseZahl("289,2"), 289.2L);
    EXPECT_EQ(leseZahl("1" + std::string(40, '0')), 1e40L);
    EXPECT_EQ(leseZahl("1,25E-40"), 1.25e-40L);
    EXPECT_EQ(allgemeineForm(2.0 / 3), "0,666666666666667");
    EXPECT_EQ(allgemeineForm(1000000000000005.0), "1,00000000000001E15");
    EXPECT_EQ(dreiDezimalen(145.0025641L), " 145,003");
    // The locale belongs to the whole process. The checks above are EXPECTs, which do not leave
    // the test on failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace mischlupe
