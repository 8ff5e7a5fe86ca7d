// From the runs of a sweep to what the builder reads: the peak, the band
// within 1 dB, the cliff, figures beyond the sweep, frequencies without
// results, the wide-band block's impedance, and the SWR.
#include "core/nec/Prediction.hpp"

#include <gtest/gtest.h>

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

Sweep SweepOf(const std::vector<double>& gains, bool impedance = true)
{
    Sweep s;
    s.deck.centreMHz = 1000.0;
    s.deck.impedancePredicted = impedance;
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const double f = 950.0 + 10.0 * static_cast<double>(i);
        s.deck.frequenciesMHz.push_back(f);
        FrequencyRun run{f, std::nullopt, {}};
        if (std::isnan(gains[i])) {
            run.failure = "nec2c did not finish within the time limit of 60 s";
        } else {
            FrequencyOutput out;
            out.frequencyMHz = f;
            out.impedance = std::complex<double>(50.0, 0.0);
            out.sources = 1;
            out.pattern = {{90, 0, gains[i]}, {90, 180, gains[i] - 15.0}};
            run.output = out;
        }
        s.runs.push_back(run);
    }
    return s;
}

Prediction Of(const Sweep& s)
{
    Prediction p = Summarise(s.deck, s.runs);
    p.settings.spanPercent = 5;
    return p;
}

TEST(Prediction, PeakBandAndCliffAreInterpolatedBetweenFrequencies)
{
    //                     -5  -4  -3  -2  -1   0  +1  +2  +3  +4  +5 %
    const Prediction p = Of(SweepOf({10, 11, 12, 13, 14, 15, 14.5, 14.2, 12.5, 11, 9}));
    ASSERT_TRUE(p.peak);
    EXPECT_DOUBLE_EQ(p.peak->gainDbi, 15);
    EXPECT_NEAR(p.peak->percent, 0.0, 1e-9);
    EXPECT_NEAR(*p.peak->bandLowPercent, -1.0, 1e-9);  // 14 dBi exactly at -1 %
    EXPECT_NEAR(*p.peak->bandHighPercent, 2.0 + 0.2 / 1.7, 1e-9);
    EXPECT_NEAR(*p.peak->cliffPercent, 3.0 + 0.5 / 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(*p.points[0].frontToBackDb, 15.0);
    EXPECT_DOUBLE_EQ(*p.points[0].swr, 1.0);
}

TEST(Prediction, FiguresOutsideTheSweepAreBeyondItNotItsEdge)
{
    const Prediction p =
        Of(SweepOf({14.5, 14.6, 14.7, 14.8, 14.9, 15, 14.9, 14.8, 14.7, 14.6, 14.5}));
    ASSERT_TRUE(p.peak);
    EXPECT_FALSE(p.peak->bandLowPercent);
    EXPECT_FALSE(p.peak->bandHighPercent);
    EXPECT_FALSE(p.peak->cliffPercent);
    EXPECT_EQ(EdgeText(p.peak->cliffPercent, 5, true), "beyond +5 %");
    EXPECT_EQ(EdgeText(p.peak->bandLowPercent, 5, false), "beyond -5 %");
    EXPECT_EQ(EdgeText(p.peak->bandLowPercent, 2.5, false), "beyond -2.5 %");
    EXPECT_EQ(EdgeText(3.64, 5, true), "+3.6 %");
    EXPECT_EQ(EdgeText(-0.04, 5, true), "+0.0 %");
}

TEST(Prediction, AFrequencyWithoutResultsIsReportedAndLeftOutOfTheFigures)
{
    const double none = std::nan("");
    const Prediction p = Of(SweepOf({10, 11, 12, 13, 14, none, 14.5, 14.2, 12.5, 11, 9}));
    EXPECT_FALSE(p.points[5].gainDbi);
    EXPECT_FALSE(p.points[5].swr);
    EXPECT_NE(p.points[5].failure.find("time limit"), std::string::npos);
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_NE(p.warnings[0].find("1.0000 GHz"), std::string::npos);
    ASSERT_TRUE(p.peak);
    EXPECT_DOUBLE_EQ(p.peak->gainDbi, 14.5);

    const Prediction nothing = Of(SweepOf({none, none}));
    EXPECT_FALSE(nothing.peak);
}

TEST(Prediction, TheWideBandBlocksImpedanceIsNotAPrediction)
{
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
        const std::optional<double> swr = Swr(row.z);
        ASSERT_EQ(swr.has_value(), row.swr.has_value()) << row.z;
        if (swr) {
            EXPECT_NEAR(*swr, *row.swr, 1e-9) << row.z;
        }
    }
}

}  // namespace
}  // namespace halvane::nec
