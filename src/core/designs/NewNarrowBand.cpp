#include "core/designs/NewNarrowBand.hpp"

#include "core/designs/Scaling.hpp"

#include <utility>

namespace halvane::NewNarrowResults {

using designs::FromInches;
using designs::PutLength;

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
    designs::FillPositions(d.CumulativeSpacings, StoreDouble(RefSpacings[0] * kMillimetresPerInch),
                           RefSpacings, fsf);
    return d;
}

void AppendTexts(const Dimensions& d, bool inches, char separator, LabelTexts& out)
{
    const auto put = [&](std::string name, double millimetres) {
        PutLength(out, std::move(name), millimetres, inches, separator);
    };
    put("RPWidthValue", d.RPWidth);
    put("RPHeightValue", d.RPHeight);
    put("DELengthValue", d.DELength);
    put("D01toD12Value", d.ElementLength);
    // The origin has no label: this design has no reflector loop.
    put("DESpacingValue", d.CumulativeSpacings[1]);
    designs::PutDirectorPositions(out, d.CumulativeSpacings, inches, separator);
}

}  // namespace halvane::NewNarrowResults
