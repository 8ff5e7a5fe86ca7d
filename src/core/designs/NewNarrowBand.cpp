/*
 * Builds the twelve-director narrow-band antenna scaled to the required frequency. Plate sizes and
 * boom positions follow the frequency factor, and loop lengths follow the corrected factor. Each
 * value is converted from inches to millimetres and stored as a double. LayOutParts reads the
 * groups and DELength, so those must be set before it runs.
 */
#include "core/designs/NewNarrowBand.hpp"

#include "core/designs/Scaling.hpp"

namespace halvane::NewNarrowBand {

using designs::FromInches;

AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    AntennaModel m;
    m.design = Design::NewNarrow;
    m.RPWidth = FromInches(RefRPWidth, fsf);
    m.RPHeight = FromInches(RefRPHeight, fsf);
    // The shortening factor, the inch length, csf and 25.4 are multiplied at extended precision
    // before one rounding to double.
    m.DELength = StoreDouble(static_cast<long double>(DELengthFactor) * RefDELength * csf *
                             kMillimetresPerInch);
    m.groups = {{1, kDirectors, FromInches(RefElementLength, csf)}};

    // Entry 0 is the origin, so its position does not scale.
    const auto positions = designs::RunningPositions(
        kPositions, StoreDouble(RefSpacings[0] * kMillimetresPerInch), RefSpacings, fsf);
    designs::LayOutParts(m, positions);
    m.materials = MaterialsAsGiven(data, flags);
    return m;
}

}  // namespace halvane::NewNarrowBand
