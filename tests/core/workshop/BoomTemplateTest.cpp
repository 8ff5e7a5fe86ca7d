// The template's layout as tables: how the boom is cut into segments and
// pages, which marks each piece carries, what the labels say, and the cases
// that are refused.
#include "core/paper/SegmentGeometry.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/Documents.hpp"
#include "core/workshop/TemplateCases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace halvane {
namespace {

using paper::Paper;
using testing::FixedInfo;
using testing::ModelAt;

// One row of the layout table: a design, a frequency in GHz, a paper, and the segment and page
// counts its template must come to.
struct LayoutRow {
    Design design;
    double frequency;
    Paper paper;
    int segments;
    int pages;
};

// Builds the gtest parameter name from the design's id, the frequency in whole MHz and the paper's
// name. 1.296 becomes 1296 through lround(1296.0), and 24.048 becomes 24048. Hyphens become
// underscores, because gtest accepts only letters, digits and underscores in parameter names.
std::string RowName(const ::testing::TestParamInfo<LayoutRow>& info)
{
    std::string name = std::string(DesignInfo(info.param.design).id) + "_" +
                       std::to_string(static_cast<int>(std::lround(info.param.frequency * 1000))) +
                       "MHz_" + std::string(paper::PaperName(info.param.paper));
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

class TemplateLayout : public ::testing::TestWithParam<LayoutRow> {};

// No overhangs, so the boom runs from the reflector plate to the last director.
TEST_P(TemplateLayout, CutsTheBoomIntoOverlappingSegmentsThatCarryEveryMarkOnce)
{
    const LayoutRow& row = GetParam();
    const AntennaModel model = ModelAt(row.design, row.frequency);
    TemplateSettings settings;
    settings.paper = row.paper;
    const BoomTemplate t = MakeBoomTemplate(model, settings, FixedInfo(row.frequency));

    EXPECT_EQ(static_cast<int>(t.segments.size()), row.segments);
    EXPECT_EQ(static_cast<int>(t.document.pages.size()), row.pages);
    EXPECT_DOUBLE_EQ(t.boomLength, model.lastPosition());
    // The printable length is the landscape width less 10 mm on each side, the same margins
    // ExpectEveryTextClear holds. A4 landscape at 297 mm gives 277 mm. The next check then keeps
    // the segment within one 300 dpi dot of that.
    const double printable =
        paper::PaperSize(row.paper, paper::Orientation::Landscape).width - 20.0;
    EXPECT_LE(t.segmentLength, printable);
    EXPECT_GT(t.segmentLength, printable - 25.4 / 300);

    // The marks are boom start, then every part in model order, then boom end, so part i is mark i
    // + 1.
    ASSERT_EQ(t.marks.size(), model.parts.size() + 2);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        EXPECT_EQ(t.marks[i + 1].name, model.parts[i].name);
        // With these settings the part positions carry over to fromDatum unchanged, compared
        // exactly.
        EXPECT_EQ(t.marks[i + 1].fromDatum, model.parts[i].position);
    }

    // One dot at 300 dpi, about 0.0847 mm.
    constexpr double kDot = 25.4 / 300;
    // A tally per mark: 1 for each piece that holds it outside an overlap, 100 for each piece that
    // holds it inside one.
    std::vector<int> seen(t.marks.size(), 0);
    for (std::size_t k = 0; k < t.segments.size(); ++k) {
        const TemplateSegment& s = t.segments[k];
        SCOPED_TRACE("segment " + std::to_string(s.number));
        EXPECT_EQ(s.number, static_cast<int>(k) + 1);
        EXPECT_LE(s.end - s.start, t.segmentLength + 1e-9) << "wider than the paper";
        // Starts must lie on the dot grid. 25.4 mm is 300 dots and passes, while 25.5 mm would be
        // about 301.18 dots and fail.
        const double dots = s.start / kDot;
        EXPECT_NEAR(dots, std::round(dots), 1e-6) << "not a whole number of dots";
        EXPECT_GE(s.page, 1);
        EXPECT_LE(s.page, row.pages);
        if (k > 0) {
            // Pieces never go back a page, each starts strictly later than the one before, and
            // each overlaps it by at least 20 mm.
            EXPECT_GE(s.page, t.segments[k - 1].page);
            EXPECT_GT(s.start, t.segments[k - 1].start);
            EXPECT_GE(t.segments[k - 1].end - s.start, 20.0 - 1e-9) << "overlap";
            // Joint k lies between pieces k and k + 1, midway between the earlier piece's end and
            // the later piece's start. An end at 280 and a start at 255 put it at 267.5.
            EXPECT_DOUBLE_EQ(t.jointAlong(static_cast<int>(k)),
                             (t.segments[k - 1].end + s.start) / 2);
        }
        // Exactly the marks within the piece, in order, whichever segment
        // they also lie in.
        std::vector<int> expected;
        // Both bounds are inclusive, so a mark lying exactly on a cut belongs to both pieces.
        for (std::size_t i = 0; i < t.marks.size(); ++i)
            if (t.marks[i].along >= s.start && t.marks[i].along <= s.end)
                expected.push_back(static_cast<int>(i));
        EXPECT_EQ(s.marks, expected);
        for (const int i : s.marks) {
            // A mark is in an overlap when it lies at or before the previous piece's end, or at or
            // after the next piece's start.
            const bool inOverlap =
                (k > 0 && t.marks[i].along <= t.segments[k - 1].end) ||
                (k + 1 < t.segments.size() && t.marks[i].along >= t.segments[k + 1].start);
            seen[i] += inOverlap ? 100 : 1;
        }
        // A piece has the joint to each neighbour, numbered after the left one.
        std::vector<int> joints;
        // Piece index k carries joint k on its left and joint k + 1 on its right. The first piece
        // has only joint 1, the last only its left joint, and a single piece has none.
        if (k > 0)
            joints.push_back(static_cast<int>(k));
        if (k + 1 < t.segments.size())
            joints.push_back(static_cast<int>(k) + 1);
        EXPECT_EQ(s.joints, joints);
    }
    EXPECT_DOUBLE_EQ(t.segments.front().start, 0.0);
    // The pieces together must span the whole boom, from 0 to boomLength.
    EXPECT_DOUBLE_EQ(t.segments.back().end, t.boomLength) << "the boom's end is lost";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Once outside the overlaps, or on both pieces of one overlap.
        EXPECT_TRUE(seen[i] == 1 || seen[i] == 200) << t.marks[i].name << " seen " << seen[i];
    }
}

// Both cuts of every joint stay 3 mm from every mark, or where the marks are
// closer than that allows, midway between two of them (to the dot grid), the
// overlap grown by no more than one mark step.
void ExpectCutsClearOfTheMarks(const BoomTemplate& t)
{
    constexpr double kDot = 25.4 / 300;
    std::vector<double> marks;
    for (const TemplateMark& mark : t.marks)
        marks.push_back(mark.along);
    // The mark positions are sorted so that the marks on either side of each cut can be found by
    // binary search.
    std::sort(marks.begin(), marks.end());
    for (std::size_t k = 1; k < t.segments.size(); ++k) {
        const double end = t.segments[k - 1].end;
        const double start = t.segments[k].start;
        for (const double cut : {end, start}) {
            const auto after = std::lower_bound(marks.begin(), marks.end(), cut);
            // lower_bound finds the first mark at or after the cut. Each cut must have a mark on
            // both sides, so none falls outside the boom's end marks.
            ASSERT_TRUE(after != marks.begin() && after != marks.end()) << "joint " << k;
            const double before = *std::prev(after);
            const double clearance = std::min(cut - before, *after - cut);
            // Marks at 100 and 104 leave no spot 3 mm from both. A cut at 102 has a clearance of
            // 2, which passes because 2 ≥ 4 / 2 − 0.085.
            if (clearance < 3.0) {
                EXPECT_GE(clearance, (*after - before) / 2 - kDot)
                    << "joint " << k << ": cut at " << cut << " between marks at " << before
                    << " and " << *after;
            }
        }
        // Finds the widest gap between neighbouring marks whose later mark lies after end −
        // segmentLength and whose earlier mark lies before end. The overlap may exceed 20 mm by no
        // more than that gap.
        double widest = 0;
        for (std::size_t i = 1; i < marks.size(); ++i)
            if (marks[i] > end - t.segmentLength && marks[i - 1] < end)
                widest = std::max(widest, marks[i] - marks[i - 1]);
        EXPECT_LE(end - start, 20.0 + widest + 1e-9) << "joint " << k << " overlap";
    }
}

TEST_P(TemplateLayout, CutsLieClearOfTheMarks)
{
    const LayoutRow& row = GetParam();
    // No overhang, 25 mm, and 3.3 mm at both ends. The overhangs lengthen the boom and so change
    // where the cuts fall.
    for (const double overhang : {0.0, 25.0, 3.3}) {
        SCOPED_TRACE("overhang " + std::to_string(overhang));
        TemplateSettings settings;
        settings.paper = row.paper;
        settings.overhangStart = overhang;
        settings.overhangEnd = overhang;
        ExpectCutsClearOfTheMarks(MakeBoomTemplate(ModelAt(row.design, row.frequency), settings,
                                                   FixedInfo(row.frequency)));
    }
}

// Every text within the margins, none over another, and no line through a
// text: a leader that ran through a label would point at the wrong mark.
void ExpectEveryTextClear(const BoomTemplate& t)
{
    for (std::size_t p = 0; p < t.document.pages.size(); ++p) {
        std::vector<paper::Text> texts;
        std::vector<paper::Line> lines;
        // Texts and lines are gathered per page; other primitives play no part.
        for (const paper::Primitive& primitive : t.document.pages[p].primitives) {
            if (const auto* text = std::get_if<paper::Text>(&primitive))
                texts.push_back(*text);
            if (const auto* line = std::get_if<paper::Line>(&primitive))
                lines.push_back(*line);
        }
        const paper::Size size = t.document.pages[p].size();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const paper::Box a = paper::TextBox(texts[i]);
            // Page sizes are in mm, with a 10 mm margin on every side.
            EXPECT_TRUE(a.left >= 10.0 && a.right <= size.width - 10.0 && a.top >= 10.0 &&
                        a.bottom <= size.height - 10.0)
                << "page " << p + 1 << ": '" << texts[i].text << "' leaves the margins";
            // Each pair is compared once, with j > i. Overlaps lets boxes that only touch pass.
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(paper::Overlaps(a, paper::TextBox(texts[j])))
                    << "page " << p + 1 << ": '" << texts[i].text << "' and '" << texts[j].text
                    << "'";
            // Crosses is true only when the segment passes through the box's inside. A leader that
            // ends on a label's edge or runs along it therefore passes.
            for (const paper::Line& line : lines)
                EXPECT_FALSE(testing::Crosses(line.from, line.to, a))
                    << "page " << p + 1 << ": a line from " << line.from.x << ", " << line.from.y
                    << " to " << line.to.x << ", " << line.to.y << " through '" << texts[i].text
                    << "'";
        }
    }
}

// Each mark's label, line by line, on the page of every piece that holds it.
void ExpectEveryMarkLabelled(const BoomTemplate& t)
{
    for (const TemplateSegment& s : t.segments) {
        std::vector<std::string> printed;
        // Pages are numbered from 1. at() throws std::out_of_range if a piece names a page past
        // the document's end.
        for (const paper::Primitive& primitive : t.document.pages.at(s.page - 1).primitives)
            if (const auto* text = std::get_if<paper::Text>(&primitive))
                printed.push_back(text->text);
        for (const int i : s.marks)
            for (const std::string& line : t.marks[i].label)
                EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end())
                    << "segment " << s.number << ": " << t.marks[i].name << " lacks '" << line
                    << "'";
    }
}

// Texts that do overlap are refused; touching is fine.
TEST_P(TemplateLayout, NoTextOnAnyPageOverlapsAnother)
{
    const LayoutRow& row = GetParam();
    TemplateSettings settings;
    settings.paper = row.paper;
    // A 25 mm start overhang adds the boom-start mark away from the first part, with its own
    // label.
    settings.overhangStart = 25.0;
    settings.inches = true;  // the widest labels
    const BoomTemplate t =
        MakeBoomTemplate(ModelAt(row.design, row.frequency), settings, FixedInfo(row.frequency));
    ExpectEveryTextClear(t);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryDesign, TemplateLayout, ::testing::Values(
    LayoutRow{Design::OldWide,   1.296,  Paper::A4,     31, 5},
    LayoutRow{Design::OldWide,   1.296,  Paper::Letter, 34, 5},
    LayoutRow{Design::OldWide,   2.32,   Paper::A4,     18, 3},
    LayoutRow{Design::OldWide,   2.32,   Paper::Letter, 19, 3},
    LayoutRow{Design::OldWide,   5.76,   Paper::A4,      7, 1},
    LayoutRow{Design::OldWide,   5.76,   Paper::Letter,  8, 2},
    LayoutRow{Design::OldWide,   10.368, Paper::A4,      4, 1},
    LayoutRow{Design::OldWide,   10.368, Paper::Letter,  5, 1},
    LayoutRow{Design::OldNarrow, 1.296,  Paper::A4,     31, 5},
    LayoutRow{Design::OldNarrow, 1.296,  Paper::Letter, 34, 5},
    LayoutRow{Design::OldNarrow, 2.32,   Paper::A4,     18, 3},
    LayoutRow{Design::OldNarrow, 2.32,   Paper::Letter, 19, 3},
    LayoutRow{Design::OldNarrow, 5.76,   Paper::A4,      7, 1},
    LayoutRow{Design::OldNarrow, 5.76,   Paper::Letter,  8, 2},
    LayoutRow{Design::OldNarrow, 10.368, Paper::A4,      4, 1},
    LayoutRow{Design::OldNarrow, 10.368, Paper::Letter,  5, 1},
    LayoutRow{Design::NewWide,   1.296,  Paper::A4,      4, 1},
    LayoutRow{Design::NewWide,   1.296,  Paper::Letter,  5, 1},
    LayoutRow{Design::NewWide,   2.32,   Paper::A4,      3, 1},
    LayoutRow{Design::NewWide,   2.32,   Paper::Letter,  3, 1},
    LayoutRow{Design::NewWide,   5.76,   Paper::A4,      1, 1},
    LayoutRow{Design::NewWide,   5.76,   Paper::Letter,  1, 1},
    LayoutRow{Design::NewWide,   10.368, Paper::A4,      1, 1},
    LayoutRow{Design::NewWide,   10.368, Paper::Letter,  1, 1},
    LayoutRow{Design::NewNarrow, 1.296,  Paper::A4,      4, 1},
    LayoutRow{Design::NewNarrow, 1.296,  Paper::Letter,  4, 1},
    LayoutRow{Design::NewNarrow, 2.32,   Paper::A4,      3, 1},
    LayoutRow{Design::NewNarrow, 2.32,   Paper::Letter,  3, 1},
    LayoutRow{Design::NewNarrow, 5.76,   Paper::A4,      1, 1},
    LayoutRow{Design::NewNarrow, 5.76,   Paper::Letter,  1, 1},
    LayoutRow{Design::NewNarrow, 10.368, Paper::A4,      1, 1},
    LayoutRow{Design::NewNarrow, 10.368, Paper::Letter,  1, 1},
    LayoutRow{Design::OldWide,   24.048, Paper::A4,      2, 1},
    LayoutRow{Design::OldWide,   24.25,  Paper::A4,      2, 1},
    LayoutRow{Design::OldWide,   24.25,  Paper::Letter,  2, 1},
    LayoutRow{Design::OldNarrow, 24.048, Paper::A4,      2, 1},
    LayoutRow{Design::OldNarrow, 24.25,  Paper::A4,      2, 1},
    LayoutRow{Design::OldNarrow, 24.25,  Paper::Letter,  2, 1},
    LayoutRow{Design::NewWide,   24.25,  Paper::A4,      1, 1},
    LayoutRow{Design::NewNarrow, 24.25,  Paper::A4,      1, 1}),
    RowName);
// clang-format on

// The 24 GHz band: marks a few millimetres apart, clustered at the driven
// element, are labelled in staggered rows with leaders rather than refused.
TEST(TemplateDenseMarks, TheOldDesignsAreLaidOutUpTo24Point25GHzOnA4)
{
    // Eight templates: both old designs, millimetres and inches, at two frequencies. Each must be
    // made on one page with every text clear and every mark labelled.
    for (const Design design : {Design::OldWide, Design::OldNarrow})
        for (const bool inches : {false, true})
            for (const double frequency : {24.048, 24.25}) {
                SCOPED_TRACE(std::string(DesignInfo(design).id) + (inches ? " in" : " mm") +
                             " at " + std::to_string(frequency));
                TemplateSettings settings;
                settings.inches = inches;
                BoomTemplate t;
                // The template is declared first and then assigned, so that ASSERT_NO_THROW can
                // wrap the call.
                ASSERT_NO_THROW(t = MakeBoomTemplate(ModelAt(design, frequency), settings,
                                                     FixedInfo(frequency)));
                EXPECT_EQ(t.document.pages.size(), 1u);
                ExpectEveryTextClear(t);
                ExpectEveryMarkLabelled(t);
            }
}

TEST(TemplateMarks, BoomEndsAndDatumsGivePositionsFromTheChosenDatum)
{
    const AntennaModel model = ModelAt(Design::NewWide, 10.368);
    const Part& de = *model.find("DE");
    struct Row {
        Datum datum;
        double startFromDatum;
        double deFromDatum;
    };
    // clang-format off
    for (const Row& row : {
        // With the reflector plate as datum, the boom start lies 30 mm before it. With the boom
        // start as datum, every position moves on by that 30 mm overhang.
        Row{Datum::ReflectorPlate, -30.0, de.position},
        Row{Datum::BoomStart,        0.0, de.position + 30.0},
    }) {
        // clang-format on
        TemplateSettings settings;
        settings.overhangStart = 30.0;
        settings.overhangEnd = 12.5;
        settings.datum = row.datum;
        const BoomTemplate t = MakeBoomTemplate(model, settings, FixedInfo(10.368));
        ASSERT_EQ(t.segments.size(), 1u) << "a boom shorter than one segment is one piece";
        EXPECT_TRUE(t.segments[0].joints.empty());
        EXPECT_EQ(t.document.pages.size(), 1u);
        // The length is both overhangs plus the last part's position.
        EXPECT_DOUBLE_EQ(t.boomLength, 30.0 + model.lastPosition() + 12.5);
        EXPECT_EQ(t.marks.front().name, "boom start");
        EXPECT_EQ(t.marks.back().name, "boom end");
        EXPECT_DOUBLE_EQ(t.marks.front().fromDatum, row.startFromDatum);
        // The boom end is the start's fromDatum plus the length. Under the reflector plate datum
        // that comes to the last position plus 12.5.
        EXPECT_DOUBLE_EQ(t.marks.back().fromDatum, row.startFromDatum + t.boomLength);
        const auto deMark = std::find_if(t.marks.begin(), t.marks.end(),
                                         [](const TemplateMark& m) { return m.name == "DE"; });
        ASSERT_NE(deMark, t.marks.end());
        EXPECT_DOUBLE_EQ(deMark->fromDatum, row.deFromDatum);
        // A label's first line is the mark's name.
        EXPECT_EQ(deMark->label.at(0), "DE");
        // A single piece holds every mark.
        EXPECT_EQ(t.segments[0].marks.size(), t.marks.size());
    }
}

TEST(TemplateMarks, PositionTextsInMillimetresAndInches)
{
    // In millimetres one text comes back, to one decimal: 7928.14 gives "7928.1". In inches two
    // texts come back: the decimal to three places, and the nearest fraction at the step, reduced,
    // with halves away from zero. 209.55 mm is 8.25 in, giving "8 1/4"". 25 mm is 0.98425 in,
    // which is 31.496 thirty-seconds, so 31/32; but at the 1/16 step it is 15.748 sixteenths,
    // which rounds up to 1". 0.39 mm is 0.49 of 1/32, so "0"".
    struct Row {
        double millimetres;
        bool inches;
        int step;
        std::vector<std::string> texts;
    };
    // clang-format off
    const std::vector<Row> rows{
        {0.0,          false, 32, {"0.0"}},
        {-30.0,        false, 32, {"-30.0"}},
        {7928.14,      false, 64, {"7928.1"}},
        {209.55,       true,  32, {"8.250\"", "8 1/4\""}},
        {25.4,         true,  32, {"1.000\"", "1\""}},
        {0.396875,     true,  32, {"0.016\"", "1/32\""}},    // 1/64 in: halves away from zero
        {-0.396875,    true,  32, {"-0.016\"", "-1/32\""}},
        {0.39,         true,  32, {"0.015\"", "0\""}},
        {-25.4 * 1.75, true,  32, {"-1.750\"", "-1 3/4\""}},
        {24.606,       true,  32, {"0.969\"", "31/32\""}},
        {25.0,         true,  32, {"0.984\"", "31/32\""}},
        {0.396875,     true,  64, {"0.016\"", "1/64\""}},
        {25.0,         true,  64, {"0.984\"", "63/64\""}},
        {38.89375,     true,  16, {"1.531\"", "1 9/16\""}},   // 1 17/32 in: away from zero
        {25.0,         true,  16, {"0.984\"", "1\""}},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(TemplatePositionTexts(row.millimetres, row.inches, row.step), row.texts)
            << row.millimetres << " to 1/" << row.step;
}

// The Build window and halvane-calc both make the template from the workshop
// settings, so the cut list's fraction step must reach the labels.
TEST(TemplateMarks, InchLabelsUseTheCutListsFractionStep)
{
    FieldNumbers numbers;
    numbers.Frequency = 10.368;
    const TScalingData data = Calculate(numbers, {});
    // A workshop case at 10.368 GHz with inches on. Each mark is then expected to carry three
    // label lines, the third being the fraction.
    const WorkshopCase c{ComputeModel(Design::OldWide, data, {}), data, {.IsInches = true}};
    for (const int step : {16, 32, 64}) {
        WorkshopSettings settings;
        settings.cutList.fractionStep = step;
        // Only the cut list's fraction step changes between runs.
        const BoomTemplate t = TemplateOf(c, settings, FixedInfo(10.368).date);
        for (const TemplateMark& mark : t.marks) {
            ASSERT_EQ(mark.label.size(), 3u) << mark.name;
            // The expected fraction comes from the mark's position in inches at the same step,
            // followed by the inch sign.
            const InchFraction f = NearestFraction(mark.fromDatum / 25.4, step);
            EXPECT_EQ(mark.label[2], f.text() + "\"") << mark.name << " to 1/" << step;
        }
    }
    WorkshopSettings odd;
    odd.cutList.fractionStep = 10;
    // A step of 10 is refused with a TemplateError rather than printed.
    EXPECT_THROW(TemplateOf(c, odd, FixedInfo(10.368).date), TemplateError);
}

// Each row must be refused with a TemplateError whose message contains the row's phrase. A
// template that is made fails the row.
TEST(TemplateRefusals, CasesThatCannotBeMadeSayWhy)
{
    struct Row {
        const char* name;
        Design design;
        double frequency;
        double overhangStart;
        paper::Paper paper;
        const char* says;
    };
    // A NaN overhang must be refused like a negative one, with the same "overhangs" wording.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const std::vector<Row> rows{
        {"negative frequency",    Design::OldWide, -1.296, 0.0,  Paper::A4, "do not increase"},
        {"negative overhang",     Design::OldWide, 1.296,  -1.0, Paper::A4, "overhangs"},
        {"overhang not a number", Design::OldWide, 1.296,  kNaN, Paper::A4, "overhangs"},
        {"over a hundred pages",  Design::OldWide, 0.05,   0.0,  Paper::A4, "pages"},
        {"astronomical boom",     Design::OldWide, 1e-12,  0.0,  Paper::A4, "pages"},
        {"marks under 0.5 mm apart", Design::OldWide, 60.0, 0.0, Paper::A4,
         "the marks lie too close together: DE and D01 are 0.400 mm apart, and a template needs at least 0.5 mm between them"},
    };
    // clang-format on
    for (const Row& row : rows) {
        TemplateSettings settings;
        settings.overhangStart = row.overhangStart;
        settings.paper = row.paper;
        // Only TemplateError is caught here. Any other exception leaves the loop, and gtest
        // reports it as a failure of the test.
        try {
            MakeBoomTemplate(ModelAt(row.design, row.frequency), settings,
                             FixedInfo(row.frequency));
            ADD_FAILURE() << row.name << ": made";
        } catch (const TemplateError& e) {
            EXPECT_NE(e.message().find(row.says), std::string::npos)
                << row.name << ": " << e.message();
        }
    }
}

TEST(TemplateRefusals, TheLastPageCountBelowTheLimitIsMade)
{
    // Just under the limit on A4: the refusal is about pages, not about length.
    TemplateSettings settings;
    // At 0.058 GHz on the default settings the template runs to 91–100 pages. 0.05 GHz goes over
    // the limit and is refused above.
    const BoomTemplate t =
        MakeBoomTemplate(ModelAt(Design::OldWide, 0.058), settings, FixedInfo(0.058));
    EXPECT_LE(t.document.pages.size(), 100u);
    EXPECT_GT(t.document.pages.size(), 90u);
}

}  // namespace
}  // namespace halvane
