// The long cross-check: FormatFixed against the exact reference on many
// seeded random values, and ParseFloat against the nearest long double of
// the random decimal texts among them.
//   crosscheck [comparisons] [seed]
// Each value is formatted with the program's three formats (6/4, 5/1, 6/2)
// and five random ones (precision 2..18, digits 0..18), with "." or ",".
// Values: random significands at the magnitudes the program shows, decimal
// texts built to sit on or next to a rounding tie at some digit, runs of
// nines that carry into a new digit, neighbours of those, and random bit
// patterns over the whole range of the format, denormals included.
#include "FuzzOracle.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace {

using namespace halvane;
using namespace halvane::fuzz;

class Values {
public:
    explicit Values(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Below(std::uint64_t n) { return random_() % n; }

    // A value and, when it was read from a decimal text, that text.
    struct Sample {
        long double value;
        std::string text;
    };

    Sample Next()
    {
        const std::uint64_t kind = Below(100);
        Sample sample{0.0L, ""};
        if (kind < 30) {
            sample.value = Significand(static_cast<long>(Below(100)) - 123);  // 1e-18 to 1e12
        } else if (kind < 65) {
            sample.text = TieText();
            sample.value = ParseFloat(sample.text);
        } else if (kind < 75) {
            sample.text = TieText();
            sample.value = ParseFloat(sample.text);
            const int steps = static_cast<int>(Below(3)) + 1;
            const long double towards = Below(2) != 0 ? HUGE_VALL : 0.0L;
            for (int i = 0; i < steps; ++i)
                sample.value = std::nextafter(sample.value, towards);
            sample.text.clear();
        } else if (kind < 90) {
            // Every binary exponent: from below the smallest denormal to the top.
            sample.value = Significand(static_cast<long>(Below(16320 + 16509 + 1)) - 16509);
        } else {
            sample.value = Special();
        }
        if (Below(2) != 0) {
            sample.value = -sample.value;
            if (!sample.text.empty())
                sample.text.insert(0, "-");
        }
        return sample;
    }

    // Mostly the program's formats.
    std::pair<int, int> Format(int index)
    {
        static constexpr std::pair<int, int> program[] = {{6, 4}, {5, 1}, {6, 2}};
        if (index < 3)
            return program[index];
        return {static_cast<int>(Below(17)) + 2, static_cast<int>(Below(19))};
    }

private:
    // m x 2^exponent with 2^63 <= m < 2^64.
    long double Significand(long exponent)
    {
        const auto m = static_cast<long double>(random_() | (std::uint64_t{1} << 63));
        return std::ldexp(m, static_cast<int>(exponent));
    }

    // A decimal text of 1 to 24 significant digits drawn mostly from 0, 4,
    // 5 and 9, so that the digits after some position read 5000..., 4999...
    // or 9999..., at a decimal exponent of -22 to 22.
    std::string TieText()
    {
        const int count = static_cast<int>(Below(24)) + 1;
        std::string digits;
        const char alphabet[] = "0459";
        for (int i = 0; i < count; ++i) {
            if (Below(4) == 0)
                digits += static_cast<char>('0' + Below(10));
            else
                digits += alphabet[Below(4)];
        }
        if (Below(3) == 0)  // a run of nines or zeros to the end
            digits.append(Below(12), Below(2) != 0 ? '9' : '0');
        if (digits[0] == '0')
            digits[0] = static_cast<char>('1' + Below(9));
        const long exponent = static_cast<long>(Below(45)) - 22;
        return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    }

    long double Special()
    {
        const long double specials[] = {
            0.0L,
            LDBL_TRUE_MIN,
            LDBL_MIN,
            LDBL_MAX,
            static_cast<long double>(DBL_MAX),
            static_cast<long double>(DBL_MIN),
            std::ldexp(1.0L, static_cast<int>(Below(200)) - 100),
            static_cast<long double>(Below(100000000)),
            static_cast<long double>(Below(2000000)) / 2.0L,
            std::pow(10.0L, static_cast<int>(Below(41)) - 20),
        };
        return specials[Below(std::size(specials))];
    }

    std::mt19937_64 random_;
};

std::string Bits(long double value)
{
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    char text[32];
    std::snprintf(text, sizeof text, "%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x", bytes[9],
                  bytes[8], bytes[7], bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1],
                  bytes[0]);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t comparisons = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    constexpr int kFormatsPerValue = 8;

    Values values(seed);
    std::uint64_t compared = 0;
    std::uint64_t sampled = 0;
    std::uint64_t parsed = 0;
    std::uint64_t disagreements = 0;
    const auto report = [&](const std::string& line) {
        if (++disagreements <= 20)
            std::printf("DISAGREEMENT %s\n", line.c_str());
    };

    while (compared < comparisons) {
        const Values::Sample sample = values.Next();
        ++sampled;
        const long double value = sample.value;
        const ScaledDecimal exact = ExactDecimal(value);
        if (!sample.text.empty()) {
            ++parsed;
            const auto number = MatchNumber(sample.text, '.');
            const std::string fault =
                number ? NearestFault(number->magnitude, std::fabs(value)) : "no number";
            if (!fault.empty())
                report("ParseFloat(\"" + sample.text + "\") = " + Bits(value) + ": " + fault);
        }
        for (int i = 0; i < kFormatsPerValue && compared < comparisons; ++i, ++compared) {
            const auto [precision, digits] = values.Format(i);
            const char separator = values.Below(4) == 0 ? ',' : '.';
            const std::string actual = FormatFixed(value, precision, digits, separator);
            std::string expected =
                testing::ReferenceFormat(exact, std::signbit(value), precision, digits);
            std::replace(expected.begin(), expected.end(), '.', separator);
            if (actual != expected) {
                char shown[64];
                std::snprintf(shown, sizeof shown, "%.21Le", value);
                report("FormatFixed(" + std::string(shown) + " [" + Bits(value) + "], " +
                       std::to_string(precision) + ", " + std::to_string(digits) + ", '" +
                       separator + "') = \"" + actual + "\", reference \"" + expected + "\"");
            }
        }
    }
    std::printf("seed %" PRIu64 ": %" PRIu64 " FormatFixed comparisons on %" PRIu64
                " values, %" PRIu64 " ParseFloat texts checked, %" PRIu64 " disagreements\n",
                seed, compared, sampled, parsed, disagreements);
    return disagreements == 0 ? 0 : 1;
}
