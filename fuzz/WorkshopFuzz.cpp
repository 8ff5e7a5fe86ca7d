// The workshop's documents for any design, frequency (0.05 to 30 GHz),
// element and boom stock, unit and builder's settings: the cut list, the
// build sheet, the drawing and the boom template. Each is made or refused
// with the program's own error and its message; never a crash, another
// exception, a page a writer would refuse, a text that leaves its paper or
// lies over another text or under a line, or a template of more pages than
// its limit, with a mark whose label is missing.
//
// Input: bytes read in turn for the design, the frequency, the stock, the
// unit and the settings; whatever runs out reads as zero.
#include "FuzzOracle.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/ScalingData.hpp"
#include "core/paper/PaperError.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SegmentGeometry.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/Documents.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace halvane;
using namespace halvane::fuzz;

constexpr double kLowestGHz = 0.05;
constexpr double kHighestGHz = 30.0;

// Spread evenly over the decades between low and high.
double LogBetween(FuzzedDataProvider& input, double low, double high)
{
    const double t = input.ConsumeProbability<double>();
    return low * std::pow(high / low, t);
}

// A setting as a builder might give it: mostly none or a few millimetres,
// sometimes anything up to the Build window's limit of ten metres.
double Setting(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: return 0.0;
        case 1: return input.ConsumeFloatingPointInRange(0.0, 5.0);
        case 2: return input.ConsumeFloatingPointInRange(0.0, 100.0);
        default: return input.ConsumeFloatingPointInRange(0.0, 10000.0);
    }
}

// What every page must hold to: a page the writers take, every text on its
// paper, none over another and no line through one.
void CheckPages(const paper::Document& document, const std::string& what)
{
    try {
        paper::CheckDocument(document);
    } catch (const paper::PaperError& error) {
        Fail(what + ": a page the writers refuse: " + error.what());
    }
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const paper::Page& page = document.pages[p];
        const paper::Size size = page.size();
        std::vector<paper::Box> boxes;
        std::vector<const paper::Text*> texts;
        std::vector<const paper::Line*> lines;
        for (const paper::Primitive& primitive : page.primitives) {
            if (const auto* text = std::get_if<paper::Text>(&primitive)) {
                if (text->text.empty())
                    continue;
                texts.push_back(text);
                boxes.push_back(paper::TextBox(*text));
            } else if (const auto* line = std::get_if<paper::Line>(&primitive)) {
                lines.push_back(line);
            }
        }
        // Messages are made only for a finding: this loop is the target's hot path.
        const auto where = [&] { return what + ", page " + std::to_string(p + 1) + ": "; };
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const paper::Box& a = boxes[i];
            if (!(a.left >= 0 && a.top >= 0 && a.right <= size.width && a.bottom <= size.height))
                Fail(where() + "'" + texts[i]->text + "' leaves the paper");
            for (const paper::Line* line : lines) {
                if (std::max(line->from.x, line->to.x) <= a.left ||
                    std::min(line->from.x, line->to.x) >= a.right ||
                    std::max(line->from.y, line->to.y) <= a.top ||
                    std::min(line->from.y, line->to.y) >= a.bottom)
                    continue;
                if (testing::Crosses(line->from, line->to, a))
                    Fail(where() + "a line runs through '" + texts[i]->text + "'");
            }
        }
        // Pairs that share some width, found by sweeping from the left.
        std::vector<std::size_t> order(boxes.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
        for (std::size_t n = 0; n < order.size(); ++n)
            for (std::size_t m = n + 1;
                 m < order.size() && boxes[order[m]].left < boxes[order[n]].right; ++m)
                if (paper::Overlaps(boxes[order[n]], boxes[order[m]]))
                    Fail(where() + "'" + texts[order[n]]->text + "' lies over '" +
                         texts[order[m]]->text + "'");
    }
}

void CheckTemplate(const BoomTemplate& t, const std::string& what)
{
    Require(!t.document.pages.empty() &&
                t.document.pages.size() <= static_cast<std::size_t>(kTemplatePageLimit),
            what + ": " + std::to_string(t.document.pages.size()) + " pages");
    CheckPages(t.document, what);
    std::vector<int> pieces(t.marks.size(), 0);
    for (const TemplateSegment& segment : t.segments) {
        Require(segment.page >= 1 && segment.page <= static_cast<int>(t.document.pages.size()),
                what + ": a segment on no page");
        Require(segment.end - segment.start <= t.segmentLength + 1e-9,
                what + ": a segment longer than the paper holds");
        std::vector<std::string> printed;
        for (const paper::Primitive& primitive : t.document.pages[segment.page - 1].primitives)
            if (const auto* text = std::get_if<paper::Text>(&primitive))
                printed.push_back(text->text);
        std::sort(printed.begin(), printed.end());
        for (const int i : segment.marks) {
            ++pieces[i];
            for (const std::string& line : t.marks[i].label)
                if (!std::binary_search(printed.begin(), printed.end(), line))
                    Fail(what + ": segment " + std::to_string(segment.number) + " lacks '" + line +
                         "' of " + t.marks[i].name);
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] < 1)
            Fail(what + ": " + t.marks[i].name + " is on no segment");
}

// Runs one document: made, then checked; or refused with a message.
template <typename Make>
void Either(const std::string& what, Make&& make)
{
    try {
        make();
    } catch (const Error& error) {
        Require(!error.message().empty(), what + ": refused without a reason");
    } catch (const paper::PaperError& error) {
        Require(std::string(error.what()).size() > 0, what + ": refused without a reason");
    } catch (const std::exception& error) {
        Fail(what + ": threw " + error.what());
    } catch (...) {
        Fail(what + ": threw something other than an exception");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto designs = Designs();
    const Design design =
        designs[input.ConsumeIntegralInRange<std::size_t>(0, designs.size() - 1)].design;
    const double frequency = LogBetween(input, kLowestGHz, kHighestGHz);
    const auto bits = input.ConsumeIntegral<std::uint8_t>();
    const ModeFlags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    // Writing the files is slow and the pages were checked as the writers check
    // them; one input in four is written all the same.
    const bool write = (bits & 0x18) == 0x18;
    const double unit = flags.IsInches ? kMillimetresPerInch : 1.0;

    // Stock from a hair to a thick tube, in the unit of the case.
    FieldNumbers numbers;
    numbers.Frequency = frequency;
    numbers.RodDiameter = LogBetween(input, 0.2, 20.0) / unit;
    numbers.ElementWidth = LogBetween(input, 0.5, 30.0) / unit;
    numbers.ElementThickness = LogBetween(input, 0.1, 5.0) / unit;
    numbers.BoomDiameter = LogBetween(input, 3.0, 60.0) / unit;
    numbers.BoomWidth = LogBetween(input, 3.0, 60.0) / unit;

    WorkshopSettings settings;
    settings.cutList.jointAllowance = Setting(input);
    settings.cutList.overhangStart = Setting(input);
    settings.cutList.overhangEnd = Setting(input);
    constexpr int kSteps[]{16, 32, 64};
    settings.cutList.fractionStep = kSteps[input.ConsumeIntegralInRange(0, 2)];
    settings.datum = input.ConsumeBool() ? Datum::BoomStart : Datum::ReflectorPlate;
    constexpr paper::Paper kPapers[]{paper::Paper::A4, paper::Paper::Letter, paper::Paper::A3,
                                     paper::Paper::Legal};
    settings.paper = kPapers[input.ConsumeIntegralInRange(0, 3)];

    const std::string what = std::string(DesignInfo(design).id) + " at " +
                             std::to_string(frequency) + " GHz, flags " + std::to_string(bits & 7);
    WorkshopCase c;
    try {
        c.data = Calculate(numbers, flags);
        c.model = ComputeModel(design, c.data, flags);
        c.flags = flags;
    } catch (const Error&) {
        return 0;  // the results window says why; there is nothing to build
    } catch (...) {
        Fail(what + ": the calculation threw something other than the program's errors");
    }

    const std::chrono::sys_seconds date{std::chrono::seconds{1700000000}};
    Either(what + ", cut list", [&] { (void)WorkshopCutListTables(c, settings.cutList); });
    Either(what + ", sheet", [&] {
        const paper::Document sheet = BuildSheetDocument(c, settings, date);
        CheckPages(sheet, what + ", sheet");
        if (write)
            (void)paper::RenderPdf(sheet);
    });
    Either(what + ", drawing", [&] {
        const DrawingPage drawing = DrawingPageOf(c, settings, date);
        paper::Document document;
        document.pages.push_back(drawing.page);
        CheckPages(document, what + ", drawing");
        if (write)
            (void)paper::RenderSvg(drawing.page, drawing.title);
    });
    Either(what + ", template", [&] {
        const BoomTemplate t = TemplateOf(c, settings, date);
        CheckTemplate(t, what + ", template");
        if (write)
            (void)paper::RenderPdf(t.document);
    });
    return 0;
}
