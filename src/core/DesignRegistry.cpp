#include "core/DesignRegistry.hpp"

#include "core/designs/NewNarrowBand.hpp"
#include "core/designs/NewWideBand.hpp"
#include "core/designs/OldNarrowBand.hpp"
#include "core/designs/OldWideBand.hpp"

#include <array>
#include <cstddef>

namespace halvane {

namespace {

// clang-format off
constexpr std::array<DesignEntry, 4> kDesigns{{
    {Design::OldWide,   "old-wide-band",   "Old wide-band design",   &OldWideBand::ComputeDimensions,   10},
    {Design::OldNarrow, "old-narrow-band", "Old narrow-band design", &OldNarrowBand::ComputeDimensions, 10},
    {Design::NewWide,   "new-wide-band",   "New wide-band design",   &NewWideBand::ComputeDimensions,   5},
    {Design::NewNarrow, "new-narrow-band", "New narrow-band design", &NewNarrowBand::ComputeDimensions, 5},
}};
// clang-format on

constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < kDesigns.size(); ++i)
        if (static_cast<std::size_t>(kDesigns[i].design) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "DesignInfo indexes the table by the enumeration");

}  // namespace

std::span<const DesignEntry> Designs()
{
    return kDesigns;
}

const DesignEntry& DesignInfo(Design design)
{
    return kDesigns[static_cast<std::size_t>(design)];
}

Design ChooseDesign(bool narrowBand, bool twelveOrLess)
{
    if (narrowBand)
        return twelveOrLess ? Design::NewNarrow : Design::OldNarrow;
    return twelveOrLess ? Design::NewWide : Design::OldWide;
}

AntennaModel ComputeModel(Design design, const TScalingData& data, ModeFlags flags)
{
    return DesignInfo(design).compute(data, flags);
}

}  // namespace halvane
