// The results windows for tests that drive one design's window on its own.
#pragma once

#include "core/AntennaModel.hpp"
#include "gui/ResultsWindow.hpp"

namespace halvane::testing {

// A new, hidden results window of the design, as the program creates it.
using halvane::MakeResultsWindow;

}  // namespace halvane::testing
