/*
 * Maps each Design value to its own results window class, so a test can build any design's window
 * with one call.
 */
#include "support/ResultsWindows.hpp"

#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"

namespace halvane::testing {

std::unique_ptr<ResultsWindow> MakeResultsWindow(Design design)
{
    switch (design) {
        case Design::OldWide: return std::make_unique<TOWResults>();
        case Design::OldNarrow: return std::make_unique<TONResults>();
        case Design::NewWide: return std::make_unique<TNWResults>();
        case Design::NewNarrow: return std::make_unique<TNNResults>();
    }
    // Reached only for a value outside the four enumerators, which gets a null window.
    return nullptr;
}

}  // namespace halvane::testing
