/*
 * Turns a Prediction into what a front end shows or saves: a one-page PDF document built from the
 * plot page, and a sortable table of every frequency's figures. It also words run-time estimates
 * and sets per-frequency time limits, both scaled from CostOf's seconds per frequency for the
 * deck.
 */
#include "core/nec/PredictionDocuments.hpp"

#include "core/DocumentTypes.hpp"
#include "core/nec/NecRun.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "core/workshop/Documents.hpp"

#include <algorithm>
#include <cmath>

namespace halvane::nec {

std::string PlotTitle(const std::string& heading)
{
    return DocumentTitle(DocumentKind::Prediction, heading);
}

paper::Document PlotDocument(const Prediction& prediction, const std::string& heading,
                             paper::Paper paperSize, std::chrono::sys_seconds date)
{
    paper::Document document;
    document.pages.push_back(PredictionPlotPage(prediction, heading, paperSize));
    document.title = PlotTitle(heading);
    document.subject = std::string(kModelLabel);
    document.date = date;
    return document;
}

namespace {

// "71.2 + 5.5j", "48.0 - 12.3j".
std::string ImpedanceText(std::complex<double> impedance)
{
    // The sign goes between the parts and the imaginary part is written unsigned, so -12.3 reads
    // "48.0 - 12.3j"; a negative zero compares equal to zero and is written with " + ".
    const double x = impedance.imag();
    return FixedText(impedance.real(), 1) + (x < 0 ? " - " : " + ") + FixedText(std::abs(x), 1) +
           "j";
}

}  // namespace

paper::TextTable PredictionTable(const Prediction& prediction)
{
    paper::TextTable table;
    table.headers = {"f (GHz)", "f0 ±", "dBi", "F/B dB", "Z (Ω)", "SWR 50 Ω"};
    table.rightAligned.assign(table.headers.size(), true);
    for (const PredictedPoint& point : prediction.points) {
        // Signed offset from f0 in percent: f0 1.2960 GHz and a point at 1.3000 GHz give 0.004 /
        // 1.296 × 100 ≈ 0.309.
        const double percent = (point.frequencyGHz - prediction.f0GHz) / prediction.f0GHz * 100.0;
        std::vector<paper::TextTable::Cell> row{
            {FixedText(point.frequencyGHz, 4), point.frequencyGHz},
            {PercentText(percent), percent}};
        // A frequency without results gets a single cell after the percent, so its row is shorter
        // than the header and the reason lands under "dBi".
        if (!point.gainDbi) {
            row.push_back({"no result: " + point.failure});
        } else {
            const auto figure = [](const std::optional<double>& value, int digits) {
                return value ? paper::TextTable::Cell{FixedText(*value, digits), *value}
                             : paper::TextTable::Cell{"-"};
            };
            row.push_back(figure(point.gainDbi, 2));
            row.push_back(figure(point.frontToBackDb, 1));
            // An impedance sorts by its resistance.
            row.push_back(point.impedance ? paper::TextTable::Cell{ImpedanceText(*point.impedance),
                                                                   point.impedance->real()}
                                          : paper::TextTable::Cell{"-"});
            row.push_back(figure(point.swr, 2));
        }
        table.addRow(std::move(row));
    }
    return table;
}

std::string DurationText(double seconds)
{
    if (seconds < 90)
        return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
    // From 90 s on, whole minutes are rounded up: 100 s gives 2 min, and 7,190 s gives ceil(119.8)
    // = 120 min, which the hours branch writes as "2 h 0 min".
    const int minutes = static_cast<int>(std::ceil(seconds / 60.0));
    if (minutes < 120)
        return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

double EstimatedSeconds(const Deck& deck)
{
    const int processes = std::max(1, ProcessesFor(deck, 0));
    // Frequencies run in waves of as many as there are processes, at least one: 21 frequencies on
    // 4 processes take ceil(5.25) = 6 waves.
    const double waves =
        std::ceil(static_cast<double>(deck.frequenciesMHz.size()) / static_cast<double>(processes));
    return CostOf(deck).secondsPerFrequency * waves;
}

std::chrono::milliseconds TimeLimitOf(const Deck& deck)
{
    // Ten times the per-frequency estimate, never under 120 s: 30 s per frequency gives 300,000
    // ms, and 5 s gives 120,000 ms.
    return std::chrono::milliseconds(
        static_cast<long long>(std::max(120.0, 10.0 * CostOf(deck).secondsPerFrequency) * 1000.0));
}

}  // namespace halvane::nec
