/*
 * Holds the four reference designs in one table indexed by the Design enumeration, with their
 * registry ids, names, reference dimensions and the number of director positions a results grid
 * puts in a row. Compile-time checks keep the table in enumeration order and each design's
 * director groups consecutive from D01. ChooseDesign maps the two input choices to a design, and
 * ComputeModel scales that design's reference by the record, then sets the model's design and the
 * builder's materials.
 */
#include "core/DesignRegistry.hpp"

#include <array>
#include <cstddef>

namespace halvane {

namespace {

using designs::ReferenceDesign;

// clang-format off
// The 90 directors of both old designs in nine length groups.
constexpr DirectorGroup kOldGroups[]{
    {1,  12, 8.26}, {13, 20, 8.0},  {21, 30, 7.7},
    {31, 40, 7.5},  {41, 50, 7.4},  {51, 60, 7.35},
    {61, 70, 7.31}, {71, 80, 7.28}, {81, 90, 7.26},
};
// The twelve directors of both new designs, of one common length.
constexpr DirectorGroup kNewGroups[]{{1, 12, 8.26}};

// Both old designs share the plate and the nine groups; the narrow one adds a reflector loop and a
// single driven loop and differs in its first two steps.
constexpr ReferenceDesign kOldWide{
    .rpWidth = 5.5, .rpHeight = 4.5, .reflectorLoop = {}, .drivenLoop = {}, .groups = kOldGroups,
    .steps = {4.41, 0.73, 0.83, 1.78, 1.78, 1.25, 2.31, 3.56}};
constexpr ReferenceDesign kOldNarrow{
    .rpWidth = 5.5, .rpHeight = 4.5,
    .reflectorLoop = designs::ReferenceLoop{.length = 9.77, .fromPlate = 3.1},
    .drivenLoop = 9.23, .groups = kOldGroups,
    .steps = {0.95, 1.12, 0.83, 1.78, 1.78, 1.25, 2.31, 3.56}};
// The new designs' step after D06 and the step repeated after it are two
// steps of the drawing that happen to be equal.
constexpr ReferenceDesign kNewWide{
    .rpWidth = 4.54, .rpHeight = 3.7, .reflectorLoop = {}, .drivenLoop = {}, .groups = kNewGroups,
    .steps = {3.38, 0.82, 1.86, 2.32, 2.88, 3.1, 3.56, 3.56}};
constexpr ReferenceDesign kNewNarrow{
    .rpWidth = 4.54, .rpHeight = 3.7, .reflectorLoop = {}, .drivenLoop = 9.21, .groups = kNewGroups,
    .steps = {2.05, 0.82, 1.86, 2.32, 2.88, 3.1, 3.56, 3.56}};

// The last column is the director positions per grid row: 10 for the old designs' 90 directors, 5
// for the new designs' 12.
constexpr std::array<DesignEntry, 4> kDesigns{{
    {Design::OldWide,   "old-wide-band",   "Old wide-band design",   kOldWide,   10},
    {Design::OldNarrow, "old-narrow-band", "Old narrow-band design", kOldNarrow, 10},
    {Design::NewWide,   "new-wide-band",   "New wide-band design",   kNewWide,   5},
    {Design::NewNarrow, "new-narrow-band", "New narrow-band design", kNewNarrow, 5},
}};
// clang-format on

constexpr bool InEnumOrder()
{
    // Each entry's design must equal its index, so that DesignInfo can index the table directly.
    for (std::size_t i = 0; i < kDesigns.size(); ++i)
        if (static_cast<std::size_t>(kDesigns[i].design) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "DesignInfo indexes the table by the enumeration");

constexpr bool GroupsAreConsecutive()
{
    // Each design's groups are checked by designs::GroupsAreConsecutive.
    for (const DesignEntry& entry : kDesigns)
        if (!designs::GroupsAreConsecutive(entry.reference.groups))
            return false;
    return true;
}
static_assert(GroupsAreConsecutive(), "each design's groups run from D01 without a gap");
// The last two steps of both new designs must stay equal.
static_assert(kNewWide.steps[6] == kNewWide.steps[7] && kNewNarrow.steps[6] == kNewNarrow.steps[7],
              "from D06 on, the new designs step 3.56 inches");

}  // namespace

std::span<const DesignEntry> Designs()
{
    // A view of the static table, valid for the whole run.
    return kDesigns;
}

const DesignEntry& DesignInfo(Design design)
{
    // Indexing by the enumeration's value works because InEnumOrder holds.
    return kDesigns[static_cast<std::size_t>(design)];
}

Design ChooseDesign(bool narrowBand, bool twelveOrLess)
{
    // Narrow-band with twelve or fewer directors gives NewNarrow, narrow-band alone OldNarrow, and
    // likewise NewWide or OldWide.
    if (narrowBand)
        return twelveOrLess ? Design::NewNarrow : Design::OldNarrow;
    return twelveOrLess ? Design::NewWide : Design::OldWide;
}

AntennaModel ComputeModel(Design design, const TScalingData& data, ModeFlags flags)
{
    // Whatever ScaleDesign leaves in design and materials is overwritten by the next two lines.
    AntennaModel model = designs::ScaleDesign(DesignInfo(design).reference, data);
    model.design = design;
    model.materials = MaterialsAsGiven(data, flags);
    return model;
}

}  // namespace halvane
