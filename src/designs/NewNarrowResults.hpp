// TODO(design): reference table and scaling of this design.
#pragma once

#include "input/ScalingData.hpp"
#include "results/ResultTexts.hpp"

namespace halvane::NewNarrowResults {

struct Dimensions {};

Dimensions ComputeDimensions(const TScalingData& data);

// The texts of this design's value labels, in the order the window writes them.
void AppendTexts(const Dimensions& dims, bool inches, char separator, LabelTexts& out);

}  // namespace halvane::NewNarrowResults
