// halvane-calc --cut-list as a builder runs it: the three formats read back,
// their numbers against the model, and the command lines it refuses.
#include "cli/RunCalc.hpp"
#include "core/DesignRegistry.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using testing::CalcRun;
using testing::RunCalc;

using Json = nlohmann::json;

// Takes the arguments by value so that putting --cut-list in front changes only this copy; the
// tests then pass just the options under test.
CalcRun RunCutList(std::vector<std::string> args)
{
    args.insert(args.begin(), "--cut-list");
    return RunCalc(args);
}

// Splits on '\n' with getline, so a trailing newline adds no empty last line and empty text gives
// an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One CSV line into its fields, quotes undone.
std::vector<std::string> CsvFields(const std::string& line)
{
    // Starts with one empty field so that every line, even an empty one, yields at least
    // fields[0]; the CSV test reads fields[0] on each line unchecked. Example: a,"b,""c""" gives a
    // and b,"c": the comma inside the quotes stays, each doubled quote becomes one, and the last
    // quote closes.
    std::vector<std::string> fields{""};
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one literal quote; ++i steps over the second so
        // it does not toggle the quoted state.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Builds the model the program should reach from default field numbers with only the frequency
// set; the same flags go to both Calculate and ComputeModel, so a test must pass the flags its
// command line implies.
AntennaModel ModelAt10GHz(Design design, ModeFlags flags = {})
{
    FieldNumbers numbers;
    numbers.Frequency = 10.368L;
    return ComputeModel(design, Calculate(numbers, flags), flags);
}

TEST(CutListCalc, TextShowsBothTablesTheEstimateNoteAndTheFlag)
{
    const CalcRun run = RunCutList({"--frequency", "10.368"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The start sizes at 10.368 GHz are warned of.
    EXPECT_EQ(run.err.rfind("halvane-calc: warning: the boom (round 12.70 mm)", 0), 0U) << run.err;
    const std::string& out = run.out;
    EXPECT_NE(out.find("Cut list: Old wide-band design at 10.3680 GHz, in millimetres"),
              std::string::npos);
    // The parts table must come before the element table.
    EXPECT_LT(out.find("Parts to make"), out.find("Every element in order"));
    EXPECT_NE(out.find("first-order estimate"), std::string::npos);
    // The last line naming "D01 to D12" decides the result; it must give the count 12 and the 2.40
    // mm rod, else the flag stays false.
    bool directors = false;
    for (const std::string& line : Lines(out))
        if (line.find("D01 to D12") != std::string::npos)
            directors = line.find("  12  rod 2.40 mm") != std::string::npos;
    EXPECT_TRUE(directors) << out;
    // In millimetres no '!' may appear anywhere in the output.
    EXPECT_EQ(out.find('!'), std::string::npos);

    const CalcRun inches =
        RunCutList({"--frequency", "10.368", "--units", "inches", "--fraction", "16"});
    ASSERT_EQ(inches.status, 0) << inches.err;
    // The flag stands beside the fraction it qualifies, in both tables.
    std::vector<std::string> flagged;
    // Lines containing "marks" are left out, so only the other lines carrying '!' are held to the
    // pattern below.
    for (const std::string& line : Lines(inches.out))
        if (line.find('!') != std::string::npos && line.find("marks") == std::string::npos)
            flagged.push_back(line);
    ASSERT_FALSE(flagged.empty());
    for (const std::string& line : flagged)
        EXPECT_TRUE(std::regex_search(line, std::regex(R"(\d+/\d+ !( |$))"))) << line;
    // At least one flagged line is a director row, so the flag reaches the element table as well
    // as the parts table.
    EXPECT_TRUE(std::any_of(flagged.begin(), flagged.end(),
                            [](const std::string& line) { return line.starts_with("  D"); }));
    EXPECT_NE(inches.out.find("Blank (1/16 in)"), std::string::npos);
}

TEST(CutListCalc, CsvHoldsEachTableUnderItsOwnHeader)
{
    const CalcRun run =
        RunCutList({"--frequency", "10.368", "--format", "csv", "--units", "inches"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Holds the field count of the most recent header row; each data row must match the header
    // above it, and a data row before any header would meet 0 and fail.
    std::size_t columns = 0;
    std::map<std::string, int> rows;
    for (const std::string& line : Lines(run.out)) {
        const std::vector<std::string> fields = CsvFields(line);
        // A first field of "table" marks a header row; data rows name their table in the first
        // field, which is what the counts below key on.
        if (fields[0] == "table") {
            columns = fields.size();
            continue;
        }
        EXPECT_EQ(fields.size(), columns) << line;
        ++rows[fields[0]];
    }
    const AntennaModel model = ModelAt10GHz(Design::OldWide);
    // One element row per part of the model built with the same defaults as the run.
    EXPECT_EQ(rows["elements"], static_cast<int>(model.parts.size()));
    // RP, DE1 to DE3 and their three distances, nine groups, boom, stock.
    EXPECT_EQ(rows["parts"], 1 + 6 + 9 + 1 + 1);
    // The two warnings the start sizes give at 10.368 GHz and five notes.
    EXPECT_EQ(rows["notes"], 2 + 5);
}

TEST(CutListCalc, JsonCarriesTheWarningsOfStandardErrorAndAnEmptyListWithoutThem)
{
    // For each frequency, the warnings array in the JSON must rebuild standard error exactly: each
    // entry prefixed "halvane-calc: warning: " and ended by a newline, with nothing else written
    // there.
    for (const char* frequency : {"10.368", "1.296", "30"}) {
        SCOPED_TRACE(frequency);
        const CalcRun run =
            RunCutList({"--frequency", frequency, "--rod-diameter", "8", "--format", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        ASSERT_TRUE(json.contains("warnings"));
        ASSERT_TRUE(json["warnings"].is_array());
        std::string err;
        for (const Json& warning : json["warnings"])
            err += "halvane-calc: warning: " + warning.get<std::string>() + "\n";
        EXPECT_EQ(run.err, err);
        // And they lead the notes.
        for (std::size_t i = 0; i < json["warnings"].size(); ++i)
            EXPECT_EQ(json["notes"][i], "Warning: " + json["warnings"][i].get<std::string>());
    }
    // With default settings the warnings key is still present, as an empty array rather than
    // missing or null.
    const Json none = Json::parse(RunCutList({"--format", "json"}).out);
    EXPECT_EQ(none["warnings"], Json::array());
    const Json high = Json::parse(
        RunCutList({"--frequency", "30", "--rod-diameter", "8", "--format", "json"}).out);
    // At 30 GHz with an 8 mm rod exactly one warning is given.
    ASSERT_EQ(high["warnings"].size(), 1U);
    EXPECT_NE(high["warnings"][0].get<std::string>().find("every loop 640.3 % longer"),
              std::string::npos);
}

TEST(CutListCalc, JsonNumbersAreTheModelsInMillimetresInEitherUnit)
{
    // Sizes that are exact in both units, so that the run and the model here
    // calculate with the same numbers.
    struct Case {
        const char* units;
        const char* rod;
        const char* boom;
        const char* overhang;
        long double scale;
    };
    for (const Case& c :
         {Case{"mm", "2.54", "12.7", "25.4", 1.0L}, Case{"inches", "0.1", "0.5", "1", 25.4L}}) {
        SCOPED_TRACE(c.units);
        // Only the inches case has a scale other than 1, so the scale doubles as the unit switch
        // here.
        const bool inches = c.scale != 1.0L;
        const ModeFlags flags{.IsSquareBoom = true, .IsInches = inches};
        FieldNumbers numbers;
        numbers.Frequency = 10.368L;
        // The model takes the sizes in the run's own unit, as the command line does.
        numbers.RodDiameter = inches ? 0.1L : 2.54L;
        numbers.BoomWidth = inches ? 0.5L : 12.7L;
        const AntennaModel model =
            ComputeModel(Design::OldNarrow, Calculate(numbers, flags), flags);
        const CalcRun run =
            RunCutList({"--frequency", "10.368", "--aerial", "narrow-band", "--boom", "square",
                        "--rod-diameter", c.rod, "--boom-width", c.boom, "--format", "json",
                        "--units", c.units, "--overhang-end", c.overhang});
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        EXPECT_EQ(json["design"], "old-narrow-band");
        EXPECT_EQ(json["units"], c.units);
        EXPECT_NE(json["note"].get<std::string>().find("first-order estimate"), std::string::npos);
        EXPECT_EQ(json["materials"]["boom"], "square");
        // 0.5 in times 25.4 is 12.7, so the JSON reports millimetres whatever --units says.
        EXPECT_DOUBLE_EQ(json["materials"]["boomSize"].get<double>(), 12.7);
        // The boom length is the last element's position plus the end overhang in millimetres, 1
        // in or 25.4 mm in both cases.
        EXPECT_DOUBLE_EQ(json["boomLength"].get<double>(), model.lastPosition() + 25.4);

        const Json& parts = json["parts"];
        ASSERT_EQ(parts[0]["name"], "RP");
        // Compared exactly, not with EXPECT_DOUBLE_EQ, which is why sizes exact in both units were
        // chosen above.
        EXPECT_EQ(parts[0]["length"].get<double>(), model.RPWidth);
        EXPECT_EQ(parts[1]["name"], "RL");
        EXPECT_EQ(parts[1]["length"].get<double>(), *model.RLLength);
        // g walks model.groups in step with the Directors rows, so those rows must appear in group
        // order and one per group.
        std::size_t g = 0;
        for (const Json& part : parts) {
            if (part["group"] != "Directors")
                continue;
            ASSERT_LT(g, model.groups.size());
            EXPECT_EQ(part["quantity"].get<int>(), model.groups[g].count());
            EXPECT_EQ(part["length"].get<double>(), model.groups[g].loopLength);
            ++g;
        }
        // Every group must have been matched by a Directors row, none left over.
        EXPECT_EQ(g, model.groups.size());

        const Json& elements = json["elements"];
        ASSERT_EQ(elements.size(), model.parts.size());
        for (std::size_t i = 0; i < model.parts.size(); ++i) {
            EXPECT_EQ(elements[i]["name"], model.parts[i].name);
            EXPECT_EQ(elements[i]["position"].get<double>(), model.parts[i].position);
        }
        const Json& table = json["tables"]["parts"];
        EXPECT_EQ(table["rows"].size(), parts.size());
        // The header carries the chosen display unit even though the JSON numbers stay in
        // millimetres.
        EXPECT_EQ(table["headers"][4],
                  inches ? "Size, loop centre-line (in)" : "Size, loop centre-line (mm)");
    }
}

TEST(CutListCalc, TheWideBandDrivenElementIsPiecesAndStripOnlyEverMeansTheFlatStripElement)
{
    const CalcRun run = RunCutList({"--frequency", "2.32", "--twelve-or-less", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    std::vector<std::string> pieces;
    for (const Json& part : json["parts"]) {
        // No part of the wide-band design may be of kind "strip".
        EXPECT_NE(part["kind"], "strip") << part["name"];
        if (part["kind"] == "piece")
            pieces.push_back(part["name"]);
    }
    // Exactly DE1, DE2 and DE3 are pieces, in that order.
    EXPECT_EQ(pieces, (std::vector<std::string>{"DE1", "DE2", "DE3"}));
    // In the rendered table, column 1 holds the name and column 3 the kind; each DE row must be a
    // piece and end in "cut to length".
    for (const Json& row : json["tables"]["parts"]["rows"])
        if (std::regex_match(row[1].get<std::string>(), std::regex("DE[1-3]"))) {
            EXPECT_EQ(row[3], "piece") << row;
            EXPECT_EQ(row.back(), "cut to length") << row;
        }
    // The whole notes array is dumped to one string so a single search covers every note.
    const std::string notes = json["notes"].dump();
    EXPECT_NE(notes.find("The pieces DE1 to DE3 are cut to their length: they are scaled with the "
                         "frequency alone, not corrected for the element stock."),
              std::string::npos)
        << notes;
    // The word "strip" appears in no note at all.
    EXPECT_EQ(notes.find("strip"), std::string::npos) << notes;
}

TEST(CutListCalc, TheDrawingTakesTheOverhangsAndDimensionsTheBoomWithThem)
{
    const paper::testing::ScratchFolder folder;
    const std::string drawing = (folder / "drawing.svg").string();
    // Runs without --cut-list; the drawing must show the same boom length the cut list reports for
    // the same frequency and overhangs.
    const CalcRun run = RunCalc({"--frequency", "2.32", "--drawing", drawing, "--overhang-start",
                                 "30", "--overhang-end", "40"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = testing::ReadWholeFile(drawing);
    const CalcRun cut = RunCutList({"--frequency", "2.32", "--overhang-start", "30",
                                    "--overhang-end", "40", "--format", "json"});
    ASSERT_EQ(cut.status, 0) << cut.err;
    const double boom = Json::parse(cut.out)["boomLength"].get<double>();
    char text[32];
    // Two decimals, matching how the drawing prints the boom; 32 bytes leave room for any
    // plausible length.
    std::snprintf(text, sizeof text, "boom %.2f", boom);
    EXPECT_NE(svg.find(text), std::string::npos) << text;
    // Each overhang appears as the whole text of an SVG element, given to two decimals.
    EXPECT_NE(svg.find(">30.00<"), std::string::npos);
    EXPECT_NE(svg.find(">40.00<"), std::string::npos);
}

TEST(CutListCalc, RefusesBadSettingsAsACommandLineFaultAndBadAntennasAsACalculationFault)
{
    // Status 2 marks a command-line fault and status 1 a calculation fault; either way nothing may
    // reach standard output.
    struct Case {
        std::vector<std::string> args;
        int status;
        // Text that standard error must contain, in some cases the whole message with its
        // newlines, such as the decimal-separator hint after "1,5".
        const char* says;
    };
    // clang-format off
    const Case cases[]{
        {{"--cut-list", "--joint-allowance", "-1"},   2, "--joint-allowance"},
        {{"--cut-list", "--overhang-start", "abc"},   2, "--overhang-start"},
        {{"--cut-list", "--overhang-end", "nan"},     2, "--overhang-end"},
        {{"--cut-list", "--overhang-end", "inf"},     2, "--overhang-end"},
        {{"--cut-list", "--joint-allowance", "0x10"}, 2,
         "halvane-calc: --joint-allowance must be a plain decimal number of 0 or more with '.' as "
         "the decimal mark, not '0x10'\n"},
        {{"--cut-list", "--overhang-start", "1e9"},   2, "--overhang-start must be a plain decimal"},
        {{"--cut-list", "--joint-allowance", "1e308"},2, "not '1e308'"},
        {{"--cut-list", "--overhang-start", "+1"},    2, "not '+1'"},
        {{"--cut-list", "--joint-allowance", "1,5"},  2,
         "not '1,5'\nhalvane-calc: numbers use '.' as the decimal separator\n"},
        {{"--cut-list", "--overhang-end", "10000.5"}, 2,
         "halvane-calc: --overhang-end must be at most 10000 mm, not '10000.5'\n"},
        {{"--cut-list", "--units", "inches", "--overhang-start", "393.8"}, 2,
         "--overhang-start must be at most 393.7 in, not '393.8'"},
        {{"--sheet", "s.pdf", "--overhang-start", "1e9"}, 2, "--overhang-start must be a plain decimal"},
        {{"--cut-list", "--fraction", "8"},           2, "--fraction"},
        {{"--cut-list", "--fraction", "32.5"},        2, "--fraction"},
        {{"--joint-allowance", "1"},                  2, "requires --cut-list"},
        {{"--cut-list", "--fraction", "64"},          2, "--fraction requires --units inches"},
        {{"--template", "t.pdf", "--fraction", "16"}, 2, "--fraction requires --units inches"},
        {{"--sheet", "s.pdf", "--units", "mm", "--fraction", "64"}, 2, "--fraction requires --units inches"},
        {{"--cut-list", "--frequency", "-10.368"},    1, "frequency must be above 0 GHz"},
        {{"--cut-list", "--frequency", "0"},          1, "division by zero"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names each case by its first option and last argument, so the failing case shows in the
        // trace.
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// The upper limits are inclusive: 10000 mm, and 393.7 in, since 10000 divided by 25.4 is about
// 393.70.
TEST(CutListCalc, TakesTheLimitsOfEachUnit)
{
    // clang-format off
    const std::vector<std::vector<std::string>> cases{
        {"--cut-list", "--overhang-start", "10000", "--overhang-end", "10000.0", "--joint-allowance", "10000"},
        {"--cut-list", "--units", "inches", "--overhang-start", "393.7", "--joint-allowance", " 393.70 "},
        {"--cut-list", "--joint-allowance", ".5", "--overhang-end", "5."},
    };
    // clang-format on
    for (const auto& args : cases) {
        // These values, with surrounding spaces, a trailing zero, a leading or trailing decimal
        // point, must all parse.
        const CalcRun run = RunCalc(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Standard error must stay empty, so the default frequency gives no warnings either.
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace halvane
