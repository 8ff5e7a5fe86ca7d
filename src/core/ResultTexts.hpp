// What a results window shows, as texts: every value label of the chosen
// design's window, by its objectName, for one calculation. The windows and
// the text front end both take their texts from here, so they agree to the
// last digit.
#pragma once

#include "core/ScalingData.hpp"

#include <string>
#include <vector>

namespace halvane {

enum class Design { OldWide, OldNarrow, NewWide, NewNarrow };

// The design for the aerial type and the "12 Elements or less" box.
Design ChooseDesign(bool narrowBand, bool twelveOrLess);

struct LabelText {
    std::string name;  // objectName of the value label
    std::string text;
};
using LabelTexts = std::vector<LabelText>;

// A length stored in millimetres as shown: precision 5 and 1 decimal in
// millimetres, or divided by 25.4 then precision 6 and 2 decimals in inches.
// The conversion works on its own copy, so it never accumulates.
std::string LengthText(double millimetres, bool inches, char separator);

// The rows every results window shares (frequency, correction and scaling
// factors, boom and element sizes), in the order they are written.
void AppendCommonTexts(const TScalingData& data, bool inches, char separator, LabelTexts& out);

// Runs the design's computation and returns every value label's text, the
// common rows first. Throws MathError where a dimension leaves the double range.
LabelTexts ResultTexts(Design design, const TScalingData& data, bool inches, char separator);

}  // namespace halvane
