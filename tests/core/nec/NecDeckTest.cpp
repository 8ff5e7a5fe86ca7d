// The deck against the antenna model it is made from: every design with and
// without the tube, the loops' perimeters, the plate grid, where the loops
// stand, the feed, the tube's joints, the warnings and the card format that
// nec2c reads.
#include "core/Errors.hpp"
#include "core/nec/NecCases.hpp"
#include "core/nec/NecDeck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace halvane::nec {
namespace {

using testing::ModelAt;

double Length(const Wire& w)
{
    return std::hypot(w.to.x - w.from.x, w.to.y - w.from.y, w.to.z - w.from.z);
}

// The wires of each part, images included: a mirrored deck holds one half.
std::map<std::string, double> PartLengths(const Deck& deck)
{
    std::map<std::string, double> lengths;
    for (const Wire& w : deck.wires)
        lengths[w.part] += (deck.mirrored ? 2.0 : 1.0) * Length(w);
    return lengths;
}

struct Variant {
    const char* name;
    BoomModel boom;
    int sides;
};

class NecDeckOfEveryDesign : public ::testing::TestWithParam<std::tuple<Design, Variant>> {};

TEST_P(NecDeckOfEveryDesign, EachLoopIsItsLoopLengthAndThePlateCoversTheReflector)
{
    const auto [design, variant] = GetParam();
    const auto c = ModelAt(design, 1.296);
    DeckSettings settings;
    settings.boom = variant.boom;
    settings.sides = variant.sides;
    const Deck deck = MakeDeck(c.model, c.frequencyGHz, settings);
    const std::map<std::string, double> lengths = PartLengths(deck);
    for (const Part& part : c.model.parts) {
        if (part.kind == PartKind::ReflectorPlate)
            continue;
        const double expected = part.loopLength ? *part.loopLength : c.model.wideBand->DE2Length;
        ASSERT_TRUE(lengths.contains(part.name)) << part.name;
        EXPECT_NEAR(lengths.at(part.name), expected, 0.01) << part.name;
    }

    // The grid's outline is the plate's, centred across the boom.
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const Wire& w : deck.wires) {
        if (w.part != "RP")
            continue;
        EXPECT_EQ(w.from.x, 0.0);
        EXPECT_EQ(w.to.x, 0.0);
        left = std::min({left, w.from.y, w.to.y});
        right = std::max({right, w.from.y, w.to.y});
        bottom = std::min({bottom, w.from.z, w.to.z});
        top = std::max({top, w.from.z, w.to.z});
    }
    EXPECT_NEAR(right, c.model.RPWidth / 2.0, 1e-9);
    EXPECT_NEAR(deck.mirrored ? -right : left, -c.model.RPWidth / 2.0, 1e-9);
    EXPECT_NEAR(top - bottom, c.model.RPHeight, 1e-9);
    // Centred on the driven loop, or on D01 beside the wide-band block.
    const Part& centre = *c.model.find(c.model.wideBand ? "D01" : "DE");
    EXPECT_NEAR((top + bottom) / 2.0,
                LoopCentreHeight(*centre.loopLength, c.model.materials, settings.sides), 1e-9);

    // The feed is a segment of the driven loop's bottom side, in its middle.
    const Wire& feed = deck.wires.at(static_cast<std::size_t>(deck.feedTag - 1));
    EXPECT_EQ(feed.part, "DE");
    EXPECT_EQ(feed.from.z, feed.to.z);
    if (deck.mirrored) {
        EXPECT_EQ(feed.from.y, 0.0);
        EXPECT_EQ(deck.feedSegment, 1);
    } else {
        EXPECT_EQ(feed.segments % 2, 1);
        EXPECT_EQ(deck.feedSegment, feed.segments / 2 + 1);
        EXPECT_NEAR(feed.from.y, -feed.to.y, 1e-9);
    }
    EXPECT_EQ(deck.impedancePredicted, !c.model.wideBand.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Nec, NecDeckOfEveryDesign,
    ::testing::Combine(::testing::Values(Design::OldWide, Design::OldNarrow, Design::NewWide,
                                         Design::NewNarrow),
                       ::testing::Values(Variant{"NoBoom12", BoomModel::None, 12},
                                         Variant{"NoBoom7", BoomModel::None, 7},
                                         Variant{"Tube12", BoomModel::Tube, 12},
                                         Variant{"Tube5", BoomModel::Tube, 5})),
    [](const auto& info) {
        std::string name;
        for (const char c : DesignInfo(std::get<0>(info.param)).id)
            if (c != '-')
                name += c;
        return name + std::get<1>(info.param).name;
    });

TEST(NecDeck, LoopsStandOnTheBoomsTopAndTheDirectorsMeetTheTubesTopWire)
{
    FieldNumbers square;
    square.BoomWidth = 15;
    const auto c = ModelAt(Design::NewNarrow, 2.32, square, {.IsSquareBoom = true});
    DeckSettings settings;
    settings.boom = BoomModel::Tube;
    const Deck deck = MakeDeck(c.model, c.frequencyGHz, settings);
    const double boomTop = 7.5;  // half the square boom's width, as drawn
    std::vector<Vector3> tubeEnds;
    for (const Wire& w : deck.wires)
        if (w.part == "boom") {
            tubeEnds.push_back(w.from);
            tubeEnds.push_back(w.to);
        }
    for (const Part& part : c.model.parts) {
        if (part.kind != PartKind::Director)
            continue;
        double lowest = 1e9;
        for (const Wire& w : deck.wires)
            if (w.part == part.name)
                lowest = std::min({lowest, w.from.z, w.to.z});
        EXPECT_NEAR(lowest, boomTop, 1e-9) << part.name;
        // The bottom side's middle is a wire end shared with the tube.
        const bool joined = std::any_of(tubeEnds.begin(), tubeEnds.end(), [&](const Vector3& v) {
            return std::abs(v.x - part.position) < 1e-9 && std::abs(v.y) < 1e-9 &&
                   std::abs(v.z - boomTop) < 1e-9;
        });
        EXPECT_TRUE(joined) << part.name;
    }
    // The tube is the equivalent round boom: 1.18 x 15 mm across.
    double high = -1e9, low = 1e9;
    for (const Wire& w : deck.wires)
        if (w.part == "boom") {
            high = std::max({high, w.from.z, w.to.z});
            low = std::min({low, w.from.z, w.to.z});
        }
    EXPECT_NEAR(high, boomTop, 1e-9);
    EXPECT_NEAR(high - low, 1.18 * 15.0, 1e-9);
}

TEST(NecDeck, TheTubeLeavesOutOnlyItsTopAndBottomWiresWhichLieInThePlaneOfSymmetry)
{
    for (const Design design : {Design::NewNarrow, Design::NewWide, Design::OldNarrow}) {
        const auto c = ModelAt(design, 1.296);
        DeckSettings settings;
        settings.boom = BoomModel::Tube;
        settings.sides = 5;
        const Deck deck = MakeDeck(c.model, c.frequencyGHz, settings);
        double first = 1e9, last = -1e9, along = 0;
        int ringWires = 0, inPlane = 0;
        for (const Wire& w : deck.wires) {
            if (w.part != "boom")
                continue;
            if (w.from.x == w.to.x) {
                ++ringWires;
                first = std::min(first, w.from.x);
                last = std::max(last, w.from.x);
                continue;
            }
            along += Length(w);
            if (std::abs(w.from.y) < 1e-9 && std::abs(w.to.y) < 1e-9)
                ++inPlane;
        }
        const std::string name(DesignInfo(design).id);
        EXPECT_EQ(inPlane, 0) << name;
        // Whole rings of eight, and six wires along the tube from the first
        // loop to the last.
        EXPECT_EQ(ringWires % 8, 0) << name;
        EXPECT_NEAR(along, 6.0 * (last - first), 1e-6) << name;
    }
}

TEST(LoopCentreHeight, PutsTheBottomSidesCentreLineOnTheBoomsTop)
{
    Materials round{.squareBoom = false, .boomSize = 12.7, .rodDiameter = 2.4};
    // clang-format off
    const struct { double length; int sides; double expected; } rows[] = {
        {400.0, 4,  6.35 + 50.0},
        {120.0, 6,  6.35 + 10.0 * std::sqrt(3.0)},
        {100.0, 64, 6.35 + 100.0 / 64.0 / (2.0 * std::tan(std::numbers::pi / 64.0))},
        {100.0, 0,  6.35 + 50.0 / std::numbers::pi},  // the circle the drawing shows
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_NEAR(LoopCentreHeight(row.length, round, row.sides), row.expected, 1e-9)
            << row.sides;
}

TEST(NecDeck, WarnsWhereSegmentsAreTooShortForTheRodAndWhereTheBoomIsWiderThanTheLoops)
{
    // At 10 GHz a 2.4 mm rod breaks the 8 x radius rule and the 12.7 mm boom
    // is wider than every loop; with scaled sizes and fewer sides neither
    // holds.
    const Deck start = MakeDeck(ModelAt(Design::NewNarrow, 10.368).model, 10.368, {});
    FieldNumbers scaled;
    scaled.RodDiameter = 0.3;
    scaled.BoomDiameter = 1.5875;
    // Twelve sides split at the boom would still be too short for the scaled
    // rod; six are not.
    const Deck small =
        MakeDeck(ModelAt(Design::NewNarrow, 10.368, scaled).model, 10.368, {.sides = 6});
    const auto has = [](const Deck& deck, const char* words) {
        return std::any_of(deck.warnings.begin(), deck.warnings.end(), [&](const std::string& w) {
            return w.find(words) != std::string::npos;
        });
    };
    EXPECT_TRUE(has(start, "shorter than 8 x the wire radius"));
    EXPECT_TRUE(has(start, "wider than the narrowest loop"));
    EXPECT_FALSE(has(small, "shorter than 8 x the wire radius"));
    EXPECT_FALSE(has(small, "wider than the narrowest loop"));
    // One line for a group of equal loops, not one for each director.
    EXPECT_LE(start.warnings.size(), 4u);
}

TEST(NecDeck, CardsFitNec2csLineAndNumbersUseAPoint)
{
    const auto c = ModelAt(Design::OldWide, 10.368);
    DeckSettings settings;
    settings.points = 3;
    const std::string text = DeckText(MakeDeck(c.model, c.frequencyGHz, settings));
    std::istringstream lines(text);
    std::string line;
    int comments = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.rfind("CM", 0) == 0)
            ++comments;
        else
            EXPECT_EQ(line.find(','), std::string::npos) << line;
    }
    EXPECT_GT(comments, 5);
    EXPECT_NE(text.find("wide-band driven element has no shape"), std::string::npos);
    EXPECT_NE(text.find("\nFR 0 3 0 0 9849.600000 518.400000\n"), std::string::npos);
    EXPECT_NE(text.find("\nGS 0 0 0.001\n"), std::string::npos);
    EXPECT_NE(text.find("\nPT -1\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("EN\n"));
}

TEST(NecDeck, RefusesSettingsOutsideTheirLimits)
{
    const AntennaModel model = ModelAt(Design::NewWide, 1.296).model;
    // clang-format off
    const struct { const char* name; DeckSettings settings; } rows[] = {
        {"two sides",      {.sides = 2}},
        {"65 sides",       {.sides = 65}},
        {"no points",      {.points = 0}},
        {"202 points",     {.points = 202}},
        {"negative span",  {.spanPercent = -1}},
        {"span above 50",  {.spanPercent = 50.5}},
        {"span NaN",       {.spanPercent = std::nan("")}},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_THROW(MakeDeck(model, 1.296, row.settings), Error) << row.name;
    EXPECT_THROW(MakeDeck(model, 0.0, {}), Error);
}

TEST(NecDeck, DefaultsToTheTubeOnlyForTheTwelveDirectorDesigns)
{
    EXPECT_EQ(DefaultDeckSettings(ModelAt(Design::NewNarrow, 1.296).model).boom, BoomModel::Tube);
    EXPECT_EQ(DefaultDeckSettings(ModelAt(Design::NewWide, 1.296).model).boom, BoomModel::Tube);
    EXPECT_EQ(DefaultDeckSettings(ModelAt(Design::OldNarrow, 1.296).model).boom, BoomModel::None);
    EXPECT_EQ(DefaultDeckSettings(ModelAt(Design::OldWide, 1.296).model).boom, BoomModel::None);
}

}  // namespace
}  // namespace halvane::nec
