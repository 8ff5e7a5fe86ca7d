// What the builder reads from a NEC-2 run of the antenna: gain, front-to-back
// ratio, impedance and SWR at each frequency of the sweep, then where the
// gain peaks, how wide the band within 1 dB of the peak is and where the gain
// falls off above it. Figures outside the sweep are not known and are never
// replaced by the sweep's edge.
#pragma once

#include "core/nec/NecDeck.hpp"
#include "core/nec/NecRun.hpp"

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvane::nec {

// Every output of a prediction carries this.
inline constexpr std::string_view kModelLabel =
    "NEC-2 model: free space, lossless, thin wires; a prediction, not a measurement.";

inline constexpr double kReferenceOhms = 50.0;

struct PredictedPoint {
    double frequencyGHz = 0;
    std::optional<double> gainDbi;
    std::optional<double> frontToBackDb;
    std::optional<std::complex<double>> impedance;  // null where not predicted
    std::optional<double> swr;                      // to 50 ohms
    std::string failure;                            // why this frequency has no results
};

struct PeakSummary {
    double gainDbi = 0;
    double frequencyGHz = 0;
    double percent = 0;  // of f0
    // The band within 1 dB of the peak and the cliff (3 dB under the peak,
    // above it), interpolated, as % of f0; null where beyond the sweep.
    std::optional<double> bandLowPercent;
    std::optional<double> bandHighPercent;
    std::optional<double> cliffPercent;
};

struct Prediction {
    double f0GHz = 0;
    DeckSettings settings;
    bool impedancePredicted = true;
    std::vector<PredictedPoint> points;
    std::optional<PeakSummary> peak;  // null where no frequency gave results
    std::vector<std::string> assumptions;
    std::vector<std::string> warnings;
};

// The SWR of an impedance on a 50-ohm line; null where it is not finite.
std::optional<double> Swr(std::complex<double> impedance);

// The prediction from the runs of the deck's sweep, in the deck's order.
Prediction Summarise(const Deck& deck, std::span<const FrequencyRun> runs);

// Makes the deck, runs it and summarises it. Throws as MakeDeck and RunDeck.
Prediction Predict(const AntennaModel& model, double frequencyGHz, const DeckSettings& settings,
                   const RunOptions& options);

// "+3.6 %", "-0.5 %"; a percent is written with one decimal.
std::string PercentText(double percent);
// The band's edge or the cliff, or where it lies beyond the sweep.
std::string EdgeText(const std::optional<double>& percent, double spanPercent, bool above);

}  // namespace halvane::nec
