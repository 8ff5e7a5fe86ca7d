#include "core/designs/OldNarrowBand.hpp"

#include "core/designs/Scaling.hpp"

#include <utility>

namespace halvane::OldNarrowResults {

using designs::FromInches;
using designs::PutLength;

Dimensions ComputeDimensions(const TScalingData& data)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    Dimensions d;
    d.RPWidth = FromInches(RefRPWidth, fsf);
    d.RPHeight = FromInches(RefRPHeight, fsf);
    d.RLLength = FromInches(RefRLLength, csf);
    d.DELength = StoreDouble(static_cast<long double>(DELengthFactor) * RefDELength * csf *
                             kMillimetresPerInch);
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k)
        d.ElementLengths[k] = FromInches(RefElementLengths[k], csf);

    // Positions are measured from the RP, not from the reflector loop, so the
    // loop's distance from the RP is a spacing like any other and scales with
    // the wavelength. Held at its 1.296 GHz value it would put the reflector
    // loop, and every element after it, too far from the RP at any other
    // frequency.
    designs::FillPositions(d.CumulativeSpacings, FromInches(RefSpacings[0], fsf), RefSpacings, fsf);
    return d;
}

void AppendTexts(const Dimensions& d, bool inches, char separator, LabelTexts& out)
{
    const auto put = [&](std::string name, double millimetres) {
        PutLength(out, std::move(name), millimetres, inches, separator);
    };
    put("RPWidthValue", d.RPWidth);
    put("RPHeightValue", d.RPHeight);
    put("RLLengthValue", d.RLLength);
    put("DELengthValue", d.DELength);
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k) {
        put(designs::DirectorCode(GroupFirstDirector[k]) + "to" +
                designs::DirectorCode(GroupFirstDirector[k + 1] - 1) + "Value",
            d.ElementLengths[k]);
    }
    put("RLSpacingValue", d.CumulativeSpacings[0]);
    put("DESpacingValue", d.CumulativeSpacings[1]);
    designs::PutDirectorPositions(out, d.CumulativeSpacings, inches, separator);
}

}  // namespace halvane::OldNarrowResults
