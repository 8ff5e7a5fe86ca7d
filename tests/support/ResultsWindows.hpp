// The results windows for tests that drive one design's window on its own.
#pragma once

#include "core/AntennaModel.hpp"
#include "gui/ResultsWindow.hpp"

#include <memory>

namespace halvane::testing {

// A new, hidden results window of the design, as the program creates it.
std::unique_ptr<ResultsWindow> MakeResultsWindow(Design design);

}  // namespace halvane::testing
