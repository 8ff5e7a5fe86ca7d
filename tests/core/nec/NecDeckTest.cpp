// The deck against the antenna model it is made from: every design with and
// without the tube, the loops' perimeters, the plate grid, where the loops
// stand, the feed, the tube's joints, the warnings and the card format that
// nec2c reads.
#include "core/BuilderWarnings.hpp"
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
    const Deck deck = MakeDeck(c, settings);
    ASSERT_TRUE(deck.mirrored);
    // Without the boom the loops go without its correction; the wide-band
    // block's stand-in never had one.
    const double factor = variant.boom == BoomModel::Tube ? 1.0 : LoopFactorWithoutBoom(c.data);
    const std::map<std::string, double> lengths = PartLengths(deck);
    for (const Part& part : c.model.parts) {
        if (part.kind == PartKind::ReflectorPlate)
            continue;
        const double expected =
            part.loopLength ? *part.loopLength * factor : c.model.wideBand->DE2Length;
        ASSERT_TRUE(lengths.contains(part.name)) << part.name;
        EXPECT_NEAR(lengths.at(part.name), expected, 0.0001) << part.name;
    }

    // The grid's outline is the plate's, centred across the boom.
    double right = -1e9, bottom = 1e9, top = -1e9;
    for (const Wire& w : deck.wires) {
        if (w.part != "RP")
            continue;
        EXPECT_EQ(w.from.x, 0.0);
        EXPECT_EQ(w.to.x, 0.0);
        EXPECT_GE(std::min(w.from.y, w.to.y), 0.0);
        right = std::max({right, w.from.y, w.to.y});
        bottom = std::min({bottom, w.from.z, w.to.z});
        top = std::max({top, w.from.z, w.to.z});
    }
    EXPECT_NEAR(right, c.model.RPWidth / 2.0, 1e-9);
    EXPECT_NEAR(top - bottom, c.model.RPHeight, 1e-9);
    // Centred on the centre of the driven loop as modelled (every corner as
    // far from it), or of D01 beside the wide-band block.
    const std::string axis = c.model.wideBand ? "D01" : "DE";
    const double centre = (top + bottom) / 2.0;
    std::vector<double> radii;
    for (const Wire& w : deck.wires)
        if (w.part == axis)
            for (const Vector3& v : {w.from, w.to})
                if (std::abs(v.y) > 1e-9)  // corners, not the sides' middles
                    radii.push_back(std::hypot(v.y, v.z - centre));
    ASSERT_FALSE(radii.empty());
    const auto [fewest, most] = std::minmax_element(radii.begin(), radii.end());
    EXPECT_NEAR(*fewest, *most, 1e-6) << axis;

    // The feed: the segment beside the plane in the middle of the driven
    // loop's bottom side, which stands on the boom's top; the driven loop's
    // segments all alike, so that the source's neighbours are as long as it
    // is, and that long beside the wire.
    const Wire& feed = deck.wires.at(static_cast<std::size_t>(deck.feedTag - 1));
    EXPECT_EQ(feed.part, "DE");
    EXPECT_EQ(deck.feedSegment, 1);
    EXPECT_EQ(feed.from.y, 0.0);
    EXPECT_EQ(feed.from.z, feed.to.z);
    EXPECT_NEAR(feed.from.z, c.model.materials.boomSize / 2.0, 1e-9);
    const double source = Length(feed) / feed.segments;
    EXPECT_GE(source, 4.0 * 1.2);
    for (const Wire& w : deck.wires)
        if (w.part == "DE") {
            const double segment = Length(w) / w.segments;
            // The top side's half, where the loop meets its image, may be
            // half a segment.
            if (std::abs(segment - source / 2.0) > 1e-6) {
                EXPECT_NEAR(segment, source, 1e-6);
            }
        }
    EXPECT_EQ(deck.impedancePredicted, !c.model.wideBand.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Nec, NecDeckOfEveryDesign,
    ::testing::Combine(::testing::Values(Design::OldWide, Design::OldNarrow, Design::NewWide,
                                         Design::NewNarrow),
                       ::testing::Values(Variant{"NoBoom24", BoomModel::None, 24},
                                         Variant{"NoBoom7", BoomModel::None, 7},
                                         Variant{"Tube24", BoomModel::Tube, 24},
                                         Variant{"Tube9", BoomModel::Tube, 9})),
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
    const Deck deck = MakeDeck(c, settings);
    const double boomTop = 7.5;  // half the square boom's width, as drawn
    std::vector<Vector3> tubeEnds;
    for (const Wire& w : deck.wires)
        if (w.part == "boom") {
            tubeEnds.push_back(w.from);
            tubeEnds.push_back(w.to);
        }
    for (const Part& part : c.model.parts) {
        if (part.kind == PartKind::ReflectorPlate)
            continue;
        double lowest = 1e9;
        for (const Wire& w : deck.wires)
            if (w.part == part.name)
                lowest = std::min({lowest, w.from.z, w.to.z});
        // The driven loop too: it stands where the drawing puts it.
        EXPECT_NEAR(lowest, boomTop, 1e-9) << part.name;
        // The bottom side's middle is a wire end shared with the tube, but
        // for the driven loop, which is fed there.
        const bool joined = std::any_of(tubeEnds.begin(), tubeEnds.end(), [&](const Vector3& v) {
            return std::abs(v.x - part.position) < 1e-9 && std::abs(v.y) < 1e-9 &&
                   std::abs(v.z - boomTop) < 1e-9;
        });
        EXPECT_EQ(joined, part.kind != PartKind::DrivenElement) << part.name;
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

TEST(NecDeck, TheTubeLeavesOutItsWiresInThePlaneOfSymmetryAndStaysClearOfTheFeed)
{
    for (const Design design : {Design::NewNarrow, Design::NewWide, Design::OldNarrow}) {
        const auto c = ModelAt(design, 1.296);
        DeckSettings settings;
        settings.boom = BoomModel::Tube;
        settings.sides = 9;
        const Deck deck = MakeDeck(c, settings);
        const double driven = c.model.find("DE")->position;
        int ringWires = 0, inPlane = 0, underFeed = 0;
        for (const Wire& w : deck.wires) {
            if (w.part != "boom")
                continue;
            if (w.from.x == w.to.x)
                ++ringWires;
            else if (std::abs(w.from.y) < 1e-9 && std::abs(w.to.y) < 1e-9)
                ++inPlane;
            // Nothing of the tube within its radius and the wires' clearance
            // of the driven loop's plane.
            if (std::min(w.from.x, w.to.x) < driven + 9.0 &&
                std::max(w.from.x, w.to.x) > driven - 9.0)
                ++underFeed;
        }
        const std::string name(DesignInfo(design).id);
        EXPECT_EQ(inPlane, 0) << name;
        EXPECT_EQ(underFeed, 0) << name;
        // Half rings of four chords.
        EXPECT_GT(ringWires, 0) << name;
        EXPECT_EQ(ringWires % 4, 0) << name;
    }
}

// The shortest distance between two segments in space.
double Distance(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                Vector3& on1, Vector3& on2)
{
    const auto sub = [](Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; };
    const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto at = [](Vector3 a, Vector3 d, double t) {
        return Vector3{a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
    };
    const Vector3 d1 = sub(q1, p1), d2 = sub(q2, p2), r = sub(p1, p2);
    const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r), cc = dot(d1, r), b = dot(d1, d2);
    const double denominator = a * e - b * b;
    double s =
        denominator > 1e-12 * a * e ? std::clamp((b * f - cc * e) / denominator, 0.0, 1.0) : 0.0;
    double t = (b * s + f) / e;
    if (t < 0 || t > 1) {
        t = std::clamp(t, 0.0, 1.0);
        s = std::clamp((b * t - cc) / a, 0.0, 1.0);
    }
    on1 = at(p1, d1, s);
    on2 = at(p2, d2, t);
    const Vector3 gap = sub(on1, on2);
    return std::sqrt(dot(gap, gap));
}

// No two segments, images included, whose surfaces are closer than the
// thicker one's radius, except where they meet, and where a loop meets the
// tube within a tube radius of its joint.
TEST(NecDeck, NoTwoWiresComeCloserThanARadiusButWhereTheyMeet)
{
    for (const DesignEntry& entry : Designs()) {
        const auto c = ModelAt(entry.design, 1.296);
        const DeckSettings settings = DefaultDeckSettings(c.model);
        const Deck deck = MakeDeck(c, settings);
        struct Piece {
            Vector3 from, to;
            double radius;
            const std::string* part;
        };
        std::vector<Piece> pieces;
        for (const Wire& w : deck.wires)
            for (const double side : {1.0, -1.0})
                for (int k = 0; k < w.segments; ++k) {
                    const auto at = [&](int i) {
                        const double t = static_cast<double>(i) / w.segments;
                        return Vector3{w.from.x + (w.to.x - w.from.x) * t,
                                       side * (w.from.y + (w.to.y - w.from.y) * t),
                                       w.from.z + (w.to.z - w.from.z) * t};
                    };
                    pieces.push_back({at(k), at(k + 1), w.radius, &w.part});
                }
        const double boomTop = c.model.materials.boomSize / 2.0;
        const double tubeRadius = c.model.materials.boomSize / 2.0;
        const auto same = [](const Vector3& a, const Vector3& b) {
            return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) < 1e-6;
        };
        int crowded = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& p = pieces[i];
                const Piece& q = pieces[j];
                // The plate's grid stands for a surface: its wires are meant
                // to lie close.
                if (same(p.from, q.from) || same(p.from, q.to) || same(p.to, q.from) ||
                    same(p.to, q.to) || (*p.part == "RP" && *q.part == "RP"))
                    continue;
                Vector3 on1, on2;
                const double apart = Distance(p.from, p.to, q.from, q.to, on1, on2);
                if (apart - p.radius - q.radius >= std::max(p.radius, q.radius))
                    continue;
                if ((*p.part == "boom") != (*q.part == "boom")) {
                    const Vector3& onLoop = *p.part == "boom" ? on2 : on1;
                    const Part* loop = c.model.find(*p.part == "boom" ? *q.part : *p.part);
                    if (loop != nullptr && loop->kind != PartKind::DrivenElement &&
                        std::hypot(onLoop.x - loop->position, onLoop.y, onLoop.z - boomTop) <=
                            tubeRadius + 1e-9)
                        continue;
                }
                if (++crowded <= 3)
                    ADD_FAILURE() << entry.id << ": " << *p.part << " and " << *q.part << " "
                                  << apart << " mm apart at x = " << on1.x;
            }
        EXPECT_EQ(crowded, 0) << entry.id;
    }
}

TEST(NecDeck, TheSegmentsFollowF0AloneNotTheSweep)
{
    const auto c = ModelAt(Design::NewNarrow, 1.296);
    DeckSettings narrow = DefaultDeckSettings(c.model);
    DeckSettings wide = narrow;
    wide.spanPercent = 20;
    wide.points = 3;
    const Deck a = MakeDeck(c, narrow);
    const Deck b = MakeDeck(c, wide);
    ASSERT_EQ(a.wires.size(), b.wires.size());
    for (std::size_t i = 0; i < a.wires.size(); ++i) {
        EXPECT_EQ(a.wires[i].segments, b.wires[i].segments) << i;
        EXPECT_EQ(a.wires[i].to.z, b.wires[i].to.z) << i;
    }
    EXPECT_EQ(a.segments, b.segments);
}

TEST(NecDeck, WithoutTheBoomTheLoopsGoWithoutItsCorrectionAndSaySo)
{
    // 2.32 GHz on a 20 mm boom: the rules lengthen every loop by +3.07 % for
    // the boom.
    FieldNumbers thick;
    thick.BoomDiameter = 20;
    const auto c = ModelAt(Design::NewNarrow, 2.32, thick);
    const double expected =
        (1.0 + (c.data.TotalCF - 100.0 * c.data.BoomCF) / 100.0) / (1.0 + c.data.TotalCF / 100.0);
    EXPECT_NEAR(LoopFactorWithoutBoom(c.data), expected, 1e-15);
    EXPECT_NEAR(100.0 * c.data.BoomCF, 3.07, 0.005);
    DeckSettings settings;
    const Deck deck = MakeDeck(c, settings);
    EXPECT_NEAR(PartLengths(deck).at("D01"), *c.model.find("D01")->loopLength * expected, 1e-4);
    const auto said =
        std::any_of(deck.assumptions.begin(), deck.assumptions.end(), [](const std::string& a) {
            return a.find("without the boom's correction (+3.07 %") != std::string::npos;
        });
    EXPECT_TRUE(said);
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

TEST(NecDeck, SaysWhatTheBuilderNeedsAndWhereItCannotPredictTheBuild)
{
    // At 10 GHz a 2.4 mm rod makes segments of about one wire radius and the
    // 12.7 mm boom is wider than every loop; with scaled sizes neither holds,
    // and at 1.296 GHz the start sizes are the model's home ground, 24-sided
    // loops only a little under the accuracy rule of thumb.
    const auto start = ModelAt(Design::NewNarrow, 10.368);
    const Deck far = MakeDeck(start, {});
    FieldNumbers scaled;
    scaled.RodDiameter = 0.3;
    scaled.BoomDiameter = 1.5875;
    const Deck small = MakeDeck(ModelAt(Design::NewNarrow, 10.368, scaled), {});
    const Deck home = MakeDeck(ModelAt(Design::NewNarrow, 1.296), {});
    const auto has = [](const Deck& deck, const char* words) {
        return std::any_of(deck.warnings.begin(), deck.warnings.end(), [&](const std::string& w) {
            return w.find(words) != std::string::npos;
        });
    };
    EXPECT_FALSE(far.unsound.empty());
    EXPECT_TRUE(has(far, "NEC-2 cannot predict this build: the segments of D01 to D12"));
    // The builder's warnings word for word as the cut list has them.
    for (const std::string& builder : WorkshopWarnings(start))
        EXPECT_TRUE(has(far, builder.c_str())) << builder;
    EXPECT_EQ(WorkshopWarnings(start).size(), 2u);
    for (const Deck* deck : {&small, &home}) {
        EXPECT_TRUE(deck->unsound.empty());
        EXPECT_FALSE(has(*deck, "cannot predict"));
        EXPECT_FALSE(has(*deck, "wider than"));
    }
    // The accuracy warning reads the loops' own segments, not the halves
    // the plane of symmetry makes of a bottom side: with 12 sides the start
    // sizes' segments are over 8 wire radii.
    EXPECT_FALSE(has(MakeDeck(ModelAt(Design::NewNarrow, 1.296), {.sides = 12}), "shorter than"));
    EXPECT_TRUE(
        has(home, "D01 to D12: segments of 8.86 mm are shorter than 8 wire radii (9.60 mm)"));
    // Every warning is a CM card too.
    const std::string text = DeckText(far);
    EXPECT_NE(text.find("CM WARNING: NEC-2 cannot predict this build"), std::string::npos);
}

TEST(NecDeck, CardsFitNec2csLineAndNumbersUseAPoint)
{
    const auto c = ModelAt(Design::OldWide, 10.368);
    DeckSettings settings;
    settings.points = 3;
    const std::string text = DeckText(MakeDeck(c, settings));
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
    // The whole sphere with NEC-2's average gain, every 5 degrees.
    EXPECT_NE(text.find("\nRP 0 37 73 1001 0 0 5 5\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("EN\n"));
}

TEST(NecDeck, RefusesSettingsOutsideTheirLimits)
{
    const auto c = ModelAt(Design::NewWide, 1.296);
    // clang-format off
    const struct { const char* name; DeckSettings settings; } rows[] = {
        {"five sides",     {.sides = 5}},
        {"65 sides",       {.sides = 65}},
        {"no points",      {.points = 0}},
        {"202 points",     {.points = 202}},
        {"negative span",  {.spanPercent = -1}},
        {"span above 50",  {.spanPercent = 50.5}},
        {"span NaN",       {.spanPercent = std::nan("")}},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_THROW(MakeDeck(c, row.settings), Error) << row.name;
    EXPECT_THROW(MakeDeck(ModelAt(Design::NewWide, -1.0), {}), Error);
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
