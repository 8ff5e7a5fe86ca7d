// The model in the real engine: every design's deck runs, the scale check,
// the figures a builder can expect from the reference designs, and
// halvane-calc's prediction outputs. Each run is one frequency (or three) and
// as few sides as the check allows, so that the suite takes seconds; without
// nec2c every test is skipped and says so.
#include "cli/RunCalc.hpp"
#include "core/nec/NecCases.hpp"
#include "core/nec/Prediction.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace halvane::nec {
namespace {

using testing::ModelAt;

// Every test in this file uses this fixture, so SetUp's skip applies to all of them when FindNec2c
// finds no engine.
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp keeps the test body from running and reports the test as skipped,
        // with this message.
        if (!FindNec2c())
            GTEST_SKIP() << "nec2c is not installed (sudo apt install nec2c); the NEC-2 "
                            "checks need it";
    }
};

// One frequency, f0.
Prediction AtCentre(const halvane::testing::NecCase& c, DeckSettings settings)
{
    // The settings arrive by value, so forcing a single point leaves the caller's copy untouched,
    // and points[0] is f0.
    settings.points = 1;
    return Predict(c, settings, {});
}

TEST_F(Engine, EveryDesignsDeckRunsWithoutAnError)
{
    for (const DesignEntry& entry : Designs()) {
        const auto c = ModelAt(entry.design, 1.296);
        DeckSettings settings = DefaultDeckSettings(c.model);
        settings.sides = kMinSides;
        const Prediction p = AtCentre(c, settings);
        ASSERT_EQ(p.points.size(), 1u);
        EXPECT_TRUE(p.points[0].failure.empty()) << entry.id << ": " << p.points[0].failure;
        EXPECT_TRUE(p.points[0].gainDbi) << entry.id;
        // A deck yields an impedance exactly when the model has no wideBand block; the wide-band
        // designs report gain only.
        EXPECT_EQ(p.points[0].impedance.has_value(), !c.model.wideBand.has_value()) << entry.id;
    }
}

TEST_F(Engine, TheAntennaScaledWithItsMaterialsPredictsTheSameGain)
{
    FieldNumbers scaled;
    // 10.368 / 1.296 = 8, so the rod shrinks from 2.4 to 0.3 mm and the boom from 12.7 to 1.5875
    // mm. The antenna is then the same in wavelengths, and its gain must agree within 0.1 dB.
    scaled.RodDiameter = 2.4 * 1.296 / 10.368;
    scaled.BoomDiameter = 12.7 * 1.296 / 10.368;
    DeckSettings settings;
    settings.boom = BoomModel::Tube;
    settings.sides = 8;
    const Prediction low = AtCentre(ModelAt(Design::NewNarrow, 1.296), settings);
    const Prediction high = AtCentre(ModelAt(Design::NewNarrow, 10.368, scaled), settings);
    ASSERT_TRUE(low.points[0].gainDbi);
    ASSERT_TRUE(high.points[0].gainDbi);
    EXPECT_NEAR(*high.points[0].gainDbi, *low.points[0].gainDbi, 0.1);
}

TEST_F(Engine, EveryDefaultDeckPassesTheAverageGainTest)
{
    // NEC-2's own check: a lossless structure in free space radiates what
    // its feed takes in, an average gain of 1 over the sphere.
    for (const DesignEntry& entry : Designs()) {
        const auto c = ModelAt(entry.design, 1.296);
        const Prediction p = AtCentre(c, DefaultDeckSettings(c.model));
        ASSERT_TRUE(p.points[0].averageGain) << entry.id;
        // A band of ±2 % around 1 allows for the numerical integration while still catching a deck
        // that loses or creates power.
        EXPECT_GE(*p.points[0].averageGain, 0.98) << entry.id;
        EXPECT_LE(*p.points[0].averageGain, 1.02) << entry.id;
        EXPECT_TRUE(p.predictable()) << entry.id;
    }
}

TEST_F(Engine, TheFiguresAtOneFrequencyDoNotDependOnTheSweepAroundIt)
{
    const auto c = ModelAt(Design::NewNarrow, 1.296);
    DeckSettings narrow = DefaultDeckSettings(c.model);
    // With three points f0 is the middle one, index 1. The two spans move only the outer points,
    // so index 1 must agree: gain within 0.05 dB and the complex impedance difference within 0.5.
    narrow.points = 3;
    narrow.spanPercent = 5;
    DeckSettings wide = narrow;
    wide.spanPercent = 20;
    const Prediction a = Predict(c, narrow, {});
    const Prediction b = Predict(c, wide, {});
    ASSERT_TRUE(a.points[1].gainDbi && b.points[1].gainDbi);
    EXPECT_NEAR(*a.points[1].gainDbi, *b.points[1].gainDbi, 0.05);
    EXPECT_NEAR(std::abs(*a.points[1].impedance - *b.points[1].impedance), 0.0, 0.5);
}

TEST_F(Engine, TheNarrowBandDesignsGainWhatTheyShouldWithTheDefaults)
{
    const auto newNarrow = ModelAt(Design::NewNarrow, 1.296);
    const Prediction n = AtCentre(newNarrow, DefaultDeckSettings(newNarrow.model));
    ASSERT_TRUE(n.points[0].gainDbi);
    EXPECT_GE(*n.points[0].gainDbi, 15.5);
    EXPECT_LE(*n.points[0].gainDbi, 17.0);
    EXPECT_GT(*n.points[0].frontToBackDb, 8.0);

    const auto oldNarrow = ModelAt(Design::OldNarrow, 1.296);
    const Prediction o = AtCentre(oldNarrow, DefaultDeckSettings(oldNarrow.model));
    ASSERT_TRUE(o.points[0].gainDbi);
    EXPECT_GE(*o.points[0].gainDbi, 22.0);
    EXPECT_LE(*o.points[0].gainDbi, 25.5);
}

TEST_F(Engine, CalcPredictsAsJsonWithoutTheWideBandBlocksImpedance)
{
    const auto run =
        halvane::testing::RunCalc({"--twelve-or-less", "--predict", "--nec-boom", "none",
                                   "--nec-sides", "6", "--nec-points", "3", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    // No --aerial is given, and the output names new-wide-band. Its wide-band block is why
    // impedance and SWR come back null while gain and front-to-back are numbers.
    EXPECT_EQ(json["design"], "new-wide-band");
    ASSERT_EQ(json["points"].size(), 3u);
    for (const auto& point : json["points"]) {
        EXPECT_TRUE(point["gainDbi"].is_number());
        EXPECT_TRUE(point["frontToBackDb"].is_number());
        EXPECT_TRUE(point["impedance"].is_null());
        EXPECT_TRUE(point["swr"].is_null());
    }
    EXPECT_DOUBLE_EQ(json["points"][1]["frequencyGHz"].get<double>(), 1.296);
    EXPECT_TRUE(json["peak"]["gainDbi"].is_number());
    EXPECT_TRUE(json["assumptions"].is_array());
    EXPECT_TRUE(json["warnings"].is_array());
}

TEST_F(Engine, CalcWritesThePlotAndAddsItToTheSheetOnlyWhenPredicting)
{
    const std::filesystem::path dir = ::testing::TempDir();
    const std::string plot = (dir / "halvane-prediction.svg").string();
    const std::string with = (dir / "halvane-sheet-with.pdf").string();
    const std::string without = (dir / "halvane-sheet-without.pdf").string();
    const auto run = halvane::testing::RunCalc(
        {"--aerial", "narrow-band", "--twelve-or-less", "--predict", "--nec-boom", "none",
         "--nec-sides", "6", "--nec-points", "3", "--plot", plot, "--sheet", with});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(std::string(kModelLabel)), std::string::npos);
    EXPECT_NE(run.out.find("Gain peak: "), std::string::npos);
    const std::string svg = halvane::testing::ReadWholeFile(plot);
    EXPECT_NE(svg.find("NEC-2 model: free space, lossless, thin wires"), std::string::npos);
    ASSERT_EQ(halvane::testing::RunCalc(
                  {"--aerial", "narrow-band", "--twelve-or-less", "--sheet", without})
                  .status,
              0);
    const auto pages = [](const std::string& pdf) {
        std::string text;
        // The PDF's page count is read from pdfinfo's output. If pdfinfo cannot run, or prints no
        // "Pages:", the lambda returns -1, and -1 never equals -1 + 1.
        if (FILE* p = ::popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, p) != nullptr)
                text += buffer;
            ::pclose(p);
        }
        const std::size_t at = text.find("Pages:");
        // An offset of 6 skips the six characters of "Pages:", and stoi skips the spaces before
        // the number.
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
    };
    EXPECT_EQ(pages(with), pages(without) + 1);
    // The three files are removed even when the page check failed, because an EXPECT does not stop
    // the test.
    for (const std::string& file : {plot, with, without})
        std::filesystem::remove(file);
}

}  // namespace
}  // namespace halvane::nec
