/*
 * Builds the old wide-band antenna scaled to the required frequency. Plate sizes, the three-loop
 * driven block and boom positions follow the frequency factor, while the nine director-group
 * lengths follow the corrected factor. RLLength and DELength are left unset here. LayOutParts
 * reads the groups, so they must be set before it.
 */
#include "core/designs/OldWideBand.hpp"

#include "core/designs/Scaling.hpp"

namespace halvane::OldWideBand {

using designs::FromInches;

AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    AntennaModel m;
    m.design = Design::OldWide;
    m.RPWidth = FromInches(RefRPWidth, fsf);
    m.RPHeight = FromInches(RefRPHeight, fsf);
    m.wideBand = designs::ScaledWideBandBlock(fsf);
    std::array<double, kGroups> lengths{};
    // Each group's inch length is scaled by csf, and Groups pairs it with that group's bounds from
    // GroupFirstDirector.
    for (std::size_t k = 0; k < lengths.size(); ++k)
        lengths[k] = FromInches(RefElementLengths[k], csf);
    m.groups = designs::Groups(GroupFirstDirector, lengths);

    // The reflector is the origin, so its position does not scale.
    const auto positions = designs::RunningPositions(
        kPositions, StoreDouble(RefSpacings[0] * kMillimetresPerInch), RefSpacings, fsf);
    designs::LayOutParts(m, positions);
    m.materials = MaterialsAsGiven(data, flags);
    return m;
}

}  // namespace halvane::OldWideBand
