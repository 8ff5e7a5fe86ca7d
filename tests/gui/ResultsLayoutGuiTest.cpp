// The four results windows as laid out: window frame, buttons, and every
// label with its name, caption and place, checked against the drawings.
#include "gui/AutoSizeLabel.hpp"
#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"
#include "gui/WindowLayout.hpp"
#include "support/Widgets.hpp"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace halvane {
namespace {

using platform::Align;
using platform::AutoSizeLabel;
using testing::Find;

// One row of a layout table: the label's object name, its placeholder caption, its left, top and
// width, and its alignment, which is left unless a row says otherwise. ExpectLabel uses the width
// only for right-aligned rows, where left + width is the right edge. For left-aligned rows it
// checks the left edge, top, caption, alignment and visibility.
struct Expected {
    QString name;
    QString caption;
    int left;
    int top;
    int width;
    Align align = Align::Left;
};

// A left-aligned label keeps its left edge, a right-aligned one its right
// edge (left + width); both keep their top.
void ExpectLabel(const QWidget* window, const Expected& row)
{
    // Tags every failure below with the row's name, so a mismatch deep in a table of dozens of
    // rows points straight at its label.
    SCOPED_TRACE(row.name.toStdString());
    const auto* label = Find<AutoSizeLabel>(window, row.name);
    // A missing label cannot be checked further and is not reported here.
    // WindowHoldsNoLabelBeyondItsLayout compares the full set of names and fails for it.
    if (!label)
        return;
    EXPECT_EQ(label->text(), row.caption);
    EXPECT_EQ(label->y(), row.top);
    // Right-aligned value labels are checked on their right edge. For example, FrequencyValue at
    // 179 with width 21 must end at 200 whatever its current width, so a longer text grows
    // leftwards.
    if (row.align == Align::Right) {
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_EQ(label->x() + label->width(), row.left + row.width);
    } else {
        // Left-aligned captions keep their left edge; their width is not compared.
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
        EXPECT_EQ(label->x(), row.left);
    }
    // Pairs that share one place are both expected not hidden here, such as mmLabel1 and
    // inchesLabel1 at (168, 136) or BoomLabel1 and BoomLabel2 at (24, 136). Which one of a pair
    // stays visible is decided when results are shown.
    EXPECT_FALSE(label->isHidden()) << "every label is shown as laid out";
}

// Uses EXPECT-level checks for every row, so one bad row does not stop the rest from being
// reported.
void ExpectLabels(const QWidget* window, const std::vector<Expected>& rows)
{
    for (const Expected& row : rows)
        ExpectLabel(window, row);
}

// Zero-pads the director number to at least two digits: Code(7) gives "D07" and Code(90) gives
// "D90". Both the spacing value names and their placeholder captions are built from it.
QString Code(int n)
{
    return QStringLiteral("D%1").arg(n, 2, 10, QLatin1Char('0'));
}

// clang-format off
const std::vector<Expected> kCommonRows{
    {"TitleLabel1",           "Details for the scaling to :", 24,  32, 119},
    {"FrequencyValue",        "Freq",                         179, 32,  21, Align::Right},
    {"TitleLabel2",           "GHz",                          208, 32,  21},
    {"BoomCFLabel",           "Boom CF",                      24,  48,  43},
    {"BoomCFValue",           "BoomCF",                       160, 48,  40, Align::Right},
    {"BoomCFPercentValue",    "BoomCF%",                      232, 48,  48, Align::Right},
    {"Label1",                "%",                            288, 48,   8},
    {"ThicknessCFLabel",      "Thickness CF",                 24,  64,  65},
    {"ThicknessCFValue",      "ThickCF",                      160, 64,  40, Align::Right},
    {"ThickCFPercentValue",   "ThickCF%",                     232, 64,  48, Align::Right},
    {"Label2",                "%",                            288, 64,   8},
    {"WidthCFLabel",          "Width CF",                     24,  80,  44},
    {"WidthCFValue",          "WidthCF",                      160, 80,  41, Align::Right},
    {"WidthCFPercentValue",   "WidthCF%",                     232, 80,  49, Align::Right},
    {"Label3",                "%",                            288, 80,   8},
    {"TotalCFLabel",          "The total CF therefore is",    24,  96, 113},
    {"TotalCFValue",          "TotCF",                        252, 96,  29, Align::Right},
    {"Label4",                "%",                            288, 96,   8},
    {"ResultsLabel1",         "Frequency Scaling Factor",     24, 112, 121},
    {"FrequencySFValue",      "FreqSF",                       167, 112, 34, Align::Right},
    {"PercentLabel1",         "%",                            208, 112,  8},
    {"CorrectedFreqSFValue",  "CorrSF",                       249, 112, 32, Align::Right},
    {"PercentLabel2",         "% (corrected)",                288, 112, 62},
    {"BoomLabel1",            "Boom Diameter",                24, 136,  72},
    {"BoomLabel2",            "Boom Width",                   24, 136,  58},
    {"BoomDiameterValue",     "BoomDia",                      118, 136, 43, Align::Right},
    {"BoomWidthValue",        "BoomWidth",                    106, 136, 55, Align::Right},
    {"mmLabel1",              "mm",                           168, 136, 16},
    {"inchesLabel1",          "inches",                       168, 136, 31},
    {"ElementLabel1",         "Element width",                24, 152,  66},
    {"ElementLabel3",         "Element Diameter",             24, 152,  83},
    {"ElementWidthValue",     "ElWidth",                      124, 152, 37, Align::Right},
    {"ElementDiameterValue",  "ElDiam",                       128, 152, 33, Align::Right},
    {"mmLabel2",              "mm",                           168, 152, 16},
    {"inchesLabel2",          "inches",                       168, 152, 31},
    {"ElementLabel2",         "Element thickness",            208, 152, 86},
    {"ElementThicknessValue", "ElThick",                      309, 152, 36, Align::Right},
    {"mmLabel3",              "mm",                           352, 152, 16},
    {"inchesLabel3",          "inches",                       352, 152, 31},
};

// The RP width and height row at top 168, which every design's table begins with. Each mm/inches
// pair shares one place, as in the common rows.
const std::vector<Expected> kRPRow{
    {"RPWidthLabel",  "RP Width",  24,  168, 46},
    {"RPWidthValue",  "RPWidth",   118, 168, 43, Align::Right},
    {"mmLabel4",      "mm",        168, 168, 16},
    {"inchesLabel4",  "inches",    168, 168, 31},
    {"RPHeightLabel", "RP Height", 208, 168, 49},
    {"RPHeightValue", "RPHeight",  299, 168, 46, Align::Right},
    {"mmLabel5",      "mm",        352, 168, 16},
    {"inchesLabel5",  "inches",    352, 168, 31},
};

// The wide-band driven-element block, used only by the two wide windows. Its three rows are 16
// pixels apart (208, 224, 240), and the spacing values line up on one right edge: 208 + 49 and 206
// + 51 both give 257.
const std::vector<Expected> kWideBandDrivenElement{
    {"WideBandLabel",  "Wide-band Driven Element Dimensions", 24, 192, 184},
    {"mmLabel6",       "(mm)",       216, 192, 22},
    {"inchesLabel6",   "(inches)",   216, 192, 37},
    {"DE1LengthLabel", "DE1 Length", 24,  208, 57},
    {"DE2LengthLabel", "DE2 Length", 24,  224, 57},
    {"DE3LengthLabel", "DE3 Length", 24,  240, 57},
    {"DE1LengthValue", "DE1Len",     90,  208, 39, Align::Right},
    {"DE2LengthValue", "DE2Len",     90,  224, 39, Align::Right},
    {"DE3LengthValue", "DE3Len",     90,  240, 39, Align::Right},
    {"EndtoDE1Label",  "End to DE1", 152, 208, 55},
    {"DE1toDE2Label",  "DE1 to DE2", 152, 224, 57},
    {"DE2toDE3Label",  "DE2 to DE3", 152, 240, 57},
    {"EndtoDE1Value",  "EndtoDE1",   208, 208, 49, Align::Right},
    {"DE1toDE2Value",  "DE1toDE2",   206, 224, 51, Align::Right},
    {"DE2toDE3Value",  "DE2toDE3",   206, 240, 51, Align::Right},
};

// The nine element-length groups of the old designs, column by column.
struct Group {
    // captionName is the object name of the group's caption label. code is the placeholder text of
    // the value label and, with "Value" appended, also its object name.
    QString captionName;
    QString caption;
    QString code;
};
// The order matters, because ElementGroups places kGroups[k] by its index k.
const std::vector<Group> kGroups{
    {"D01toD12Label",   "D01 to D12", "D01toD12"},
    {"DE13toDE20Label", "D13 to D20", "D13toD20"},
    {"D21toD30Label",   "D21 to D30", "D21toD30"},
    {"D31toD40Label",   "D31 to D40", "D31toD40"},
    {"D41toD50Label",   "D41 to D50", "D41toD50"},
    {"D51toD60Label",   "D51 to D60", "D51toD60"},
    {"D61toD70Label",   "D61 to D70", "D61toD70"},
    {"D71toD80Label",   "D71 to D80", "D71toD80"},
    {"D81toD90Label",   "D81 to D90", "D81toD90"},
};

// The caption at the start of one spacing row: its object name, its text and its width.
struct RowCaption {
    QString name;
    QString caption;
    int width;
};
// Nine rows of ten directors for the old designs. A caption's position in this vector gives its
// row, not the number in its name, so Label14 is the third row at top + 32.
const std::vector<RowCaption> kNinetyRows{
    {"Label6",  "D1 to D10",  49}, {"Label7",  "D11 to D20", 55}, {"Label14", "D21 to D30", 55},
    {"Label8",  "D31 to D40", 55}, {"Label9",  "D41 to D50", 55}, {"Label10", "D51 to D60", 55},
    {"Label11", "D61 to D70", 55}, {"Label12", "D71 to D80", 55}, {"Label13", "D81 to D90", 55},
};
// Twelve directors at five to a row need three rows: D1–D5, D6–D10 and D11–D12.
const std::vector<RowCaption> kTwelveRows{
    {"Label6", "D1 to D5", 43}, {"Label10", "D6 to D10", 49}, {"Label7", "D11 to D12", 55},
};
// clang-format on

// Group k (from 0) in column k div 3 and row k mod 3.
std::vector<Expected> ElementGroups(int captionLeft, int valueLeft, int top)
{
    std::vector<Expected> rows;
    for (int k = 0; k < 9; ++k) {
        // Take k = 4 (D41toD50) in the old wide window, with captionLeft 24, valueLeft 80 and top
        // 280. Its caption lands at (152, 296) and its value's right edge at 208 + 49 = 257.
        const int dx = 128 * (k / 3);
        const int y = top + 16 * (k % 3);
        const Group& group = kGroups[static_cast<std::size_t>(k)];
        // In every group, captions are 55 wide and left-aligned, and values are 49 wide and
        // right-aligned.
        rows.push_back({group.captionName, group.caption, captionLeft + dx, y, 55});
        rows.push_back({group.code + "Value", group.code, valueLeft + dx, y, 49, Align::Right});
    }
    return rows;
}

// Director n's position at left + 40 * ((n-1) mod columns), top + 16 * ((n-1)
// div columns), and a caption at 24 for each row.
std::vector<Expected> SpacingGrid(int directors, int columns, int left, int top,
                                  const std::vector<RowCaption>& rowCaptions)
{
    std::vector<Expected> rows;
    // Take director 23 in the old wide grid (left 101, top 368, ten columns). (23-1) mod 10 = 2
    // and (23-1) div 10 = 2, so D23SpacingValue sits at top 400 and ends at 101 + 80 + 20 = 201.
    for (int n = 1; n <= directors; ++n)
        rows.push_back({Code(n) + "SpacingValue", Code(n), left + 40 * ((n - 1) % columns),
                        top + 16 * ((n - 1) / columns), 20, Align::Right});
    // The number of caption rows comes from rowCaptions, not from directors and columns. The
    // caller must therefore pass one caption per grid row: 90 directors at 10 per row need the
    // nine of kNinetyRows.
    for (std::size_t r = 0; r < rowCaptions.size(); ++r)
        rows.push_back({rowCaptions[r].name, rowCaptions[r].caption, 24,
                        top + 16 * static_cast<int>(r), rowCaptions[r].width});
    return rows;
}

// Concatenates the parts in order. A name listed twice would appear twice in
// WindowHoldsNoLabelBeyondItsLayout's sorted list, and that comparison fails unless the window
// also holds two labels of that name.
std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts)
{
    std::vector<Expected> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One results window under test: a factory for a fresh instance, its design, its expected outer
// size and position, the top-left corners of Print, OK and Build, and the rows only this design
// lays out.
struct WindowCase {
    const char* objectName;
    std::function<std::unique_ptr<ResultsWindow>()> make;
    Design design;
    // Expected to equal the window's size plus platform::kFrameAllowance, not the client size
    // alone.
    QSize outerSize;
    QPoint position;
    QPoint print;
    QPoint ok;
    QPoint build;
    // A function rather than a vector, so each test builds its own rows when it runs.
    std::function<std::vector<Expected>()> designRows;
};

// The old wide layout below the common rows is the RP row, then the wide-band block, then the
// Element Lengths heading at 264. Nine groups follow over rows 280 to 312, then the spacing
// heading at 336 and the loop and driven-element line at 352. The 90-director grid runs from 368
// down to 368 + 16 × 8 = 496.
std::vector<Expected> OldWideRows()
{
    return Join({
        kRPRow,
        kWideBandDrivenElement,
        {{"ElementLengthLabel", "Element Lengths", 24, 264, 79},
         {"mmLabel7", "(mm)", 112, 264, 22},
         {"inchesLabel7", "(inches)", 112, 264, 37}},
        ElementGroups(24, 80, 280),
        {{"SpacingsLabel", "Cumulative Spacings", 24, 336, 99},
         {"mmLabel8", "(mm)", 128, 336, 22},
         {"inchesLabel8", "(inches)", 128, 336, 37},
         {"Label15", "Reflector Loop  not used", 24, 352, 117},
         {"Label16", "Driven Element", 184, 352, 72},
         {"DESpacingValue", "DE", 306, 352, 15, Align::Right}},
        SpacingGrid(90, 10, 101, 368, kNinetyRows),
    });
}

// In place of the wide-band block, the old narrow layout has RL and DE lengths at 184, so
// everything below sits higher. Its group values start at 88 rather than 80, its spacing heading
// uses pair 9, and its loop line carries an RL spacing value.
std::vector<Expected> OldNarrowRows()
{
    return Join({
        kRPRow,
        {{"RLLengthLabel", "RL Length", 24, 184, 50},
         {"RLLengthValue", "RLLength", 114, 184, 47, Align::Right},
         {"mmLabel6", "mm", 168, 184, 16},
         {"inchesLabel6", "inches", 168, 184, 31},
         {"DELengthLabel", "DE Length", 208, 184, 51},
         {"DELengthValue", "DELength", 297, 184, 48, Align::Right},
         {"mmLabel7", "mm", 352, 184, 16},
         {"inchesLabel7", "inches", 352, 184, 31},
         {"ElementLengthLabel", "Element Lengths", 24, 208, 79},
         {"mmLabel8", "(mm)", 112, 208, 22},
         {"inchesLabel8", "(inches)", 112, 208, 37}},
        ElementGroups(24, 88, 224),
        {{"SpacingsLabel", "Cumulative Spacings", 24, 280, 99},
         {"mmLabel9", "(mm)", 128, 280, 22},
         {"inchesLabel9", "(inches)", 128, 280, 37},
         {"Label19", "Reflector Loop", 24, 296, 70},
         {"RLSpacingValue", "RL", 147, 296, 14, Align::Right},
         {"Label20", "Driven Element", 184, 296, 72},
         {"DESpacingValue", "DE", 306, 296, 15, Align::Right}},
        SpacingGrid(90, 10, 101, 312, kNinetyRows),
    });
}

// The new wide layout has a single D01 to D12 group instead of nine, and twelve directors five to
// a row from 336. D12 has (12-1) mod 5 = 1 and (12-1) div 5 = 2, so it sits at left 141, top 368.
std::vector<Expected> NewWideRows()
{
    return Join({
        kRPRow,
        kWideBandDrivenElement,
        {{"ElementLengthLabel", "Element Lengths", 24, 264, 79},
         {"mmLabel7", "(mm)", 112, 264, 22},
         {"inchesLabel7", "(inches)", 112, 264, 37},
         {"D01toD12Label", "D01 to D12", 24, 280, 55},
         {"D01toD12Value", "D01toD12", 88, 280, 49, Align::Right},
         {"SpacingsLabel", "Cumulative Spacings", 24, 304, 99},
         {"mmLabel8", "(mm)", 128, 304, 22},
         {"inchesLabel8", "(inches)", 128, 304, 37},
         {"Label8", "Reflector Loop  not used", 24, 320, 117},
         {"Label9", "Driven Element", 176, 320, 72},
         {"DESpacingValue", "DE", 266, 320, 15, Align::Right}},
        SpacingGrid(12, 5, 101, 336, kTwelveRows),
    });
}

// The new narrow layout has only a DE length at 184 before the element lengths. Its spacing grid
// starts further left at 93 and higher at 280.
std::vector<Expected> NewNarrowRows()
{
    return Join({
        kRPRow,
        {{"DELengthLabel", "DE Length", 24, 184, 51},
         {"DELengthValue", "DELength", 113, 184, 48, Align::Right},
         {"mmLabel6", "mm", 168, 184, 16},
         {"inchesLabel6", "inches", 168, 184, 31},
         {"ElementLengthLabel", "Element Lengths", 24, 208, 79},
         {"mmLabel7", "(mm)", 112, 208, 22},
         {"inchesLabel7", "(inches)", 112, 208, 37},
         {"D01toD12Label", "D01 to D12", 24, 224, 55},
         {"D01toD12Value", "D01toD12", 88, 224, 49, Align::Right},
         {"SpacingsLabel", "Cumulative Spacings", 24, 248, 99},
         {"mmLabel8", "(mm)", 128, 248, 22},
         {"inchesLabel8", "(inches)", 128, 248, 37},
         {"Label8", "Reflector Loop  not used", 24, 264, 117},
         {"Label9", "Driven Element", 168, 264, 72},
         {"DESpacingValue", "DE", 258, 264, 15, Align::Right}},
        SpacingGrid(12, 5, 93, 280, kTwelveRows),
    });
}

// Built on first call and returned by reference. Each factory makes a new window, so no two tests
// share one. The buttons sit 112 pixels apart on one line, e.g. 168, 280 and 392 at 520 for
// OWResults.
const std::vector<WindowCase>& Windows()
{
    // clang-format off
    static const std::vector<WindowCase> windows{
        {"OWResults", [] { return std::make_unique<TOWResults>(); }, Design::OldWide,
         {513, 583}, {285, 10}, {168, 520}, {280, 520}, {392, 520}, OldWideRows},
        {"ONResults", [] { return std::make_unique<TONResults>(); }, Design::OldNarrow,
         {511, 540}, {287, 45}, {160, 472}, {272, 472}, {384, 472}, OldNarrowRows},
        {"NWResults", [] { return std::make_unique<TNWResults>(); }, Design::NewWide,
         {416, 471}, {377, 105}, {128, 403}, {240, 403}, {352, 403}, NewWideRows},
        {"NNResults", [] { return std::make_unique<TNNResults>(); }, Design::NewNarrow,
         {416, 452}, {383, 109}, {96, 352}, {208, 352}, {320, 352}, NewNarrowRows},
    };
    // clang-format on
    return windows;
}

// Lets gtest print a case by its window name instead of dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.objectName;
}

// Every TEST_P below runs once for each of the four window cases.
class ResultsLayout : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ResultsLayout, WindowHasItsCaptionSizePlaceAndLook)
{
    const WindowCase& c = GetParam();
    const auto window = c.make();
    EXPECT_EQ(window->objectName(), c.objectName);
    EXPECT_EQ(window->design(), c.design);
    EXPECT_EQ(window->windowTitle(), "Halvane Results");
    // Adds the frame allowance to the client size before comparing with the outer size in the
    // table.
    EXPECT_EQ(window->size() + platform::kFrameAllowance, c.outerSize);
    EXPECT_EQ(window->pos(), c.position);
    // Constructing a window must not show it; showing is left to ShowResults.
    EXPECT_TRUE(window->isHidden()) << "created hidden";
    EXPECT_FALSE(window->isModal());
    // With autoFillBackground set, the window paints its background in the palette's Button
    // colour.
    EXPECT_EQ(window->backgroundRole(), QPalette::Button);
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->font().pixelSize(), 11);
}

TEST_P(ResultsLayout, PrintOkAndBuildSitAtTheirPlacesInTabOrderAndNoneIsDefault)
{
    const WindowCase& c = GetParam();
    const auto window = c.make();
    auto* print = Find<QPushButton>(window.get(), "PrintButton");
    auto* ok = Find<QPushButton>(window.get(), "Button1");
    auto* build = Find<QPushButton>(window.get(), "BuildButton");
    // ASSERT rather than EXPECT, because the checks below dereference all three buttons.
    ASSERT_TRUE(print && ok && build);

    EXPECT_EQ(print->text(), "Print");
    EXPECT_EQ(print->geometry(), QRect(c.print, QSize(49, 25)));
    // Print's font is 13 pixels, unlike OK's 11.
    EXPECT_EQ(print->font().pixelSize(), 13);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(c.ok, QSize(49, 25)));
    EXPECT_EQ(ok->font().pixelSize(), 11);
    // The caption ends in the single ellipsis character U+2026, not in three full stops.
    EXPECT_EQ(build->text(), "Build\u2026");
    EXPECT_EQ(build->geometry(), QRect(c.build, QSize(49, 25)));
    EXPECT_FALSE(build->isEnabled()) << "nothing to build from before results show";
    // None of the three may be a default button, whether set outright or through autoDefault.
    for (const QPushButton* button : {print, ok, build}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }

    // The only stops of the tab chain, in this order.
    std::vector<QWidget*> stops;
    // Follows the focus chain round from the window back to itself. It keeps only widgets whose
    // policy includes TabFocus, so labels and other non-tabbable widgets are skipped.
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            stops.push_back(w);
    // Exactly three stops in the order Print, OK, Build; any extra tabbable widget fails here.
    EXPECT_EQ(stops, (std::vector<QWidget*>{print, ok, build}));
}

TEST_P(ResultsLayout, TitleLineIsCentredInItsBoxInTheUnderlinedTitleFont)
{
    const auto window = GetParam().make();
    const auto* title = Find<AutoSizeLabel>(window.get(), "Label5");
    // Label5 is outside the tables, so its text, box and font are checked here, and its name is
    // added by hand in WindowHoldsNoLabelBeyondItsLayout.
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Brask Halvane Dimension Scaling Program");
    // Unlike the table rows, the title is checked on its whole geometry: 322 × 23 at (49, 0), the
    // same in all four windows.
    EXPECT_EQ(title->geometry(), QRect(49, 0, 322, 23));
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_TRUE(title->font().underline());
}

TEST_P(ResultsLayout, CommonRowsAreLaidOutWithTheirPlaceholders)
{
    const auto window = GetParam().make();
    // The common rows are identical in all four windows.
    ExpectLabels(window.get(), kCommonRows);
}

TEST_P(ResultsLayout, DesignRowsAreLaidOutWithTheirPlaceholders)
{
    const auto window = GetParam().make();
    ExpectLabels(window.get(), GetParam().designRows());
}

TEST_P(ResultsLayout, WindowHoldsNoLabelBeyondItsLayout)
{
    const WindowCase& c = GetParam();
    const auto window = c.make();
    // Expects Label5, every common row and every design row. Sorting both lists makes the order
    // irrelevant, while duplicates still count.
    QStringList expected{"Label5"};
    for (const auto& rows : {kCommonRows, c.designRows()})
        for (const Expected& row : rows)
            expected << row.name;
    QStringList actual;
    // findChildren searches recursively by default, so a label nested in any child widget is
    // counted too.
    for (const auto* label : window->findChildren<AutoSizeLabel*>())
        actual << label->objectName();
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

// Names each instance after its window, e.g.
// Windows/ResultsLayout.CommonRowsAreLaidOutWithTheirPlaceholders/OWResults.
INSTANTIATE_TEST_SUITE_P(Windows, ResultsLayout, ::testing::ValuesIn(Windows()),
                         [](const auto& info) { return std::string(info.param.objectName); });

}  // namespace
}  // namespace halvane
