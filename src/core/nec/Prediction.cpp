#include "core/nec/Prediction.hpp"

#include <algorithm>
#include <cmath>

namespace halvane::nec {

namespace {

double PercentOf(double frequencyGHz, double f0GHz)
{
    return (frequencyGHz - f0GHz) / f0GHz * 100.0;
}

// Where the gain crosses `level` between two points, as % of f0.
double Crossing(const PredictedPoint& a, const PredictedPoint& b, double level, double f0GHz)
{
    const double ga = *a.gainDbi;
    const double gb = *b.gainDbi;
    const double t = ga == gb ? 0.0 : (level - ga) / (gb - ga);
    return PercentOf(a.frequencyGHz + t * (b.frequencyGHz - a.frequencyGHz), f0GHz);
}

std::string OneDecimal(double value)
{
    return FixedText(value, 1);
}

}  // namespace

std::optional<double> Swr(std::complex<double> impedance)
{
    const double reflection = std::abs((impedance - kReferenceOhms) / (impedance + kReferenceOhms));
    if (!std::isfinite(reflection) || reflection >= 1.0)
        return std::nullopt;
    return (1.0 + reflection) / (1.0 - reflection);
}

Prediction Summarise(const Deck& deck, std::span<const FrequencyRun> runs)
{
    Prediction p;
    p.f0GHz = deck.centreMHz / 1000.0;
    p.impedancePredicted = deck.impedancePredicted;
    p.assumptions = deck.assumptions;
    p.warnings = deck.warnings;
    for (const FrequencyRun& run : runs) {
        PredictedPoint point;
        point.frequencyGHz = run.frequencyMHz / 1000.0;
        if (run.output) {
            const std::optional<double> forward = run.output->gainAt(90, 0);
            const std::optional<double> back = run.output->gainAt(90, 180);
            point.gainDbi = forward;
            if (forward && back)
                point.frontToBackDb = *forward - *back;
            if (deck.impedancePredicted && run.output->impedance) {
                point.impedance = run.output->impedance;
                point.swr = Swr(*run.output->impedance);
            }
        }
        if (!point.gainDbi) {
            point.failure = run.failure.empty() ? "no results" : run.failure;
            p.warnings.push_back("No results at " + FixedText(point.frequencyGHz, 4) +
                                 " GHz: " + point.failure + ".");
        }
        p.points.push_back(std::move(point));
    }

    // The analysis reads the frequencies that gave results, in order.
    std::vector<const PredictedPoint*> ok;
    for (const PredictedPoint& point : p.points)
        if (point.gainDbi)
            ok.push_back(&point);
    if (ok.empty())
        return p;
    const auto best = std::max_element(ok.begin(), ok.end(), [](const auto* a, const auto* b) {
        return *a->gainDbi < *b->gainDbi;
    });
    const std::size_t top = static_cast<std::size_t>(best - ok.begin());
    PeakSummary peak;
    peak.gainDbi = *ok[top]->gainDbi;
    peak.frequencyGHz = ok[top]->frequencyGHz;
    peak.percent = PercentOf(peak.frequencyGHz, p.f0GHz);
    const double band = peak.gainDbi - 1.0;
    for (std::size_t i = top; i > 0; --i)
        if (*ok[i - 1]->gainDbi < band) {
            peak.bandLowPercent = Crossing(*ok[i], *ok[i - 1], band, p.f0GHz);
            break;
        }
    for (std::size_t i = top; i + 1 < ok.size(); ++i)
        if (*ok[i + 1]->gainDbi < band) {
            peak.bandHighPercent = Crossing(*ok[i], *ok[i + 1], band, p.f0GHz);
            break;
        }
    const double cliff = peak.gainDbi - 3.0;
    for (std::size_t i = top; i + 1 < ok.size(); ++i)
        if (*ok[i + 1]->gainDbi <= cliff) {
            peak.cliffPercent = Crossing(*ok[i], *ok[i + 1], cliff, p.f0GHz);
            break;
        }
    p.peak = peak;
    return p;
}

Prediction Predict(const AntennaModel& model, double frequencyGHz, const DeckSettings& settings,
                   const RunOptions& options)
{
    const Deck deck = MakeDeck(model, frequencyGHz, settings);
    const std::vector<FrequencyRun> runs = RunDeck(deck, options);
    Prediction p = Summarise(deck, runs);
    p.settings = settings;
    return p;
}

std::string PercentText(double percent)
{
    // "-0.0" would read as a figure below f0.
    const double rounded = std::round(percent * 10.0) / 10.0;
    return (rounded >= 0 ? "+" : "") + OneDecimal(rounded == 0 ? 0.0 : rounded) + " %";
}

namespace {

// "beyond +5 %" or "beyond -5 %" for a figure outside a sweep of this span.
std::string BeyondText(double spanPercent, bool above)
{
    std::string span = FixedText(spanPercent, 2);
    while (span.find('.') != std::string::npos && (span.back() == '0' || span.back() == '.'))
        span.pop_back();
    return std::string("beyond ") + (above ? "+" : "-") + span + " %";
}

}  // namespace

std::string EdgeText(const std::optional<double>& percent, double spanPercent, bool above)
{
    return percent ? PercentText(*percent) : BeyondText(spanPercent, above);
}

}  // namespace halvane::nec
