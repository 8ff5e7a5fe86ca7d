// The program's windows: the input window, created first so that it is the
// main window, then the four results windows, hidden until a calculation
// chooses one of them. Closing the input window ends the program.
#pragma once

#include "gui/InputWindow.hpp"
#include "gui/ResultsWindow.hpp"

#include <array>
#include <memory>

namespace halvane {

class HalvaneApplication {
public:
    HalvaneApplication();
    ~HalvaneApplication();
    HalvaneApplication(const HalvaneApplication&) = delete;
    HalvaneApplication& operator=(const HalvaneApplication&) = delete;

    [[nodiscard]] THalvaneForm& inputWindow() { return *input_; }
    [[nodiscard]] ResultsWindow& resultsWindow(Design design);

private:
    std::unique_ptr<THalvaneForm> input_;
    // One for each design, indexed by the design.
    std::array<std::unique_ptr<ResultsWindow>, 4> results_;
};

// Sets the application's icon; the title stays the program file's name.
void SetUpApplication();

}  // namespace halvane
