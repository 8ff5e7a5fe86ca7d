// The prediction as a page: gain and SWR against frequency, with f0, the
// gain peak and the cliff marked, the figures of the band and the model's
// assumptions and warnings under it. Laid out once here as page primitives,
// so a PDF, an SVG, a page of the build sheet and a window draw the same.
#pragma once

#include "core/nec/Prediction.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"

#include <string>

namespace halvane::nec {

// `heading` names the antenna: "New narrow-band design at 1.2960 GHz".
paper::Page PredictionPlotPage(const Prediction& prediction, const std::string& heading,
                               paper::Paper paperSize);

// The summary lines that go with a prediction, in the order the text
// output writes them: peak, band, cliff.
std::vector<std::string> SummaryLines(const Prediction& prediction);

}  // namespace halvane::nec
