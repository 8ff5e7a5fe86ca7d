// The four designs as one table: what each gives at the reference factors,
// how the two scaling factors move its dimensions, the texts of its value
// labels and where they need an exponent, and the model's parts along the
// boom. Cases that hold for one design alone follow the table.
#include "core/AntennaModel.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/ResultRows.hpp"
#include "core/designs/DesignReading.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using testing::Dimension;
using testing::DimensionsOf;
using testing::kDE1Length;
using testing::kDE1toDE2;
using testing::kDE2Length;
using testing::kDE2toDE3;
using testing::kDE3Length;
using testing::kEndtoDE1;
using testing::kPlateHeight;
using testing::kPlateWidth;
using testing::LoopOf;
using testing::PositionOf;
using testing::Read;
using testing::TextOf;
using testing::TextRow;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// From the seventh director on, every design steps 3.56 inches.
constexpr double kRepeatedStep = 90.424;

// Sets the two factors directly instead of going through Calculate, so each test chooses them
// exactly. The empty flags mean millimetres, a rod and a round boom.
AntennaModel Scale(Design design, double frequencySF, double correctedSF)
{
    TScalingData data;
    data.FrequencySF = frequencySF;
    data.CorrectedSF = correctedSF;
    return ComputeModel(design, data, {});
}

// The design's own rows as its window shows them, from the model.
std::vector<ResultRow> Rows(const AntennaModel& model, bool inches)
{
    // The point as separator, so the texts compare with the decimal points in the tables.
    return DesignRows(model, inches, '.');
}

// A dimension and the millimetre value it should have.
struct Value {
    Dimension what;
    double expected;
};

// Compared within kTolerance. A dimension the model lacks reads as NaN, which fails the comparison
// on top of Read's own failure.
void ExpectValues(const AntennaModel& model, const std::vector<Value>& values)
{
    for (const Value& v : values)
        EXPECT_NEAR(Read(v.what, model), v.expected, kTolerance) << v.what.name;
}

// Two models are compared by these names first, so that reading one model's dimensions in the
// other finds the same plate, wide-band block and parts.
std::vector<std::string> NamesOf(const std::vector<Dimension>& dimensions)
{
    std::vector<std::string> names;
    for (const Dimension& dimension : dimensions)
        names.push_back(dimension.name);
    return names;
}

// A scaling of the frequency factor, with dimensions worked out by hand.
struct FrequencyCase {
    // The frequency factor, which multiplies every dimension that is not a loop.
    double fsf;
    // The corrected factor. Where it is not 1, loops are checked only by the hand values, as in
    // OldWideBand's 0.505 row: 209.804 × 0.505 = 105.95102.
    double csf;
    // Hand-worked values, e.g. OldWideBand's D90 at factor 0.5: 7928.102 × 0.5 = 3964.051.
    std::vector<Value> values;
};

struct LabelAt {
    // The row's index in the design's rows, in window order.
    std::size_t index;
    const char* label;
};

// A position's text where it grows long.
struct LongBoom {
    const char* name;
    // Multiplies the reference dimensions; 12.96 moves OldWideBand's D90 past 100000 mm.
    double fsf;
    // Chooses the inch rows, which keep two decimals where the millimetre text already needs an
    // exponent.
    bool inches;
    const char* label;
    const char* text;
};

struct DesignCase {
    const char* name;
    Design design;
    // Directors after the driven element; with RP, an RL where there is one, and DE, it sets the
    // count of parts.
    int directors;
    // Compared with the model's groups in order.
    std::vector<std::pair<int, int>> groups;  // first and last director of each
    // True only for OldNarrowBand. There the RP drops out of the position checks, and an RL part,
    // an RLLength and an RLSpacingValue label are expected.
    bool reflectorLoop;
    // The reflector's position (the reflector loop's, or the RP's where there
    // is none) at 1.296 GHz, then the steps to the driven element and to D01
    // up to D06, in millimetres; every later step is kRepeatedStep.
    double firstPosition;
    // Summed in order from firstPosition, e.g. NewWideBand: 0 + 85.852 gives DE, + 20.828 gives
    // D01 at 106.68.
    std::array<double, 7> firstSteps;
    std::vector<Value> reference;  // at both factors 1
    std::vector<FrequencyCase> frequencyCases;
    // Also used as a frequency factor, to check that the same number there leaves the loops alone.
    double correctedSF;  // a corrected factor, frequency factor 1
    std::vector<Value> corrected;
    std::vector<TextRow> referenceTexts;
    // For OldWideBand, 108 is 8 plate and wide-band labels, 9 group loops and 91 positions (DE and
    // D01 to D90).
    std::size_t labels;  // value labels of the design's own rows
    // Spot checks of the window order, not every row.
    std::vector<LabelAt> labelOrder;
    std::vector<LongBoom> longBooms;
};

// Lets GoogleTest print a case by its name instead of its bytes.
void PrintTo(const DesignCase& c, std::ostream* os)
{
    *os << c.name;
}

// A first group of twelve directors, then groups of ten up to D90.
const std::vector<std::pair<int, int>> kNineGroups{{1, 12},  {13, 20}, {21, 30}, {31, 40}, {41, 50},
                                                   {51, 60}, {61, 70}, {71, 80}, {81, 90}};

// clang-format off
const std::vector<DesignCase> kDesignCases{
    {"OldWideBand", Design::OldWide, 90, kNineGroups, false,
     0.0, {112.014, 18.542, 21.082, 45.212, 45.212, 31.75, 58.674},
     {
        {kPlateWidth,       139.7},
        {kPlateHeight,      114.3},
        {kDE1Length,        250.0},
        {kDE2Length,        235.0},
        {kDE3Length,        215.0},
        {kEndtoDE1,         10.0},
        {kDE1toDE2,         40.0},
        {kDE2toDE3,         20.0},
        {LoopOf("D01"),     209.804},
        {LoopOf("D13"),     203.2},
        {LoopOf("D21"),     195.58},
        {LoopOf("D31"),     190.5},
        {LoopOf("D41"),     187.96},
        {LoopOf("D51"),     186.69},
        {LoopOf("D61"),     185.674},
        {LoopOf("D71"),     184.912},
        {LoopOf("D81"),     184.404},
        {PositionOf("RP"),  0.0},
        {PositionOf("DE"),  112.014},
        {PositionOf("D01"), 130.556},
        {PositionOf("D06"), 332.486},
        {PositionOf("D07"), 422.91},
        {PositionOf("D90"), 7928.102},
     },
     {
        {0.5, 0.505, {
            {kDE1Length,        125.0},
            {PositionOf("D90"), 3964.051},
            {LoopOf("D01"),     105.95102}}},
        {2.0, 1.0, {}},
     },
     1.05, {},
     {
        {"RPWidthValue",    "139.7",  "5.50"},
        {"RPHeightValue",   "114.3",  "4.50"},
        {"DE1LengthValue",  "250.0",  "9.84"},
        {"DE2LengthValue",  "235.0",  "9.25"},
        {"DE3LengthValue",  "215.0",  "8.46"},
        {"EndtoDE1Value",   "10.0",   "0.39"},
        {"DE1toDE2Value",   "40.0",   "1.57"},
        {"DE2toDE3Value",   "20.0",   "0.79"},
        {"D01toD12Value",   "209.8",  "8.26"},
        {"D13toD20Value",   "203.2",  "8.00"},
        {"D21toD30Value",   "195.6",  "7.70"},
        {"D41toD50Value",   "188.0",  "7.40"},
        {"D81toD90Value",   "184.4",  "7.26"},
        {"DESpacingValue",  "112.0",  "4.41"},
        {"D01SpacingValue", "130.6",  "5.14"},
        {"D06SpacingValue", "332.5",  "13.09"},
        {"D07SpacingValue", "422.9",  "16.65"},
        {"D10SpacingValue", "694.2",  "27.33"},
        {"D11SpacingValue", "784.6",  "30.89"},
        {"D90SpacingValue", "7928.1", "312.13"},
     },
     108, {
        {0,   "RPWidthValue"},
        {7,   "DE2toDE3Value"},
        {8,   "D01toD12Value"},
        {16,  "D81toD90Value"},
        {17,  "DESpacingValue"},
        {18,  "D01SpacingValue"},
        {107, "D90SpacingValue"},
     },
     {
        {"1 GHz, D90",             1.296, false, "D90SpacingValue", "10275.0"},
        {"0.1 GHz, D87",           12.96, false, "D87SpacingValue", "99233.0"},
        {"0.1 GHz, D88",           12.96, false, "D88SpacingValue", "1.004E5"},
        {"0.1 GHz, D89",           12.96, false, "D89SpacingValue", "1.0158E5"},
        {"0.1 GHz, D90",           12.96, false, "D90SpacingValue", "1.0275E5"},
        {"0.1 GHz, D90 in inches", 12.96, true,  "D90SpacingValue", "4045.20"},
     }},
    {"OldNarrowBand", Design::OldNarrow, 90, kNineGroups, true,
     78.74, {24.13, 28.448, 21.082, 45.212, 45.212, 31.75, 58.674},
     {
        {kPlateWidth,       139.7},
        {kPlateHeight,      114.3},
        {LoopOf("RL"),      248.158},
        {LoopOf("DE"),      231.9999817954},
        {LoopOf("D01"),     209.804},
        {LoopOf("D13"),     203.2},
        {LoopOf("D21"),     195.58},
        {LoopOf("D31"),     190.5},
        {LoopOf("D41"),     187.96},
        {LoopOf("D51"),     186.69},
        {LoopOf("D61"),     185.674},
        {LoopOf("D71"),     184.912},
        {LoopOf("D81"),     184.404},
        {PositionOf("RL"),  78.74},
        {PositionOf("DE"),  102.87},
        {PositionOf("D01"), 131.318},
        {PositionOf("D02"), 152.4},
        {PositionOf("D03"), 197.612},
        {PositionOf("D04"), 242.824},
        {PositionOf("D05"), 274.574},
        {PositionOf("D06"), 333.248},
        {PositionOf("D07"), 423.672},
        {PositionOf("D90"), 7928.864},
     },
     {
        {0.5, 1.0, {}},
        {2.0, 1.0, {}},
     },
     1.01, {
        {LoopOf("RL"),      250.63958},
        {LoopOf("DE"),      234.319981613354},
        {LoopOf("D01"),     211.90204},
     },
     {
        {"RPWidthValue",    "139.7",  "5.50"},
        {"RPHeightValue",   "114.3",  "4.50"},
        {"RLLengthValue",   "248.2",  "9.77"},
        {"DELengthValue",   "232.0",  "9.13"},
        {"D01toD12Value",   "209.8",  "8.26"},
        {"D13toD20Value",   "203.2",  "8.00"},
        {"D21toD30Value",   "195.6",  "7.70"},
        {"D31toD40Value",   "190.5",  "7.50"},
        {"D41toD50Value",   "188.0",  "7.40"},
        {"D51toD60Value",   "186.7",  "7.35"},
        {"D61toD70Value",   "185.7",  "7.31"},
        {"D71toD80Value",   "184.9",  "7.28"},
        {"D81toD90Value",   "184.4",  "7.26"},
        {"RLSpacingValue",  "78.7",   "3.10"},
        {"DESpacingValue",  "102.9",  "4.05"},
        {"D01SpacingValue", "131.3",  "5.17"},
        {"D02SpacingValue", "152.4",  "6.00"},
        {"D03SpacingValue", "197.6",  "7.78"},
        {"D04SpacingValue", "242.8",  "9.56"},
        {"D05SpacingValue", "274.6",  "10.81"},
        {"D06SpacingValue", "333.2",  "13.12"},
        {"D07SpacingValue", "423.7",  "16.68"},
        {"D08SpacingValue", "514.1",  "20.24"},
        {"D90SpacingValue", "7928.9", "312.16"},
     },
     105, {
        {0,   "RPWidthValue"},
        {2,   "RLLengthValue"},
        {3,   "DELengthValue"},
        {4,   "D01toD12Value"},
        {12,  "D81toD90Value"},
        {13,  "RLSpacingValue"},
        {14,  "DESpacingValue"},
        {15,  "D01SpacingValue"},
        {104, "D90SpacingValue"},
     },
     {
        {"1 GHz, D88",             1.296, false, "D88SpacingValue", "10041.0"},
        {"1 GHz, D89",             1.296, false, "D89SpacingValue", "10159.0"},
        {"1 GHz, D90",             1.296, false, "D90SpacingValue", "10276.0"},
        {"0.1 GHz, D87",           12.96, false, "D87SpacingValue", "99242.0"},
        {"0.1 GHz, D88",           12.96, false, "D88SpacingValue", "1.0041E5"},
        {"0.1 GHz, D89",           12.96, false, "D89SpacingValue", "1.0159E5"},
        {"0.1 GHz, D90",           12.96, false, "D90SpacingValue", "1.0276E5"},
        {"0.1 GHz, D90 in inches", 12.96, true,  "D90SpacingValue", "4045.59"},
     }},
    {"NewWideBand", Design::NewWide, 12, {{1, 12}}, false,
     0.0, {85.852, 20.828, 47.244, 58.928, 73.152, 78.74, 90.424},
     {
        {kPlateWidth,       115.316},
        {kPlateHeight,      93.98},
        {kDE1Length,        250.0},
        {kDE2Length,        235.0},
        {kDE3Length,        215.0},
        {kEndtoDE1,         10.0},
        {kDE1toDE2,         40.0},
        {kDE2toDE3,         20.0},
        {LoopOf("D01"),     209.804},
        {PositionOf("RP"),  0.0},
        {PositionOf("DE"),  85.852},
        {PositionOf("D01"), 106.68},
        {PositionOf("D02"), 153.924},
        {PositionOf("D03"), 212.852},
        {PositionOf("D04"), 286.004},
        {PositionOf("D05"), 364.744},
        {PositionOf("D06"), 455.168},
        {PositionOf("D07"), 545.592},
        {PositionOf("D08"), 636.016},
        {PositionOf("D09"), 726.44},
        {PositionOf("D10"), 816.864},
        {PositionOf("D11"), 907.288},
        {PositionOf("D12"), 997.712},
     },
     {
        {2.0, 1.0, {{PositionOf("D12"), 1995.424}}},
        {0.5, 1.0, {}},
     },
     1.05, {
        {LoopOf("D01"),     220.2942},
     },
     {
        {"RPWidthValue",    "115.3", "4.54"},
        {"RPHeightValue",   "94.0",  "3.70"},
        {"DE1LengthValue",  "250.0", "9.84"},
        {"DE2LengthValue",  "235.0", "9.25"},
        {"DE3LengthValue",  "215.0", "8.46"},
        {"EndtoDE1Value",   "10.0",  "0.39"},
        {"DE1toDE2Value",   "40.0",  "1.57"},
        {"DE2toDE3Value",   "20.0",  "0.79"},
        {"D01toD12Value",   "209.8", "8.26"},
        {"DESpacingValue",  "85.9",  "3.38"},
        {"D01SpacingValue", "106.7", "4.20"},
        {"D02SpacingValue", "153.9", "6.06"},
        {"D03SpacingValue", "212.9", "8.38"},
        {"D04SpacingValue", "286.0", "11.26"},
        {"D05SpacingValue", "364.7", "14.36"},
        {"D06SpacingValue", "455.2", "17.92"},
        {"D07SpacingValue", "545.6", "21.48"},
        {"D08SpacingValue", "636.0", "25.04"},
        {"D09SpacingValue", "726.4", "28.60"},
        {"D10SpacingValue", "816.9", "32.16"},
        {"D11SpacingValue", "907.3", "35.72"},
        {"D12SpacingValue", "997.7", "39.28"},
     },
     22, {
        {0,  "RPWidthValue"},
        {7,  "DE2toDE3Value"},
        {8,  "D01toD12Value"},
        {9,  "DESpacingValue"},
        {10, "D01SpacingValue"},
        {21, "D12SpacingValue"},
     },
     {
        {"0.1 GHz, D11",           12.96, false, "D11SpacingValue", "11758.0"},
        {"0.1 GHz, D11 in inches", 12.96, true,  "D11SpacingValue", "462.93"},
        {"0.1 GHz, D12",           12.96, false, "D12SpacingValue", "12930.0"},
        {"0.1 GHz, D12 in inches", 12.96, true,  "D12SpacingValue", "509.07"},
     }},
    {"NewNarrowBand", Design::NewNarrow, 12, {{1, 12}}, false,
     0.0, {52.07, 20.828, 47.244, 58.928, 73.152, 78.74, 90.424},
     {
        {kPlateWidth,       115.316},
        {kPlateHeight,      93.98},
        {LoopOf("DE"),      231.4972732758},
        {LoopOf("D01"),     209.804},
        {PositionOf("RP"),  0.0},
        {PositionOf("DE"),  52.07},
        {PositionOf("D01"), 72.898},
        {PositionOf("D02"), 120.142},
        {PositionOf("D03"), 179.07},
        {PositionOf("D04"), 252.222},
        {PositionOf("D05"), 330.962},
        {PositionOf("D06"), 421.386},
        {PositionOf("D07"), 511.81},
        {PositionOf("D08"), 602.234},
        {PositionOf("D09"), 692.658},
        {PositionOf("D10"), 783.082},
        {PositionOf("D11"), 873.506},
        {PositionOf("D12"), 963.93},
     },
     {
        {2.0, 1.0, {{PositionOf("D12"), 1927.86}}},
        {0.5, 1.0, {}},
     },
     1.05, {
        {LoopOf("DE"),      243.07213693959},
        {LoopOf("D01"),     220.2942},
     },
     {
        {"RPWidthValue",    "115.3", "4.54"},
        {"RPHeightValue",   "94.0",  "3.70"},
        {"DELengthValue",   "231.5", "9.11"},
        {"D01toD12Value",   "209.8", "8.26"},
        {"DESpacingValue",  "52.1",  "2.05"},
        {"D01SpacingValue", "72.9",  "2.87"},
        {"D02SpacingValue", "120.1", "4.73"},
        {"D03SpacingValue", "179.1", "7.05"},
        {"D04SpacingValue", "252.2", "9.93"},
        {"D05SpacingValue", "331.0", "13.03"},
        {"D06SpacingValue", "421.4", "16.59"},
        {"D07SpacingValue", "511.8", "20.15"},
        {"D08SpacingValue", "602.2", "23.71"},
        {"D09SpacingValue", "692.7", "27.27"},
        {"D10SpacingValue", "783.1", "30.83"},
        {"D11SpacingValue", "873.5", "34.39"},
        {"D12SpacingValue", "963.9", "37.95"},
     },
     17, {
        {0,  "RPWidthValue"},
        {2,  "DELengthValue"},
        {3,  "D01toD12Value"},
        {4,  "DESpacingValue"},
        {5,  "D01SpacingValue"},
        {16, "D12SpacingValue"},
     },
     {
        {"0.1 GHz, D11",           12.96, false, "D11SpacingValue", "11321.0"},
        {"0.1 GHz, D11 in inches", 12.96, true,  "D11SpacingValue", "445.69"},
        {"0.1 GHz, D12",           12.96, false, "D12SpacingValue", "12493.0"},
        {"0.1 GHz, D12 in inches", 12.96, true,  "D12SpacingValue", "491.83"},
     }},
};
// clang-format on

class ScaledDesign : public ::testing::TestWithParam<DesignCase> {};

TEST_P(ScaledDesign, ReferenceFactorsGiveTheReferenceDesignInMillimetres)
{
    // The reference tables hold millimetres; both factors at 1 must reproduce them within
    // kTolerance.
    ExpectValues(Scale(GetParam().design, 1.0, 1.0), GetParam().reference);
}

TEST_P(ScaledDesign, FrequencyFactorScalesAllButTheLoopLengths)
{
    // The model every scaled model is compared with, dimension by dimension.
    const AntennaModel reference = Scale(GetParam().design, 1.0, 1.0);
    const std::vector<Dimension> dimensions = DimensionsOf(reference);
    for (const FrequencyCase& c : GetParam().frequencyCases) {
        SCOPED_TRACE(::testing::Message() << "FrequencySF " << c.fsf << ", CorrectedSF " << c.csf);
        const AntennaModel m = Scale(GetParam().design, c.fsf, c.csf);
        // The same set of names is needed before values are read by name from both models.
        ASSERT_EQ(NamesOf(DimensionsOf(m)), NamesOf(dimensions));
        for (const Dimension& dimension : dimensions) {
            const double value = Read(dimension, m);
            if (!dimension.loop) {
                // Exact equality, not kTolerance: each dimension must be the very double that the
                // reference value times the factor gives.
                EXPECT_EQ(value, Read(dimension, reference) * c.fsf) << dimension.name;
            } else if (c.csf == 1.0) {
                // Loops are compared only when the corrected factor stays at 1, because that
                // factor moves them.
                EXPECT_EQ(value, Read(dimension, reference)) << dimension.name;
            }
        }
        // Hand-worked values on top of the ratio checks, so a reference and a scaled model that
        // were both wrong would still fail.
        ExpectValues(m, c.values);
    }
}

TEST_P(ScaledDesign, CorrectedFactorScalesTheLoopsAndNothingElse)
{
    const Design design = GetParam().design;
    const AntennaModel base = Scale(design, 1.0, 1.0);
    // Corrected factor alone: the loops must move and nothing else.
    const AntennaModel m = Scale(design, 1.0, GetParam().correctedSF);
    // The same factor on the frequency instead moves everything but the loops.
    const AntennaModel scaled = Scale(design, GetParam().correctedSF, 1.0);
    const std::vector<Dimension> dimensions = DimensionsOf(base);
    // Both models must list the same dimensions as the base, or the comparisons below would read
    // dimensions they lack.
    ASSERT_EQ(NamesOf(DimensionsOf(m)), NamesOf(dimensions));
    ASSERT_EQ(NamesOf(DimensionsOf(scaled)), NamesOf(dimensions));
    for (const Dimension& dimension : dimensions) {
        const double value = Read(dimension, base);
        if (dimension.loop) {
            EXPECT_NE(Read(dimension, m), value) << dimension.name;
            EXPECT_EQ(Read(dimension, scaled), value) << dimension.name;
        } else {
            EXPECT_EQ(Read(dimension, m), value) << dimension.name;
            // A zero dimension, such as the RP's position at the datum, stays zero under any
            // factor, so it cannot be expected to change.
            if (value != 0.0) {
                EXPECT_NE(Read(dimension, scaled), value) << dimension.name;
            }
        }
    }
    // Exact loop lengths at the corrected factor; OldWideBand's list is empty, so for it only the
    // comparisons above apply.
    ExpectValues(m, GetParam().corrected);
}

TEST_P(ScaledDesign, PositionsStartWhereDrawnAndStepAsDrawnThenUniformly)
{
    const DesignCase& c = GetParam();
    // Includes a negative factor: each position and step is expected multiplied by it, so the
    // steps run backwards.
    for (const double fsf : {1.0, 0.1296, 12.96, -0.5}) {
        SCOPED_TRACE(::testing::Message() << "FrequencySF " << fsf);
        // The parts from the reflector on: the plate is only the datum where
        // a reflector loop stands in front of it.
        const AntennaModel m = Scale(c.design, fsf, 1.0);
        // Points into m.parts; m outlives the vector within the loop body.
        std::vector<const Part*> parts;
        for (const Part& part : m.parts)
            if (!c.reflectorLoop || part.kind != PartKind::ReflectorPlate)
                parts.push_back(&part);
        // The reflector (RL or RP), DE and every director: e.g. 90 + 2 = 92 for the old designs.
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(c.directors) + 2);
        EXPECT_EQ(parts[0]->name, c.reflectorLoop ? "RL" : "RP");
        // A zero first position is checked exactly, since zero times any factor is zero.
        if (c.firstPosition == 0.0) {
            EXPECT_EQ(parts[0]->position, 0.0);
        } else {
            EXPECT_NEAR(parts[0]->position, c.firstPosition * fsf, kTolerance);
        }
        for (std::size_t i = 1; i < parts.size(); ++i) {
            // i = 1 is the step to DE (firstSteps[0]) and i = 7 the step to D06 (firstSteps[6]);
            // from i = 8, D07 on, the step is kRepeatedStep. E.g. OldWideBand: D06 332.486 +
            // 90.424 = D07 422.91.
            const double step = i <= c.firstSteps.size() ? c.firstSteps[i - 1] : kRepeatedStep;
            EXPECT_NEAR(parts[i]->position - parts[i - 1]->position, step * fsf, kTolerance)
                << parts[i]->name;
        }
    }
}

TEST_P(ScaledDesign, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    // The largest double is about 1.8e308, so 1e307 times a dimension above about 18 mm, such as a
    // plate width over 100 mm, cannot be held.
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        try {
            // The returned model is discarded; only the throw matters.
            Scale(GetParam().design, row.fsf, row.csf);
            // Reached only if Scale returned. An exception of another type leaves the test
            // uncaught, and GoogleTest fails it.
            ADD_FAILURE() << row.name << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << row.name;
            // The message text must match too, not just the kind.
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << row.name;
        }
    }
}

TEST_P(ScaledDesign, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    const AntennaModel m = Scale(GetParam().design, 1.0, 1.0);
    // One model, read once in each unit: e.g. a 139.7 mm plate reads 139.7 and, divided by 25.4,
    // 5.50.
    testing::ExpectTexts(Rows(m, false), Rows(m, true), GetParam().referenceTexts);
}

TEST_P(ScaledDesign, EveryValueLabelOnceInWindowOrder)
{
    const DesignCase& c = GetParam();
    const std::vector<ResultRow> rows = Rows(Scale(c.design, 1.0, 1.0), false);
    // Checked before the indexed look-ups below, so a short rows vector stops the test instead of
    // being read past its end.
    ASSERT_EQ(rows.size(), c.labels);
    std::set<std::string> names;
    for (const ResultRow& row : rows)
        EXPECT_TRUE(names.insert(row.objectName).second) << "twice: " << row.objectName;
    for (const LabelAt& at : c.labelOrder)
        EXPECT_EQ(rows[at.index].objectName, at.label) << at.index;
    // Only the reflector loop has a position label; the RP is the datum.
    EXPECT_EQ(names.count("RLSpacingValue"), c.reflectorLoop ? 1u : 0u);
    // The RP is the datum, so no RP position label may exist in any design.
    EXPECT_EQ(names.count("RPSpacingValue"), 0u);
}

TEST_P(ScaledDesign, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
    // The second Rows call below is made only for any effect it might leave on later calls; its
    // result is discarded.
    const AntennaModel m = Scale(GetParam().design, 0.125, 0.1664);
    const std::vector<ResultRow> first = Rows(m, false);
    Rows(m, true);
    const AntennaModel again = Scale(GetParam().design, 0.125, 0.1664);
    // Recomputing at the same factors must give an equal model, so that any difference found below
    // comes from the rows, not the model.
    EXPECT_EQ(again, m);
    const std::vector<ResultRow> second = Rows(again, false);
    // The millimetre texts after an inch pass must match the first ones label by label.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].text, first[i].text) << first[i].objectName;
}

TEST_P(ScaledDesign, LongBoomsKeepOneDecimalUntilTheyNeedAnExponent)
{
    // E.g. OldWideBand at 12.96: D87 at about 99233 mm still reads with a decimal, D88 past 100000
    // switches to an exponent, while D90 in inches, about 4045 in, keeps two decimals.
    for (const LongBoom& row : GetParam().longBooms)
        EXPECT_EQ(TextOf(Rows(Scale(GetParam().design, row.fsf, 1.0), row.inches), row.label),
                  row.text)
            << row.name;
}

// The model as every output reads it, at the reference frequency, above and
// below it, from a real calculation.
TEST_P(ScaledDesign, PartsRunFromTheDatumInOrderEachDirectorInItsGroupWithItsLoop)
{
    // The expected names in order: RP, then RL where the design has one, then DE and D01 on.
    const DesignCase& c = GetParam();
    std::vector<std::string> names{"RP"};
    if (c.reflectorLoop)
        names.emplace_back("RL");
    names.emplace_back("DE");
    for (int n = 1; n <= c.directors; ++n)
        names.push_back(DirectorCode(n));

    for (const double frequency : {1.296, 10.368, 0.5}) {
        SCOPED_TRACE(::testing::Message() << frequency << " GHz");
        // A real calculation with only the frequency typed and default flags, unlike Scale, which
        // sets the factors directly.
        const TScalingData data = Calculate(FieldNumbers{.Frequency = frequency}, ModeFlags{});
        const AntennaModel m = ComputeModel(c.design, data, {});
        // The model records the design it was computed for.
        EXPECT_EQ(m.design, c.design);

        std::vector<std::string> partNames;
        for (const Part& part : m.parts)
            partNames.push_back(part.name);
        // Stops here on a mismatch, since the checks below index the parts and groups by position.
        ASSERT_EQ(partNames, names);

        // The plate comes first and is the datum at 0.
        EXPECT_EQ(m.parts.front().kind, PartKind::ReflectorPlate);
        EXPECT_EQ(m.parts.front().position, 0.0);
        // Strictly increasing, so no two parts share a position and none is out of order.
        for (std::size_t i = 1; i < m.parts.size(); ++i)
            EXPECT_LT(m.parts[i - 1].position, m.parts[i].position) << m.parts[i].name;

        // Stops before the loop below indexes both group lists.
        ASSERT_EQ(m.groups.size(), c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(m.groups[g].first, c.groups[g].first) << "group " << g;
            EXPECT_EQ(m.groups[g].last, c.groups[g].second) << "group " << g;
        }

        // One driven element: a single loop or the wide-band block.
        EXPECT_NE(m.DELength.has_value(), m.wideBand.has_value());
        // Only a reflector loop gives an RLLength.
        EXPECT_EQ(m.RLLength.has_value(), c.reflectorLoop);
        for (const Part& part : m.parts) {
            SCOPED_TRACE(part.name);
            // The non-directors carry director 0 and group -1, outside every group.
            if (part.name == "RP" || part.name == "RL" || part.name == "DE") {
                EXPECT_EQ(part.director, 0);
                EXPECT_EQ(part.group, -1);
                if (part.name == "RL") {
                    EXPECT_EQ(part.kind, PartKind::ReflectorLoop);
                    // The part's loop equals the model's own RLLength, so every output reading
                    // either gets the same length.
                    EXPECT_EQ(part.loopLength, m.RLLength);
                } else if (part.name == "DE") {
                    EXPECT_EQ(part.kind, PartKind::DrivenElement);
                    EXPECT_EQ(part.loopLength, m.DELength);
                } else {
                    // The RP has no loop.
                    EXPECT_FALSE(part.loopLength.has_value());
                }
                continue;
            }
            EXPECT_EQ(part.kind, PartKind::Director);
            EXPECT_EQ(DirectorCode(part.director), part.name);
            // The group index is checked for range before indexing m.groups with it.
            ASSERT_GE(part.group, 0);
            ASSERT_LT(static_cast<std::size_t>(part.group), m.groups.size());
            const DirectorGroup& group = m.groups[static_cast<std::size_t>(part.group)];
            EXPECT_LE(group.first, part.director);
            // The group's first and last directors enclose this one.
            EXPECT_GE(group.last, part.director);
            ASSERT_TRUE(part.loopLength.has_value());
            // Each director reads its loop from its group, so all directors of a group share one
            // length.
            EXPECT_EQ(*part.loopLength, group.loopLength);
        }
    }
}

// Names each instance after its case, e.g.
// AllDesigns/ScaledDesign.ReferenceFactorsGiveTheReferenceDesignInMillimetres/OldWideBand;
// GoogleTest allows only letters, digits and underscores in such names, which the four case names
// keep to.
INSTANTIATE_TEST_SUITE_P(AllDesigns, ScaledDesign, ::testing::ValuesIn(kDesignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the builder typed, not the electrical equivalents the scaling works
// with: a square boom keeps its width, not the 1.18 times wider round boom,
// and sizes typed in inches come back in millimetres.
TEST(MaterialsAsGiven, AreTheSizesTypedInMillimetresForEveryDesign)
{
    // clang-format off
    struct Row {
        const char* name; FieldNumbers numbers; ModeFlags flags;
        // The expected sizes in millimetres; fields that do not apply to the stock are expected as
        // 0.
        bool squareBoom; double boomSize; bool strip; double rod; double width; double thickness;
    };
    // Inch rows are worked as size × 25.4: a 0.1 in rod gives 2.54 mm, a 0.5 in boom 12.7 mm and a
    // 0.2 × 0.02 in strip 5.08 × 0.508 mm. The empty FieldNumbers row shows what sizes come back
    // when none is typed.
    const Row rows[] = {
        {"rod on a round boom in mm", FieldNumbers{}, ModeFlags{},
         false, 12.7, false, 2.4, 0.0, 0.0},
        {"rod on a round boom in inches",
         FieldNumbers{.RodDiameter = 0.1L, .BoomDiameter = 0.5L}, ModeFlags{.IsInches = true},
         false, 12.7, false, 2.54, 0.0, 0.0},
        {"square boom in mm", FieldNumbers{.BoomWidth = 12.7L}, ModeFlags{.IsSquareBoom = true},
         true, 12.7, false, 2.4, 0.0, 0.0},
        {"square boom in inches",
         FieldNumbers{.RodDiameter = 0.1L, .BoomWidth = 0.5L},
         ModeFlags{.IsSquareBoom = true, .IsInches = true},
         true, 12.7, false, 2.54, 0.0, 0.0},
        {"strip in mm", FieldNumbers{.ElementWidth = 5.0L, .ElementThickness = 0.5L},
         ModeFlags{.IsStrip = true},
         false, 12.7, true, 0.0, 5.0, 0.5},
        {"strip on a square boom in inches",
         FieldNumbers{.ElementWidth = 0.2L, .ElementThickness = 0.02L, .BoomWidth = 0.5L},
         ModeFlags{.IsStrip = true, .IsSquareBoom = true, .IsInches = true},
         true, 12.7, true, 0.0, 5.08, 0.508},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TScalingData data = Calculate(row.numbers, row.flags);
        // Taken from the calculation's data and the flags, before any design is applied.
        const Materials given = MaterialsAsGiven(data, row.flags);
        EXPECT_EQ(given.squareBoom, row.squareBoom);
        EXPECT_DOUBLE_EQ(given.boomSize, row.boomSize);
        EXPECT_EQ(given.strip, row.strip);
        EXPECT_DOUBLE_EQ(given.rodDiameter, row.rod);
        EXPECT_DOUBLE_EQ(given.stripWidth, row.width);
        EXPECT_DOUBLE_EQ(given.stripThickness, row.thickness);
        // The strip's thickness for a strip, the rod's diameter otherwise.
        EXPECT_DOUBLE_EQ(given.elementThickness(), row.strip ? row.thickness : row.rod);
        // Each registered design must carry exactly these materials, whichever design it is.
        for (const DesignEntry& entry : Designs())
            EXPECT_EQ(ComputeModel(entry.design, data, row.flags).materials, given) << entry.id;
    }
}

// The reflector loop's distance from the RP is a spacing like any other: at
// 10 GHz it shrinks with the rest instead of staying at its 1.296 GHz value.
TEST(OldNarrowBand, ReflectorLoopMovesWithTheFrequencyLikeEveryOtherPosition)
{
    // The factor 0.1296 scales the reference positions, e.g. the RL: 78.74 × 0.1296 = 10.204704;
    // the plate: 139.7 × 0.1296 = 18.10512.
    const AntennaModel m = Scale(Design::OldNarrow, 0.1296, 1.0);
    // clang-format off
    const std::vector<Value> values{
        {PositionOf("RL"),  10.204704},
        {PositionOf("DE"),  13.331952},
        {PositionOf("D01"), 17.0188128},
        {PositionOf("D90"), 1027.5807744},
        {kPlateWidth,       18.10512},
    };
    // clang-format on
    ExpectValues(m, values);
}

TEST(OldNarrowBand, ReflectorLoopReadsItsScaledPositionAtTenGigahertz)
{
    // The same model as above, read as texts: the D90 position of 1027.58 mm reads 1027.6 and,
    // divided by 25.4, 40.46 in.
    const AntennaModel m = Scale(Design::OldNarrow, 0.1296, 1.0);
    // clang-format off
    const TextRow rows[] = {
        {"RLSpacingValue",  "10.2",   "0.40"},
        {"DESpacingValue",  "13.3",   "0.52"},
        {"D01SpacingValue", "17.0",   "0.67"},
        {"D90SpacingValue", "1027.6", "40.46"},
        {"RPWidthValue",    "18.1",   "0.71"},
    };
    // clang-format on
    testing::ExpectTexts(Rows(m, false), Rows(m, true), rows);
}

// OldWideBand's D90 at the reference factors is 7928.102 mm.
TEST(OldWideBand, TheLastPositionNeedsAnExponentFromOneHundredThousandMillimetres)
{
    // clang-format off
    struct Row { const char* name; double fsf; bool inches; const char* text; };
    // 7928.102 × 12.6132 ≈ 99998.74 rounds to 99999.0, while × 12.6133 ≈ 99999.53 rounds to 100000
    // and reads 1E5. In inches, × 3204 gives about 25401639 mm, or 1000064.5 in, which reads
    // 1.00006E6.
    const Row rows[] = {
        {"just below 100000 mm",   12.6132, false, "99999.0"},
        {"rounds up to 100000 mm", 12.6133, false, "1E5"},
        {"a million inches",       3204.0,  true,  "1.00006E6"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(TextOf(Rows(Scale(Design::OldWide, row.fsf, 1.0), row.inches), "D90SpacingValue"),
                  row.text)
            << row.name;
}

}  // namespace
}  // namespace halvane
