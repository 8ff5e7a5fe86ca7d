/*
 * Returns empty dimensions and leaves the label texts as they are.
 */
#include "designs/OldWideResults.hpp"

namespace halvane::OldWideResults {

Dimensions ComputeDimensions(const TScalingData&)
{
    return {};
}

void AppendTexts(const Dimensions&, bool, char, LabelTexts&) {}

}  // namespace halvane::OldWideResults
