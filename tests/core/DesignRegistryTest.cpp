/*
 * Checks the design table. ChooseDesign must pick one of the four designs from the two switches.
 * Designs() must list each design once, in the order of the rows below, with the id, name and
 * positions per row that the outputs write. ComputeModel must return a model tagged with the
 * design it was asked for.
 */
#include "core/DesignRegistry.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace halvane {
namespace {

// The narrow-band switch picks narrow over wide, and the twelve-or-less switch picks a new design
// over an old one.
TEST(ChooseDesign, AerialTypeAndTwelveElementBoxPickTheDesign)
{
    // clang-format off
    struct Row { bool narrowBand; bool twelveOrLess; Design design; };
    const Row rows[] = {
        {false, false, Design::OldWide},
        {true,  false, Design::OldNarrow},
        {false, true,  Design::NewWide},
        {true,  true,  Design::NewNarrow},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(ChooseDesign(row.narrowBand, row.twelveOrLess), row.design)
            << "narrow " << row.narrowBand << ", twelve or less " << row.twelveOrLess;
}

TEST(Designs, EachDesignOnceWithTheIdAndNameTheOutputsWriteAndAModelOfItsOwn)
{
    // clang-format off
    struct Row { Design design; const char* id; const char* name; int positionsPerRow; };
    const Row rows[] = {
        {Design::OldWide,   "old-wide-band",   "Old wide-band design",   10},
        {Design::OldNarrow, "old-narrow-band", "Old narrow-band design", 10},
        {Design::NewWide,   "new-wide-band",   "New wide-band design",   5},
        {Design::NewNarrow, "new-narrow-band", "New narrow-band design", 5},
    };
    // clang-format on
    ASSERT_EQ(Designs().size(), std::size(rows));
    // One scaling, computed from the default field numbers, serves all four models.
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const DesignEntry& entry = DesignInfo(row.design);
        // DesignInfo must hand back a reference into Designs() itself, at this row's index, so the
        // table's order is fixed by these rows.
        EXPECT_EQ(&entry, &Designs()[i]) << row.id;
        EXPECT_EQ(entry.design, row.design) << row.id;
        EXPECT_EQ(entry.id, row.id);
        EXPECT_EQ(entry.name, row.name) << row.id;
        EXPECT_EQ(entry.positionsPerRow, row.positionsPerRow) << row.id;
        EXPECT_EQ(ComputeModel(row.design, data, {}).design, row.design) << row.id;
    }
}

}  // namespace
}  // namespace halvane
