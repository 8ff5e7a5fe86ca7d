#include "core/designs/OldWideBand.hpp"

#include "core/designs/Scaling.hpp"

#include <utility>

namespace halvane::OldWideResults {

using designs::FromInches;
using designs::FromMillimetres;
using designs::PutLength;

Dimensions ComputeDimensions(const TScalingData& data)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    Dimensions d;
    d.RPWidth = FromInches(RefRPWidth, fsf);
    d.RPHeight = FromInches(RefRPHeight, fsf);
    d.DE1Length = FromMillimetres(RefDE1Length, fsf);
    d.DE2Length = FromMillimetres(RefDE2Length, fsf);
    d.DE3Length = FromMillimetres(RefDE3Length, fsf);
    d.EndtoDE1 = FromMillimetres(RefEndtoDE1, fsf);
    d.DE1toDE2 = FromMillimetres(RefDE1toDE2, fsf);
    d.DE2toDE3 = FromMillimetres(RefDE2toDE3, fsf);
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k)
        d.ElementLengths[k] = FromInches(RefElementLengths[k], csf);

    // The reflector is the origin, so its position does not scale.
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
    put("DE1LengthValue", d.DE1Length);
    put("DE2LengthValue", d.DE2Length);
    put("DE3LengthValue", d.DE3Length);
    put("EndtoDE1Value", d.EndtoDE1);
    put("DE1toDE2Value", d.DE1toDE2);
    put("DE2toDE3Value", d.DE2toDE3);
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k) {
        put(designs::DirectorCode(GroupFirstDirector[k]) + "to" +
                designs::DirectorCode(GroupFirstDirector[k + 1] - 1) + "Value",
            d.ElementLengths[k]);
    }
    // The reflector is the origin and has no label.
    put("DESpacingValue", d.CumulativeSpacings[1]);
    designs::PutDirectorPositions(out, d.CumulativeSpacings, inches, separator);
}

}  // namespace halvane::OldWideResults
