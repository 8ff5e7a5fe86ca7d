#include "app/Application.hpp"

#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"

#include <QApplication>
#include <QIcon>

namespace halvane {

namespace {

template <typename Window>
std::unique_ptr<ResultsWindow> Make()
{
    return std::make_unique<Window>();
}

// Each design's window, in the order they are created.
struct ResultsWindowEntry {
    Design design;
    std::unique_ptr<ResultsWindow> (*make)();
};
constexpr ResultsWindowEntry kResultsWindows[]{
    {Design::OldWide, &Make<TOWResults>},
    {Design::OldNarrow, &Make<TONResults>},
    {Design::NewWide, &Make<TNWResults>},
    {Design::NewNarrow, &Make<TNNResults>},
};

std::size_t Slot(Design design)
{
    return static_cast<std::size_t>(design);
}

}  // namespace

HalvaneApplication::HalvaneApplication()
{
    input_ = std::make_unique<THalvaneForm>(
        [this](Design design, const TScalingData& data, ModeFlags flags) {
            resultsWindow(design).ShowResults(data, flags);
        });
    for (const ResultsWindowEntry& entry : kResultsWindows)
        results_[Slot(entry.design)] = entry.make();
    // Only the input window keeps the program running; the results windows
    // close with it.
    for (auto& window : results_)
        window->setAttribute(Qt::WA_QuitOnClose, false);
}

HalvaneApplication::~HalvaneApplication() = default;

ResultsWindow& HalvaneApplication::resultsWindow(Design design)
{
    return *results_[Slot(design)];
}

void SetUpApplication()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/halvane/halvane.xpm")));
}

}  // namespace halvane
