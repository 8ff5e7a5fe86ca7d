#include "core/designs/OldNarrowBand.hpp"

#include "core/designs/Scaling.hpp"

namespace halvane::OldNarrowBand {

using designs::FromInches;

AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    AntennaModel m;
    m.design = Design::OldNarrow;
    m.RPWidth = FromInches(RefRPWidth, fsf);
    m.RPHeight = FromInches(RefRPHeight, fsf);
    m.RLLength = FromInches(RefRLLength, csf);
    m.DELength = StoreDouble(static_cast<long double>(DELengthFactor) * RefDELength * csf *
                             kMillimetresPerInch);
    std::array<double, kGroups> lengths{};
    for (std::size_t k = 0; k < lengths.size(); ++k)
        lengths[k] = FromInches(RefElementLengths[k], csf);
    m.groups = designs::Groups(GroupFirstDirector, lengths);

    // Positions are measured from the RP, not from the reflector loop, so the
    // loop's distance from the RP is a spacing like any other and scales with
    // the wavelength. Held at its 1.296 GHz value it would put the reflector
    // loop, and every element after it, too far from the RP at any other
    // frequency.
    const auto positions =
        designs::RunningPositions(kPositions, FromInches(RefSpacings[0], fsf), RefSpacings, fsf);
    designs::LayOutParts(m, positions);
    m.materials = MaterialsAsGiven(data, flags);
    return m;
}

}  // namespace halvane::OldNarrowBand
