// The PDF checked as a user would check it: pdfinfo for pages, sizes and
// metadata, pdftotext for the words, a 300 dpi raster measured in millimetres
// for the geometry.
#include "core/paper/PdfWriter.hpp"

#include "core/paper/PaperError.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>

namespace halvane::paper {
namespace {

using testing::Raster;
using testing::ReadPgm;

using testing::RunTool;
using testing::ScratchFolder;

// The texts hold characters outside ASCII: the multiplication, degree and plus-minus signs,
// fractions, an accented letter, an en dash and curly quotes. Reading them back therefore checks
// their encoding.
const std::vector<std::string> kTexts = {"Halvane build sheet",
                                         "Boom 25\u00D725 mm",
                                         "Bend 90\u00B0",
                                         "\u00B10.5 mm",
                                         "\u00BD\u00BC\u00BE",
                                         "Caf\u00E9 \u2013 \u201Cquoted\u201D",
                                         "Right end"};

// The first page uses the default paper, which the page-size checks show is A4 portrait; the
// second page is Letter landscape. The two solid lines at known places are what the raster test
// measures.
Document SampleDocument()
{
    Page first;
    first.primitives = {
        Line{{50.0, 40.0}, {150.0, 40.0}, {0.5}},    // 100 mm across, 40 mm from the top
        Line{{180.0, 60.0}, {180.0, 160.0}, {0.5}},  // 100 mm down
        Line{{20.0, 200.0}, {190.0, 200.0}, {0.3, kBlack, {3.0, 1.5}}},
        Rectangle{{20.0, 210.0}, 60.0, 20.0, Stroke{}, Grey(0.85)},
        Rectangle{{90.0, 210.0}, 20.0, 20.0, std::nullopt, Colour{0.8, 0.1, 0.1}},
        Circle{{140.0, 220.0}, 10.0, Stroke{0.4, kBlack, {1.0}}, std::nullopt},
    };
    // The texts run down the page 8 mm apart from 70 mm, all below the 40 mm line.
    double y = 70.0;
    for (const std::string& text : kTexts) {
        first.primitives.push_back(Text{{20.0, y}, 11.0, Anchor::Start, Weight::Regular, text});
        y += 8.0;
    }
    first.primitives.push_back(
        Text{{105.0, 20.0}, 16.0, Anchor::Middle, Weight::Bold, "Loop Yagi for 23 cm"});
    // pdftotext is expected to read the λ back as "?", so this text is checked on its own rather
    // than in kTexts.
    first.primitives.push_back(
        Text{{190.0, 280.0}, 8.0, Anchor::End, Weight::Regular, "\u03BB/4 spacing"});
    Page second;
    second.paper = Paper::Letter;
    second.orientation = Orientation::Landscape;
    second.primitives = {Text{{20.0, 20.0}, 12.0, Anchor::Start, Weight::Bold, "Second page"}};

    Document document;
    document.pages = {first, second};
    document.title = "Build sheet \u2013 1296 MHz \u00D7 12";
    document.subject = "Loop Yagi";
    // A fixed date makes the CreationDate line checkable and the bytes repeatable.
    document.date = std::chrono::sys_seconds{std::chrono::seconds{1715000000}};
    return document;
}

// "Page    3 size:  841.89 x 595.276 pts" -> {841.89, 595.276} for every page.
std::vector<std::pair<double, double>> PageSizes(const std::string& info)
{
    std::vector<std::pair<double, double>> sizes;
    // Captures the width and height in points from each per-page size line that pdfinfo prints.
    const std::regex pattern(R"(Page +\d+ size: +([0-9.]+) x ([0-9.]+) pts)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    }
    return sizes;
}

TEST(PdfWriter, PdfinfoSeesThePagesAndTheMetadata)
{
    HALVANE_REQUIRE_TOOL(pdfinfo, "pdfinfo");
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    WritePdf(SampleDocument(), path);

    // The -f and -l options ask pdfinfo for one size line per page from 1 to 2, and -isodates
    // prints the date in ISO form.
    const auto info = RunTool(pdfinfo, {"-isodates", "-f", "1", "-l", "2", path.string()});
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("Pages:           2\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Title:           Build sheet \u2013 1296 MHz \u00D7 12\n"),
              std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("Subject:         Loop Yagi\n"), std::string::npos);
    // The writer sets the author itself; the document has no author field set here.
    EXPECT_NE(info.output.find("Author:          Halvane\n"), std::string::npos);
    EXPECT_NE(info.output.find("CreationDate:    2024-05-06T12:53:20Z"), std::string::npos)
        << info.output;
    const auto sizes = PageSizes(info.output);
    ASSERT_EQ(sizes.size(), 2u) << info.output;
    EXPECT_NEAR(sizes[0].first, 595.276, 0.001);
    // A4 is 210 × 297 mm, which is 595.276 × 841.89 points at 72 points per inch. The second page
    // is Letter turned to landscape, 792 × 612 points.
    EXPECT_NEAR(sizes[0].second, 841.89, 0.001);
    EXPECT_NEAR(sizes[1].first, 792.0, 0.001);
    EXPECT_NEAR(sizes[1].second, 612.0, 0.001);
}

TEST(PdfWriter, EveryPageHasExactlyItsPaperSize)
{
    HALVANE_REQUIRE_TOOL(pdfinfo, "pdfinfo");
    // clang-format off
    const struct { Paper paper; Orientation orientation; double width; double height; } rows[] = {
        {Paper::A4,     Orientation::Portrait,  595.276, 841.890},
        {Paper::A4,     Orientation::Landscape, 841.890, 595.276},
        {Paper::Letter, Orientation::Portrait,  612.000, 792.000},
        {Paper::Letter, Orientation::Landscape, 792.000, 612.000},
        {Paper::A3,     Orientation::Portrait,  841.890, 1190.551},
        {Paper::A3,     Orientation::Landscape, 1190.551, 841.890},
        {Paper::Legal,  Orientation::Portrait,  612.000, 1008.000},
        {Paper::Legal,  Orientation::Landscape, 1008.000, 612.000},
    };
    // clang-format on
    Document document;
    for (const auto& row : rows) {
        // Adds one page per row, in row order, with no primitives.
        document.pages.push_back(Page{row.paper, row.orientation, {}});
    }
    const ScratchFolder folder;
    const auto path = folder / "sizes.pdf";
    WritePdf(document, path);
    const auto info = RunTool(pdfinfo, {"-f", "1", "-l", "8", path.string()});
    const auto sizes = PageSizes(info.output);
    ASSERT_EQ(sizes.size(), std::size(rows)) << info.output;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Points are millimetres / 25.4 × 72, so A3's 420 mm gives 1190.551.
        EXPECT_NEAR(sizes[i].first, rows[i].width, 0.002) << "page " << i + 1;
        EXPECT_NEAR(sizes[i].second, rows[i].height, 0.002) << "page " << i + 1;
    }
}

TEST(PdfWriter, PdftotextReadsEveryTextBack)
{
    HALVANE_REQUIRE_TOOL(pdftotext, "pdftotext");
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    WritePdf(SampleDocument(), path);
    // The "-" sends the text to standard output, which RunTool collects.
    const auto text = RunTool(pdftotext, {"-enc", "UTF-8", path.string(), "-"});
    ASSERT_EQ(text.status, 0);
    for (const std::string& expected : kTexts) {
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
    }
    for (const char* expected : {"Loop Yagi for 23 cm", "?/4 spacing", "Second page"}) {
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected;
    }
}

// An 8-bit greyscale raster, as pdftoppm -gray writes it.
TEST(PdfWriter, ALineOfOneHundredMillimetresPrintsOneHundredMillimetresLong)
{
    HALVANE_REQUIRE_TOOL(pdftoppm, "pdftoppm");
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    WritePdf(SampleDocument(), path);
    const auto result =
        RunTool(pdftoppm, {"-r", "300", "-gray", "-f", "1", "-l", "1", "-singlefile", path.string(),
                           (folder / "page").string()});
    ASSERT_EQ(result.status, 0);
    const Raster raster = ReadPgm(folder / "page.pgm");
    ASSERT_GT(raster.width, 0) << "no readable raster";
    // At 300 dpi a pixel is 25.4/300 ≈ 0.085 mm, so a 0.2 mm tolerance is about two pixels.
    constexpr double kMmPerPixel = 25.4 / 300.0;
    EXPECT_NEAR(raster.width * kMmPerPixel, 210.0, 0.2);
    EXPECT_NEAR(raster.height * kMmPerPixel, 297.0, 0.2);
    // Truncates to the pixel that contains the millimetre; for example, 40 mm is pixel 472.
    const auto pixel = [&](double mm) { return static_cast<int>(mm / kMmPerPixel); };

    // Across at 40 mm from the top: a flipped y would put it 40 mm from the bottom.
    const int row = pixel(40.0);
    int left = -1;
    int right = -1;
    // The first and last dark pixels anywhere on the row must be the ends of the 100 mm line.
    for (int x = 0; x < raster.width; ++x) {
        if (raster.Dark(x, row)) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    ASSERT_GE(left, 0) << "no line at 40 mm from the top";
    EXPECT_NEAR((right - left + 1) * kMmPerPixel, 100.0, 0.2);
    EXPECT_NEAR(left * kMmPerPixel, 50.0, 0.2);

    const int column = pixel(180.0);
    int top = -1;
    int bottom = -1;
    // The scan stops at 170 mm so that the dashed line at 200 mm, which crosses x = 180 mm, is not
    // counted.
    for (int y = pixel(50.0); y < pixel(170.0); ++y) {
        if (raster.Dark(column, y)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no line 180 mm from the left";
    EXPECT_NEAR((bottom - top + 1) * kMmPerPixel, 100.0, 0.2);
    EXPECT_NEAR(top * kMmPerPixel, 60.0, 0.2);
}

TEST(PdfWriter, TheSameDocumentGivesTheSameBytes)
{
    const Document document = SampleDocument();
    const std::string first = RenderPdf(document);
    // Rendering twice must give identical bytes, and the output must start with the PDF header.
    EXPECT_EQ(RenderPdf(document), first);
    EXPECT_EQ(first.rfind("%PDF-", 0), 0u);

    Document later = document;
    later.date += std::chrono::seconds{1};
    // A date one second later must change the bytes, which shows the written date comes from the
    // document, not the clock.
    EXPECT_NE(RenderPdf(later), first) << "the date must be the document's";
}

TEST(PdfWriter, RefusesWhatItCannotWriteFaithfully)
{
    // A document with no pages is refused.
    EXPECT_THROW(RenderPdf(Document{}), PaperError);

    Document document = SampleDocument();
    // The NaN sits in the second item of the second page, which the message must name.
    document.pages[1].primitives = {
        Text{{20.0, 20.0}, 12.0, Anchor::Start, Weight::Bold, "Second page"},
        Line{{0.0, std::numeric_limits<double>::quiet_NaN()}, {10.0, 10.0}, Stroke{}}};
    try {
        RenderPdf(document);
        FAIL() << "a NaN coordinate was written";
    } catch (const PaperError& error) {
        EXPECT_STREQ(error.what(),
                     "page 2, item 2 (line) has a coordinate that is not a finite number");
    }

    Document farFuture = SampleDocument();
    farFuture.date = std::chrono::sys_days{std::chrono::year{12000} / 1 / 1};
    // A date in the year 12000 is refused as well.
    EXPECT_THROW(RenderPdf(farFuture), PaperError);
}

TEST(PdfWriter, AFileThatCannotBeWrittenNamesThePath)
{
    const ScratchFolder folder;
    // The parent folder does not exist, so the message must carry the full path and the system's
    // reason.
    const auto path = folder / "missing" / "sheet.pdf";
    try {
        WritePdf(SampleDocument(), path);
        FAIL() << "no error";
    } catch (const PaperError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write '" + path.string() + "': No such file or directory");
    }
}

}  // namespace
}  // namespace halvane::paper
