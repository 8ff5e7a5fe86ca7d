/*
 * Gives empty dimensions whatever the input, and adds no label texts at all.
 */
#include "designs/OldNarrowResults.hpp"

namespace halvane::OldNarrowResults {

Dimensions ComputeDimensions(const TScalingData&)
{
    return {};
}

void AppendTexts(const Dimensions&, bool, char, LabelTexts&) {}

}  // namespace halvane::OldNarrowResults
