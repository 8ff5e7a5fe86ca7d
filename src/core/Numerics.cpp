#include "core/Numerics.hpp"

#include "core/Errors.hpp"

#include <locale.h>
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace halvane {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The "C" locale, whatever locale the process runs in: a window program
// takes the user's from the environment, and its decimal mark may be any
// character (U+066B, two bytes in UTF-8), which neither reading nor the fixed
// offsets below expect.
locale_t CLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return cLocale;
}

long double StrToLongDouble(const std::string& text)
{
    return strtold_l(text.c_str(), nullptr, CLocale());
}

// A decimal without an exponent read without strtold when it is short: its
// digits as an integer below 2^64 and ten to the number of decimals (at most
// 27) are both exact in a long double, so their quotient is rounded once, to
// nearest, which is what strtold does with the decimal itself.
std::optional<long double> ShortDecimal(std::string_view integerDigits,
                                        std::string_view fractionDigits)
{
    static constexpr std::array<long double, 28> kPowersOfTen = [] {
        std::array<long double, 28> powers{1.0L};
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    if (fractionDigits.size() >= kPowersOfTen.size())
        return std::nullopt;
    std::uint64_t significand = 0;
    for (const std::string_view digits : {integerDigits, fractionDigits})
        for (const char digit : digits) {
            if (significand > (UINT64_MAX - 9) / 10)
                return std::nullopt;
            significand = significand * 10 + static_cast<std::uint64_t>(digit - '0');
        }
    return static_cast<long double>(significand) / kPowersOfTen[fractionDigits.size()];
}

// The first 19 significant digits of |value|, cut off (not rounded), and the
// decimal exponent of the first: |value| = 0.d1d2...d19... x 10^(exponent+1).
struct TruncatedDigits {
    std::array<char, 19> digits;
    int exponent;
};

// glibc's printf honours the rounding mode and converts exactly, so printing
// towards zero cuts the exact decimal expansion. It works for every value but
// costs a multi-precision division for each, so it is kept for the values
// beyond the reach of the integer path below.
TruncatedDigits TruncateByPrinting(long double magnitude)
{
    char buffer[64];
    const int mode = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    // snprintf has no locale argument; the thread's locale is switched instead.
    const locale_t previous = uselocale(CLocale());
    std::snprintf(buffer, sizeof buffer, "%.18Le", magnitude);
    uselocale(previous);
    std::fesetround(mode);

    // buffer: d.dddddddddddddddddde[+-]x
    TruncatedDigits result{};
    result.digits[0] = buffer[0];
    for (int i = 1; i < 19; ++i)
        result.digits[static_cast<std::size_t>(i)] = buffer[i + 1];
    result.exponent = std::atoi(buffer + 21);
    return result;
}

__extension__ typedef unsigned __int128 Wide;  // GCC's and Clang's

// The largest binary fraction the integer path expands: a fraction of at
// most this many bits, times ten, still fits in 128 bits.
constexpr int kMaxFractionBits = 124;

// The same digits worked out exactly in 128-bit integers, for the magnitudes
// a builder ever sees and far beyond (2^-61 to 2^128); nullopt outside them.
// |value| = m x 2^e with a 64-bit m: the integer part's digits come from
// dividing by ten, the fraction's from multiplying by ten, each exact.
std::optional<TruncatedDigits> TruncateInIntegers(long double magnitude)
{
    static_assert(LDBL_MANT_DIG == 64, "the integer path takes a 64-bit significand");
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));  // exact
    const int e = binaryExponent - 64;
    if (e > 64 || e < -kMaxFractionBits)
        return std::nullopt;

    TruncatedDigits result{};
    result.digits.fill('0');
    std::size_t count = 0;

    const int shift = e < 0 ? -e : 0;
    Wide integer = 0;
    if (e >= 0)
        integer = static_cast<Wide>(m) << e;
    else if (shift < 64)
        integer = m >> shift;
    if (integer != 0) {
        char reversed[40];
        int n = 0;
        for (; integer >> 64 != 0; integer /= 10)  // a library call each: rare
            reversed[n++] = static_cast<char>('0' + static_cast<int>(integer % 10));
        for (auto low = static_cast<std::uint64_t>(integer); low != 0; low /= 10)
            reversed[n++] = static_cast<char>('0' + static_cast<int>(low % 10));
        result.exponent = n - 1;
        while (n > 0 && count < result.digits.size())
            result.digits[count++] = reversed[--n];
    } else {
        result.exponent = -1;  // lowered for every leading zero of the fraction
    }

    if (shift > 0) {
        const Wide mask = (static_cast<Wide>(1) << shift) - 1;
        Wide rest = static_cast<Wide>(m) & mask;
        while (rest != 0 && count < result.digits.size()) {
            rest *= 10;
            const auto digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
            rest &= mask;
            if (count == 0 && digit == '0')
                --result.exponent;
            else
                result.digits[count++] = digit;
        }
    }
    return result;
}

TruncatedDigits TruncateTo19Digits(long double magnitude)
{
    if (const std::optional<TruncatedDigits> digits = TruncateInIntegers(magnitude))
        return *digits;
    return TruncateByPrinting(magnitude);
}

// Adds one at the last of the first `count` decimal digits when `roundUp`,
// carrying to the left; true when the carry ran off the first digit.
bool AddOneAtLast(std::array<char, 19>& digits, int count, bool roundUp)
{
    for (int i = count - 1; roundUp && i >= 0; --i) {
        char& c = digits[static_cast<std::size_t>(i)];
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            roundUp = false;
        }
    }
    return roundUp;
}

}  // namespace

long double ParseFloat(std::string_view text, char separator)
{
    std::size_t pos = 0;
    const std::size_t end = text.size();
    const auto reject = [&] { return ConversionError(text); };

    while (pos < end && text[pos] == ' ')
        ++pos;
    std::size_t last = end;
    while (last > pos && text[last - 1] == ' ')
        --last;

    std::string normal;
    normal.reserve(last - pos + 4);
    const bool negative = pos < last && text[pos] == '-';
    if (pos < last && (text[pos] == '+' || text[pos] == '-'))
        normal += text[pos++];

    bool anyMantissa = false;
    const std::size_t integerStart = pos;
    while (pos < last && IsDigit(text[pos]))
        ++pos;
    std::string_view integerDigits = text.substr(integerStart, pos - integerStart);
    std::string_view fractionDigits;
    anyMantissa = !integerDigits.empty();
    if (pos < last && text[pos] == separator) {
        ++pos;
        anyMantissa = true;
        const std::size_t fractionStart = pos;
        while (pos < last && IsDigit(text[pos]))
            ++pos;
        fractionDigits = text.substr(fractionStart, pos - fractionStart);
    }
    if (!anyMantissa)
        throw reject();

    normal += integerDigits.empty() ? std::string_view("0") : integerDigits;
    normal += '.';
    normal += fractionDigits;

    const bool exponent = pos < last && (text[pos] == 'e' || text[pos] == 'E');
    if (exponent) {
        ++pos;
        normal += 'e';
        if (pos < last && (text[pos] == '+' || text[pos] == '-'))
            normal += text[pos++];
        const std::size_t exponentStart = pos;
        while (pos < last && IsDigit(text[pos]))
            ++pos;
        if (pos == exponentStart)
            normal += '0';
        else
            normal += text.substr(exponentStart, pos - exponentStart);
    }
    if (pos != last)
        throw reject();

    if (!exponent)
        if (const std::optional<long double> value = ShortDecimal(integerDigits, fractionDigits))
            return negative ? -*value : *value;
    return StrToLongDouble(normal);
}

std::string FormatFixed(long double value, int precision, int digits, char separator)
{
    precision = precision < 2 ? 2 : (precision > 18 ? 18 : precision);
    digits = digits < 0 ? 0 : (digits > 18 ? 18 : digits);

    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    const bool negative = std::signbit(value);
    // Decimal digits of the rounded value, most significant first, and the
    // exponent of the first one: value = d1.d2d3... x 10^exponent.
    std::array<char, 19> kept{};
    int keptCount = 0;
    int exponent = 0;

    if (value != 0) {
        const TruncatedDigits cut = TruncateTo19Digits(std::fabs(value));
        exponent = cut.exponent;

        // First rounding: to 18 significant digits.
        std::array<char, 19> d18{};
        for (std::size_t i = 0; i < 18; ++i)
            d18[i] = cut.digits[i];
        if (AddOneAtLast(d18, 18, cut.digits[18] >= '5')) {  // 999...9 became 1000...0
            d18[0] = '1';
            ++exponent;
        }

        // Second rounding: to the precision or the decimals, whichever keeps fewer.
        const int byDecimals = exponent + 1 + digits;
        const int keep = byDecimals < precision ? byDecimals : precision;
        if (keep >= 0) {
            const bool roundUp = keep < 18 && d18[static_cast<std::size_t>(keep)] >= '5';
            keptCount = keep;
            for (int i = 0; i < keep; ++i)
                kept[static_cast<std::size_t>(i)] = d18[static_cast<std::size_t>(i)];
            if (AddOneAtLast(kept, keep, roundUp)) {  // all kept digits were 9s, or none was kept
                kept[0] = '1';
                for (int i = 1; i < keep; ++i)
                    kept[static_cast<std::size_t>(i)] = '0';
                if (keptCount == 0)
                    keptCount = 1;
                ++exponent;
                // The carry gained an integer digit; rounding to `digits`
                // decimals may now keep one more digit, which is a zero.
            }
        }
        while (keptCount > 0 && kept[static_cast<std::size_t>(keptCount - 1)] == '0')
            --keptCount;
    }

    std::string text;
    if (keptCount == 0) {  // rounds to zero: no sign
        text += '0';
        if (digits > 0) {
            text += separator;
            text.append(static_cast<std::size_t>(digits), '0');
        }
        return text;
    }

    if (negative)
        text += '-';
    const auto digitAt = [&](int i) {
        return i >= 0 && i < keptCount ? kept[static_cast<std::size_t>(i)] : '0';
    };

    if (exponent + 1 > precision) {
        text += kept[0];
        if (keptCount > 1) {
            text += separator;
            text.append(kept.data() + 1, static_cast<std::size_t>(keptCount - 1));
        }
        text += 'E';
        if (exponent < 0)
            text += '-';
        text += std::to_string(exponent < 0 ? -exponent : exponent);
        return text;
    }

    if (exponent < 0) {
        text += '0';
    } else {
        for (int i = 0; i <= exponent; ++i)
            text += digitAt(i);
    }
    if (digits > 0) {
        text += separator;
        for (int i = 1; i <= digits; ++i)
            text += digitAt(exponent + i);
    }
    return text;
}

double StoreDouble(long double value)
{
    if (std::isnan(value))
        throw MathError(MathError::Kind::InvalidOperation);
    if (std::fabs(value) > static_cast<long double>(DBL_MAX)) {
        // A value just above DBL_MAX that still rounds to it is no overflow.
        const double rounded = static_cast<double>(value);
        if (std::isinf(rounded))
            throw MathError(MathError::Kind::Overflow);
        return rounded;
    }
    return static_cast<double>(value);
}

long double Divide(long double a, long double b)
{
    if (b == 0)
        throw MathError(a == 0 || std::isnan(a) ? MathError::Kind::InvalidOperation
                                                : MathError::Kind::DivisionByZero);
    return a / b;
}

}  // namespace halvane
