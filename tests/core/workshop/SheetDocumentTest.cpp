// The build sheet and the drawing as files, checked as a builder would:
// pdfinfo for pages and paper, pdftotext for the words, a 300 dpi raster for
// the scale, xmllint for the SVG.
#include "core/workshop/DrawingSupport.hpp"

#include "core/paper/PaperTestSupport.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/workshop/BuildSheet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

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
    SheetTable parts{"Parts", {{"Part", "Quantity", "Material", "Length (mm)"}, {}, {}}};
    parts.table.rows = {{"Boom", "1", "12.7 mm round tube", "8100.0"},
                        {"Reflector plate", "1", "1.5 mm aluminium sheet", "139.7 x 114.3"},
                        {"Short row"}};
    SheetTable elements{"Elements", {{"Element", "Loop length (mm)", "Drill at (mm)"}, {}, {}}};
    for (int n = 1; n <= 90; ++n)
        elements.table.rows.push_back({"D" + std::to_string(n) + " cut",
                                       std::to_string(200 + n) + ".5",
                                       std::to_string(1000 + 90 * n) + ".0"});
    return {parts, elements};
}

std::string PageText(const std::filesystem::path& pdftotext, const std::filesystem::path& pdf,
                     int page)
{
    const auto result = RunTool(pdftotext, {"-layout", "-f", std::to_string(page), "-l",
                                            std::to_string(page), pdf.string(), "-"});
    return result.output;
}

std::string Collapsed(std::string text)
{
    return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

struct SheetCase {
    const char* name;
    paper::Paper paper;
    double width;  // points, portrait
    double height;
};

class SheetOnEachPaper : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetOnEachPaper, HoldsTheTitleEveryResultTheCutListAndTheDrawingWithPageNumbers)
{
    HALVANE_REQUIRE_TOOL(pdfinfo, "pdfinfo");
    HALVANE_REQUIRE_TOOL(pdftotext, "pdftotext");
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    const auto drawn = Calculated(Design::OldNarrow, 2.32L);
    const std::vector<ResultRow> rows = ResultRows(drawn.model, drawn.data, {}, '.');
    const DrawingOptions options{.paper = GetParam().paper};
    const paper::Document sheet =
        MakeBuildSheet(drawn.model, rows, drawn.title, HandMadeCutList(), options, kSheetDate);
    paper::WritePdf(sheet, path);

    const int pages = static_cast<int>(sheet.pages.size());
    ASSERT_GE(pages, 3);
    const std::string info = RunTool(pdfinfo, {"-f", "1", "-l", "99", path.string()}).output;
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages)), std::string::npos) << info;
    const std::regex sizePattern(R"(Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)");
    int sized = 0;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), sizePattern);
         it != std::sregex_iterator(); ++it, ++sized) {
        const bool drawingPage = std::stoi((*it)[1]) == pages;
        const double width = std::stod((*it)[2]);
        const double height = std::stod((*it)[3]);
        EXPECT_NEAR(drawingPage ? height : width, GetParam().width, 0.5) << (*it)[0];
        EXPECT_NEAR(drawingPage ? width : height, GetParam().height, 0.5) << (*it)[0];
    }
    EXPECT_EQ(sized, pages);

    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PageText(pdftotext, path, page);
        EXPECT_NE(text.find("page " + std::to_string(page) + " of " + std::to_string(pages)),
                  std::string::npos)
            << "page " << page;
        all += Collapsed(text);
    }
    for (const std::string& expected :
         {std::string("Old narrow-band design"), std::string("2.3200 GHz"),
          std::string("round rod, diameter 2.4 mm"), std::string("round, diameter 12.7 mm"),
          std::string("millimetres"), "Halvane " + std::string(ProgramVersion()),
          std::string("2024-05-06"), std::string("Elements (continued)")})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
    for (const ResultRow& row : rows) {
        const std::string line =
            row.caption + " " + row.text + (row.unit.empty() ? "" : " ") + row.unit;
        EXPECT_NE(all.find(line), std::string::npos) << "the window's row \"" << line << "\"";
    }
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
        ASSERT_EQ(RunTool(pdftoppm, {"-r", "300", "-gray", "-singlefile",
                                     (folder / "drawing.pdf").string(), (folder / "page").string()})
                      .status,
                  0);
        const Raster raster = ReadPgm(folder / "page.pgm");
        ASSERT_GT(raster.width, 0);
        constexpr double kPixelsPerMm = 300.0 / 25.4;
        const auto row = [&](double mm) {
            return static_cast<int>(std::lround(mm * kPixelsPerMm));
        };

        // Across the elements just above the boom, where the plate and every
        // loop cross: the first run is the datum, the last the last director.
        const DrawnView& side = drawing.side;
        double lowest = drawn.model.RPHeight;
        for (const Part& part : drawn.model.parts)
            if (part.loopLength)
                lowest = std::min(lowest, *part.loopLength / 3.14159);
        const auto elements = raster.Runs(row(side.boomTop - side.scale.paper(lowest) / 3.0));
        ASSERT_GE(elements.size(), 2U);
        const double datum = (elements.front().first + elements.front().second) / 2.0;
        const double lastDirector = (elements.back().first + elements.back().second) / 2.0;

        const auto bar = raster.Runs(row(side.bar.start.y + side.bar.height / 2.0));
        ASSERT_FALSE(bar.empty());
        const double barPixels = bar.front().second - bar.front().first + 1;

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
    for (std::size_t at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 1))
        ++svgElements;
    EXPECT_EQ(svgElements, 1U);
    for (const std::string& expected :
         {std::string("New wide-band design"), std::string("5.7600 GHz"), std::string("datum"),
          std::string("D12"), std::string("Wide-band driven element (mm)")})
        EXPECT_NE(svg.find(expected), std::string::npos) << expected;
    if (const auto xmllint = paper::testing::FindTool("xmllint")) {
        EXPECT_EQ(RunTool(*xmllint, {"--noout", (folder / "drawing.svg").string()}).status, 0);
    }
}

}  // namespace
}  // namespace halvane
