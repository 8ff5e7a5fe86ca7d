// The build sheet and the drawing as files, checked as a builder would:
// pdfinfo for pages and paper, pdftotext for the words, a 300 dpi raster for
// the scale, xmllint for the SVG.
#include "core/workshop/DrawingSupport.hpp"

#include "core/paper/PaperTestSupport.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/BuildSheet.hpp"
#include "core/workshop/Documents.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <span>
#include <sstream>

namespace halvane {
namespace {

using paper::testing::Raster;
using paper::testing::ReadPgm;

using paper::testing::RunTool;
using paper::testing::ScratchFolder;
using testing::Calculated;
using testing::kSheetDate;

// Two small tables in the shape the cut list gives; the second runs over a
// page so that its header has to be repeated.
std::vector<SheetTable> HandMadeCutList()
{
    // The four empty braces leave the table's other members empty; the rows are assigned below.
    // "Short row" has one cell, fewer than the four headers.
    SheetTable parts{"Parts", {{"Part", "Quantity", "Material", "Length (mm)"}, {}, {}, {}, {}}};
    parts.table.rows = {{"Boom", "1", "12.7 mm round tube", "8100.0"},
                        {"Reflector plate", "1", "1.5 mm aluminium sheet", "139.7 x 114.3"},
                        {"Short row"}};
    SheetTable elements{"Elements",
                        {{"Element", "Loop length (mm)", "Drill at (mm)"}, {}, {}, {}, {}}};
    // Ninety rows make the table run over a page. Row n = 1, for example, is "D1 cut", "201.5" and
    // "1090.0".
    for (int n = 1; n <= 90; ++n)
        elements.table.rows.push_back({"D" + std::to_string(n) + " cut",
                                       std::to_string(200 + n) + ".5",
                                       std::to_string(1000 + 90 * n) + ".0"});
    return {parts, elements};
}

// Giving the same page to -f and -l limits the output to one page, and "-" sends it to standard
// output, which RunTool hands back. -layout keeps each table row on one line with its cells in
// order.
std::string PageText(const std::filesystem::path& pdftotext, const std::filesystem::path& pdf,
                     int page)
{
    const auto result = RunTool(pdftotext, {"-layout", "-f", std::to_string(page), "-l",
                                            std::to_string(page), pdf.string(), "-"});
    return result.output;
}

// Runs of spaces and tabs become a single space, so a row that was laid out in columns reads as
// its cells joined by single spaces; newlines are kept.
std::string Collapsed(std::string text)
{
    return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

// Width and height of the paper in points, held upright; the drawing page is compared with them
// swapped.
struct SheetCase {
    const char* name;
    paper::Paper paper;
    double width;  // points, portrait
    double height;
};

class SheetOnEachPaper : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetOnEachPaper, HoldsTheTitleEveryResultTheCutListAndTheDrawingWithPageNumbers)
{
    // Gives `pdfinfo` the tool's path, which the RunTool calls below use.
    HALVANE_REQUIRE_TOOL(pdfinfo, "pdfinfo");
    HALVANE_REQUIRE_TOOL(pdftotext, "pdftotext");
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    const auto drawn = Calculated(Design::OldNarrow, 2.32L);
    // The rows the results window shows, with '.' as the decimal mark; each of them is looked for
    // in the sheet's text later.
    const std::vector<ResultRow> rows = ResultRows(drawn.model, drawn.data, {}, '.');
    const DrawingOptions options{.paper = GetParam().paper};
    const paper::Document sheet =
        MakeBuildSheet(drawn.model, rows, drawn.title, HandMadeCutList(), options, kSheetDate);
    paper::WritePdf(sheet, path);

    // The sheet's own page count is the reference for both pdfinfo's report and every footer.
    const int pages = static_cast<int>(sheet.pages.size());
    ASSERT_GE(pages, 3);
    // With -f 1 -l 99, pdfinfo prints one size line for each page up to the 99th; the run of
    // spaces after "Pages:" matches pdfinfo's own alignment.
    const std::string info = RunTool(pdfinfo, {"-f", "1", "-l", "99", path.string()}).output;
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages)), std::string::npos) << info;
    const std::regex sizePattern(R"(Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)");
    int sized = 0;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), sizePattern);
         it != std::sregex_iterator(); ++it, ++sized) {
        // Only the last page, the drawing, lies landscape, so its sides are swapped before
        // comparing; A4's drawing page, for example, measures 841.89 x 595.276.
        const bool drawingPage = std::stoi((*it)[1]) == pages;
        const double width = std::stod((*it)[2]);
        const double height = std::stod((*it)[3]);
        EXPECT_NEAR(drawingPage ? height : width, GetParam().width, 0.5) << (*it)[0];
        EXPECT_NEAR(drawingPage ? width : height, GetParam().height, 0.5) << (*it)[0];
    }
    // Makes sure pdfinfo reported a size for every page, not just for some of them.
    EXPECT_EQ(sized, pages);

    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PageText(pdftotext, path, page);
        // For example, the second of four pages must carry "page 2 of 4".
        EXPECT_NE(text.find("page " + std::to_string(page) + " of " + std::to_string(pages)),
                  std::string::npos)
            << "page " << page;
        // All pages are joined, so a row or word may be found on whichever page it landed.
        all += Collapsed(text);
    }
    // "Elements (continued)" appears only if the elements table ran onto a new page and repeated
    // its header there.
    for (const std::string& expected :
         {std::string("Old narrow-band design"), std::string("2.3200 GHz"),
          std::string("rod 2.4 mm"), std::string("round 12.7 mm"), std::string("millimetres"),
          "Halvane " + std::string(ProgramVersion()), std::string("2024-05-06"),
          std::string("Elements (continued)")})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
    for (const ResultRow& row : rows) {
        // A caption "c", a text "t" and a unit "mm" give "c t mm"; with no unit there is no
        // trailing space.
        const std::string line =
            row.caption + " " + row.text + (row.unit.empty() ? "" : " ") + row.unit;
        EXPECT_NE(all.find(line), std::string::npos) << "the window's row \"" << line << "\"";
    }
    // A fresh call gives the same tables that were handed to MakeBuildSheet; each row is joined
    // with single spaces, the way Collapsed leaves the extracted text.
    for (const SheetTable& table : HandMadeCutList())
        for (const auto& cells : table.table.rows) {
            std::string line;
            for (const std::string& cell : cells)
                line += (line.empty() ? "" : " ") + cell;
            EXPECT_NE(all.find(line), std::string::npos) << "the cut-list row \"" << line << "\"";
        }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Papers, SheetOnEachPaper, ::testing::Values(
    SheetCase{"A4",     paper::Paper::A4,     595.276, 841.89},
    SheetCase{"Letter", paper::Paper::Letter, 612.0,   792.0},
    SheetCase{"A3",     paper::Paper::A3,     841.89,  1190.55},
    SheetCase{"Legal",  paper::Paper::Legal,  612.0,   1008.0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The old designs where their tables are widest and longest: at 10.368 and
// 2.32 GHz, in millimetres and in inches, on A4 and Letter.
struct BenchCase {
    // Used as the test's name; PrintTo makes gtest show this name instead of the struct's bytes.
    std::string name;
    WorkshopCase workshop;
    paper::Paper paper;

    friend void PrintTo(const BenchCase& c, std::ostream* out) { *out << c.name; }
};

// In inches the rod and boom are given as 0.0945 and 0.5, as the title-block test below enters
// them; in millimetres the defaults of FieldNumbers are kept.
WorkshopCase CaseOf(Design design, long double frequency, bool inches)
{
    const ModeFlags flags{.IsInches = inches};
    FieldNumbers numbers{.Frequency = frequency};
    if (inches) {
        numbers.RodDiameter = 0.0945L;
        numbers.BoomDiameter = 0.5L;
    }
    const TScalingData data = Calculate(numbers, flags);
    // The braces fill the case in member order: model, data, flags.
    return {ComputeModel(design, data, flags), data, flags};
}

std::vector<BenchCase> BenchCases()
{
    std::vector<BenchCase> cases;
    // 3 designs × 2 bands × 2 units × 2 papers give 24 cases. The '-' is removed from the id so
    // that the name suits a gtest parameter name, and each name ends in the band, "Mm" or
    // "Inches", and the paper's name.
    for (const Design design : {Design::OldWide, Design::OldNarrow, Design::NewNarrow})
        for (const auto& [band, frequency] : {std::pair{"10368MHz", 10.368L}, {"2320MHz", 2.32L}})
            for (const bool inches : {false, true})
                for (const paper::Paper paper : {paper::Paper::A4, paper::Paper::Letter}) {
                    std::string name(DesignInfo(design).id);
                    std::erase(name, '-');
                    cases.push_back({name + "At" + band + (inches ? "Inches" : "Mm") +
                                         std::string(paper::PaperName(paper)),
                                     CaseOf(design, frequency, inches), paper});
                }
    return cases;
}

// Every text of a page, as set.
std::vector<const paper::Text*> TextsOf(const paper::Page& page)
{
    std::vector<const paper::Text*> texts;
    for (const paper::Primitive& primitive : page.primitives)
        if (const auto* text = std::get_if<paper::Text>(&primitive))
            texts.push_back(text);
    return texts;
}

// Padding both sides with spaces makes the word match only whole: "mm" matches in "12 mm" but not
// in "12mmx".
bool HoldsWord(const std::string& text, const std::string& word)
{
    return (" " + text + " ").find(" " + word + " ") != std::string::npos;
}

class SheetTables : public ::testing::TestWithParam<BenchCase> {};

TEST_P(SheetTables, KeepEveryFigureWithItsUnitFlagAndPartnerAndWrapOnlyProseBetweenWords)
{
    const BenchCase& c = GetParam();
    WorkshopSettings settings;
    settings.paper = c.paper;
    const paper::Document sheet = BuildSheetDocument(c.workshop, settings, kSheetDate);
    // The tables the cut list gives for the same settings; every cell is looked for among the
    // sheet's texts.
    const CutListTables tables = WorkshopCutListTables(c.workshop, settings.cutList);
    std::vector<const paper::Text*> texts;
    // `p + 1 < size` leaves out the last page, the drawing, without the unsigned wrap that `size -
    // 1` would cause on an empty document.
    for (std::size_t p = 0; p + 1 < sheet.pages.size(); ++p) {
        const std::vector<const paper::Text*> page = TextsOf(sheet.pages[p]);
        // No two texts share any area and none leaves the paper's margins.
        for (std::size_t i = 0; i < page.size(); ++i) {
            const paper::Box box = paper::TextBox(*page[i]);
            // 9.99 gives 0.01 of slack against a margin of 10 in the page's units.
            EXPECT_GE(box.left, 9.99) << page[i]->text;
            EXPECT_LE(box.right, sheet.pages[p].size().width - 9.99) << page[i]->text;
            // Each pair is compared once, a text only with those set before it.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(paper::Overlaps(box, paper::TextBox(*page[j])))
                    << "\"" << page[i]->text << "\" over \"" << page[j]->text << "\"";
        }
        texts.insert(texts.end(), page.begin(), page.end());
    }
    // A cell counts as present only if a single text equals it exactly, so a cell broken over
    // lines fails.
    const auto whole = [&](const std::string& cell) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const paper::Text* text) { return text->text == cell; });
    };
    // For wrapped cells and headers, each word has to appear whole in some text: wrapping may
    // break only between words.
    const auto wordWhole = [&](const std::string& word) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const paper::Text* text) { return HoldsWord(text->text, word); });
    };
    for (const TextTable* table : {&tables.parts, &tables.elements}) {
        for (const auto& row : table->rows)
            for (std::size_t col = 0; col < row.size(); ++col) {
                if (row[col].empty())
                    continue;
                // `wraps` may be shorter than the row, and any column it does not reach is treated
                // as not wrapping.
                if (col < table->wraps.size() && table->wraps[col]) {
                    std::istringstream words(row[col]);
                    for (std::string word; words >> word;)
                        EXPECT_TRUE(wordWhole(word)) << "\"" << word << "\" of " << row[col];
                } else {
                    EXPECT_TRUE(whole(row[col])) << "\"" << row[col] << "\" was broken";
                }
            }
        for (const std::string& header : table->headers) {
            std::istringstream words(header);
            for (std::string word; words >> word;)
                EXPECT_TRUE(wordWhole(word)) << "\"" << word << "\" of the header " << header;
        }
    }
    // These strings have to stay within one text only in inches; the `|| !IsInches` lets the check
    // pass in millimetres.
    for (const std::string pair : {"+0.1 mm", "1/32 in)"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const paper::Text* text) {
                                    return text->text.find(pair) != std::string::npos;
                                }) ||
                    !c.workshop.flags.IsInches)
            << pair;
}

TEST_P(SheetTables, SetTheNotesWholeWithAtLeastFiveRowsOfTheTableAbove)
{
    const BenchCase& c = GetParam();
    WorkshopSettings settings;
    settings.paper = c.paper;
    const paper::Document sheet = BuildSheetDocument(c.workshop, settings, kSheetDate);
    // The drawing is always the last page of the sheet.
    const std::size_t drawingPage = sheet.pages.size() - 1;
    std::optional<std::size_t> notesPage;
    // If the heading appeared on more than one page, the last such page would be kept, since each
    // match overwrites the one before.
    for (std::size_t p = 0; p < drawingPage; ++p)
        for (const paper::Text* text : TextsOf(sheet.pages[p]))
            if (text->text == "How to read the cut list")
                notesPage = p;
    ASSERT_TRUE(notesPage.has_value());
    const auto onNotesPage = TextsOf(sheet.pages[*notesPage]);
    EXPECT_TRUE(std::any_of(onNotesPage.begin(), onNotesPage.end(), [](const paper::Text* text) {
        return text->text.starts_with("Mounting: every loop stands on top of the boom");
    }));
    // The notes are the last block: nothing of them runs onto a page of their own.
    EXPECT_EQ(*notesPage + 1, drawingPage)
        << "the notes run over " << drawingPage - *notesPage << " pages";
    const std::vector<Part>& parts = c.workshop.model.parts;
    // The names of the last five parts must stand on the notes page, so that at least five rows of
    // the table share the page with the notes; this needs five or more parts.
    for (std::size_t i = parts.size() - 5; i < parts.size(); ++i) {
        const auto texts = TextsOf(sheet.pages[*notesPage]);
        EXPECT_TRUE(
            std::any_of(texts.begin(), texts.end(),
                        [&](const paper::Text* text) { return text->text == parts[i].name; }))
            << parts[i].name << " is not on the notes' page";
    }
}

// Fields 1 to 3 must show the frequency, the element and the boom as entered, so 1.2965 stays
// "1.2965 GHz" and 24 stays "24 GHz".
TEST(SheetTitleBlock, ShowsEachInputAsTheBuilderGaveItAndTitlesTheRoundedResults)
{
    // clang-format off
    const struct { ModeFlags flags; FieldNumbers numbers; std::vector<std::string> fields; } rows[]{
        {{.IsInches = true},
         {.Frequency = 10.368L, .RodDiameter = 0.0945L, .BoomDiameter = 0.5L},
         {"10.368 GHz", "rod 0.0945 inches", "round 0.5 inches"}},
        {{.IsStrip = true, .IsSquareBoom = true, .IsInches = true},
         {.Frequency = 2.32L, .ElementWidth = 0.1875L, .ElementThickness = 0.02L, .BoomWidth = 0.75L},
         {"2.32 GHz", "strip 0.1875 \u00d7 0.02 inches", "square 0.75 inches"}},
        {{},
         {.Frequency = 1.2965L, .RodDiameter = 2.4L, .BoomDiameter = 12.7L},
         {"1.2965 GHz", "rod 2.4 mm", "round 12.7 mm"}},
        {{.IsStrip = true, .IsSquareBoom = true},
         {.Frequency = 24L, .ElementWidth = 1.25L, .ElementThickness = 0.3L, .BoomWidth = 10L},
         {"24 GHz", "strip 1.25 \u00d7 0.3 mm", "square 10 mm"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields.front());
        const TScalingData data = Calculate(row.numbers, row.flags);
        const AntennaModel model = ComputeModel(Design::OldNarrow, data, row.flags);
        const TitleBlock block = MakeTitleBlock(model, data, row.flags, kSheetDate);
        // At least four fields, so that indexes 1 to 3 exist.
        ASSERT_GE(block.fields.size(), 4U);
        EXPECT_EQ(block.fields[1].value, row.fields[0]);
        EXPECT_EQ(block.fields[2].value, row.fields[1]);
        EXPECT_EQ(block.fields[3].value, row.fields[2]);
    }

    // In inches, the first page of the sheet must carry this heading for the rounded results.
    const WorkshopCase c = CaseOf(Design::OldWide, 10.368L, true);
    const paper::Document sheet = BuildSheetDocument(c, {}, kSheetDate);
    const auto texts = TextsOf(sheet.pages.front());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const paper::Text* text) {
        return text->text == "Results, as shown in the results window, rounded";
    }));
}

INSTANTIATE_TEST_SUITE_P(OldAndNewDesigns, SheetTables, ::testing::ValuesIn(BenchCases()),
                         [](const auto& info) { return info.param.name; });

// An 8-bit greyscale raster, as pdftoppm -gray writes it.
TEST(DrawingRaster, TheDatumToTheLastDirectorMeasuresWhatTheScaleBarSays)
{
    HALVANE_REQUIRE_TOOL(pdftoppm, "pdftoppm");
    for (const auto& [design, frequency] : {std::pair{Design::OldWide, 1.296L},
                                            {Design::NewNarrow, 10.368L},
                                            {Design::OldNarrow, 0.5L}}) {
        SCOPED_TRACE(std::string(DesignInfo(design).id) + " at " +
                     std::to_string(static_cast<double>(frequency)) + " GHz");
        const ScratchFolder folder;
        const auto drawn = Calculated(design, frequency);
        const Drawing drawing = MakeDrawing(drawn.model, drawn.title);
        paper::WritePdf(DrawingDocument(drawn.model, drawn.title, {}, kSheetDate),
                        folder / "drawing.pdf");
        // -r 300 -gray -singlefile writes a single greyscale image, page.pgm, for the one-page
        // drawing; pdftoppm adds the extension itself.
        ASSERT_EQ(RunTool(pdftoppm, {"-r", "300", "-gray", "-singlefile",
                                     (folder / "drawing.pdf").string(), (folder / "page").string()})
                      .status,
                  0);
        const Raster raster = ReadPgm(folder / "page.pgm");
        ASSERT_GT(raster.width, 0);
        // 300 / 25.4 ≈ 11.81 pixels per millimetre, so a point 20 mm down the page falls in row
        // 236.
        constexpr double kPixelsPerMm = 300.0 / 25.4;
        const auto row = [&](double mm) {
            return static_cast<int>(std::lround(mm * kPixelsPerMm));
        };

        // Across the elements just above the boom, where the plate and every
        // loop cross: the first run is the datum, the last the last director.
        const DrawnView& side = drawing.side;
        // The lowest element is either the plate or the loop with the smallest diameter; a row a
        // third of that height above the boom's top crosses every element.
        double lowest = drawn.model.RPHeight;
        for (const Part& part : drawn.model.parts)
            if (part.loopLength)
                lowest = std::min(lowest, *part.loopLength / 3.14159);
        // Each run is used as a pair of first and last pixel, and its middle is taken as the
        // element's position.
        const auto elements = raster.Runs(row(side.boomTop - side.scale.paper(lowest) / 3.0));
        ASSERT_GE(elements.size(), 2U);
        const double datum = (elements.front().first + elements.front().second) / 2.0;
        const double lastDirector = (elements.back().first + elements.back().second) / 2.0;

        const auto bar = raster.Runs(row(side.bar.start.y + side.bar.height / 2.0));
        ASSERT_FALSE(bar.empty());
        // The bar's length in pixels counts both end pixels of its first run.
        const double barPixels = bar.front().second - bar.front().first + 1;

        // If the elements span 1000 px and a 500 mm bar spans 200 px, the measured length is 2500
        // mm; it must lie within 0.5% of the last position.
        const double measured = (lastDirector - datum) / barPixels * side.bar.realLength;
        EXPECT_NEAR(measured, drawn.model.lastPosition(), 0.005 * drawn.model.lastPosition());
    }
}

TEST(DrawingSvg, IsOneWellFormedPageWithTheDrawingsTexts)
{
    const ScratchFolder folder;
    const auto drawn = Calculated(Design::NewWide, 5.76L);
    const Drawing drawing = MakeDrawing(drawn.model, drawn.title);
    paper::WriteSvg(drawing.page, folder / "drawing.svg", "Drawing");
    std::ifstream in(folder / "drawing.svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t svgElements = 0;
    // Counting every "<svg" shows that the file holds one svg element and nothing nested in it.
    for (std::size_t at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 1))
        ++svgElements;
    EXPECT_EQ(svgElements, 1U);
    for (const std::string& expected :
         {std::string("New wide-band design"), std::string("5.7600 GHz"), std::string("datum"),
          std::string("D12"), std::string("Wide-band driven element (mm)")})
        EXPECT_NE(svg.find(expected), std::string::npos) << expected;
    // The check runs only where xmllint is found; with --noout it prints nothing and exits with
    // status 0 for a well-formed file.
    if (const auto xmllint = paper::testing::FindTool("xmllint")) {
        EXPECT_EQ(RunTool(*xmllint, {"--noout", (folder / "drawing.svg").string()}).status, 0);
    }
}

// A page added after the drawing (a prediction's plot) is a page of the
// sheet: counted in every footer and carrying one itself.
TEST(SheetAppendix, IsCountedInEveryPagesNumber)
{
    const auto drawn = Calculated(Design::OldNarrow, 2.32L);
    const std::vector<ResultRow> rows = ResultRows(drawn.model, drawn.data, {}, '.');
    // An empty landscape A4 page stands in for the appended plot.
    const paper::Page appendix{paper::Paper::A4, paper::Orientation::Landscape, {}};
    const paper::Document sheet = MakeBuildSheet(drawn.model, rows, drawn.title, HandMadeCutList(),
                                                 {}, kSheetDate, std::span(&appendix, 1));
    const std::size_t pages = sheet.pages.size();
    ASSERT_GE(pages, 4U);
    for (std::size_t i = 0; i < pages; ++i) {
        // The text must match exactly: with one appended page after a four-page sheet, the last
        // footer would read "page 5 of 5".
        const std::string footer = "page " + std::to_string(i + 1) + " of " + std::to_string(pages);
        const auto& primitives = sheet.pages[i].primitives;
        EXPECT_TRUE(std::any_of(primitives.begin(), primitives.end(), [&](const auto& primitive) {
            const auto* text = std::get_if<paper::Text>(&primitive);
            return text != nullptr && text->text == footer;
        })) << footer;
    }
    // The appended page stays last and keeps its own orientation.
    EXPECT_EQ(sheet.pages.back().orientation, paper::Orientation::Landscape);
}

}  // namespace
}  // namespace halvane
