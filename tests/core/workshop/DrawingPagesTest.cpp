// The drawing and the sheet over the range a builder reaches: every paper,
// every design from 0.5 to 24.048 GHz (the template's reach), both units and
// overhangs from none to the longest boom: no line runs through a text.
#include "core/workshop/DrawingSupport.hpp"

#include "core/paper/SegmentGeometry.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/Documents.hpp"
#include "core/workshop/Drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvane {
namespace {

// The four papers every case is drawn on; the sheet is checked only on the first two, as the
// condition in the test's innermost loop shows.
constexpr paper::Paper kPapers[]{paper::Paper::A4, paper::Paper::Letter, paper::Paper::A3,
                                 paper::Paper::Legal};

// Builds one case from the frequency alone, leaving every other field number at its default; only
// the third of the three positional flags follows `inches`.
WorkshopCase CaseOf(Design design, long double frequency, bool inches)
{
    const ModeFlags flags{false, false, inches};
    WorkshopCase c;
    // Calculate has to run first, because ComputeModel builds the model from its scaling data.
    c.data = Calculate(FieldNumbers{.Frequency = frequency}, flags);
    c.model = ComputeModel(design, c.data, flags);
    c.flags = flags;
    return c;
}

std::string NameOf(Design design, long double frequency, paper::Paper paper)
{
    return std::string(DesignInfo(design).id) + " at " + std::to_string(double(frequency)) +
           " GHz on " + std::string(paper::PaperName(paper));
}

// Every line against every text of the page: a line may end at a text's
// edge, never pass through it.
void ExpectNoLineThroughText(const paper::Page& page, const std::string& what)
{
    // All texts are collected before any line is checked, so that every line can be set against
    // every non-empty text; empty texts are left out.
    std::vector<const paper::Text*> texts;
    std::vector<const paper::Line*> lines;
    for (const paper::Primitive& primitive : page.primitives) {
        // std::get_if yields nullptr for any other alternative, so rectangles, circles and every
        // other kind of primitive are skipped.
        if (const auto* text = std::get_if<paper::Text>(&primitive); text && !text->text.empty())
            texts.push_back(text);
        else if (const auto* line = std::get_if<paper::Line>(&primitive))
            lines.push_back(line);
    }
    for (const paper::Text* text : texts) {
        // The text's box is computed once per text rather than once per line.
        const paper::Box box = paper::TextBox(*text);
        for (const paper::Line* line : lines)
            if (testing::Crosses(line->from, line->to, box)) {
                ADD_FAILURE() << what << ": a line from (" << line->from.x << ", " << line->from.y
                              << ") to (" << line->to.x << ", " << line->to.y << ") runs through '"
                              << text->text << "'";
                // Stops after the first crossing, so a page fails once rather than once for each
                // offending line.
                return;
            }
    }
}

// Covers each design at 5 frequencies, in 2 units, with 4 overhangs and on 4 papers; the sheet is
// added on A4 and Letter.
TEST(DrawingPages, NoLineRunsThroughATextOnTheDrawingOrTheSheet)
{
    for (const DesignEntry& entry : Designs())
        for (const long double frequency : {0.5L, 1.296L, 2.32L, 10.368L, 24.048L})
            for (const bool inches : {false, true})
                for (const double overhang : {0.0, 30.0, 300.0, 10000.0}) {
                    // The case depends on neither paper nor overhang, so it is built once, outside
                    // the paper loop.
                    const WorkshopCase c = CaseOf(entry.design, frequency, inches);
                    for (const paper::Paper paper : kPapers) {
                        const std::string what = NameOf(entry.design, frequency, paper) +
                                                 (inches ? " in inches" : "") + ", overhangs " +
                                                 std::to_string(overhang) + " mm";
                        WorkshopSettings settings;
                        settings.paper = paper;
                        // Both ends get the same overhang; at 0 no boom runs beyond the plate or
                        // the last director.
                        settings.cutList.overhangStart = overhang;
                        settings.cutList.overhangEnd = overhang;
                        ExpectNoLineThroughText(
                            DrawingPageOf(c, settings, testing::kSheetDate).page,
                            what + ", drawing");
                        // Every page of the sheet is checked, not just the drawing.
                        if (paper == paper::Paper::A4 || paper == paper::Paper::Letter)
                            for (const paper::Page& page :
                                 BuildSheetDocument(c, settings, testing::kSheetDate).pages)
                                ExpectNoLineThroughText(page, what + ", sheet");
                    }
                }
}

}  // namespace
}  // namespace halvane
