// The template measured as a builder would: every page printed at 600 dpi,
// the marks and alignment marks found in the picture, and each mark's
// distance from the datum carried from piece to piece through the alignment
// marks, as the taped-up strips carry it along the boom.
#include "core/paper/PaperTestSupport.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/workshop/TemplateCases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using paper::testing::Raster;
using paper::testing::ReadPgm;

using paper::testing::RunTool;
using paper::testing::ScratchFolder;

constexpr double kDpi = 600.0;
constexpr double kPixelsPerMm = kDpi / 25.4;

int Row(double mm)
{
    return static_cast<int>(mm * kPixelsPerMm);
}

// The centres, in mm from the page's left edge, of the lines that cross every
// row of the band from top to bottom (mm from the page's top). Each centre is
// the darkness-weighted mean over the line's columns and their anti-aliased
// edges, so it is finer than a pixel.
std::vector<double> LinesAcross(const Raster& raster, double top, double bottom)
{
    const int first = Row(top);
    const int last = Row(bottom);
    const auto crossing = [&](int x) {
        for (int y = first; y <= last; ++y)
            if (raster.At(x, y) >= 128)
                return false;
        return true;
    };
    // Background is white or the overlaps' light grey: neither weighs.
    const auto weight = [&](int x) {
        double sum = 0;
        for (int y = first; y <= last; ++y)
            sum += std::max(0, 224 - raster.At(x, y));
        return sum;
    };
    std::vector<double> centres;
    for (int x = 0; x < raster.width; ++x) {
        if (!crossing(x))
            continue;
        int end = x;
        while (end + 1 < raster.width && crossing(end + 1))
            ++end;
        double sum = 0;
        double moment = 0;
        for (int c = std::max(0, x - 3); c <= std::min(raster.width - 1, end + 3); ++c) {
            sum += weight(c);
            moment += weight(c) * (c + 0.5);
        }
        centres.push_back(moment / sum / kPixelsPerMm);
        x = end;
    }
    return centres;
}

// Lengths in mm of the dark runs along one row, anti-aliased ends counted by
// their coverage, longest first.
std::vector<double> BarsAlong(const Raster& raster, double y)
{
    const int row = Row(y);
    std::vector<double> lengths;
    for (int x = 0; x < raster.width; ++x) {
        if (raster.At(x, row) >= 128)
            continue;
        int end = x;
        while (end + 1 < raster.width && raster.At(end + 1, row) < 128)
            ++end;
        double coverage = 0;
        for (int c = std::max(0, x - 2); c <= std::min(raster.width - 1, end + 2); ++c)
            coverage += (255.0 - raster.At(c, row)) / 255.0;
        lengths.push_back(coverage / kPixelsPerMm);
        x = end;
    }
    std::sort(lengths.rbegin(), lengths.rend());
    return lengths;
}

struct RasterRow {
    const char* name;
    Design design;
    double frequency;
    Datum datum;
};

class TemplateRaster : public ::testing::TestWithParam<RasterRow> {};

TEST_P(TemplateRaster, EveryMarkPrintsWithinATenthOfAMillimetreOfItsPosition)
{
    HALVANE_REQUIRE_TOOL(pdftoppm, "pdftoppm");
    const RasterRow& row = GetParam();
    TemplateSettings settings;
    settings.overhangStart = 30.0;
    settings.overhangEnd = 40.0;
    settings.datum = row.datum;
    const BoomTemplate t = MakeBoomTemplate(testing::ModelAt(row.design, row.frequency), settings,
                                            testing::FixedInfo(row.frequency));
    const ScratchFolder folder;
    paper::WritePdf(t.document, folder / "template.pdf");
    ASSERT_EQ(RunTool(pdftoppm, {"-r", "600", "-gray", (folder / "template.pdf").string(),
                                 (folder / "page").string()})
                  .status,
              0);

    const std::size_t pages = t.document.pages.size();
    const auto pageFile = [&](std::size_t page) {
        // pdftoppm pads the page number to the width of the last one.
        std::string number = std::to_string(page);
        number.insert(0, std::to_string(pages).size() - number.size(), '0');
        return folder / ("page-" + number + ".pgm");
    };

    double largest = 0;
    double jointFromDatum = 0;  // the left joint of the current piece, as measured
    for (std::size_t page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Raster raster = ReadPgm(pageFile(page));
        ASSERT_GT(raster.width, 0) << "no readable raster";

        const std::vector<double> bars = BarsAlong(raster, 10.0 + 5.5 + 0.6);
        ASSERT_GE(bars.size(), 2u);
        EXPECT_NEAR(bars[0], 101.6, 0.1) << "4 in bar";
        EXPECT_NEAR(bars[1], 100.0, 0.1) << "100 mm bar";

        for (const TemplateSegment& segment : t.segments) {
            if (segment.page != static_cast<int>(page))
                continue;
            SCOPED_TRACE("segment " + std::to_string(segment.number));
            const double top = segment.stripTop;
            const double centre = top + kTemplateStripHeight / 2;
            // Above the centre-punch crosses: the band only the mark lines cross.
            const std::vector<double> marks = LinesAcross(raster, top + 0.5, centre - 1.0);
            const double below = top + kTemplateStripHeight + 0.6;
            const std::vector<double> joints =
                LinesAcross(raster, below, below + kTemplateJointLength - 0.4);
            ASSERT_EQ(marks.size(), segment.marks.size()) << "marks printed";
            ASSERT_EQ(joints.size(), segment.joints.size()) << "alignment marks printed";

            // The first piece is read from the datum's own mark, every other
            // from the alignment mark it shares with the piece before.
            double originX = 0;
            double originFromDatum = 0;
            if (segment.number == 1) {
                const auto datum =
                    std::find_if(segment.marks.begin(), segment.marks.end(), [&](int i) {
                        return t.marks[i].fromDatum == 0 && t.marks[i].name != "boom end";
                    });
                ASSERT_NE(datum, segment.marks.end());
                originX = marks[datum - segment.marks.begin()];
            } else {
                originX = joints.front();
                originFromDatum = jointFromDatum;
            }
            for (std::size_t i = 0; i < marks.size(); ++i) {
                const TemplateMark& mark = t.marks[segment.marks[i]];
                const double measured = originFromDatum + (marks[i] - originX);
                EXPECT_NEAR(measured, mark.fromDatum, 0.1) << mark.name;
                largest = std::max(largest, std::abs(measured - mark.fromDatum));
            }
            if (segment.number < static_cast<int>(t.segments.size()))
                jointFromDatum = originFromDatum + (joints.back() - originX);
        }
    }
    std::cout << "[          ] largest mark error " << largest << " mm over " << pages
              << " pages\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designs, TemplateRaster, ::testing::Values(
    RasterRow{"OldWide1296",    Design::OldWide,   1.296,  Datum::ReflectorPlate},
    RasterRow{"OldNarrow1296",  Design::OldNarrow, 1.296,  Datum::BoomStart},
    RasterRow{"NewNarrow10368", Design::NewNarrow, 10.368, Datum::ReflectorPlate},
    RasterRow{"OldWide24048",   Design::OldWide,   24.048, Datum::ReflectorPlate}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace halvane
