#include "designs/NewNarrowResults.hpp"

#include "platform/Numerics.hpp"

#include <cstddef>
#include <string>
#include <utility>

namespace halvane::NewNarrowResults {

namespace {

// Each product is carried at extended precision in the order reference,
// factor, unit and only then stored, so the digits match the design tables.
double FromInches(double reference, double factor)
{
    return StoreDouble(static_cast<long double>(reference) * factor * kMillimetresPerInch);
}

std::string DirectorCode(int n)
{
    return {'D', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

Dimensions ComputeDimensions(const TScalingData& data)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    Dimensions d;
    d.RPWidth = FromInches(RefRPWidth, fsf);
    d.RPHeight = FromInches(RefRPHeight, fsf);
    d.DELength = StoreDouble(static_cast<long double>(DELengthFactor) * RefDELength * csf *
                             kMillimetresPerInch);
    d.ElementLength = FromInches(RefElementLength, csf);

    // Entry 0 is the origin, so its position does not scale.
    d.CumulativeSpacings[0] = StoreDouble(RefSpacings[0] * kMillimetresPerInch);
    constexpr std::size_t kUniformStep = RefSpacings.size() - 1;
    for (std::size_t i = 1; i < d.CumulativeSpacings.size(); ++i) {
        const double step = RefSpacings[i < kUniformStep ? i : kUniformStep];
        d.CumulativeSpacings[i] =
            StoreDouble(d.CumulativeSpacings[i - 1] +
                        static_cast<long double>(step) * fsf * kMillimetresPerInch);
    }
    return d;
}

void AppendTexts(const Dimensions& d, bool inches, char separator, LabelTexts& out)
{
    const auto put = [&](std::string name, double millimetres) {
        out.push_back({std::move(name), LengthText(millimetres, inches, separator)});
    };
    put("RPWidthValue", d.RPWidth);
    put("RPHeightValue", d.RPHeight);
    put("DELengthValue", d.DELength);
    put("D01toD12Value", d.ElementLength);
    // The origin has no label: this design has no reflector loop.
    put("DESpacingValue", d.CumulativeSpacings[1]);
    for (int n = 1; n <= kDirectors; ++n)
        put(DirectorCode(n) + "SpacingValue",
            d.CumulativeSpacings[static_cast<std::size_t>(n) + 1]);
}

}  // namespace halvane::NewNarrowResults
