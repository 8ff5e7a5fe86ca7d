#include "designs/NewNarrowResults.hpp"

namespace halvane::NewNarrowResults {

Dimensions ComputeDimensions(const TScalingData&)
{
    return {};
}

void AppendTexts(const Dimensions&, bool, char, LabelTexts&) {}

}  // namespace halvane::NewNarrowResults
