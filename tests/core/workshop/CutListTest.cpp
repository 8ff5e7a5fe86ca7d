// The cut list against the model it is made from: every design at the
// reference frequency and at 10 GHz, the builder's settings, the inch
// fractions, the band shifts and the lists it refuses to make.
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/workshop/CutList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

// Frequencies here are in GHz. The band-shift check multiplies by 1000 to get MHz, and the test
// names treat anything above 2 as the 10 GHz case.
constexpr double kTenGHz = 10.368;

// Default ModeFlags stand for the round-rod build. The bend test expects them to give a 2.4 mm
// thickness from the default field numbers.
ModeFlags Rod()
{
    return {};
}

// Copies the field numbers, sets their frequency and runs Calculate. It then passes the same flags
// on to ComputeModel, so both stages agree on rod or strip and on boom shape.
AntennaModel Model(Design design, double frequency, ModeFlags flags = Rod(),
                   FieldNumbers numbers = {})
{
    numbers.Frequency = frequency;
    return ComputeModel(design, Calculate(numbers, flags), flags);
}

// Returns the first item whose name matches exactly. It throws std::out_of_range when none does,
// so tests can assert that an item is absent with EXPECT_THROW.
const CutItem& ItemNamed(const CutList& list, const std::string& name)
{
    for (const CutItem& item : list.items)
        if (item.name == name)
            return item;
    throw std::out_of_range("no item " + name);
}

// A small antenna of one loop length: RP, DE and D01, 1 mm rod.
AntennaModel OneLoopModel(double loopLength)
{
    // Set field by field rather than through Calculate, so the loop length is exactly the value
    // given. DE and D01 share it, and the single director group holds only D01.
    AntennaModel m;
    m.RPWidth = 100;
    m.RPHeight = 80;
    m.DELength = loopLength;
    m.groups = {{1, 1, loopLength}};
    // RP sits at 0, DE at 10 and D01 at 25, which gives the element steps of 10 and 15 checked in
    // the table test.
    m.parts = {{PartKind::ReflectorPlate, "RP", 0, -1, 0.0, std::nullopt},
               {PartKind::DrivenElement, "DE", 0, -1, 10.0, loopLength},
               {PartKind::Director, "D01", 1, 0, 25.0, loopLength}};
    // The 1 mm rod is the thickness taken off in the mandrel: 209.804 / π − 1.0 = 65.78.
    m.materials.rodDiameter = 1.0;
    m.materials.boomSize = 10.0;
    return m;
}

// clang-format off
struct FractionCase {
    const char* name;
    // The length to round, in inches; it may be negative.
    double inches;
    // The denominator of the fraction, such as 16, 32 or 64.
    int step;
    const char* text;
    // The value of the rounded fraction, in inches.
    double inchesShown;
    // Shown minus true, in mm. For the first case that is (8.25 − 8.26) × 25.4 = −0.254.
    double errorMillimetres;
};
// Worked cases. 8.015625 × 32 = 256.5 rounds up to 257, giving 8 1/32. −0.5 rounds away from zero
// to −1/32. 8 31.6/32 rounds to 32/32 and carries to 9. 32/64 is reduced to 1/2. −0.001 × 32
// rounds to zero and is written "0" with no minus sign.
const FractionCase kFractions[]{
    {"ReferenceDirector",      209.804 / 25.4,   32, "8 1/4",   8.25,      -0.254},
    {"HalfStepRoundsUp",       8.015625,         32, "8 1/32",  8.03125,    0.396875},
    {"NegativeHalfRoundsDown", -0.015625,        32, "-1/32",  -0.03125,   -0.396875},
    {"NegativeReduced",        -8.26,            32, "-8 1/4", -8.25,       0.254},
    {"CarriesToTheNextInch",   8 + 31.6 / 32,    32, "9",       9.0,        0.4 / 32 * 25.4},
    {"ProperFraction",         0.09375,          32, "3/32",    0.09375,    0.0},
    {"ReducedSixtyFourths",    0.5,              64, "1/2",     0.5,        0.0},
    {"HalfOfASixtyFourth",     1.0 / 128,        64, "1/64",    1.0 / 64,   25.4 / 128},
    {"SixteenthsWhole",        8.0,              16, "8",       8.0,        0.0},
    {"SmallRoundsToZero",      0.001,            16, "0",       0.0,       -0.0254},
    {"SmallNegativeIsNoMinus", -0.001,           32, "0",       0.0,        0.0254},
};
// clang-format on

class Fractions : public ::testing::TestWithParam<FractionCase> {};

TEST_P(Fractions, AreNearestReducedWithSignedErrorInMillimetres)
{
    const FractionCase& c = GetParam();
    // The fraction keeps its own value and text. The error is held separately so the tables can
    // print both.
    const InchFraction f = NearestFraction(c.inches, c.step);
    EXPECT_EQ(f.text(), c.text);
    EXPECT_DOUBLE_EQ(f.inches(), c.inchesShown);
    EXPECT_NEAR(f.errorMillimetres, c.errorMillimetres, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CutList, Fractions, ::testing::ValuesIn(kFractions),
                         [](const auto& info) { return std::string(info.param.name); });

// A zero step, a NaN length and a length too large to show (1e13 inches) must each throw rather
// than produce a fraction.
TEST(CutListFractions, RefuseAStepOrLengthTheyCannotShow)
{
    EXPECT_THROW(NearestFraction(1.0, 0), std::invalid_argument);
    EXPECT_THROW(NearestFraction(std::nan(""), 32), std::invalid_argument);
    EXPECT_THROW(NearestFraction(1e13, 32), std::invalid_argument);
}

// One parameter: a design and its frequency in GHz.
struct DesignAt {
    Design design;
    double frequency;
};

class EveryDesign : public ::testing::TestWithParam<DesignAt> {};

TEST_P(EveryDesign, ListsThePartsOfTheModelWithTheirQuantities)
{
    const auto [design, frequency] = GetParam();
    const AntennaModel model = Model(design, frequency);
    // Empty settings mean no joint allowance and no overhangs, so every blank should equal its
    // length.
    const CutList list = MakeCutList(model, frequency, {});

    // The reflector plate is a single item that carries both a width and a height.
    const CutItem& plate = ItemNamed(list, "RP");
    EXPECT_EQ(plate.quantity, 1);
    EXPECT_EQ(plate.length, model.RPWidth);
    EXPECT_EQ(plate.height, model.RPHeight);

    // RL is optional in the model; when it is absent the list must not invent one.
    if (model.RLLength) {
        EXPECT_EQ(ItemNamed(list, "RL").length, *model.RLLength);
    } else {
        EXPECT_THROW(ItemNamed(list, "RL"), std::out_of_range);
    }

    // A model with no DELength must carry a wide-band block, since value() throws otherwise.
    if (model.DELength) {
        EXPECT_EQ(ItemNamed(list, "DE").length, *model.DELength);
    } else {
        const WideBandDrivenElement& block = model.wideBand.value();
        EXPECT_EQ(ItemNamed(list, "DE1").length, block.DE1Length);
        EXPECT_EQ(ItemNamed(list, "DE2").length, block.DE2Length);
        EXPECT_EQ(ItemNamed(list, "DE3").length, block.DE3Length);
        EXPECT_EQ(ItemNamed(list, "End to DE1").length, block.EndtoDE1);
        EXPECT_EQ(ItemNamed(list, "DE1 to DE2").length, block.DE1toDE2);
        EXPECT_EQ(ItemNamed(list, "DE2 to DE3").length, block.DE2toDE3);
        // The spacing rows are listed with quantity zero, so they add nothing to the element
        // stock.
        EXPECT_EQ(ItemNamed(list, "End to DE1").quantity, 0);
    }

    // The old designs cut 12, 8, then 10 of each length; the new ones 12 of one.
    const std::vector<int> expected = model.groups.size() == 1
                                          ? std::vector<int>{12}
                                          : std::vector<int>{12, 8, 10, 10, 10, 10, 10, 10, 10};
    // Quantities are collected in list order, so the comparison also checks that the director
    // groups come out in order.
    std::vector<int> quantities;
    double stock = 0;
    for (const CutItem& item : list.items) {
        if (item.group == "Directors")
            quantities.push_back(item.quantity);
        // Stock sums quantity × blank over every item that has a blank, whatever its group.
        // elementStock must match that total.
        if (item.blank)
            stock += item.quantity * *item.blank;
    }
    EXPECT_EQ(quantities, expected);
    // Each group row is named by its first and last director codes. With no allowance its blank
    // equals its loop length.
    for (const DirectorGroup& group : model.groups) {
        const CutItem& item =
            ItemNamed(list, DirectorCode(group.first) + " to " + DirectorCode(group.last));
        EXPECT_EQ(item.length, group.loopLength);
        EXPECT_EQ(item.blank, group.loopLength);
    }
    // With no overhangs the boom is exactly as long as the last part's position.
    EXPECT_EQ(ItemNamed(list, "Boom").length, model.lastPosition());
    EXPECT_DOUBLE_EQ(list.elementStock, stock);

    // There is one element row per model part, in the model's order.
    ASSERT_EQ(list.elements.size(), model.parts.size());
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        SCOPED_TRACE(model.parts[i].name);
        EXPECT_EQ(list.elements[i].name, model.parts[i].name);
        EXPECT_EQ(list.elements[i].position, model.parts[i].position);
        EXPECT_EQ(list.elements[i].loopLength, model.parts[i].loopLength);
        // Each step is the distance from the previous part. The first part has none, which is
        // checked after the loop.
        if (i > 0) {
            EXPECT_EQ(list.elements[i].step, model.parts[i].position - model.parts[i - 1].position);
        }
    }
    EXPECT_FALSE(list.elements.front().step);
}

TEST_P(EveryDesign, AddsTheAllowanceToLoopsAndTheOverhangsToTheBoom)
{
    const auto [design, frequency] = GetParam();
    const AntennaModel model = Model(design, frequency);
    const CutList plain = MakeCutList(model, frequency, {});
    // Fields not named here keep their defaults.
    const CutList list = MakeCutList(model, frequency,
                                     {.jointAllowance = 3, .overhangStart = 50, .overhangEnd = 70});

    int loops = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const CutItem& item = list.items[i];
        SCOPED_TRACE(item.name);
        if (item.kind == CutKind::Loop) {
            // A loop's blank is its centre-line length plus the 3 mm joint allowance.
            EXPECT_EQ(*item.blank, item.length + 3);
            loops += item.quantity;
        }
        if (item.kind == CutKind::Piece) {  // not closed, so no overlap
            EXPECT_EQ(*item.blank, item.length);
        }
    }
    // The boom is the start overhang, plus the span of the parts, plus the end overhang.
    EXPECT_EQ(list.boomLength, 50 + model.lastPosition() + 70);
    // Stock grows by 3 mm for each loop counted with its quantity; pieces add nothing.
    EXPECT_NEAR(list.elementStock, plain.elementStock + 3 * loops, 1e-9);
    for (const CutElement& e : list.elements)
        if (e.loopLength) {
            EXPECT_EQ(*e.blank, *e.loopLength + 3);
        }
}

// The mandrel is the loop's diameter (length / π) less the stock thickness, so the centre-line
// comes out at the loop length.
TEST_P(EveryDesign, BendsEachLoopOnItsLengthOverPiLessTheThickness)
{
    const auto [design, frequency] = GetParam();
    const ModeFlags strip{.IsStrip = true};
    // Each pair is a set of flags and the thickness the default field numbers are expected to give
    // with them.
    for (const auto& [flags, thickness] : {std::pair{Rod(), 2.4}, std::pair{strip, 0.5}}) {
        const CutList list = MakeCutList(Model(design, frequency, flags), frequency, {});
        for (const CutItem& item : list.items) {
            SCOPED_TRACE(item.name);
            // Only loops get a mandrel; pieces and other items must not have one.
            EXPECT_EQ(item.mandrel.has_value(), item.kind == CutKind::Loop);
            if (item.mandrel) {
                EXPECT_NEAR(*item.mandrel, item.length / std::numbers::pi - thickness, 1e-12);
            }
        }
    }
}

// Each of the four designs is tested at both frequencies, eight cases in all.
INSTANTIATE_TEST_SUITE_P(
    CutList, EveryDesign,
    ::testing::Values(DesignAt{Design::OldWide, 1.296}, DesignAt{Design::OldNarrow, 1.296},
                      DesignAt{Design::NewWide, 1.296}, DesignAt{Design::NewNarrow, 1.296},
                      DesignAt{Design::OldWide, kTenGHz}, DesignAt{Design::OldNarrow, kTenGHz},
                      DesignAt{Design::NewWide, kTenGHz}, DesignAt{Design::NewNarrow, kTenGHz}),
    [](const auto& info) {
        // The test name is the first three characters of the design id, plus Wide or Narrow by
        // whether the id contains "wide", plus the band.
        return std::string(DesignInfo(info.param.design).id.substr(0, 3)) +
               (DesignInfo(info.param.design).id.find("wide") != std::string_view::npos
                    ? "Wide"
                    : "Narrow") +
               (info.param.frequency > 2 ? "At10GHz" : "At1296MHz");
    });

TEST(CutList, BandShiftAt10GHzIsAbout29To33MHzForTheOldDesigns)
{
    for (const Design design : {Design::OldWide, Design::OldNarrow}) {
        SCOPED_TRACE(DesignInfo(design).id);
        // The 5 mm allowance is set so the shift check below can tell the loop length from the
        // blank.
        const CutList list = MakeCutList(Model(design, kTenGHz), kTenGHz, {.jointAllowance = 5});
        const CutItem& first = ItemNamed(list, "D01 to D12");
        const CutItem& last = ItemNamed(list, "D81 to D90");
        EXPECT_NEAR(*first.shiftMHz, -29, 0.5);
        EXPECT_NEAR(*last.shiftMHz, -33, 0.5);
        // From the loop, not the blank with its allowance.
        EXPECT_DOUBLE_EQ(*first.shiftMHz, -kTenGHz * 1000 * 0.1 / first.length);
    }
}

// Strip elements with a 15 mm square boom. The stock column must show these shapes as entered.
TEST(CutList, ListsTheBoomAndElementStockAsGivenNotTheirEquivalents)
{
    const ModeFlags flags{.IsStrip = true, .IsSquareBoom = true};
    FieldNumbers numbers;
    numbers.BoomWidth = 15;
    const CutList list = MakeCutList(Model(Design::NewWide, kTenGHz, flags, numbers), kTenGHz, {});
    const CutListTables mm = MakeCutListTables(list, false);
    const CutListTables inches = MakeCutListTables(list, true);
    // Finds the row whose part column matches and reads the named column. A missing header makes
    // at() throw; a missing row gives "missing".
    const auto cell = [](const TextTable& t, const std::string& part, const std::string& header) {
        const auto column = std::find(t.headers.begin(), t.headers.end(), header);
        for (const auto& row : t.rows)
            if (row[1] == part)
                return row.at(static_cast<std::size_t>(column - t.headers.begin()));
        return std::string("missing");
    };
    EXPECT_EQ(cell(mm.parts, "Boom", "Stock"), "square 15.00 mm");
    EXPECT_EQ(cell(mm.parts, "D01 to D12", "Stock"), "strip 5.00 \u00d7 0.50 mm");
    // 15 mm / 25.4 = 0.5906, printed with three decimals as 0.591 in.
    EXPECT_EQ(cell(inches.parts, "Boom", "Stock"), "square 0.591 in");
    EXPECT_EQ(cell(mm.parts, "Element stock", "Stock"), "strip 5.00 \u00d7 0.50 mm");
}

// A loop cut to the nearest 1/16 inch: 51.1 mm lands 0.3 mm past 2 inches
// (0.59 % of the loop), 51.0 mm 0.2 mm past (0.39 %).
// clang-format off
struct FlagCase {
    // The name of the test case.
    const char* name;
    // The loop's centre-line length, in mm.
    double loopLength;
    // The joint allowance, added before rounding.
    double allowance;
    // The fraction denominator.
    int step;
    // Whether the rounding error should exceed half a percent of the length.
    bool flagged;
};
// 51.1 mm is 2.0118 in; at 1/64 it rounds to 129/64, which is 0.097 mm off (0.19 %). 50.5 + 0.3 =
// 50.8 mm is exactly 2 in. That shows the fraction is taken from the blank, not the loop.
const FlagCase kFlags[]{
    {"SixtyHundredthsOfAPercent",  51.1,  0.0, 16, true},
    {"FortyHundredthsOfAPercent",  51.0,  0.0, 16, false},
    {"FinerStepKeepsItClose",      51.1,  0.0, 64, false},
    {"AllowanceLandsOnTheFraction", 50.5, 0.3, 16, false},
};
// clang-format on

class FractionFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FractionFlag, MarksALoopWhoseFractionAloneMovesTheBandHalfAPercent)
{
    const FlagCase& c = GetParam();
    const CutList list = MakeCutList(OneLoopModel(c.loopLength), kTenGHz,
                                     {.jointAllowance = c.allowance, .fractionStep = c.step});
    // DE is checked because its row comes first; D01 has the same length and must be flagged the
    // same way.
    const CutItem& de = ItemNamed(list, "DE");
    EXPECT_EQ(de.fractionTooCoarse, c.flagged);

    // Shown in inches, in the cell of the fraction it qualifies, in both
    // tables, and never in millimetres.
    const auto flagged = [](const TextTable& t) {
        // Each marked cell is collected with its first two columns, so the comparison pins down
        // both the row and the cell.
        std::vector<std::string> cells;
        for (const auto& row : t.rows)
            for (const std::string& cell : row)
                if (cell.find('!') != std::string::npos)
                    cells.push_back(row[0] + "|" + row[1] + "|" + cell);
        return cells;
    };
    // The one-loop model's DE and D01 share their loop length.
    const CutListTables inches = MakeCutListTables(list, true);
    // The marker is appended after a space to the fraction text it qualifies.
    const std::string fraction = de.fraction->text() + " !";
    // No cell may be marked when the case is not flagged.
    const auto expected = [&](std::vector<std::string> rows) {
        return c.flagged ? rows : std::vector<std::string>{};
    };
    EXPECT_EQ(flagged(inches.parts),
              expected({"Driven element|DE|" + fraction, "Directors|D01|" + fraction}));
    // Element rows 1 and 2 are DE and D01, after RP. Their position cell is read from the table
    // itself, so only the marked cell is really compared.
    EXPECT_EQ(flagged(inches.elements),
              expected({"DE|" + inches.elements.rows[1][1] + "|" + fraction,
                        "D01|" + inches.elements.rows[2][1] + "|" + fraction}));
    const CutListTables mm = MakeCutListTables(list, false);
    // The millimetre tables have no fraction column, so nothing in them may be marked.
    EXPECT_TRUE(flagged(mm.parts).empty());
    EXPECT_TRUE(flagged(mm.elements).empty());
}

INSTANTIATE_TEST_SUITE_P(CutList, FractionFlag, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FractionFlag, MarksAWideBandPieceByTheLoopsRule)
{
    // At 10.368 GHz DE1 (31.25 mm) is 1 7/32 in, 0.29 mm short: 0.9 % of the
    // piece, as far off as a flagged loop. DE3 (26.88 mm) lands 0.10 mm off.
    const CutList list = MakeCutList(Model(Design::OldWide, 10.368), 10.368, {});
    const CutItem& de1 = ItemNamed(list, "DE1");
    ASSERT_TRUE(de1.fraction.has_value());
    EXPECT_EQ(de1.fraction->text(), "1 7/32");
    EXPECT_TRUE(de1.fractionTooCoarse);
    EXPECT_FALSE(ItemNamed(list, "DE3").fractionTooCoarse);
    // Each piece that has a fraction is flagged exactly when its error is more than 0.5 % of its
    // length.
    for (const CutItem& item : list.items) {
        if (item.kind == CutKind::Piece && item.fraction) {
            EXPECT_EQ(item.fractionTooCoarse,
                      std::fabs(item.fraction->errorMillimetres) / item.length > 0.005)
                << item.name;
        }
    }

    // The mark must reach the inches table on the DE1 row, and the last note must explain it.
    const CutListTables inches = MakeCutListTables(list, true);
    bool shown = false;
    for (const auto& row : inches.parts.rows)
        shown = shown ||
                (row[1] == "DE1" && std::find(row.begin(), row.end(), "1 7/32 !") != row.end());
    EXPECT_TRUE(shown);
    EXPECT_NE(inches.notes.back().find("\"!\" marks a loop or piece whose"), std::string::npos)
        << inches.notes.back();
}

TEST(CutListTables, HaveACellUnderEveryHeader)
{
    const CutList list = MakeCutList(Model(Design::OldWide, 1.296), 1.296, {});
    for (const bool inches : {false, true}) {
        const CutListTables tables = MakeCutListTables(list, inches);
        for (const TextTable* t : {&tables.parts, &tables.elements}) {
            // There is one alignment entry per header, and every row is as wide as the headers.
            EXPECT_EQ(t->rightAligned.size(), t->headers.size());
            for (const auto& row : t->rows)
                EXPECT_EQ(row.size(), t->headers.size());
        }
        // OldWide ends with director D90, as the group names in the quantity test imply.
        EXPECT_EQ(tables.elements.rows.back()[0], "D90");
        // The band-shift note is always listed first, in both units.
        EXPECT_EQ(tables.notes.front(), kBandShiftNote);
    }
}

// The reference design's first director loop, 8.26 inches.
TEST(CutListTables, WriteMillimetresWithTwoDecimalsAndInchesWithThreeAndTheirFraction)
{
    // At 1.296 GHz the shift is −1.296 × 1000 × 0.1 / 209.804 = −0.62, printed as −0.6.
    const CutList list = MakeCutList(OneLoopModel(209.804), 1.296, {});
    const CutListTables mm = MakeCutListTables(list, false);
    // The third argument sets the decimal separator; here it is a comma.
    const CutListTables inches = MakeCutListTables(list, true, ',');
    // clang-format off
    EXPECT_EQ(mm.parts.headers, (std::vector<std::string>{
        "Group", "Part", "Qty", "Stock", "Size, loop centre-line (mm)", "Blank (mm)",
        "Mandrel (mm)", "Shift +0.1 mm (MHz)", "Note"}));
    // Row 2 is D01, after RP and DE.
    EXPECT_EQ(mm.parts.rows[2], (std::vector<std::string>{
        "Directors", "D01", "1", "rod 1.00 mm", "209.80", "209.80", "65.78", "-0.6", ""}));
    EXPECT_EQ(inches.parts.headers, (std::vector<std::string>{
        "Group", "Part", "Qty", "Stock", "Size, loop centre-line (in)", "Blank (in)",
        "Blank (1/32 in)", "Fraction error (mm)", "Mandrel (in)", "Shift +0.1 mm (MHz)", "Note"}));
    EXPECT_EQ(mm.elements.headers, (std::vector<std::string>{
        "Part", "Position (mm)", "Step (mm)", "Loop centre-line (mm)", "Blank (mm)"}));
    // 1 mm is 0.039 in. The mandrel of 65.78 mm is 2.590 in, and the 8 1/4 fraction is −0.254 mm
    // off, printed as −0,25.
    EXPECT_EQ(inches.parts.rows[2], (std::vector<std::string>{
        "Directors", "D01", "1", "rod 0,039 in", "8,260", "8,260", "8 1/4", "-0,25",
        "2,590", "-0,6", ""}));
    // RP has no step, loop or blank, so those cells are empty strings rather than zeros.
    EXPECT_EQ(mm.elements.rows, (std::vector<std::vector<std::string>>{
        {"RP",  "0.00",  "",      "",       ""},
        {"DE",  "10.00", "10.00", "209.80", "209.80"},
        {"D01", "25.00", "15.00", "209.80", "209.80"}}));
    // The inches elements table adds a fraction column. 25 mm = 0.984 in, and the 15 mm step is
    // 0.591 in.
    EXPECT_EQ(inches.elements.rows[2], (std::vector<std::string>{
        "D01", "0,984", "0,591", "8,260", "8,260", "8 1/4"}));
    // clang-format on
}

TEST(CutList, RefusesWhatNoBuilderCouldCut)
{
    const AntennaModel model = OneLoopModel(40);
    const double nan = std::nan("");
    struct Case {
        const char* name;
        AntennaModel model;
        double frequency;
        CutListSettings settings;
        const char* says;
    };
    // Model must still be built at −1.296 GHz; only MakeCutList is expected to reject it.
    const AntennaModel negative = Model(Design::OldWide, -1.296);
    AntennaModel thick = model;
    thick.materials.rodDiameter = 13;  // 40 mm / pi is 12.7 mm
    // clang-format off
    const Case cases[]{
        {"NegativeFrequency", negative, -1.296, {},                         "frequency"},
        {"ZeroFrequency",     model,    0.0,    {},                         "frequency"},
        {"NegativeAllowance", model,    1.296, {.jointAllowance = -1},      "joint allowance"},
        {"NanOverhang",       model,    1.296, {.overhangEnd = nan},        "overhang"},
        {"StepNotOffered",    model,    1.296, {.fractionStep = 10},        "1/10"},
        {"TooShortToBend",    thick,    1.296, {},                          "too short to bend"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must throw Error with a message containing the given words. Any other
        // exception type escapes the try and fails the test.
        try {
            MakeCutList(c.model, c.frequency, c.settings);
            // Reached only when MakeCutList returned normally.
            ADD_FAILURE() << "made a cut list";
        } catch (const Error& e) {
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
    }
}

}  // namespace
}  // namespace halvane
