// From the runs of a sweep to what the builder reads: the peak, the band
// within 1 dB, the cliff, figures beyond the sweep, frequencies without
// results, the wide-band block's impedance, the SWR and NEC-2's average-gain
// test.
#include "core/nec/Prediction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace halvane::nec {
namespace {

// A deck's sweep of ±5 % around 1000 MHz in 1 % steps, with these gains
// (NaN: no results).
struct Sweep {
    Deck deck;
    std::vector<FrequencyRun> runs;
};

// Builds the deck and one run per gain, the i-th at 950 + 10·i MHz. Only an eleven-gain list spans
// the full ±5 % about 1000 MHz; shorter lists also start at 950 MHz. Every point with results has
// a 50 Ω impedance and the given average gain.
Sweep SweepOf(const std::vector<double>& gains, bool impedance = true, double average = 1.0)
{
    Sweep s;
    s.deck.centreMHz = 1000.0;
    s.deck.settings.spanPercent = 5;
    s.deck.impedancePredicted = impedance;
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const double f = 950.0 + 10.0 * static_cast<double>(i);
        s.deck.frequenciesMHz.push_back(f);
        FrequencyRun run{f, std::nullopt, {}};
        // A NaN gain gives a run with a failure text and no output, which stands for a frequency
        // without results.
        if (std::isnan(gains[i])) {
            run.failure = "nec2c did not finish within the time limit of 60 s";
        } else {
            FrequencyOutput out;
            out.frequencyMHz = f;
            out.impedance = std::complex<double>(50.0, 0.0);
            out.sources = 1;
            // The forward point at phi 0 carries the gain and the backward point at phi 180 is 15
            // dB lower, so each point's F/B is 15 dB.
            out.pattern = {{90, 0, gains[i]}, {90, 180, gains[i] - 15.0}};
            out.averageGain = average;
            run.output = out;
        }
        s.runs.push_back(run);
    }
    return s;
}

Prediction Of(const Sweep& s)
{
    return Summarise(s.deck, s.runs);
}

TEST(Prediction, PeakBandAndCliffAreInterpolatedBetweenFrequencies)
{
    //                     -5  -4  -3  -2  -1   0  +1  +2  +3  +4  +5 %
    const Prediction p = Of(SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, 12.5, 11, 9}));
    ASSERT_TRUE(p.peak);
    EXPECT_DOUBLE_EQ(p.peak->gainDbi, 15);
    EXPECT_NEAR(p.peak->percent, 0.0, 1e-9);
    EXPECT_EQ(p.peak->beyond, 0);
    EXPECT_NEAR(*p.peak->bandLow.percent, -1.0, 1e-9);  // 14 dBi exactly at -1 %
    // The band ends where the gain falls to 14 dBi, 1 dB under the 15 dBi peak. Between 14.2 at +2
    // % and 12.5 at +3 %, that is 0.2 of the 1.7 dB drop past +2 %.
    EXPECT_NEAR(*p.peak->bandHigh.percent, 2.0 + 0.2 / 1.7, 1e-9);
    // The cliff is where the gain reaches 12 dBi, 3 dB under the peak. Between 12.5 at +3 % and 11
    // at +4 %, that is 0.5 of the 1.5 dB drop, so about +3.33 %.
    EXPECT_NEAR(*p.peak->cliff.percent, 3.0 + 0.5 / 1.5, 1e-9);
    EXPECT_EQ(ModelCheckLine(p), "Model check: average gain 1.00 (ideal 1.00)");
    EXPECT_TRUE(p.predictable());
    EXPECT_DOUBLE_EQ(*p.points[0].frontToBackDb, 15.0);
    // A 50 Ω load against 50 Ω reflects nothing, so the SWR is exactly 1.
    EXPECT_DOUBLE_EQ(*p.points[0].swr, 1.0);
}

TEST(Prediction, FiguresOutsideTheSweepAreBeyondItNotItsEdge)
{
    // Every gain stays within 1 dB of the 15 dBi peak and none reaches 12 dBi, so no edge falls
    // inside the sweep.
    const Prediction p =
        Of(SweepOf({14.5, 14.6, 14.7, 14.8, 14.9, 15, 14.9, 14.8, 14.7, 14.6, 14.5}));
    ASSERT_TRUE(p.peak);
    EXPECT_FALSE(p.peak->bandLow.percent);
    EXPECT_FALSE(p.peak->bandHigh.percent);
    EXPECT_FALSE(p.peak->cliff.percent);
    // When an edge has no percent, its text names the end of the sweep on that edge's side.
    EXPECT_EQ(EdgeText(p.peak->cliff), "beyond +5 %");
    EXPECT_EQ(EdgeText(p.peak->bandLow), "beyond -5 %");
    // A known percent is shown signed with one decimal. The value -0.04 rounds to zero and is
    // written with a plus sign.
    EXPECT_EQ(EdgeText({3.64, {}}), "+3.6 %");
    EXPECT_EQ(EdgeText({-0.04, {}}), "+0.0 %");
}

TEST(Prediction, APeakAtTheSweepsEdgeIsBeyondItAndLeavesBandAndCliffUnknown)
{
    // clang-format off
    const struct { const char* name; std::vector<double> gains; int beyond; } rows[] = {
        {"rising to the last",   {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, +1},
        {"falling from the first", {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}, -1},
    };
    // clang-format on
    for (const auto& row : rows) {
        // When the gain rises to the last point, the peak is beyond +5 % (beyond +1); when it
        // falls from the first, the peak is beyond -5 % (beyond -1). In either case no edge can be
        // placed.
        const Prediction p = Of(SweepOf(row.gains));
        ASSERT_TRUE(p.peak) << row.name;
        EXPECT_EQ(p.peak->beyond, row.beyond) << row.name;
        for (const Edge* edge : {&p.peak->bandLow, &p.peak->bandHigh, &p.peak->cliff}) {
            EXPECT_FALSE(edge->percent) << row.name;
            EXPECT_NE(edge->unknown.find("the peak lies beyond"), std::string::npos) << row.name;
        }
    }
}

TEST(Prediction, FewerThanFivePointsGiveNoBandAndNoCliff)
{
    // Points 1 % apart: a peak in the middle of three or four points.
    for (const std::vector<double>& gains :
         {std::vector<double>{14, 15, 10}, std::vector<double>{14, 15, 14, 10}}) {
        // With three gains the points sit at -5, -4 and -3 %. The peak in the middle lies inside
        // the sweep, yet no band or cliff is given.
        const Prediction p = Of(SweepOf(gains));
        ASSERT_TRUE(p.peak);
        EXPECT_EQ(p.peak->beyond, 0);
        EXPECT_FALSE(p.peak->cliff.percent) << gains.size();
        EXPECT_FALSE(p.peak->bandLow.percent) << gains.size();
        EXPECT_NE(p.peak->cliff.unknown.find("5 or more"), std::string::npos);
    }
    // Five points are enough: here 12 dBi, 3 dB under the peak, falls on the fourth point.
    EXPECT_TRUE(Of(SweepOf({14, 15, 14, 12, 10})).peak->cliff.percent);
}

TEST(Prediction, AnEdgeIsNeverInterpolatedAcrossAFrequencyWithoutResults)
{
    // A NaN gain turns the +3 % run (1030 MHz) into one without results.
    const double none = std::nan("");
    //                     -5  -4  -3  -2  -1   0   +1    +2    +3   +4  +5 %
    const Prediction p = Of(SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, none, 11, 9}));
    ASSERT_TRUE(p.peak);
    EXPECT_NEAR(*p.peak->bandLow.percent, -1.0, 1e-9);
    // The run without results lies between +2 % and +4 %, so neither the 14 dBi band edge nor the
    // 12 dBi cliff is interpolated across it, even though 11 dBi at +4 % is below both.
    EXPECT_FALSE(p.peak->bandHigh.percent);
    EXPECT_FALSE(p.peak->cliff.percent);
    // The missing frequency is named in GHz with four decimals.
    EXPECT_EQ(EdgeText(p.peak->cliff), "not known: no result at 1.0300 GHz");
}

TEST(Prediction, AnAverageGainOutsideTheTestsLimitsSaysTheModelCannotPredictTheBuild)
{
    // clang-format off
    const struct { double average; bool predictable; const char* check; } rows[] = {
        {1.00,  true,  "Model check: average gain 1.00 (ideal 1.00)"},
        {0.951, true,  "Model check: average gain 0.95 (ideal 1.00)"},
        {1.198, false, "Model check: average gain 1.20 (ideal 1.00)"},
        {0.90,  false, "Model check: average gain 0.90 (ideal 1.00)"},
    };
    // clang-format on
    for (const auto& row : rows) {
        const Prediction p =
            Of(SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, 12.5, 11, 9}, true, row.average));
        EXPECT_EQ(p.predictable(), row.predictable) << row.average;
        EXPECT_EQ(ModelCheckLine(p), row.check);
        EXPECT_EQ(UnsoundLine(p).empty(), row.predictable) << row.average;
        if (!row.predictable) {
            ASSERT_FALSE(p.warnings.empty());
            // An rfind starting at position 0 can only match at the start, so this checks that the
            // warning begins with the text.
            EXPECT_EQ(
                p.warnings[0].rfind("NEC-2 cannot predict this build: its average gain is ", 0), 0u)
                << p.warnings[0];
        }
    }
    const Prediction high =
        Of(SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, 12.5, 11, 9}, true, 1.198));
    // Every run has the same average here. The warning gives it with three decimals and names the
    // first frequency, 0.95 GHz.
    EXPECT_NE(high.warnings[0].find("1.198 at 0.9500 GHz"), std::string::npos) << high.warnings[0];
    // 10·log10(1.198) is about 0.785 dB, which is shown signed with two decimals.
    EXPECT_NE(high.warnings[0].find("+0.78 dB off"), std::string::npos) << high.warnings[0];
}

TEST(Prediction, SaysWhereTheAntennaRadiatesMoreBackwardsThanForwards)
{
    Sweep s = SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, 12.5, 11, 9});
    // Index 5 is 1000 MHz, f0. A 16 dBi back lobe against 15 dBi forward makes the F/B -1 dB.
    s.runs[5].output->pattern[1].totalGainDb = 16.0;  // at f0, 1 dB more backwards
    const Prediction p = Of(s);
    ASSERT_FALSE(p.warnings.empty());
    EXPECT_EQ(p.warnings.back(),
              "The antenna radiates more backwards than forwards at f0 (F/B -1.0 dB).");
    // Where the model cannot stand for the build, its F/B says nothing.
    for (FrequencyRun& run : s.runs)
        run.output->averageGain = 1.2;
    const Prediction unsound = Of(s);
    EXPECT_EQ(std::count_if(unsound.warnings.begin(), unsound.warnings.end(),
                            [](const std::string& w) { return w.find("backwards") != w.npos; }),
              0);
}

TEST(Prediction, TheWideBandBlocksImpedanceIsNotAPrediction)
{
    // When impedance is not predicted, each point keeps its gain but has neither impedance nor
    // SWR.
    const Prediction p = Of(SweepOf({10, 11, 12}, false));
    for (const PredictedPoint& point : p.points) {
        EXPECT_TRUE(point.gainDbi);
        EXPECT_FALSE(point.impedance);
        EXPECT_FALSE(point.swr);
    }
}

TEST(Prediction, SwrToFiftyOhms)
{
    // clang-format off
    const struct { std::complex<double> z; std::optional<double> swr; } rows[] = {
        {{50, 0},    1.0},
        {{100, 0},   2.0},
        {{25, 0},    2.0},
        {{50, 50},   (3.0 + std::sqrt(5.0)) / 2.0},
        {{0, 30},    std::nullopt},  // all reflected
        {{NAN, 0},   std::nullopt},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The expected values follow SWR = (1 + |Γ|)/(1 − |Γ|) with Γ = (z − 50)/(z + 50). Both
        // 100 Ω and 25 Ω give |Γ| = 1/3 and SWR 2, and 50 + j50 Ω gives |Γ| = 1/√5. A pure
        // reactance reflects everything, so it has no finite SWR.
        const std::optional<double> swr = Swr(row.z);
        // Whether a value is present must match before the value itself is compared.
        ASSERT_EQ(swr.has_value(), row.swr.has_value()) << row.z;
        if (swr) {
            EXPECT_NEAR(*swr, *row.swr, 1e-9) << row.z;
        }
    }
}

}  // namespace
}  // namespace halvane::nec
