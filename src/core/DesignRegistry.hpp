// The four reference designs as one table: each design is one row, with its
// id, its name, its reference data and how its window lays out the
// positions. The text front end, the documents and the windows go through
// this table; the one other place that names each design is the GUI's
// MakeResultsWindow, which gives each its window's layout table (and which
// the compiler's switch warning keeps complete).
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"
#include "core/designs/Scaling.hpp"

#include <span>
#include <string_view>

namespace halvane {

struct DesignEntry {
    Design design;
    std::string_view id;                 // "old-wide-band", as the text front end writes it
    std::string_view name;               // "Old wide-band design"
    designs::ReferenceDesign reference;  // as drawn for 1.296 GHz
    int positionsPerRow;                 // director positions in one row of the window's grid
};

// Every design, in the order of the Design enumeration.
std::span<const DesignEntry> Designs();
const DesignEntry& DesignInfo(Design design);

// The design for the aerial type and the "12 Elements or less" box.
Design ChooseDesign(bool narrowBand, bool twelveOrLess);

// The scaled antenna of the design. Throws MathError where a dimension
// leaves the double range.
AntennaModel ComputeModel(Design design, const TScalingData& data, ModeFlags flags);

}  // namespace halvane
