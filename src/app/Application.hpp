// The program's windows: the input window, created first so that it is the
// main window, then the four results windows, hidden until a calculation
// chooses one of them. Closing the input window ends the program.
#pragma once

#include "input/HalvaneForm.hpp"
#include "results/ResultsForm.hpp"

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
    [[nodiscard]] ResultsForm& resultsWindow(Design design);

private:
    std::unique_ptr<THalvaneForm> input_;
    // In the order they are created: old wide, old narrow, new wide, new narrow.
    std::array<std::unique_ptr<ResultsForm>, 4> results_;
};

// Sets the application's icon, which every window shows.
void SetUpApplication();

}  // namespace halvane
