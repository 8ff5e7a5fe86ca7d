/*
 * Returns empty dimensions and appends no label texts for any scaling data.
 */
#include "designs/NewWideResults.hpp"

namespace halvane::NewWideResults {

Dimensions ComputeDimensions(const TScalingData&)
{
    return {};
}

void AppendTexts(const Dimensions&, bool, char, LabelTexts&) {}

}  // namespace halvane::NewWideResults
