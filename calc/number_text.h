#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mischlupe {

// Every number text of the program, read and written, uses the comma: the start values,
// the reset values, the "." key conversion and the calculation files all assume it.
inline constexpr char kDezimaltrenner = ',';

// Longest text the general number form can produce ("-1,23456789012345E-308").
inline constexpr std::size_t kAllgemeinMaxLaenge = 24;

// Reads number text into the extended type. Blanks before and after are ignored; an
// optional sign, digits, optionally the comma with more digits, optionally an exponent.
// Throws Fehler "'<text>' ist kein gültiger Gleitkommawert" for anything else and
// "Gleitkommaüberlauf" beyond the extended range.
long double leseZahl(std::string_view text);

// Throws Fehler "Gleitkommaüberlauf": a value beyond the range the computation holds.
[[noreturn]] void wirfUeberlauf();

// Narrows to double; a value beyond the double range throws "Gleitkommaüberlauf".
double alsDouble(long double wert);

// leseZahl narrowed with alsDouble: how the computation stores what it reads.
double leseDouble(std::string_view text);

// Writes v in the general number form (at most 15 significant digits, ties away from
// zero, no trailing zeros, exponent form below 0,0001 and from 1E15 up) into out, which
// must hold kAllgemeinMaxLaenge chars. Returns the length written.
std::size_t schreibeAllgemein(double v, char* out);
std::string allgemeineForm(double v);

// The "%8.3f" text: rounded to 18 significant digits, then to three decimals with
// halves away from zero; comma, no grouping, padded with blanks to 8 characters.
std::string dreiDezimalen(long double v);

// The same without the padding blanks.
std::string dreiDezimalenOhneBlanks(long double v);

}  // namespace mischlupe
