#include "app/Application.hpp"

#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"

#include <QApplication>
#include <QIcon>

namespace halvane {

namespace {

std::size_t Slot(Design design)
{
    switch (design) {
        case Design::OldWide: return 0;
        case Design::OldNarrow: return 1;
        case Design::NewWide: return 2;
        case Design::NewNarrow: return 3;
    }
    return 0;
}

}  // namespace

HalvaneApplication::HalvaneApplication()
{
    input_ = std::make_unique<THalvaneForm>(
        [this](Design design, const TScalingData& data, ModeFlags flags) {
            resultsWindow(design).ShowResults(data, flags);
        });
    results_[0] = std::make_unique<TOWResults>();
    results_[1] = std::make_unique<TONResults>();
    results_[2] = std::make_unique<TNWResults>();
    results_[3] = std::make_unique<TNNResults>();
    // Only the input window keeps the program running; the results windows
    // close with it.
    for (auto& window : results_)
        window->setAttribute(Qt::WA_QuitOnClose, false);
}

HalvaneApplication::~HalvaneApplication() = default;

ResultsForm& HalvaneApplication::resultsWindow(Design design)
{
    return *results_[Slot(design)];
}

void SetUpApplication()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/halvane/halvane.xpm")));
}

}  // namespace halvane
