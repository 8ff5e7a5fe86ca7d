// What the builder reads from a NEC-2 run of the antenna: gain, front-to-back
// ratio, impedance and SWR at each frequency of the sweep, then where the
// gain peaks, how wide the band within 1 dB of the peak is and where the gain
// falls off above it, and NEC-2's own check of the model, the average gain.
// Figures outside the sweep are not known and are never replaced by the
// sweep's edge, nor interpolated across a frequency without results.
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
    // Over the whole sphere; 1 for a sound model of this lossless antenna.
    std::optional<double> averageGain;
    std::string failure;  // why this frequency has no results
};

// A band edge or the cliff: interpolated between two neighbouring computed
// frequencies, or not known and why ("beyond +5 %").
struct Edge {
    std::optional<double> percent;  // of f0
    std::string unknown;            // where `percent` is null
};

struct PeakSummary {
    // The largest gain computed, and where.
    double gainDbi = 0;
    double frequencyGHz = 0;
    double percent = 0;  // of f0
    // Where that is the sweep's first (-1) or last (+1) frequency the peak
    // lies beyond it, and neither the band nor the cliff is known.
    int beyond = 0;
    // The band within 1 dB of the peak and the cliff (3 dB under the peak,
    // above it), as % of f0.
    Edge bandLow;
    Edge bandHigh;
    Edge cliff;
};

// Fewer frequencies than this give no band and no cliff: between points so
// far apart an interpolated edge would be a guess.
inline constexpr int kFewestPointsForEdges = 5;
// NEC-2's average-gain test: a lossless model outside this is not sound.
inline constexpr double kLowestAverageGain = 0.95;
inline constexpr double kHighestAverageGain = 1.05;

struct Prediction {
    double f0GHz = 0;
    DeckSettings settings;
    bool impedancePredicted = true;
    std::vector<PredictedPoint> points;
    std::optional<PeakSummary> peak;  // null where no frequency gave results
    std::vector<std::string> assumptions;
    // Why NEC-2 cannot predict this build; empty where it can. Each reason
    // also leads the warnings, after kCannotPredict.
    std::vector<std::string> unsound;
    // The builder's warnings as the cut list words them, the model's, and
    // the frequencies without results.
    std::vector<std::string> warnings;

    [[nodiscard]] bool predictable() const { return unsound.empty(); }
};

// Where the model cannot stand for the build: "The figures are the model's,
// not a prediction: NEC-2 cannot predict this build (see the warnings).";
// nothing where it can.
std::string UnsoundLine(const Prediction& prediction);

// "Model check: average gain 0.99 to 1.01 (ideal 1.00)", or nothing where no
// frequency gave one.
std::string ModelCheckLine(const Prediction& prediction);

// The SWR of an impedance on a 50-ohm line; null where it is not finite.
std::optional<double> Swr(std::complex<double> impedance);

// The prediction from the runs of the deck's sweep, in the deck's order.
Prediction Summarise(const Deck& deck, std::span<const FrequencyRun> runs);

// Makes the deck, runs it and summarises it. Throws as MakeDeck and RunDeck.
Prediction Predict(const WorkshopCase& c, const DeckSettings& settings, const RunOptions& options);

// "+3.6 %", "-0.5 %"; a percent is written with one decimal.
std::string PercentText(double percent);
// The band's edge or the cliff, or why it is not known.
std::string EdgeText(const Edge& edge);

}  // namespace halvane::nec
