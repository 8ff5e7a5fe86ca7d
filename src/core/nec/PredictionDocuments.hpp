// What a prediction is written as, the same from every front end: the plot
// as a PDF document, the figures as a table and the wording of a time
// estimate. The names a deck and a plot file may have are DocumentTypes'.
#pragma once

#include "core/nec/NecDeck.hpp"
#include "core/nec/Prediction.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"
#include "core/paper/TextTable.hpp"

#include <chrono>
#include <complex>
#include <filesystem>
#include <string>

namespace halvane::nec {

// "NEC-2 prediction: New narrow-band design at 1.2960 GHz", for a heading
// that names the antenna.
std::string PlotTitle(const std::string& heading);

// The plot page as a one-page PDF document.
paper::Document PlotDocument(const Prediction& prediction, const std::string& heading,
                             paper::Paper paperSize, std::chrono::sys_seconds date);

// Every frequency's figures as a table, for a window, its Copy and the text
// report. A frequency without results says why in its gain cell; a figure
// not predicted is "-".
paper::TextTable PredictionTable(const Prediction& prediction);

// "40 s", "12 min", "3 h 40 min": how long a run is expected to take.
std::string DurationText(double seconds);

// How long the deck's whole sweep is expected to take on this machine, with
// as many nec2c at a time as RunDeck starts.
double EstimatedSeconds(const Deck& deck);
// Each frequency's time limit: generous, so that a machine slower than the
// estimate's is no failure.
std::chrono::milliseconds TimeLimitOf(const Deck& deck);
// A prediction that takes this long is said to be slow before it starts.
inline constexpr double kSlowSeconds = 60;

}  // namespace halvane::nec
