/*
 * Checks a step against kFractionSteps and lists the steps for messages.
 */
#include "core/workshop/WorkshopChoices.hpp"

#include <algorithm>
#include <iterator>

namespace halvane {

bool IsFractionStep(int step)
{
    return std::find(std::begin(kFractionSteps), std::end(kFractionSteps), step) !=
           std::end(kFractionSteps);
}

std::string FractionStepsText()
{
    std::string text;
    const std::size_t count = std::size(kFractionSteps);
    for (std::size_t i = 0; i < count; ++i) {
        // The joiner before the last step is " or ", and before every other step after the first
        // it is ", ", so two steps would give "1/16 or 1/32".
        if (i > 0)
            text += i + 1 == count ? " or " : ", ";
        text += "1/" + std::to_string(kFractionSteps[i]);
    }
    return text;
}

}  // namespace halvane
