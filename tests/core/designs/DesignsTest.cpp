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
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using testing::CumulativeSpacings;
using testing::TextOf;
using testing::TextRow;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// From the seventh director on, every design steps 3.56 inches.
constexpr double kRepeatedStep = 90.424;

AntennaModel Scale(Design design, double frequencySF, double correctedSF)
{
    TScalingData data;
    data.FrequencySF = frequencySF;
    data.CorrectedSF = correctedSF;
    return ComputeModel(design, data, {});
}

LabelTexts Texts(const AntennaModel& model, bool inches)
{
    return DesignTexts(model, inches, '.');
}

// Every dimension of a model by the name of its old record: RPWidth,
// RLLength, DELength, DE1Length..., ElementLengths[k], CumulativeSpacings[i].
std::vector<std::pair<std::string, double>> Fields(const AntennaModel& m)
{
    std::vector<std::pair<std::string, double>> fields{{"RPWidth", m.RPWidth},
                                                       {"RPHeight", m.RPHeight}};
    if (m.RLLength)
        fields.emplace_back("RLLength", *m.RLLength);
    if (m.DELength)
        fields.emplace_back("DELength", *m.DELength);
    if (const auto& block = m.wideBand) {
        fields.emplace_back("DE1Length", block->DE1Length);
        fields.emplace_back("DE2Length", block->DE2Length);
        fields.emplace_back("DE3Length", block->DE3Length);
        fields.emplace_back("EndtoDE1", block->EndtoDE1);
        fields.emplace_back("DE1toDE2", block->DE1toDE2);
        fields.emplace_back("DE2toDE3", block->DE2toDE3);
    }
    for (std::size_t k = 0; k < m.groups.size(); ++k)
        fields.emplace_back("ElementLengths[" + std::to_string(k) + "]", m.groups[k].loopLength);
    const std::vector<double> positions = CumulativeSpacings(m);
    for (std::size_t i = 0; i < positions.size(); ++i)
        fields.emplace_back("CumulativeSpacings[" + std::to_string(i) + "]", positions[i]);
    return fields;
}

// The loops follow the corrected factor; the RP, the wide-band block and the
// positions follow the frequency factor.
bool IsLoopLength(const std::string& name)
{
    return name == "RLLength" || name == "DELength" || name.rfind("ElementLengths", 0) == 0;
}

struct Value {
    const char* field;
    double expected;
};

void ExpectValues(const AntennaModel& model, const std::vector<Value>& values)
{
    std::map<std::string, double> fields;
    for (const auto& [name, value] : Fields(model))
        fields[name] = value;
    for (const Value& v : values) {
        const auto found = fields.find(v.field);
        if (found == fields.end()) {
            ADD_FAILURE() << "no field " << v.field;
            continue;
        }
        EXPECT_NEAR(found->second, v.expected, kTolerance) << v.field;
    }
}

// A scaling of the frequency factor, with dimensions worked out by hand.
struct FrequencyCase {
    double fsf;
    double csf;
    std::vector<Value> values;
};

struct LabelAt {
    std::size_t index;
    const char* label;
};

// A position's text where it grows long.
struct LongBoom {
    const char* name;
    double fsf;
    bool inches;
    const char* label;
    const char* text;
};

struct DesignCase {
    const char* name;
    Design design;
    int directors;
    std::vector<std::pair<int, int>> groups;  // first and last director of each
    bool reflectorLoop;
    // Position entry 0 (the reflector loop or the RP) at 1.296 GHz, then the
    // steps to the driven element and to D01 up to D06, in millimetres;
    // every later step is kRepeatedStep.
    double firstPosition;
    std::array<double, 7> firstSteps;
    std::vector<Value> reference;  // at both factors 1
    std::vector<FrequencyCase> frequencyCases;
    double correctedSF;  // a corrected factor, frequency factor 1
    std::vector<Value> corrected;
    std::vector<TextRow> referenceTexts;
    std::size_t labels;  // value labels of the design's own rows
    std::vector<LabelAt> labelOrder;
    std::vector<LongBoom> longBooms;
};

void PrintTo(const DesignCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<std::pair<int, int>> kNineGroups{{1, 12},  {13, 20}, {21, 30}, {31, 40}, {41, 50},
                                                   {51, 60}, {61, 70}, {71, 80}, {81, 90}};

// clang-format off
const std::vector<DesignCase> kDesignCases{
    {"OldWideBand", Design::OldWide, 90, kNineGroups, false,
     0.0, {112.014, 18.542, 21.082, 45.212, 45.212, 31.75, 58.674},
     {
        {"RPWidth",                139.7},
        {"RPHeight",               114.3},
        {"DE1Length",              250.0},
        {"DE2Length",              235.0},
        {"DE3Length",              215.0},
        {"EndtoDE1",               10.0},
        {"DE1toDE2",               40.0},
        {"DE2toDE3",               20.0},
        {"ElementLengths[0]",      209.804},
        {"ElementLengths[1]",      203.2},
        {"ElementLengths[2]",      195.58},
        {"ElementLengths[3]",      190.5},
        {"ElementLengths[4]",      187.96},
        {"ElementLengths[5]",      186.69},
        {"ElementLengths[6]",      185.674},
        {"ElementLengths[7]",      184.912},
        {"ElementLengths[8]",      184.404},
        {"CumulativeSpacings[0]",  0.0},
        {"CumulativeSpacings[1]",  112.014},
        {"CumulativeSpacings[2]",  130.556},
        {"CumulativeSpacings[7]",  332.486},
        {"CumulativeSpacings[8]",  422.91},
        {"CumulativeSpacings[91]", 7928.102},
     },
     {
        {0.5, 0.505, {
            {"DE1Length",              125.0},
            {"CumulativeSpacings[91]", 3964.051},
            {"ElementLengths[0]",      105.95102}}},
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
        {"RPWidth",                139.7},
        {"RPHeight",               114.3},
        {"RLLength",               248.158},
        {"DELength",               231.9999817954},
        {"ElementLengths[0]",      209.804},
        {"ElementLengths[1]",      203.2},
        {"ElementLengths[2]",      195.58},
        {"ElementLengths[3]",      190.5},
        {"ElementLengths[4]",      187.96},
        {"ElementLengths[5]",      186.69},
        {"ElementLengths[6]",      185.674},
        {"ElementLengths[7]",      184.912},
        {"ElementLengths[8]",      184.404},
        {"CumulativeSpacings[0]",  78.74},
        {"CumulativeSpacings[1]",  102.87},
        {"CumulativeSpacings[2]",  131.318},
        {"CumulativeSpacings[3]",  152.4},
        {"CumulativeSpacings[4]",  197.612},
        {"CumulativeSpacings[5]",  242.824},
        {"CumulativeSpacings[6]",  274.574},
        {"CumulativeSpacings[7]",  333.248},
        {"CumulativeSpacings[8]",  423.672},
        {"CumulativeSpacings[91]", 7928.864},
     },
     {
        {0.5, 1.0, {}},
        {2.0, 1.0, {}},
     },
     1.01, {
        {"RLLength",          250.63958},
        {"DELength",          234.319981613354},
        {"ElementLengths[0]", 211.90204},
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
        {"RPWidth",                115.316},
        {"RPHeight",               93.98},
        {"DE1Length",              250.0},
        {"DE2Length",              235.0},
        {"DE3Length",              215.0},
        {"EndtoDE1",               10.0},
        {"DE1toDE2",               40.0},
        {"DE2toDE3",               20.0},
        {"ElementLengths[0]",      209.804},
        {"CumulativeSpacings[0]",  0.0},
        {"CumulativeSpacings[1]",  85.852},
        {"CumulativeSpacings[2]",  106.68},
        {"CumulativeSpacings[3]",  153.924},
        {"CumulativeSpacings[4]",  212.852},
        {"CumulativeSpacings[5]",  286.004},
        {"CumulativeSpacings[6]",  364.744},
        {"CumulativeSpacings[7]",  455.168},
        {"CumulativeSpacings[8]",  545.592},
        {"CumulativeSpacings[9]",  636.016},
        {"CumulativeSpacings[10]", 726.44},
        {"CumulativeSpacings[11]", 816.864},
        {"CumulativeSpacings[12]", 907.288},
        {"CumulativeSpacings[13]", 997.712},
     },
     {
        {2.0, 1.0, {{"CumulativeSpacings[13]", 1995.424}}},
        {0.5, 1.0, {}},
     },
     1.05, {
        {"ElementLengths[0]", 220.2942},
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
        {"RPWidth",                115.316},
        {"RPHeight",               93.98},
        {"DELength",               231.4972732758},
        {"ElementLengths[0]",      209.804},
        {"CumulativeSpacings[0]",  0.0},
        {"CumulativeSpacings[1]",  52.07},
        {"CumulativeSpacings[2]",  72.898},
        {"CumulativeSpacings[3]",  120.142},
        {"CumulativeSpacings[4]",  179.07},
        {"CumulativeSpacings[5]",  252.222},
        {"CumulativeSpacings[6]",  330.962},
        {"CumulativeSpacings[7]",  421.386},
        {"CumulativeSpacings[8]",  511.81},
        {"CumulativeSpacings[9]",  602.234},
        {"CumulativeSpacings[10]", 692.658},
        {"CumulativeSpacings[11]", 783.082},
        {"CumulativeSpacings[12]", 873.506},
        {"CumulativeSpacings[13]", 963.93},
     },
     {
        {2.0, 1.0, {{"CumulativeSpacings[13]", 1927.86}}},
        {0.5, 1.0, {}},
     },
     1.05, {
        {"DELength",          243.07213693959},
        {"ElementLengths[0]", 220.2942},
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
    ExpectValues(Scale(GetParam().design, 1.0, 1.0), GetParam().reference);
}

TEST_P(ScaledDesign, FrequencyFactorScalesAllButTheLoopLengths)
{
    const auto reference = Fields(Scale(GetParam().design, 1.0, 1.0));
    for (const FrequencyCase& c : GetParam().frequencyCases) {
        SCOPED_TRACE(::testing::Message() << "FrequencySF " << c.fsf << ", CorrectedSF " << c.csf);
        const AntennaModel m = Scale(GetParam().design, c.fsf, c.csf);
        const auto scaled = Fields(m);
        ASSERT_EQ(scaled.size(), reference.size());
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            const auto& [name, value] = scaled[i];
            ASSERT_EQ(name, reference[i].first);
            if (!IsLoopLength(name)) {
                EXPECT_EQ(value, reference[i].second * c.fsf) << name;
            } else if (c.csf == 1.0) {
                EXPECT_EQ(value, reference[i].second) << name;
            }
        }
        ExpectValues(m, c.values);
    }
}

TEST_P(ScaledDesign, CorrectedFactorScalesTheLoopsAndNothingElse)
{
    const Design design = GetParam().design;
    const auto base = Fields(Scale(design, 1.0, 1.0));
    const AntennaModel m = Scale(design, 1.0, GetParam().correctedSF);
    const auto corrected = Fields(m);
    // The same factor on the frequency instead moves everything but the loops.
    const auto scaled = Fields(Scale(design, GetParam().correctedSF, 1.0));
    ASSERT_EQ(corrected.size(), base.size());
    ASSERT_EQ(scaled.size(), base.size());
    for (std::size_t i = 0; i < base.size(); ++i) {
        const auto& [name, value] = base[i];
        if (IsLoopLength(name)) {
            EXPECT_NE(corrected[i].second, value) << name;
            EXPECT_EQ(scaled[i].second, value) << name;
        } else {
            EXPECT_EQ(corrected[i].second, value) << name;
            if (value != 0.0) {
                EXPECT_NE(scaled[i].second, value) << name;
            }
        }
    }
    ExpectValues(m, GetParam().corrected);
}

TEST_P(ScaledDesign, PositionsStartWhereDrawnAndStepAsDrawnThenUniformly)
{
    const DesignCase& c = GetParam();
    for (const double fsf : {1.0, 0.1296, 12.96, -0.5}) {
        const std::vector<double> positions = CumulativeSpacings(Scale(c.design, fsf, 1.0));
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(c.directors) + 2) << fsf;
        if (c.firstPosition == 0.0) {
            EXPECT_EQ(positions[0], 0.0) << "FrequencySF " << fsf;
        } else {
            EXPECT_NEAR(positions[0], c.firstPosition * fsf, kTolerance) << "FrequencySF " << fsf;
        }
        for (std::size_t i = 1; i < positions.size(); ++i) {
            const double step = i <= c.firstSteps.size() ? c.firstSteps[i - 1] : kRepeatedStep;
            EXPECT_NEAR(positions[i] - positions[i - 1], step * fsf, kTolerance)
                << "FrequencySF " << fsf << ", entry " << i;
        }
    }
}

TEST_P(ScaledDesign, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        try {
            Scale(GetParam().design, row.fsf, row.csf);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << row.name;
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << row.name;
        }
    }
}

TEST_P(ScaledDesign, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    const AntennaModel m = Scale(GetParam().design, 1.0, 1.0);
    testing::ExpectTexts(Texts(m, false), Texts(m, true), GetParam().referenceTexts);
}

TEST_P(ScaledDesign, EveryValueLabelOnceInWindowOrder)
{
    const DesignCase& c = GetParam();
    const LabelTexts texts = Texts(Scale(c.design, 1.0, 1.0), false);
    ASSERT_EQ(texts.size(), c.labels);
    std::set<std::string> names;
    for (const auto& t : texts)
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    for (const LabelAt& at : c.labelOrder)
        EXPECT_EQ(texts[at.index].name, at.label) << at.index;
    // Only the reflector loop has a position label; the RP is the datum.
    EXPECT_EQ(names.count("RLSpacingValue"), c.reflectorLoop ? 1u : 0u);
    EXPECT_EQ(names.count("RPSpacingValue"), 0u);
}

TEST_P(ScaledDesign, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
    const AntennaModel m = Scale(GetParam().design, 0.125, 0.1664);
    const LabelTexts first = Texts(m, false);
    Texts(m, true);
    const AntennaModel again = Scale(GetParam().design, 0.125, 0.1664);
    EXPECT_EQ(again, m);
    const LabelTexts second = Texts(again, false);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].text, first[i].text) << first[i].name;
}

TEST_P(ScaledDesign, LongBoomsKeepOneDecimalUntilTheyNeedAnExponent)
{
    for (const LongBoom& row : GetParam().longBooms)
        EXPECT_EQ(TextOf(Texts(Scale(GetParam().design, row.fsf, 1.0), row.inches), row.label),
                  row.text)
            << row.name;
}

// The model as every output reads it, at the reference frequency, above and
// below it, from a real calculation.
TEST_P(ScaledDesign, PartsRunFromTheDatumInOrderEachDirectorInItsGroupWithItsLoop)
{
    const DesignCase& c = GetParam();
    std::vector<std::string> names{"RP"};
    if (c.reflectorLoop)
        names.emplace_back("RL");
    names.emplace_back("DE");
    for (int n = 1; n <= c.directors; ++n)
        names.push_back(DirectorCode(n));

    for (const double frequency : {1.296, 10.368, 0.5}) {
        SCOPED_TRACE(::testing::Message() << frequency << " GHz");
        const TScalingData data = Calculate(FieldNumbers{.Frequency = frequency}, ModeFlags{});
        const AntennaModel m = ComputeModel(c.design, data, {});
        EXPECT_EQ(m.design, c.design);

        std::vector<std::string> partNames;
        for (const Part& part : m.parts)
            partNames.push_back(part.name);
        ASSERT_EQ(partNames, names);

        EXPECT_EQ(m.parts.front().kind, PartKind::ReflectorPlate);
        EXPECT_EQ(m.parts.front().position, 0.0);
        for (std::size_t i = 1; i < m.parts.size(); ++i)
            EXPECT_LT(m.parts[i - 1].position, m.parts[i].position) << m.parts[i].name;

        ASSERT_EQ(m.groups.size(), c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(m.groups[g].first, c.groups[g].first) << "group " << g;
            EXPECT_EQ(m.groups[g].last, c.groups[g].second) << "group " << g;
        }

        // One driven element: a single loop or the wide-band block.
        EXPECT_NE(m.DELength.has_value(), m.wideBand.has_value());
        EXPECT_EQ(m.RLLength.has_value(), c.reflectorLoop);
        for (const Part& part : m.parts) {
            SCOPED_TRACE(part.name);
            if (part.name == "RP" || part.name == "RL" || part.name == "DE") {
                EXPECT_EQ(part.director, 0);
                EXPECT_EQ(part.group, -1);
                if (part.name == "RL") {
                    EXPECT_EQ(part.kind, PartKind::ReflectorLoop);
                    EXPECT_EQ(part.loopLength, m.RLLength);
                } else if (part.name == "DE") {
                    EXPECT_EQ(part.kind, PartKind::DrivenElement);
                    EXPECT_EQ(part.loopLength, m.DELength);
                } else {
                    EXPECT_FALSE(part.loopLength.has_value());
                }
                continue;
            }
            EXPECT_EQ(part.kind, PartKind::Director);
            EXPECT_EQ(DirectorCode(part.director), part.name);
            ASSERT_GE(part.group, 0);
            ASSERT_LT(static_cast<std::size_t>(part.group), m.groups.size());
            const DirectorGroup& group = m.groups[static_cast<std::size_t>(part.group)];
            EXPECT_LE(group.first, part.director);
            EXPECT_GE(group.last, part.director);
            ASSERT_TRUE(part.loopLength.has_value());
            EXPECT_EQ(*part.loopLength, group.loopLength);
        }
    }
}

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
        bool squareBoom; double boomSize; bool strip; double rod; double width; double thickness;
    };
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
        const Materials given = MaterialsAsGiven(data, row.flags);
        EXPECT_EQ(given.squareBoom, row.squareBoom);
        EXPECT_DOUBLE_EQ(given.boomSize, row.boomSize);
        EXPECT_EQ(given.strip, row.strip);
        EXPECT_DOUBLE_EQ(given.rodDiameter, row.rod);
        EXPECT_DOUBLE_EQ(given.stripWidth, row.width);
        EXPECT_DOUBLE_EQ(given.stripThickness, row.thickness);
        EXPECT_DOUBLE_EQ(given.elementThickness(), row.strip ? row.thickness : row.rod);
        for (const DesignEntry& entry : Designs())
            EXPECT_EQ(ComputeModel(entry.design, data, row.flags).materials, given) << entry.id;
    }
}

// The reflector loop's distance from the RP is a spacing like any other: at
// 10 GHz it shrinks with the rest instead of staying at its 1.296 GHz value.
TEST(OldNarrowBand, ReflectorLoopMovesWithTheFrequencyLikeEveryOtherPosition)
{
    const AntennaModel m = Scale(Design::OldNarrow, 0.1296, 1.0);
    // clang-format off
    const std::vector<Value> values{
        {"CumulativeSpacings[0]",  10.204704},
        {"CumulativeSpacings[1]",  13.331952},
        {"CumulativeSpacings[2]",  17.0188128},
        {"CumulativeSpacings[91]", 1027.5807744},
        {"RPWidth",                18.10512},
    };
    // clang-format on
    ExpectValues(m, values);
    EXPECT_EQ(m.find("RL")->position, CumulativeSpacings(m)[0]);
}

TEST(OldNarrowBand, ReflectorLoopReadsItsScaledPositionAtTenGigahertz)
{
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
    testing::ExpectTexts(Texts(m, false), Texts(m, true), rows);
}

TEST(OldWideBand, TheLastPositionNeedsAnExponentFromOneHundredThousandMillimetres)
{
    // clang-format off
    struct Row { const char* name; double fsf; bool inches; const char* text; };
    const Row rows[] = {
        {"just below 100000 mm",   12.6132, false, "99999.0"},
        {"rounds up to 100000 mm", 12.6133, false, "1E5"},
        {"a million inches",       3204.0,  true,  "1.00006E6"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(
            TextOf(Texts(Scale(Design::OldWide, row.fsf, 1.0), row.inches), "D90SpacingValue"),
            row.text)
            << row.name;
}

}  // namespace
}  // namespace halvane
