// The program's windows: the input window, created first so that it is the
// main window, then a results window for each design, hidden until a
// calculation chooses one of them. Closing the input window ends the program.
#pragma once

#include "gui/InputWindow.hpp"
#include "gui/ResultsWindow.hpp"

#include <QKeyCombination>

#include <memory>
#include <vector>

namespace halvane {

class HalvaneApplication {
public:
    HalvaneApplication();
    ~HalvaneApplication();
    HalvaneApplication(const HalvaneApplication&) = delete;
    HalvaneApplication& operator=(const HalvaneApplication&) = delete;

    [[nodiscard]] THalvaneForm& inputWindow() { return *input_; }
    // The design's results window, built when first needed.
    [[nodiscard]] ResultsWindow& resultsWindow(Design design);
    // Builds the results windows not built yet, one by one once the event
    // loop runs, so that the input window shows without waiting for them.
    void buildResultsWindowsLater();
    // Shows the results window of the last calculation, in front and with
    // the keyboard focus.
    void activateLatestResults();

    // The input window's key for activateLatestResults.
    static constexpr QKeyCombination kShowResultsKey{Qt::CTRL, Qt::Key_R};

private:
    std::unique_ptr<THalvaneForm> input_;
    // One for each design of the registry, indexed by the design.
    std::vector<std::unique_ptr<ResultsWindow>> results_;
    ResultsWindow* latest_ = nullptr;
};

// Sets the application's icon, which every window shows.
void SetUpApplication();

}  // namespace halvane
