// Conversions between the texts a person types or reads and numbers, with the
// decimal separator passed in (the GUI takes it from the system locale, the
// text front end always uses "."), and the checked stores that turn a result
// carried at extended precision into a double.
#pragma once

#include <string>
#include <string_view>

namespace halvane {

// Reads a number: blanks (spaces only) around an optional sign, digits with
// an optional separator and fraction (a digit or the separator is required),
// and an optional "E"/"e" exponent whose sign and digits may be missing.
// The result keeps a 64-bit mantissa; a value beyond the extended range reads
// as an infinity, which the next checked store reports as an overflow.
// Throws ConversionError with the whole text for anything else.
long double ParseFloat(std::string_view text, char separator = '.');

// Formats a number with `precision` significant digits (clamped to 2..18) or
// `digits` decimals (0..18), whichever keeps fewer. The value is first taken
// to 18 significant digits, then rounded once more to the kept digits; both
// roundings send a first dropped digit of 5 or more away from zero. Values
// with more integer digits than the precision come out in exponent form
// ("1.23457E6"). A NaN reads "NAN", infinities "INF" and "-INF". Never throws.
std::string FormatFixed(long double value, int precision, int digits, char separator = '.');

// Stores a result as a double: beyond the double range (or infinite) is a
// "Floating point overflow", NaN an "Invalid floating point operation".
double StoreDouble(long double value);

// a / b, with the faults of the floating-point unit: a zero divisor is a
// division by zero (0 / 0 an invalid operation).
long double Divide(long double a, long double b);

}  // namespace halvane
