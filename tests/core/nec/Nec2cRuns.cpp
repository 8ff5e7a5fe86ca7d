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

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FindNec2c())
            GTEST_SKIP() << "nec2c is not installed (sudo apt install nec2c); the NEC-2 "
                            "checks need it";
    }
};

// One frequency, f0.
Prediction AtCentre(const halvane::testing::NecCase& c, DeckSettings settings)
{
    settings.points = 1;
    return Predict(c.model, c.frequencyGHz, settings, {});
}

TEST_F(Engine, EveryDesignsDeckRunsWithoutAnError)
{
    for (const DesignEntry& entry : Designs()) {
        const auto c = ModelAt(entry.design, 1.296);
        DeckSettings settings = DefaultDeckSettings(c.model);
        settings.sides = 6;
        const Prediction p = AtCentre(c, settings);
        ASSERT_EQ(p.points.size(), 1u);
        EXPECT_TRUE(p.points[0].failure.empty()) << entry.id << ": " << p.points[0].failure;
        EXPECT_TRUE(p.points[0].gainDbi) << entry.id;
        EXPECT_EQ(p.points[0].impedance.has_value(), !c.model.wideBand.has_value()) << entry.id;
    }
}

TEST_F(Engine, TheAntennaScaledWithItsMaterialsPredictsTheSameGain)
{
    FieldNumbers scaled;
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

TEST_F(Engine, TheTubesWiresInThePlaneOfSymmetryWouldCarryNoCurrent)
{
    // The deck leaves out the tube's top and bottom wires; put back, they
    // change nothing that is predicted.
    const auto c = ModelAt(Design::NewNarrow, 1.296);
    DeckSettings settings;
    settings.boom = BoomModel::Tube;
    settings.sides = 6;
    settings.points = 1;
    const Deck deck = MakeDeck(c.model, c.frequencyGHz, settings);
    Deck whole = deck;
    // The tube's top and bottom, and the height of the two wires beside the
    // top one, which run between the same rings with the same segments.
    double top = -1e9, bottom = 1e9, beside = -1e9;
    for (const Wire& w : deck.wires)
        if (w.part == "boom") {
            top = std::max({top, w.from.z, w.to.z});
            bottom = std::min({bottom, w.from.z, w.to.z});
            if (w.from.x != w.to.x)
                beside = std::max(beside, w.from.z);
        }
    for (const Wire& w : deck.wires) {
        if (w.part != "boom" || w.from.x == w.to.x || w.from.y < 0 ||
            std::abs(w.from.z - beside) > 1e-9)
            continue;
        for (const double z : {top, bottom}) {
            whole.wires.push_back(Wire{static_cast<int>(whole.wires.size()) + 1,
                                       {w.from.x, 0, z},
                                       {w.to.x, 0, z},
                                       w.radius,
                                       w.segments,
                                       "boom"});
            whole.segments += w.segments;
        }
    }
    ASSERT_GT(whole.segments, deck.segments);
    const std::vector<FrequencyRun> without = RunDeck(deck, {});
    const std::vector<FrequencyRun> with = RunDeck(whole, {});
    ASSERT_TRUE(without[0].output) << without[0].failure;
    ASSERT_TRUE(with[0].output) << with[0].failure;
    EXPECT_NEAR(*without[0].output->gainAt(90, 0), *with[0].output->gainAt(90, 0), 0.01);
    EXPECT_NEAR(*without[0].output->gainAt(90, 180), *with[0].output->gainAt(90, 180), 0.01);
    EXPECT_NEAR(std::abs(*without[0].output->impedance - *with[0].output->impedance), 0.0, 0.05);
}

TEST_F(Engine, TheNarrowBandDesignsGainWhatTheyShouldWithTheDefaults)
{
    const auto newNarrow = ModelAt(Design::NewNarrow, 1.296);
    const Prediction n = AtCentre(newNarrow, DefaultDeckSettings(newNarrow.model));
    ASSERT_TRUE(n.points[0].gainDbi);
    EXPECT_GE(*n.points[0].gainDbi, 15.0);
    EXPECT_LE(*n.points[0].gainDbi, 17.5);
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
        if (FILE* p = ::popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, p) != nullptr)
                text += buffer;
            ::pclose(p);
        }
        const std::size_t at = text.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 6));
    };
    EXPECT_EQ(pages(with), pages(without) + 1);
    for (const std::string& file : {plot, with, without})
        std::filesystem::remove(file);
}

}  // namespace
}  // namespace halvane::nec
