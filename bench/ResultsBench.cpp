// A calculation shown in the old wide-band window (Calculate, the design's
// dimensions, every text formatted and applied, the window shown), beside the
// floor of setting the same number of label texts in a loop.
#include "core/DesignRegistry.hpp"
#include "core/ResultRows.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/OldWideResultsWindow.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

using halvane::FieldNumbers;
using halvane::ModeFlags;

// Two calculations taken in turn, so every label's text really changes.
const std::array<FieldNumbers, 2> kInputs{FieldNumbers{}, FieldNumbers{.Frequency = 2.32L}};

void BM_CalculateAndShowOldWide(benchmark::State& state)
{
    halvane::TOWResults window;
    std::size_t i = 0;
    for (auto _ : state) {
        const FieldNumbers& numbers = kInputs[i++ % kInputs.size()];
        window.ShowResults(halvane::Calculate(numbers, ModeFlags{}), ModeFlags{});
    }
    window.hide();
}
BENCHMARK(BM_CalculateAndShowOldWide)->Unit(benchmark::kMicrosecond);

// The floor: the same labels given the same texts, prepared in advance.
void BM_SetLabelTextsFloor(benchmark::State& state)
{
    halvane::TOWResults window;
    // Every label the window writes: the common rows, hidden alternatives
    // included, then the design's rows from its model.
    std::array<std::vector<halvane::ResultRow>, 2> rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const halvane::TScalingData data = halvane::Calculate(kInputs[k], ModeFlags{});
        rows[k] = halvane::CommonRows(data, false, '.');
        for (halvane::ResultRow& row : halvane::DesignRows(
                 halvane::ComputeModel(halvane::Design::OldWide, data, ModeFlags{}), false, '.'))
            rows[k].push_back(std::move(row));
    }
    std::vector<halvane::platform::AutoSizeLabel*> labels;
    for (const halvane::ResultRow& row : rows[0])
        labels.push_back(window.findChild<halvane::platform::AutoSizeLabel*>(
            QString::fromStdString(row.objectName)));
    std::array<std::vector<QString>, 2> qtexts;
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (const halvane::ResultRow& row : rows[k])
            qtexts[k].push_back(QString::fromStdString(row.text));
    window.show();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& set = qtexts[i++ % qtexts.size()];
        for (std::size_t n = 0; n < labels.size(); ++n)
            labels[n]->setText(set[n]);
    }
    state.counters["labels"] = static_cast<double>(labels.size());
    window.hide();
}
BENCHMARK(BM_SetLabelTextsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvane::platform::LocaleWatcher::Refresh();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
