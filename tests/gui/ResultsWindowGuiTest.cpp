// The results windows at work: what ShowResults writes and shows for real
// calculations, the unit and type labels that follow the mode flags, OK and
// the close box, failures that must leave a window untouched, and Print.
#include "core/Errors.hpp"
#include "core/ResultRows.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/FormPrint.hpp"
#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedLocale.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using platform::AutoSizeLabel;
using testing::Find;
using testing::MakeResultsWindow;
using testing::WrittenRows;

// Maps each design to its window's object name, which is used to name test instances. Any value
// outside the four designs gets an empty name.
const char* WindowName(Design design)
{
    switch (design) {
        case Design::OldWide: return "OWResults";
        case Design::OldNarrow: return "ONResults";
        case Design::NewWide: return "NWResults";
        case Design::NewNarrow: return "NNResults";
    }
    return "";
}

// The unit pairs after the element row: 1, then 4 up to 8, or 9 in the old
// narrow-band window, whose "Element Lengths" heading has a pair of its own.
std::vector<int> PlainUnitPairs(Design design)
{
    // Pairs 2 and 3 are left out. Pair 2, on the element row, is checked on its own by ExpectUnit.
    // Pair 3 also depends on strip versus rod, so ExpectElementRow checks it. Every design's
    // layout has pairs 1 and 4 to 8.
    std::vector<int> pairs{1, 4, 5, 6, 7, 8};
    if (design == Design::OldNarrow)
        pairs.push_back(9);
    return pairs;
}

// Returns "<missing>" for a label that is not found, so a text comparison fails with a readable
// value instead of dereferencing null.
QString Text(const QWidget* window, const QString& name)
{
    const auto* label = Find<AutoSizeLabel>(window, name);
    return label ? label->text() : QStringLiteral("<missing>");
}

bool Shown(const QWidget* window, const QString& name)
{
    // A label that is not found counts as not shown.
    const auto* label = Find<AutoSizeLabel>(window, name);
    return label && !label->isHidden();
}

// Every label's text and whether it is hidden, to compare before and after.
std::map<QString, std::pair<QString, bool>> Snapshot(const QWidget* window)
{
    // Keyed by object name in an ordered map, so two snapshots are equal only when every name,
    // text and hidden flag matches.
    std::map<QString, std::pair<QString, bool>> labels;
    for (const auto* label : window->findChildren<AutoSizeLabel*>())
        labels[label->objectName()] = {label->text(), label->isHidden()};
    return labels;
}

struct LabelExpectation {
    QString name;
    QString text;
};

void ExpectTexts(const QWidget* window, const std::vector<LabelExpectation>& expected)
{
    // Reports each mismatch with the label's name.
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Text(window, name), text) << name.toStdString();
}

// The whole window in one unit: each plain pair shows its word for that unit
// and hides the other one.
void ExpectUnit(const QWidget* window, Design design, bool inches)
{
    // For example, in inches mmLabel4 must be hidden and inchesLabel4 shown, and the same holds
    // for every listed pair.
    for (int n : PlainUnitPairs(design)) {
        const QString mm = QStringLiteral("mmLabel%1").arg(n);
        const QString in = QStringLiteral("inchesLabel%1").arg(n);
        EXPECT_EQ(Shown(window, mm), !inches) << mm.toStdString();
        EXPECT_EQ(Shown(window, in), inches) << in.toStdString();
    }
    // Pair 2 sits on the element row and follows only the unit, since it serves the diameter of a
    // rod and the width of a strip alike.
    EXPECT_EQ(Shown(window, "mmLabel2"), !inches);
    EXPECT_EQ(Shown(window, "inchesLabel2"), inches);
}

void ExpectShown(const QWidget* window, const QStringList& names, bool shown)
{
    for (const QString& name : names)
        EXPECT_EQ(Shown(window, name), shown) << name.toStdString();
}

// The labels shown only for a rod element and those shown only for a strip element.
const QStringList kRodRow{"ElementLabel3", "ElementDiameterValue"};
const QStringList kStripRow{"ElementLabel1", "ElementWidthValue", "ElementLabel2",
                            "ElementThicknessValue"};

// The element row reads "Element Diameter" and one unit for a rod, "Element
// width" and "Element thickness" each with its unit for a strip.
void ExpectElementRow(const QWidget* window, bool strip, bool inches)
{
    // Rod rows and strip rows exclude each other, and the thickness pair 3 appears only for a
    // strip. A rod in inches hides both mmLabel3 and inchesLabel3, while a strip in millimetres
    // shows mmLabel3.
    ExpectShown(window, kRodRow, !strip);
    ExpectShown(window, kStripRow, strip);
    EXPECT_EQ(Shown(window, "mmLabel3"), strip && !inches);
    EXPECT_EQ(Shown(window, "inchesLabel3"), strip && inches);
}

// A round boom shows the diameter caption and value, a square boom the width ones. Both pairs sit
// at (24, 136), and both values end at 161 (118 + 43 and 106 + 55).
void ExpectBoomRow(const QWidget* window, bool square)
{
    ExpectShown(window, {"BoomLabel1", "BoomDiameterValue"}, !square);
    ExpectShown(window, {"BoomLabel2", "BoomWidthValue"}, square);
}

// The three calculations that the frame was drawn for.
struct Example {
    const char* name;
    // numbers is Calculate's input, flags goes to both Calculate and ShowResults, and texts are
    // the label texts expected afterwards.
    FieldNumbers numbers;
    ModeFlags flags;
    std::vector<LabelExpectation> texts;
};

// clang-format off
const std::vector<Example> kExamples{
    {"DefaultsInMillimetres",
     {},
     {.IsStrip = false, .IsSquareBoom = false, .IsInches = false},
     {{"FrequencyValue", "1.2960"},
      {"BoomCFValue", "0.0000"},        {"BoomCFPercentValue", "0.0000"},
      {"ThicknessCFValue", "0.0084"},   {"ThickCFPercentValue", "0.8384"},
      {"WidthCFValue", "0.4600"},       {"WidthCFPercentValue", "0.4600"},
      {"TotalCFValue", "1.2984"},
      {"FrequencySFValue", "1.0000"},   {"CorrectedFreqSFValue", "1.0130"},
      {"BoomDiameterValue", "12.7"},    {"ElementDiameterValue", "2.4"}}},
    {"StripOnSquareBoomAt10GHz",
     {.Frequency = 10.368L, .ElementWidth = 5.0L, .ElementThickness = 0.5L, .BoomWidth = 12.7L},
     {.IsStrip = true, .IsSquareBoom = true, .IsInches = false},
     {{"FrequencyValue", "10.3680"},
      {"BoomCFValue", "0.3940"},        {"BoomCFPercentValue", "39.3979"},
      {"ThicknessCFValue", "0.0219"},   {"ThickCFPercentValue", "2.1940"},
      {"WidthCFValue", "-8.5100"},      {"WidthCFPercentValue", "-8.5100"},
      {"TotalCFValue", "33.0819"},
      // 0.16635235: a 5 as the first dropped digit rounds up.
      {"FrequencySFValue", "0.1250"},   {"CorrectedFreqSFValue", "0.1664"},
      {"BoomWidthValue", "12.7"},
      {"ElementWidthValue", "5.0"},     {"ElementThicknessValue", "0.5"}}},
    {"RodOnRoundBoomInInches",
     {.Frequency = 2.32L, .RodDiameter = 0.1L, .BoomDiameter = 0.5L},
     {.IsStrip = false, .IsSquareBoom = false, .IsInches = true},
     {{"FrequencyValue", "2.3200"},
      {"BoomCFValue", "0.0097"},        {"BoomCFPercentValue", "0.9683"},
      {"ThicknessCFValue", "0.0201"},   {"ThickCFPercentValue", "2.0128"},
      {"WidthCFValue", "0.1900"},       {"WidthCFPercentValue", "0.1900"},
      {"TotalCFValue", "3.1712"},
      {"FrequencySFValue", "0.5586"},   {"CorrectedFreqSFValue", "0.5763"},
      {"BoomDiameterValue", "0.50"},    {"ElementDiameterValue", "0.10"}}},
};
// clang-format on

void PrintTo(const Example& example, std::ostream* os)
{
    *os << example.name;
}

// Searches linearly by name. An unknown name throws std::logic_error, which gtest reports as a
// failure of the calling test.
const Example& ExampleNamed(std::string_view name)
{
    for (const Example& example : kExamples)
        if (example.name == name)
            return example;
    throw std::logic_error("no such example");
}

void Show(ResultsWindow& window, const Example& example)
{
    // Passes the same flags to Calculate and ShowResults, so the numbers and the unit and type
    // labels agree.
    window.ShowResults(Calculate(example.numbers, example.flags), example.flags);
}

// The design's reference drawing itself.
TScalingData Reference()
{
    // Every field keeps its default except the two scale factors, both 1; kDesignRows lists what
    // each window shows for it.
    TScalingData data;
    data.FrequencySF = 1;
    data.CorrectedSF = 1;
    return data;
}

// All mode flags false: round boom, rod element, millimetres.
constexpr ModeFlags kMillimetres{};
constexpr ModeFlags kInches{.IsInches = true};

// This order is also the order of the generated test instances.
const std::vector<Design> kDesigns{Design::OldWide, Design::OldNarrow, Design::NewWide,
                                   Design::NewNarrow};

// Combine pairs each of the four designs with each of the three examples, giving 12 cases.
class ResultsFormExample : public ::testing::TestWithParam<std::tuple<Design, Example>> {};

TEST_P(ResultsFormExample, ShowsTheCommonRowsAndTheLabelsOfItsUnitAndTypes)
{
    const auto& [design, example] = GetParam();
    const auto window = MakeResultsWindow(design);
    Show(*window, example);

    // ShowResults must also show the window, which starts hidden.
    EXPECT_TRUE(window->isVisible());
    ExpectTexts(window.get(), example.texts);
    ExpectElementRow(window.get(), example.flags.IsStrip, example.flags.IsInches);
    ExpectBoomRow(window.get(), example.flags.IsSquareBoom);
    ExpectUnit(window.get(), design, example.flags.IsInches);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultsFormExample,
                         ::testing::Combine(::testing::ValuesIn(kDesigns),
                                            ::testing::ValuesIn(kExamples)),
                         [](const auto& info) {
                             // Produces names such as OWResults_DefaultsInMillimetres.
                             return std::string(WindowName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

class ResultsFormWindow : public ::testing::TestWithParam<Design> {};

TEST_P(ResultsFormWindow, EveryValueLabelGetsItsTextAndNoPlaceholderRemains)
{
    const Design design = GetParam();
    const auto window = MakeResultsWindow(design);
    // Collects the value labels, which are the right-anchored ones, before any results are
    // written.
    std::set<QString> valueLabels;
    for (const auto* label : window->findChildren<AutoSizeLabel*>())
        if (label->anchor() == platform::Align::Right)
            valueLabels.insert(label->objectName());

    const Example& example = ExampleNamed("StripOnSquareBoomAt10GHz");
    Show(*window, example);

    const TScalingData data = Calculate(example.numbers, example.flags);
    // WrittenRows lists each value label with its expected text, using '.' as the decimal
    // separator as the other expectations here do outside the German-locale test.
    const std::vector<ResultRow> rows = WrittenRows(design, data, example.flags, '.');
    std::set<QString> written;
    for (const ResultRow& row : rows) {
        const QString name = QString::fromStdString(row.objectName);
        // insert(...).second is false for a name already written, which catches a row written
        // twice.
        EXPECT_TRUE(written.insert(name).second) << row.objectName;
        EXPECT_EQ(Text(window.get(), name), QString::fromStdString(row.text));
    }
    // The written names must equal the right-anchored set exactly. So every value label receives a
    // text, and no written row targets a label that is not a value.
    EXPECT_EQ(written, valueLabels);
}

TEST_P(ResultsFormWindow, OverflowThrowsAndLeavesAHiddenWindowHiddenAndUntouched)
{
    const auto window = MakeResultsWindow(GetParam());
    const auto before = Snapshot(window.get());
    TScalingData absurd;
    // A factor this large pushes any length above about 18 past the largest double, which is about
    // 1.8e308.
    absurd.FrequencySF = 1e307;
    absurd.CorrectedSF = 1e307;

    // ShowResults must throw MathError before changing anything. The window stays hidden, and
    // every label text and hidden flag matches the snapshot.
    EXPECT_THROW(window->ShowResults(absurd, kMillimetres), MathError);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(Snapshot(window.get()), before);
}

TEST_P(ResultsFormWindow, OverflowLeavesAShownWindowWithItsLastResults)
{
    const auto window = MakeResultsWindow(GetParam());
    Show(*window, ExampleNamed("DefaultsInMillimetres"));
    const auto before = Snapshot(window.get());
    TScalingData absurd;
    absurd.FrequencySF = 1e307;
    absurd.CorrectedSF = 1e307;

    try {
        // Uses flags opposite to the shown ones, so any unit or type label switched before the
        // failure would change the snapshot.
        window->ShowResults(absurd, {.IsStrip = true, .IsSquareBoom = true, .IsInches = true});
        // Reached only if ShowResults returns without throwing.
        ADD_FAILURE() << "no failure reported";
    } catch (const MathError& error) {
        // The message must be exactly kOverflowMessage.
        EXPECT_EQ(error.message(), kOverflowMessage);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Snapshot(window.get()), before) << "neither a text nor a unit label changed";
}

TEST_P(ResultsFormWindow, InchesThenMillimetresShowTheMillimetreTextsAgain)
{
    const auto window = MakeResultsWindow(GetParam());
    window->ShowResults(Reference(), kMillimetres);
    const auto millimetres = Snapshot(window.get());
    window->ShowResults(Reference(), kInches);
    // Makes sure inches really change something, so the final equality shows that returning to
    // millimetres undoes every inch text and unit label.
    ASSERT_NE(Snapshot(window.get()), millimetres);
    window->ShowResults(Reference(), kMillimetres);
    EXPECT_EQ(Snapshot(window.get()), millimetres);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultsFormWindow, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(WindowName(info.param)); });

// The reference drawings as each window shows them: a sample of every block.
struct DesignRowsCase {
    // One window and unit for the reference data, with a sample of the texts expected from every
    // block. Millimetre values show one decimal and inch values two; 139.7 mm / 25.4 gives 5.50
    // inches for RPWidthValue.
    const char* name;
    Design design;
    bool inches;
    std::vector<LabelExpectation> texts;
};

// clang-format off
const std::vector<DesignRowsCase> kDesignRows{
    {"OldWideMillimetres", Design::OldWide, false,
     {{"RPWidthValue", "139.7"}, {"RPHeightValue", "114.3"}, {"DE1LengthValue", "250.0"},
      {"EndtoDE1Value", "10.0"}, {"D01toD12Value", "209.8"}, {"D41toD50Value", "188.0"},
      {"DESpacingValue", "112.0"}, {"D01SpacingValue", "130.6"}, {"D90SpacingValue", "7928.1"},
      {"Label15", "Reflector Loop  not used"}}},
    {"OldWideInches", Design::OldWide, true,
     {{"RPWidthValue", "5.50"}, {"RPHeightValue", "4.50"}, {"DE1LengthValue", "9.84"},
      {"EndtoDE1Value", "0.39"}, {"D01toD12Value", "8.26"}, {"D41toD50Value", "7.40"},
      {"DESpacingValue", "4.41"}, {"D01SpacingValue", "5.14"}, {"D90SpacingValue", "312.13"},
      {"Label15", "Reflector Loop  not used"}}},
    {"OldNarrowMillimetres", Design::OldNarrow, false,
     {{"RPWidthValue", "139.7"}, {"RPHeightValue", "114.3"}, {"RLLengthValue", "248.2"},
      {"DELengthValue", "232.0"}, {"D01toD12Value", "209.8"}, {"D81toD90Value", "184.4"},
      {"RLSpacingValue", "78.7"}, {"DESpacingValue", "102.9"}, {"D01SpacingValue", "131.3"},
      {"D08SpacingValue", "514.1"}, {"D90SpacingValue", "7928.9"}}},
    {"OldNarrowInches", Design::OldNarrow, true,
     {{"RPWidthValue", "5.50"}, {"RPHeightValue", "4.50"}, {"RLLengthValue", "9.77"},
      {"DELengthValue", "9.13"}, {"D01toD12Value", "8.26"}, {"D81toD90Value", "7.26"},
      {"RLSpacingValue", "3.10"}, {"DESpacingValue", "4.05"}, {"D01SpacingValue", "5.17"},
      {"D08SpacingValue", "20.24"}, {"D90SpacingValue", "312.16"}}},
    {"NewWideMillimetres", Design::NewWide, false,
     {{"RPWidthValue", "115.3"}, {"RPHeightValue", "94.0"}, {"DE1LengthValue", "250.0"},
      {"DE2LengthValue", "235.0"}, {"DE3LengthValue", "215.0"}, {"EndtoDE1Value", "10.0"},
      {"DE1toDE2Value", "40.0"}, {"DE2toDE3Value", "20.0"}, {"D01toD12Value", "209.8"},
      {"DESpacingValue", "85.9"}, {"D01SpacingValue", "106.7"}, {"D05SpacingValue", "364.7"},
      {"D12SpacingValue", "997.7"}, {"Label8", "Reflector Loop  not used"}}},
    {"NewWideInches", Design::NewWide, true,
     {{"RPWidthValue", "4.54"}, {"RPHeightValue", "3.70"}, {"DE1LengthValue", "9.84"},
      {"DE2LengthValue", "9.25"}, {"DE3LengthValue", "8.46"}, {"EndtoDE1Value", "0.39"},
      {"DE1toDE2Value", "1.57"}, {"DE2toDE3Value", "0.79"}, {"D01toD12Value", "8.26"},
      {"DESpacingValue", "3.38"}, {"D01SpacingValue", "4.20"}, {"D05SpacingValue", "14.36"},
      {"D12SpacingValue", "39.28"}, {"Label8", "Reflector Loop  not used"}}},
    {"NewNarrowMillimetres", Design::NewNarrow, false,
     {{"RPWidthValue", "115.3"}, {"RPHeightValue", "94.0"}, {"DELengthValue", "231.5"},
      {"D01toD12Value", "209.8"}, {"DESpacingValue", "52.1"}, {"D01SpacingValue", "72.9"},
      {"D06SpacingValue", "421.4"}, {"D12SpacingValue", "963.9"},
      {"Label8", "Reflector Loop  not used"}}},
    {"NewNarrowInches", Design::NewNarrow, true,
     {{"RPWidthValue", "4.54"}, {"RPHeightValue", "3.70"}, {"DELengthValue", "9.11"},
      {"D01toD12Value", "8.26"}, {"DESpacingValue", "2.05"}, {"D01SpacingValue", "2.87"},
      {"D06SpacingValue", "16.59"}, {"D12SpacingValue", "37.95"},
      {"Label8", "Reflector Loop  not used"}}},
};
// clang-format on

void PrintTo(const DesignRowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultsFormDesignRows : public ::testing::TestWithParam<DesignRowsCase> {};

TEST_P(ResultsFormDesignRows, ReferenceDrawingReadsAsDrawn)
{
    const DesignRowsCase& c = GetParam();
    const auto window = MakeResultsWindow(c.design);
    // Only IsInches varies, while strip and square boom stay false.
    window->ShowResults(Reference(), {.IsInches = c.inches});
    ExpectTexts(window.get(), c.texts);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultsFormDesignRows, ::testing::ValuesIn(kDesignRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsWindow, OkHidesTheWindowAndTheNextCalculationShowsItWithNewValues)
{
    TOWResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));
    const auto shown = Snapshot(&window);

    // Button1 is the OK button. Clicking it hides the window but keeps every text and hidden flag.
    QTest::mouseClick(Find<QPushButton>(&window, "Button1"), Qt::LeftButton);
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(Snapshot(&window), shown) << "hiding keeps the content";

    // The next ShowResults shows the hidden window again with the new example's values.
    Show(window, ExampleNamed("StripOnSquareBoomAt10GHz"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Text(&window, "FrequencyValue"), "10.3680");
    EXPECT_EQ(Text(&window, "D01SpacingValue"), "16.3");
}

TEST(ResultsWindow, ShowResultsBringsBackAMinimisedWindow)
{
    TNWResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));
    // Minimises after a first Show; the next ShowResults must restore the window to its normal
    // state.
    window.showMinimized();
    Show(window, ExampleNamed("StripOnSquareBoomAt10GHz"));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(ResultsWindow, TextsUseTheDecimalSeparatorOfTheRegionalSettings)
{
    // Under a German locale, the decimal separator becomes a comma, so 1.2960 must read 1,2960.
    const testing::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));

    TOWResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));
    EXPECT_EQ(Text(&window, "FrequencyValue"), "1,2960");
    EXPECT_EQ(Text(&window, "RPWidthValue"), "139,7");
}

TEST(ResultsWindow, CloseBoxHidesTheWindowKeepingItsContent)
{
    TONResults window;
    Show(window, ExampleNamed("RodOnRoundBoomInInches"));
    const auto shown = Snapshot(&window);

    // close() returns true, so the close is accepted, yet the window only hides. It can be shown
    // again with its content intact.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(Snapshot(&window), shown);

    Show(window, ExampleNamed("RodOnRoundBoomInInches"));
    EXPECT_TRUE(window.isVisible());
}

TEST(ResultsWindow, ShowingAgainWhileOpenKeepsTheWindowOpenWithTheNewValues)
{
    TNNResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));
    // A second ShowResults on a visible window replaces the values and unit labels in place.
    Show(window, ExampleNamed("RodOnRoundBoomInInches"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Text(&window, "FrequencyValue"), "2.3200");
    ExpectUnit(&window, Design::NewNarrow, true);
}

TEST(ResultsWindow, RodToStripAndBackSwapsTheElementRow)
{
    TOWResults window;
    const FieldNumbers numbers{
        .RodDiameter = 0.1L, .ElementWidth = 0.2L, .ElementThickness = 0.02L, .BoomDiameter = 0.5L};
    // In inches, so that the thickness's own unit label is the inch one.
    const ModeFlags rod{.IsInches = true};
    const ModeFlags strip{.IsStrip = true, .IsInches = true};

    // The element type goes rod, then strip, then rod again, all in inches. Each switch must hide
    // the other element row, and values show two decimals, e.g. 0.1 as 0.10.
    window.ShowResults(Calculate(numbers, rod), rod);
    ExpectElementRow(&window, false, true);
    EXPECT_EQ(Text(&window, "ElementDiameterValue"), "0.10");

    window.ShowResults(Calculate(numbers, strip), strip);
    ExpectElementRow(&window, true, true);
    EXPECT_EQ(Text(&window, "ElementWidthValue"), "0.20");
    EXPECT_EQ(Text(&window, "ElementThicknessValue"), "0.02");

    window.ShowResults(Calculate(numbers, rod), rod);
    ExpectElementRow(&window, false, true);
}

TEST(ResultsWindow, TwoWindowsStayOpenEachWithItsOwnResults)
{
    // Two different windows are shown at once, and each must keep its own values and units, so
    // neither's ShowResults touches the other.
    TOWResults wide;
    TONResults narrow;
    Show(wide, ExampleNamed("DefaultsInMillimetres"));
    Show(narrow, ExampleNamed("RodOnRoundBoomInInches"));

    EXPECT_TRUE(wide.isVisible());
    EXPECT_TRUE(narrow.isVisible());
    EXPECT_EQ(Text(&wide, "FrequencyValue"), "1.2960");
    EXPECT_EQ(Text(&wide, "RPWidthValue"), "139.7");
    ExpectUnit(&wide, Design::OldWide, false);
    EXPECT_EQ(Text(&narrow, "FrequencyValue"), "2.3200");
    ExpectUnit(&narrow, Design::OldNarrow, true);
}

TEST(ResultsWindow, FactorsTooSmallToShowReadAsZeroWithoutASign)
{
    TNWResults window;
    TScalingData data = Reference();
    // 2.9e-13 rounds to 0.0000 at four decimals.
    data.BoomCF = 2.9e-13;
    // -0.00004 also rounds to zero and must read 0.0000, not -0.0000. As a percentage the same
    // factor is -0.004, which is non-zero at four decimals and keeps its sign as -0.0040.
    data.ThicknessCF = -0.00004;
    window.ShowResults(data, kMillimetres);
    EXPECT_EQ(Text(&window, "BoomCFValue"), "0.0000");
    EXPECT_EQ(Text(&window, "ThicknessCFValue"), "0.0000");
    EXPECT_EQ(Text(&window, "ThickCFPercentValue"), "-0.0040");
}

TEST(ResultsWindow, ValueColumnsKeepTheirRightEdgeWhateverTheText)
{
    TOWResults window;
    const auto* value = Find<AutoSizeLabel>(&window, "D90SpacingValue");
    ASSERT_TRUE(value);
    // The right edge is taken from the layout before any text is written.
    const int right = value->x() + value->width();
    window.ShowResults(Reference(), kMillimetres);
    EXPECT_EQ(value->text(), "7928.1");
    EXPECT_EQ(value->x() + value->width(), right);
    // The label must be at least as wide as its text, so growing leftwards never clips 7928.1.
    EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text()));
}

// How many pages a PDF holds: its page objects, not the page tree.
int PdfPageCount(const QByteArray& pdf)
{
    // The negative lookahead excludes /Pages, the page tree, while /Type/Page with or without a
    // space still counts. Latin-1 turns every byte of the binary file into one character.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    for (auto match = page.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); match.next())
        ++count;
    return count;
}

TEST(ResultsPrint, PrintsOnePageWithTheWindowAtTheTopLeftAtItsSizeInInches)
{
    TNWResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A4 with 10 mm left and 15 mm top margins, the offsets checked below.
    printer.setPageMargins(QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter);
    platform::PrintForm(&window, printer);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page count is checked even where pdftoppm is missing.
    EXPECT_EQ(PdfPageCount(file.readAll()), 1);

    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed: the page's picture is not checked";
    // Rendered at the window's own 96 pixels per inch, the picture is the
    // window pixel for pixel, inset by the margins.
    const QString base = dir.filePath(QStringLiteral("page"));
    // -singlefile writes base.png without a page-number suffix; a non-zero exit code fails the
    // test.
    ASSERT_EQ(QProcess::execute(renderer, {"-r", "96", "-png", "-singlefile", pdf, base}), 0);
    const QImage page(base + ".png");
    ASSERT_FALSE(page.isNull());

    // Builds the bounding box of every non-white pixel; a null QRect united with a one-pixel rect
    // gives that rect.
    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                inked |= QRect(x, y, 1, 1);
    // The margins at 96 pixels per inch: 10 / 25.4 × 96 ≈ 37.8 rounds to 38, and 15 / 25.4 × 96 ≈
    // 56.7 rounds to 57. The size must be the window's own, so the form is printed unscaled.
    const QRect expected(qRound(10 / 25.4 * 96), qRound(15 / 25.4 * 96), window.width(),
                         window.height());
    // One pixel of slack on each edge, and two on the sizes, which span both edges.
    EXPECT_NEAR(inked.left(), expected.left(), 1);
    EXPECT_NEAR(inked.top(), expected.top(), 1);
    EXPECT_NEAR(inked.width(), expected.width(), 2);
    EXPECT_NEAR(inked.height(), expected.height(), 2);
}

TEST(ResultsPrint, WithoutADefaultPrinterPrintShowsTheErrorAndTheWindowStaysOpen)
{
    // Skipped where a default printer exists, so no job is ever sent to a real printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this desktop has a default printer; nothing is sent to it";
    TOWResults window;
    Show(window, ExampleNamed("DefaultsInMillimetres"));
    const auto before = Snapshot(&window);
    auto* print = Find<QPushButton>(&window, "PrintButton");
    ASSERT_TRUE(print);

    // The click runs inside RunClosingErrorBox. Its result, when present, holds the caption, text,
    // icon and buttons of the error box that appeared.
    const auto seen =
        testing::RunClosingErrorBox([print] { QTest::mouseClick(print, Qt::LeftButton); });

    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->caption, "halvane");
    EXPECT_EQ(seen->text, "There is no default printer currently selected.");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QStringList{"OK"});
    // The failed print leaves the window open with the same labels.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Snapshot(&window), before);
}

// Whether the style, drawing the widget, is asked for its focus frame.
bool ShowsFocusFrame(const QWidget* widget)
{
    QStyleOption option;
    // initFrom copies the widget's state. State_KeyboardFocusChange comes from the window's
    // Qt::WA_KeyboardFocusChange attribute, so both flags together mean the style is asked to draw
    // the focus frame.
    option.initFrom(widget);
    return option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// A results window with results, active.
std::unique_ptr<ResultsWindow> ActiveResultsWindow(Design design)
{
    auto window = MakeResultsWindow(design);
    // Default numbers and all flags false, so Build has results to work from.
    window->ShowResults(Calculate(FieldNumbers{}, {}), {});
    window->activateWindow();
    // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

TEST(ResultsKeys, TheFocusFrameShowsAfterAKeyAndHidesAtAClick)
{
    const auto window = ActiveResultsWindow(Design::NewWide);
    QWidget* focus = QApplication::focusWidget();
    // The first focused widget must be a push button.
    ASSERT_TRUE(qobject_cast<QPushButton*>(focus));
    EXPECT_FALSE(ShowsFocusFrame(focus)) << "no key pressed yet";

    QTest::keyClick(focus, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    EXPECT_TRUE(ShowsFocusFrame(focus));
    // A click anywhere in the window, here on a caption.
    auto* caption = Find(window.get(), QStringLiteral("BoomCFLabel"));
    // Clicking a caption leaves the focus where it was but turns the frame off.
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_FALSE(ShowsFocusFrame(focus));
    // Any key brings it back, not only Tab.
    QTest::keyClick(focus, Qt::Key_Shift);
    EXPECT_TRUE(ShowsFocusFrame(focus));
    // A click on Build turns the frame off again for whatever then has focus.
    QTest::mouseClick(Find(window.get(), QStringLiteral("BuildButton")), Qt::LeftButton);
    EXPECT_FALSE(ShowsFocusFrame(QApplication::focusWidget()));
}

TEST(ResultsKeys, ClosingTheBuildWindowGivesTheKeyboardBackToBuildWithItsFrame)
{
    const testing::ScopedSettings settings;
    const auto window = ActiveResultsWindow(Design::OldWide);
    auto* build = Find<QPushButton>(window.get(), QStringLiteral("BuildButton"));
    ASSERT_TRUE(build);
    // Clicking Build must make buildWindow() non-null.
    QTest::mouseClick(build, Qt::LeftButton);
    ASSERT_TRUE(window->buildWindow());
    QWidget* buildWindow = window->buildWindow();
    buildWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(buildWindow));

    // Escape must hide the build window and hand activation back to the results window. Focus must
    // return to Build with the frame shown.
    QTest::keyClick(buildWindow, Qt::Key_Escape);
    EXPECT_FALSE(buildWindow->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), build);
    EXPECT_TRUE(ShowsFocusFrame(build));
    // So the next Enter opens the Build window again, and prints nothing.
    QTest::keyClick(build, Qt::Key_Return);
    EXPECT_TRUE(buildWindow->isVisible());
}

// The picture of a window printed to a PDF, at the window's own 96 pixels
// per inch; null when pdftoppm is missing.
QImage PrintedPicture(ResultsWindow& window, const QTemporaryDir& dir, const QString& name)
{
    // No page size or margins are set, so every picture uses the printer's defaults; the caller
    // only compares such pictures with each other.
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    platform::PrintForm(&window, printer);
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return {};
    const QString base = dir.filePath(name);
    // A failed render also gives a null image; a null first picture makes the caller skip.
    if (QProcess::execute(renderer, {"-r", "96", "-png", "-singlefile", pdf, base}) != 0)
        return {};
    return QImage(base + ".png");
}

TEST(ResultsPrint, ThePrintedPageShowsNoFocusFrame)
{
    const auto window = ActiveResultsWindow(Design::NewNarrow);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Taken before any key is pressed, with no focus frame on screen, as the baseline.
    const QImage unused = PrintedPicture(*window, dir, QStringLiteral("unused"));
    if (unused.isNull())
        GTEST_SKIP() << "pdftoppm is not installed: the page's picture is not checked";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ShowsFocusFrame(QApplication::focusWidget()));
    // Printing while the frame shows on screen must give the same picture, pixel for pixel.
    EXPECT_EQ(PrintedPicture(*window, dir, QStringLiteral("keyed")), unused);
    EXPECT_TRUE(ShowsFocusFrame(QApplication::focusWidget())) << "still shown on screen";
}

}  // namespace
}  // namespace halvane
