// What the fuzz targets hold the program's numerics to, written apart from
// the program: a table-driven matcher for the number grammar that also reads
// the text's exact decimal value, exact decimal arithmetic on top of the
// test reference, and the rule for the long double nearest to a decimal.
#pragma once

#include "support/ExactDecimal.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace halvane::fuzz {

using testing::ExactBinary;
using testing::ExactDecimal;
using testing::ScaledDecimal;

// Stops the run with a finding; libFuzzer saves the input that caused it.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Require(bool condition, const std::string& what)
{
    if (!condition)
        Fail(what);
}

// The text with every byte outside printable ASCII written as \xNN.
inline std::string Printable(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

// ---------------------------------------------------------------------------
// Exact decimal arithmetic on non-negative values

// -1, 0, 1 as a is below, equal to, above b.
inline int Compare(const ScaledDecimal& a, const ScaledDecimal& b)
{
    if (a.n.empty() || b.n.empty())
        return (a.n.empty() ? 0 : 1) - (b.n.empty() ? 0 : 1);
    const long leadA = static_cast<long>(a.n.size()) + a.scale;
    const long leadB = static_cast<long>(b.n.size()) + b.scale;
    if (leadA != leadB)
        return leadA < leadB ? -1 : 1;
    // Same leading position and no trailing zeros: digit order decides, and
    // of two strings where one begins the other the longer is larger.
    const int order = a.n.compare(b.n);
    return (order > 0) - (order < 0);
}

inline ScaledDecimal Add(const ScaledDecimal& a, const ScaledDecimal& b)
{
    if (a.n.empty())
        return b;
    if (b.n.empty())
        return a;
    const long scale = std::min(a.scale, b.scale);
    std::string x = a.n + std::string(static_cast<std::size_t>(a.scale - scale), '0');
    std::string y = b.n + std::string(static_cast<std::size_t>(b.scale - scale), '0');
    if (x.size() < y.size())
        x.swap(y);
    y.insert(0, x.size() - y.size(), '0');
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const int sum = (x[i] - '0') + (y[i] - '0') + carry;
        x[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    if (carry != 0)
        x.insert(x.begin(), '1');
    return testing::Normalized(x, scale);
}

// a / 2 = 5a / 10, exactly.
inline ScaledDecimal Half(const ScaledDecimal& a)
{
    std::string x = "0" + a.n;
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const int product = (x[i] - '0') * 5 + carry;
        x[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    return testing::Normalized(x, a.scale - 1);
}

inline ScaledDecimal PowerOfTen(long exponent)
{
    return {"1", exponent};
}

inline std::string Show(const ScaledDecimal& d)
{
    if (d.n.empty())
        return "0";
    const std::string head = d.n.size() > 40 ? d.n.substr(0, 40) + "..." : d.n;
    return head + "e" + std::to_string(d.scale) + " (" + std::to_string(d.n.size()) + " digits)";
}

// ---------------------------------------------------------------------------
// The number grammar

// An accepted text: its sign and exact magnitude.
struct TextNumber {
    bool negative = false;
    ScaledDecimal magnitude;
};

// Exponents are read saturated: far beyond any long double, and far beyond
// what the text's own digits can shift, so comparisons stay exact.
inline constexpr long kExponentLimit = 1'000'000'000'000'000L;

// Blanks, an optional sign, digits with an optional separator (a digit or the
// separator needed), an optional E with optional sign and digits, blanks.
inline std::optional<TextNumber> MatchNumber(std::string_view text, char separator)
{
    enum State { Lead, Sign, Int, Point, Frac, Mark, ExpSign, Exp, Trail, Dead, kStates };
    enum Class { Blank, SignChar, Digit, Separator, E, Other, kClasses };
    // clang-format off
    static constexpr State next[kStates][kClasses] = {
        //           Blank  SignChar Digit Separator E     Other
        /* Lead    */ {Lead,  Sign,    Int,  Point,    Dead, Dead},
        /* Sign    */ {Dead,  Dead,    Int,  Point,    Dead, Dead},
        /* Int     */ {Trail, Dead,    Int,  Frac,     Mark, Dead},
        /* Point   */ {Trail, Dead,    Frac, Dead,     Mark, Dead},
        /* Frac    */ {Trail, Dead,    Frac, Dead,     Mark, Dead},
        /* Mark    */ {Trail, ExpSign, Exp,  Dead,     Dead, Dead},
        /* ExpSign */ {Trail, Dead,    Exp,  Dead,     Dead, Dead},
        /* Exp     */ {Trail, Dead,    Exp,  Dead,     Dead, Dead},
        /* Trail   */ {Trail, Dead,    Dead, Dead,     Dead, Dead},
        /* Dead    */ {Dead,  Dead,    Dead, Dead,     Dead, Dead},
    };
    static constexpr bool accepting[kStates] = {
        false, false, true, true, true, true, true, true, true, false};
    // clang-format on

    TextNumber number;
    std::string mantissa;
    long fractionDigits = 0;
    long exponent = 0;
    bool exponentNegative = false;
    State state = Lead;
    for (const char c : text) {
        Class kind = Other;
        if (c == ' ')
            kind = Blank;
        else if (c == '+' || c == '-')
            kind = SignChar;
        else if (c >= '0' && c <= '9')
            kind = Digit;
        else if (c == separator)
            kind = Separator;
        else if (c == 'e' || c == 'E')
            kind = E;
        const State from = state;
        state = next[from][kind];
        if (state == Dead)
            return std::nullopt;
        if (state == Sign)
            number.negative = c == '-';
        else if (state == ExpSign)
            exponentNegative = c == '-';
        else if (kind == Digit && (state == Int || state == Frac))
            mantissa += c;
        if (kind == Digit && state == Frac)
            ++fractionDigits;
        if (kind == Digit && state == Exp)
            exponent = std::min(kExponentLimit, exponent * 10 + (c - '0'));
    }
    if (!accepting[state])
        return std::nullopt;
    number.magnitude =
        testing::Normalized(mantissa, (exponentNegative ? -exponent : exponent) - fractionDigits);
    return number;
}

// ---------------------------------------------------------------------------
// The long double nearest to a decimal

inline bool OddSignificand(long double value)
{
    std::uint64_t significand = 0;
    std::memcpy(&significand, &value, sizeof significand);  // x87: the low 8 bytes
    return (significand & 1) != 0;
}

// LDBL_MAX plus half its last place: from here on, the nearest is infinity.
inline const ScaledDecimal& OverflowThreshold()
{
    static const ScaledDecimal threshold =
        Add(ExactDecimal(LDBL_MAX), ExactBinary(1, LDBL_MAX_EXP - LDBL_MANT_DIG - 1));
    return threshold;
}

// Empty when `magnitude` (a non-negative long double or +inf) is the value
// nearest to `exact`, with ties to the even significand; otherwise why not.
inline std::string NearestFault(const ScaledDecimal& exact, long double magnitude)
{
    if (std::isinf(magnitude)) {
        if (Compare(exact, OverflowThreshold()) < 0)
            return "infinity for a value below the overflow threshold";
        return "";
    }
    const ScaledDecimal here = ExactDecimal(magnitude);
    const bool odd = OddSignificand(magnitude);
    if (magnitude > 0) {
        const ScaledDecimal below = Half(Add(ExactDecimal(std::nextafter(magnitude, 0.0L)), here));
        const int order = Compare(exact, below);
        if (order < 0 || (order == 0 && odd))
            return "the value below is nearer: " + Show(here);
    }
    const ScaledDecimal above =
        magnitude == LDBL_MAX ? OverflowThreshold()
                              : Half(Add(here, ExactDecimal(std::nextafter(magnitude, HUGE_VALL))));
    const int order = Compare(exact, above);
    if (order > 0 || (order == 0 && odd))
        return "the value above is nearer: " + Show(here);
    return "";
}

}  // namespace halvane::fuzz
