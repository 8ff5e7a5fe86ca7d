// FormatFixed on any long double bit pattern with any precision and digits.
// Input: 10 bytes of the x87 80-bit value (significand, then sign and
// exponent), a byte for the precision, one for the digits, and a last one:
// its bit 1 picks the separator ("." when set), its bit 0 folds the binary
// exponent into 2^-64..2^63, where every digit of the 18 matters and the
// fixed and exponent forms meet (random bit patterns seldom land there).
// Precision and digits range a little beyond 2..18 and 0..18, and two byte
// values give INT_MIN and INT_MAX, so the clamping is exercised too.
//
// The text must have the form the value calls for, and read back (exactly,
// and through ParseFloat) lie within half a unit of the last kept digit of
// the value, plus one unit of its 18th significant digit for the rounding to
// 18 digits that comes first. Last, it must equal the exact reference.
#include "FuzzOracle.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace halvane;
using namespace halvane::fuzz;

int ArgumentFrom(std::uint8_t byte, int span)
{
    if (byte == 0xff)
        return INT_MIN;
    if (byte == 0xfe)
        return INT_MAX;
    return byte % span - 2;
}

// What the bits mean to the floating-point unit. Below 2^-64 (under
// 5.5e-20) every text is a zero, so the slow exact expansion is skipped.
enum class Kind { Number, BelowAllDigits, Infinity, NotANumber };

struct Decoded {
    Kind kind;
    bool negative;
    ScaledDecimal magnitude;
};

Decoded Decode(const std::uint8_t* bytes)
{
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const long exponent = signAndExponent & 0x7fff;
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7fff) {
        // Without the integer bit: pseudo-infinity or pseudo-NaN, both invalid.
        if (integerBit && significand << 1 == 0)
            return {Kind::Infinity, negative, {}};
        return {Kind::NotANumber, negative, {}};
    }
    if (exponent != 0 && !integerBit)  // unnormal: an invalid operand
        return {Kind::NotANumber, negative, {}};
    if (exponent < 16383 - 64)
        return {Kind::BelowAllDigits, negative, {}};
    return {Kind::Number, negative, ExactBinary(significand, exponent - 16383 - 63)};
}

// The parts of a number text as FormatFixed writes it.
struct Parts {
    bool negative = false;
    std::string integer;   // fixed form: the integer digits
    std::string decimals;  // after the separator
    bool exponentForm = false;
    long exponent = 0;
    bool hasSeparator = false;
};

bool AllDigits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Parts> Split(const std::string& text, char separator)
{
    Parts parts;
    std::string rest = text;
    if (!rest.empty() && rest[0] == '-') {
        parts.negative = true;
        rest.erase(0, 1);
    }
    const std::size_t e = rest.find('E');
    if (e != std::string::npos) {
        parts.exponentForm = true;
        const std::string exponent = rest.substr(e + 1);
        if (exponent.empty() || exponent.size() > 6 || !AllDigits(exponent) || exponent[0] == '0')
            return std::nullopt;
        parts.exponent = std::stol(exponent);
        rest.erase(e);
    }
    const std::size_t point = rest.find(separator);
    parts.hasSeparator = point != std::string::npos;
    parts.integer = rest.substr(0, point);
    if (parts.hasSeparator)
        parts.decimals = rest.substr(point + 1);
    if (parts.integer.empty() || !AllDigits(parts.integer) || !AllDigits(parts.decimals))
        return std::nullopt;
    return parts;
}

void Check(const std::uint8_t* bytes)
{
    std::uint8_t data[13];
    std::memcpy(data, bytes, sizeof data);
    if ((data[12] & 1) != 0) {
        const unsigned sign = data[9] & 0x80u;
        const unsigned exponent = ((data[8] | ((data[9] & 0x7fu) << 8)) - 16319u) % 128u + 16319u;
        data[8] = static_cast<std::uint8_t>(exponent & 0xffu);
        data[9] = static_cast<std::uint8_t>(sign | (exponent >> 8));
    }
    const Decoded value = Decode(data);
    const int precisionArgument = ArgumentFrom(data[10], 23);  // -2..20
    const int digitsArgument = ArgumentFrom(data[11], 23);     // -2..20
    const char separator = (data[12] & 2) != 0 ? '.' : ',';
    const int precision = std::clamp(precisionArgument, 2, 18);
    const int digits = std::clamp(digitsArgument, 0, 18);

    long double input = 0;
    std::memcpy(&input, data, 10);
    const std::string text = FormatFixed(input, precisionArgument, digitsArgument, separator);

    char bits[32];
    std::snprintf(bits, sizeof bits, "%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x", data[9], data[8],
                  data[7], data[6], data[5], data[4], data[3], data[2], data[1], data[0]);
    const std::string where = "bits " + std::string(bits) + " value " +
                              (value.negative ? std::string("-") : std::string()) +
                              Show(value.magnitude) + " precision " +
                              std::to_string(precisionArgument) + " digits " +
                              std::to_string(digitsArgument) + ": " + Printable(text);
    if (value.kind == Kind::NotANumber) {
        Require(text == "NAN", "not NAN for a non-number, " + where);
        return;
    }
    if (value.kind == Kind::BelowAllDigits) {
        const std::string zero =
            digits == 0 ? "0" : "0" + std::string(1, separator) + std::string(digits, '0');
        Require(text == zero, "not zero for a value below 2^-64, " + where);
        return;
    }
    if (value.kind == Kind::Infinity) {
        Require(text == (value.negative ? "-INF" : "INF"), "wrong infinity, " + where);
        return;
    }

    const std::optional<Parts> parts = Split(text, separator);
    Require(parts.has_value(), "malformed text, " + where);
    const std::optional<TextNumber> shown = MatchNumber(text, separator);
    Require(shown.has_value(), "text outside the number grammar, " + where);
    const ScaledDecimal& rounded = shown->magnitude;

    // Form: exponent form exactly when the rounded value has more integer
    // digits than the precision; only "0" starts with a zero.
    const long integerDigits =
        rounded.n.empty() ? 0 : static_cast<long>(rounded.n.size()) + rounded.scale;
    Require(parts->exponentForm == (integerDigits > precision), "wrong form, " + where);
    if (parts->exponentForm) {
        Require(parts->integer.size() == 1 && parts->integer != "0",
                "exponent form needs one leading digit, " + where);
        Require(parts->hasSeparator == !parts->decimals.empty() &&
                    (parts->decimals.empty() || parts->decimals.back() != '0'),
                "exponent form keeps no trailing zeros, " + where);
        Require(parts->exponent == integerDigits - 1, "wrong exponent, " + where);
    } else {
        Require(parts->integer == "0" || parts->integer[0] != '0', "leading zero, " + where);
        Require(parts->hasSeparator == (digits > 0), "separator iff digits, " + where);
        Require(static_cast<int>(parts->decimals.size()) == digits, "wrong decimals, " + where);
    }
    Require(!(rounded.n.empty() && parts->negative), "minus sign on zero, " + where);
    Require(rounded.n.empty() || parts->negative == value.negative, "wrong sign, " + where);
    Require(static_cast<long>(rounded.n.size()) <= precision, "too many digits, " + where);

    // Nearness: |shown - value| <= 5 x 10^(last - 1) + 10^(first - 17), with
    // `first` the position of the value's leading digit and `last` that of
    // the last digit kept.
    const ScaledDecimal& exact = value.magnitude;
    ScaledDecimal bound{"5", -digits - 1};
    if (!exact.n.empty()) {
        const long first = static_cast<long>(exact.n.size()) + exact.scale - 1;
        const long last = std::max(first + 1 - precision, static_cast<long>(-digits));
        bound = Add(ScaledDecimal{"5", last - 1}, ScaledDecimal{"1", first - 17});
        // Nothing below the last kept digit.
        Require(rounded.n.empty() || rounded.scale >= last,
                "digits beyond the kept ones, " + where);
    }
    const auto within = [&](const ScaledDecimal& readBack) {
        // Zero or the value's sign: |a - b| = ||a| - |b||.
        return Compare(readBack, Add(exact, bound)) <= 0 &&
               Compare(exact, Add(readBack, bound)) <= 0;
    };
    Require(within(rounded), "rounded too far, " + where);

    long double readBack = 0;
    try {
        readBack = ParseFloat(text, separator);
    } catch (const Error&) {
        Fail("ParseFloat rejects the text, " + where);
    }
    if (std::isinf(readBack))  // rounded up beyond the long double range
        Require(Compare(rounded, ExactDecimal(LDBL_MAX)) > 0, "read back as infinity, " + where);
    else
        Require(within(ExactDecimal(readBack)), "read back too far, " + where);

    // The tolerance above leaves room for the first rounding; the reference
    // takes both roundings exactly.
    std::string expected = testing::ReferenceFormat(exact, value.negative, precision, digits);
    std::replace(expected.begin(), expected.end(), '.', separator);
    Require(text == expected,
            "differs from the exact reference " + Printable(expected) + ", " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    Check(data);
    return 0;
}
