// The prediction as a plot: gain and SWR against frequency, with f0, the
// gain peak and the cliff marked. The plot is a model (PlotModel) that the
// page lays out on paper with the figures of the band and the model's
// assumptions and warnings under it, and that a window lays out at its own
// size, so a PDF, an SVG, a page of the build sheet and a window show the
// same figures.
#pragma once

#include "core/nec/PlotModel.hpp"
#include "core/nec/Prediction.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"

#include <string>
#include <vector>

namespace halvane::nec {

// SWR is drawn up to this; a point above it is marked at the plot's top edge.
inline constexpr double kHighestSwrDrawn = 10.0;

// The plot of the prediction, one x for each of its frequencies.
PlotModel PredictionPlotModel(const Prediction& prediction);

// `heading` names the antenna: "New narrow-band design at 1.2960 GHz".
paper::Page PredictionPlotPage(const Prediction& prediction, const std::string& heading,
                               paper::Paper paperSize);

// The summary lines that go with a prediction, in the order the text
// output writes them: peak, band, cliff.
std::vector<std::string> SummaryLines(const Prediction& prediction);

// One line for each frequency, its figures as the table writes them:
// "2.3200 GHz (+0.0 %): gain 16.44 dBi, F/B 17.9 dB, Z 54.9 - 1.1j Ω, SWR 1.10".
std::vector<std::string> PointReadouts(const Prediction& prediction);

// The warnings with those that say the same of several groups in one line:
// "D01 to D12: segments of 8.86 mm ..." and "D13 to D20: segments of 8.12 mm
// ..." become "D01 to D20: segments of 8.12 to 8.86 mm ...". The order is
// that of each line's first warning.
std::vector<std::string> GroupedWarnings(const std::vector<std::string>& warnings);

}  // namespace halvane::nec
