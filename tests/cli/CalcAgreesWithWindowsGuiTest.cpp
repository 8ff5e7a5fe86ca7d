// The text front end against the desktop program: for the same inputs its
// JSON holds exactly the value labels that the results window shows, with
// the same texts, and "--units inches" calculates what the input window does
// after switching to inches.
#include "cli/RunCalc.hpp"
#include "core/DesignRegistry.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/InputWindow.hpp"
#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"
#include "gui/RadioGroup.hpp"
#include "support/ResultsWindows.hpp"
#include "support/Widgets.hpp"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <locale.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using platform::AutoSizeLabel;
using testing::CalcRun;
using testing::Find;
using testing::MakeResultsWindow;
using testing::RunCalc;

// Runs the program in-process through RunCalc and returns its JSON output. An empty object on
// failure makes the caller's `contains("labels")` assertion fail, where parsing empty output would
// throw.
nlohmann::json RunJson(std::vector<std::string> args)
{
    // The format option goes in front, so the case's own arguments follow it unchanged.
    args.insert(args.begin(), {"--format", "json"});
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // A failed run returns before parsing, because its standard output need not hold JSON at all.
    if (run.status != 0)
        return nlohmann::json::object();
    // The parser reads numbers with the first byte of the process locale's
    // decimal mark, which the window program takes from the environment:
    // under ps_AF.UTF-8 (U+066B) "0.0945" would read as 0.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    // `uselocale` changes only this thread's locale and returns the one it replaces, so the C
    // locale covers just the parse below.
    const locale_t previous = uselocale(c);
    nlohmann::json json = nlohmann::json::parse(run.out);
    // The earlier locale is restored before `freelocale`, since freeing a locale that is still in
    // use by the thread is undefined.
    uselocale(previous);
    freelocale(c);
    return json;
}

// Every value label the window shows, by objectName.
std::map<std::string, std::string> ShownValues(const QWidget& window)
{
    std::map<std::string, std::string> shown;
    // `findChildren` searches all descendants, not just direct children. `isVisibleTo` judges
    // visibility relative to the window even though it is never shown, so labels hidden for the
    // unchosen element or boom type are left out. This matches the labels the JSON omits.
    for (const AutoSizeLabel* label : window.findChildren<AutoSizeLabel*>())
        if (label->objectName().endsWith(QStringLiteral("Value")) && label->isVisibleTo(&window))
            shown[label->objectName().toStdString()] = label->text().toStdString();
    return shown;
}

// One comparison case: `args` drive the text program, while `numbers`, `flags` and `design` must
// describe the same inputs for the in-process `Calculate` and the results window.
struct AgreementCase {
    const char* name;
    std::vector<std::string> args;
    // Members left out of the designated initializer keep their defaults. A size that the program
    // supplies itself in inches is therefore spelled out here, as `BoomDiameter = 0.5L` is in
    // OldWideBandInInches.
    FieldNumbers numbers;
    ModeFlags flags;
    Design design;
};

// Google Test prints a parameter through this overload in failure messages. Only the case name is
// written.
void PrintTo(const AgreementCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalcAgreesWithWindows : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(CalcAgreesWithWindows, JsonLabelsAreTheShownValueLabelsWithTheirTexts)
{
    const AgreementCase& c = GetParam();
    const nlohmann::json json = RunJson(c.args);
    ASSERT_TRUE(json.contains("labels"));
    // The JSON `design` string must be the registry id of the design whose window is built below,
    // and `units` must follow the inches flag.
    EXPECT_EQ(json["design"], DesignInfo(c.design).id);
    EXPECT_EQ(json["units"], c.flags.IsInches ? "inches" : "mm");
    std::map<std::string, std::string> fromCalc;
    // Copying into a `std::map` lets the comparison below ignore the order of the labels.
    for (const auto& [name, text] : json["labels"].items())
        fromCalc[name] = text.get<std::string>();

    // `MakeResultsWindow` builds the results window class that belongs to the case's design.
    const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(c.design);
    // The window is filled from an in-process `Calculate` on the same numbers and flags, so any
    // label name or text the program formats differently shows up as a map difference.
    window->ShowResults(Calculate(c.numbers, c.flags), c.flags);
    // The maps are equal only if both sides hold the same names with the same texts: no label
    // extra, none missing.
    EXPECT_EQ(fromCalc, ShownValues(*window));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndDesignEdges, CalcAgreesWithWindows, ::testing::Values(
    AgreementCase{"StartState", {}, FieldNumbers{}, ModeFlags{}, Design::OldWide},
    AgreementCase{"StripSquareBoomAt10GHz",
        {"--frequency", "10.368", "--element", "strip", "--boom", "square"},
        FieldNumbers{.Frequency = 10.368L}, ModeFlags{.IsStrip = true, .IsSquareBoom = true},
        Design::OldWide},
    AgreementCase{"RodRoundBoomInchesAt2320MHz",
        {"--frequency", "2.32", "--rod-diameter", "0.1", "--boom-diameter", "0.5",
         "--units", "inches"},
        FieldNumbers{.Frequency = 2.32L, .RodDiameter = 0.1L, .BoomDiameter = 0.5L},
        ModeFlags{.IsInches = true}, Design::OldWide},
    AgreementCase{"OldWideBandInInches", {"--units", "inches", "--rod-diameter", "0.1"},
        FieldNumbers{.RodDiameter = 0.1L, .BoomDiameter = 0.5L}, ModeFlags{.IsInches = true},
        Design::OldWide},
    AgreementCase{"OldWideBandAt100MHzInExponentForm", {"--frequency", "0.1"},
        FieldNumbers{.Frequency = 0.1L}, ModeFlags{}, Design::OldWide},
    AgreementCase{"OldNarrowBand", {"--aerial", "narrow-band"},
        FieldNumbers{}, ModeFlags{}, Design::OldNarrow},
    AgreementCase{"OldNarrowBandAt1GHzBeyond10000Mm", {"--aerial", "narrow-band", "--frequency", "1.0"},
        FieldNumbers{.Frequency = 1.0L}, ModeFlags{}, Design::OldNarrow},
    AgreementCase{"OldNarrowBandStripInInches",
        {"--aerial", "narrow-band", "--units", "inches", "--element", "strip",
         "--element-width", "0.2", "--element-thickness", "0.02"},
        FieldNumbers{.ElementWidth = 0.2L, .ElementThickness = 0.02L, .BoomDiameter = 0.5L},
        ModeFlags{.IsStrip = true, .IsInches = true}, Design::OldNarrow},
    AgreementCase{"NewWideBand", {"--twelve-or-less"},
        FieldNumbers{}, ModeFlags{}, Design::NewWide},
    AgreementCase{"NewWideBandSquareBoomInInches",
        {"--twelve-or-less", "--units", "inches", "--boom", "square", "--boom-width", "0.75",
         "--rod-diameter", "0.125"},
        FieldNumbers{.RodDiameter = 0.125L, .BoomWidth = 0.75L},
        ModeFlags{.IsSquareBoom = true, .IsInches = true}, Design::NewWide},
    AgreementCase{"NewNarrowBand", {"--aerial", "narrow-band", "--twelve-or-less"},
        FieldNumbers{}, ModeFlags{}, Design::NewNarrow},
    AgreementCase{"NewNarrowBandStripSquareBoomAt24GHz",
        {"--aerial", "narrow-band", "--twelve-or-less", "--frequency", "24.048",
         "--element", "strip", "--boom", "square", "--element-width", "1.5",
         "--element-thickness", "0.3", "--boom-width", "4"},
        FieldNumbers{.Frequency = 24.048L, .ElementWidth = 1.5L, .ElementThickness = 0.3L,
                     .BoomWidth = 4.0L},
        ModeFlags{.IsStrip = true, .IsSquareBoom = true}, Design::NewNarrow}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcAgreesWithInputWindow, InchesWithoutSizesCalculateWhatTheWindowDoesAfterSwitching)
{
    // clang-format off
    struct Row { bool strip; bool square; std::vector<std::string> args; };
    // Each row pairs the radio choices made in the window with the program arguments that should
    // reach the same scaling data.
    const Row rows[] = {
        {false, false, {"--units", "inches"}},
        {true,  true,  {"--units", "inches", "--element", "strip", "--boom", "square"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.strip ? "strip, square boom" : "rod, round boom");
        std::optional<TScalingData> calculated;
        // The callback only records the data the form hands over when a calculation goes through.
        // It stays empty if Calculate never gets that far.
        THalvaneForm form([&](Design, const TScalingData& data, ModeFlags) { calculated = data; });
        // The form is shown so that the simulated mouse clicks reach real, laid-out buttons.
        form.show();
        const auto choose = [&](const char* group, int item) {
            QRadioButton* button = Find<platform::RadioGroup>(&form, group)->item(item);
            // The click lands inside the button, 6 pixels from its left edge at half its height,
            // so it hits the button itself.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        };
        // Types are chosen while the form is still in millimetres. The unit switch comes last,
        // like a program run that gives only `--units` and the types.
        if (row.strip)
            choose("ElementTypeGroup", 1);
        if (row.square)
            choose("BoomTypeGroup", 1);
        // `RunClosingErrorBox` runs the clicks, closes any error box they raise, and returns that
        // box's text if one appeared.
        const auto box = testing::RunClosingErrorBox([&] {
            choose("MeasurementGroup", 1);
            QTest::mouseClick(Find<QPushButton>(&form, "CalculateButton"), Qt::LeftButton);
        });
        // An error box would mean the converted start texts failed to read back. Its text is
        // printed to show why.
        EXPECT_FALSE(box.has_value()) << (box ? box->text.toStdString() : "");
        ASSERT_TRUE(calculated.has_value());
        // This confirms the third click really switched the form to inches.
        ASSERT_TRUE(form.flags().IsInches);

        // The program gets no sizes, so it must derive them from its own inch start values, just
        // as the form converted its start texts.
        const nlohmann::json scaling = RunJson(row.args)["scaling"];
        TScalingData fromCalc;
        // clang-format off
        const std::pair<const char*, double*> fields[] = {
            {"ElementWidth", &fromCalc.ElementWidth}, {"ElementThickness", &fromCalc.ElementThickness},
            {"RodDiameter", &fromCalc.RodDiameter},   {"BoomDiameter", &fromCalc.BoomDiameter},
            {"BoomWidth", &fromCalc.BoomWidth},       {"RefBoomDiameter", &fromCalc.RefBoomDiameter},
            {"BoomCF", &fromCalc.BoomCF},             {"ThicknessCF", &fromCalc.ThicknessCF},
            {"WidthCF", &fromCalc.WidthCF},           {"TotalCF", &fromCalc.TotalCF},
            {"Frequency", &fromCalc.Frequency},       {"FrequencySF", &fromCalc.FrequencySF},
            {"CorrectedSF", &fromCalc.CorrectedSF},
        };
        // clang-format on
        for (const auto& [name, field] : fields) {
            // A missing field stops the row, because the comparison below would otherwise run
            // against a default value.
            ASSERT_TRUE(scaling.contains(name)) << name;
            *field = scaling[name].get<double>();
        }
        // The whole record must match. The per-field checks that follow repeat the sizes only so
        // that a failure names which size differs.
        EXPECT_TRUE(fromCalc == *calculated);
        EXPECT_EQ(fromCalc.RodDiameter, calculated->RodDiameter);
        EXPECT_EQ(fromCalc.ElementWidth, calculated->ElementWidth);
        EXPECT_EQ(fromCalc.ElementThickness, calculated->ElementThickness);
        EXPECT_EQ(fromCalc.BoomDiameter, calculated->BoomDiameter);
        EXPECT_EQ(fromCalc.BoomWidth, calculated->BoomWidth);
    }
}

}  // namespace
}  // namespace halvane
