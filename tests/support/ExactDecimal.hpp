// A slow, exact reference for FormatFixed: the whole decimal expansion of a
// long double from big-integer arithmetic, and both roundings done on digit
// strings. It shares no code with the program's formatter, so the two can be
// compared value by value (the core tests, the fuzz targets, the long
// cross-check in scripts/crosscheck.sh). Header-only, so that every test
// program that wants it needs nothing more than the include path.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace halvane::testing {

// Non-negative integer in base 10^9 limbs, least significant first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void Multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    std::string Digits() const
    {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

// |value| = N x 10^scale exactly, N a decimal digit string without leading
// zeros (nor trailing ones once normalized); zero is the empty string.
struct ScaledDecimal {
    std::string n;
    long scale;
};

inline ScaledDecimal Normalized(std::string n, long scale)
{
    const std::size_t last = n.find_last_not_of('0');
    if (last == std::string::npos)
        return {"", 0};
    scale += static_cast<long>(n.size() - 1 - last);
    n.erase(last + 1);
    n.erase(0, n.find_first_not_of('0'));
    return {n, scale};
}

// mantissa x 2^exponent, exactly.
inline ScaledDecimal ExactBinary(std::uint64_t mantissa, long exponent)
{
    BigDecimal n(mantissa);
    if (exponent >= 0) {
        for (; exponent >= 31; exponent -= 31)
            n.Multiply(std::uint32_t{1} << 31);
        n.Multiply(std::uint32_t{1} << exponent);
        return Normalized(n.Digits(), 0);
    }
    // m x 2^-k = m x 5^k / 10^k
    const long k = -exponent;
    long left = k;
    for (; left >= 13; left -= 13)
        n.Multiply(1220703125u);  // 5^13
    for (; left > 0; --left)
        n.Multiply(5u);
    return Normalized(n.Digits(), -k);
}

// |value| for a finite value.
inline ScaledDecimal ExactDecimal(long double value)
{
    int binaryExponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &binaryExponent);
    // 64 mantissa bits: the scaled fraction is an exact integer.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return ExactBinary(mantissa, binaryExponent - 64L);
}

// Adds 5 x 10^position to the digit string, which may grow by one digit.
inline void AddFiveAt(std::string& n, std::size_t position)
{
    int carry = 5;
    for (std::size_t i = n.size() - 1 - position;; --i) {
        const int sum = (n[i] - '0') + carry;
        n[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
        if (carry == 0)
            return;
        if (i == 0) {
            n.insert(n.begin(), '1');
            return;
        }
    }
}

// Rounds N x 10^scale to a multiple of 10^(scale + cut), half away from zero.
inline void RoundOff(ScaledDecimal& d, long cut)
{
    if (cut <= 0)
        return;
    if (static_cast<long>(d.n.size()) < cut + 1)
        d.n.insert(0, static_cast<std::size_t>(cut + 1) - d.n.size(), '0');
    AddFiveAt(d.n, static_cast<std::size_t>(cut - 1));
    d.n.resize(d.n.size() - static_cast<std::size_t>(cut));
    d.scale += cut;
    const std::size_t first = d.n.find_first_not_of('0');
    d.n.erase(0, first == std::string::npos ? d.n.size() : first);
}

// FormatFixed's text for the exact value d with this sign, with "." as the
// separator; precision 2..18 and digits 0..18 (no clamping here).
inline std::string ReferenceFormat(ScaledDecimal d, bool negative, int precision, int digits)
{
    RoundOff(d, static_cast<long>(d.n.size()) - 18);
    RoundOff(d, std::max(static_cast<long>(d.n.size()) - precision, -digits - d.scale));
    if (d.n.empty())
        return digits == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(digits), '0');

    const std::string sign = negative ? "-" : "";
    const long integerDigits = static_cast<long>(d.n.size()) + d.scale;
    if (integerDigits > precision) {
        const long exponent = integerDigits - 1;
        std::string n = d.n;
        n.erase(n.find_last_not_of('0') + 1);
        return sign + n.substr(0, 1) + (n.size() > 1 ? "." + n.substr(1) : "") + "E" +
               std::to_string(exponent);
    }
    // Whole positional text: the rounding left at most `digits` decimals.
    std::string positional = d.n;
    if (d.scale > 0)
        positional.append(static_cast<std::size_t>(d.scale), '0');
    const long decimals = d.scale < 0 ? -d.scale : 0;
    if (static_cast<long>(positional.size()) <= decimals)
        positional.insert(0, static_cast<std::size_t>(decimals + 1) - positional.size(), '0');
    positional.append(static_cast<std::size_t>(digits - decimals), '0');
    const std::size_t point = positional.size() - static_cast<std::size_t>(digits);
    std::string text = sign + positional.substr(0, point);
    if (digits > 0)
        text += "." + positional.substr(point);
    return text;
}

}  // namespace halvane::testing
