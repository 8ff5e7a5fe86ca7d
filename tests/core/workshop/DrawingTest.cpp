// The drawing's primitives: every part where its position puts it at the
// view's scale, the enlarged detail, the loops, the scale bars, and labels
// that never overlap, for every design at three frequencies.
#include "core/workshop/DrawingSupport.hpp"

#include "core/paper/PaperError.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/CutList.hpp"
#include "core/workshop/Documents.hpp"
#include "core/workshop/Drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace halvane {
namespace {

using testing::Calculated;
using testing::DrawingCase;

constexpr double kTolerance = 1e-6;

// The vertical line or filled bar whose middle is at x and whose top is
// `top`, as the side view draws an element.
bool HasElement(const paper::Page& page, double x, double top)
{
    for (const paper::Primitive& primitive : page.primitives) {
        if (const auto* line = std::get_if<paper::Line>(&primitive)) {
            if (std::abs(line->from.x - x) < kTolerance && std::abs(line->to.x - x) < kTolerance &&
                std::abs(std::min(line->from.y, line->to.y) - top) < kTolerance)
                return true;
        } else if (const auto* bar = std::get_if<paper::Rectangle>(&primitive)) {
            if (std::abs(bar->topLeft.x + bar->width / 2.0 - x) < kTolerance &&
                std::abs(bar->topLeft.y - top) < kTolerance)
                return true;
        }
    }
    return false;
}

// Every part of the view's range stands where the scale puts it, as tall as
// it is: a loop one diameter above the boom, the plate its height about the
// loops' axis.
void ExpectPartsToScale(const AntennaModel& model, const paper::Page& page, const DrawnView& view,
                        int lastDirector)
{
    const double boomHeight = std::max(view.scale.paper(model.materials.boomSize), 0.15);
    for (const Part& part : model.parts) {
        if (part.director > lastDirector)
            break;
        const double x = view.datumX + view.scale.paper(part.position);
        double top = view.boomTop - 3.0;  // the wide-band block's mark
        if (part.kind == PartKind::ReflectorPlate)
            top = view.boomTop + boomHeight / 2.0 - view.scale.paper(LoopAxisOf(model).height) -
                  view.scale.paper(model.RPHeight) / 2.0;
        else if (part.loopLength)
            top = view.boomTop - view.scale.paper(*part.loopLength / std::numbers::pi);
        EXPECT_TRUE(HasElement(page, x, top)) << part.name << " at " << x << " mm, top " << top;
    }
}

void ExpectRoundScaleBar(const DrawnView& view)
{
    EXPECT_NEAR(view.bar.paperLength, view.scale.paper(view.bar.realLength), kTolerance);
    const double mantissa =
        view.bar.realLength / std::pow(10.0, std::floor(std::log10(view.bar.realLength)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << view.bar.realLength;
    EXPECT_GE(view.bar.paperLength, 10.0);
    EXPECT_LE(view.bar.paperLength, 50.0);
}

class DrawingOfEachDesign : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingOfEachDesign, DrawsEveryPartToScaleWithLabelsThatNeverOverlap)
{
    const auto drawn = Calculated(GetParam().design, GetParam().frequency);
    const AntennaModel& model = drawn.model;
    for (const paper::Paper paper :
         {paper::Paper::A4, paper::Paper::Letter, paper::Paper::A3, paper::Paper::Legal}) {
        SCOPED_TRACE(std::string(paper::PaperName(paper)));
        const Drawing drawing = MakeDrawing(model, drawn.title, {.paper = paper});
        const paper::Page& page = drawing.page;
        ASSERT_EQ(page.orientation, paper::Orientation::Landscape);
        const paper::Size size = page.size();

        ExpectPartsToScale(model, page, drawing.side, 1000);
        const Part& last = model.parts.back();
        const double lastX = drawing.side.datumX + drawing.side.scale.paper(last.position);
        EXPECT_LE(lastX, size.width - 10.0);
        ASSERT_FALSE(drawing.side.labelled.empty());
        EXPECT_EQ(drawing.side.labelled.front(), "RP");
        EXPECT_EQ(drawing.side.labelled.back(), last.name);
        ExpectRoundScaleBar(drawing.side);

        // The detail enlarges the first steps and shows each of them; the
        // twelve-director designs may have room enough in the whole view.
        if (model.groups.back().last <= 12 && !drawing.detail)
            continue;
        ASSERT_TRUE(drawing.detail.has_value());
        EXPECT_GT(drawing.detail->scale.paper(1.0), drawing.side.scale.paper(1.0));
        ExpectPartsToScale(model, page, *drawing.detail, 7);
        // The detail exists for its labels: every part inside it has one.
        std::vector<std::string> inDetail;
        for (const Part& part : model.parts)
            if (part.director <= 7)
                inDetail.push_back(part.name);
        EXPECT_EQ(drawing.detail->labelled, inDetail) << drawing.detail->scale.text();
        ExpectRoundScaleBar(*drawing.detail);

        // One circle for each loop length, as wide as the loop's diameter.
        std::vector<double> lengths;
        if (model.RLLength)
            lengths.push_back(*model.RLLength);
        if (model.DELength)
            lengths.push_back(*model.DELength);
        for (const DirectorGroup& group : model.groups)
            lengths.push_back(group.loopLength);
        for (const double length : lengths) {
            const double radius = drawing.loops.scale.paper(length / std::numbers::pi) / 2.0;
            const bool found = std::any_of(
                page.primitives.begin(), page.primitives.end(), [&](const paper::Primitive& p) {
                    const auto* circle = std::get_if<paper::Circle>(&p);
                    // Standing on a boom's cross-section, in whichever row.
                    return circle != nullptr && circle->stroke &&
                           std::abs(circle->radius - radius) < kTolerance &&
                           circle->centre.y + radius <= drawing.loops.boomTop + kTolerance;
                });
            EXPECT_TRUE(found) << "no loop of length " << length;
        }
        ExpectRoundScaleBar(drawing.loops);

        // Nothing leaves the paper and no two texts share any area.
        std::vector<paper::Box> boxes;
        for (const paper::Primitive& primitive : page.primitives) {
            if (const auto* text = std::get_if<paper::Text>(&primitive)) {
                const paper::Box box = paper::TextBox(*text);
                for (const paper::Box& other : boxes)
                    EXPECT_FALSE(paper::Overlaps(box, other)) << "\"" << text->text << "\"";
                boxes.push_back(box);
                EXPECT_GE(box.left, 5.0) << text->text;
                EXPECT_LE(box.right, size.width - 5.0) << text->text;
                EXPECT_GE(box.top, 5.0) << text->text;
                EXPECT_LE(box.bottom, size.height - 5.0) << text->text;
            }
        }
        EXPECT_NO_THROW(paper::CheckPage(page));
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, DrawingOfEachDesign, ::testing::ValuesIn(testing::DrawingCases()),
                         [](const auto& info) { return info.param.name; });

TEST(DrawingLabels, EveryElementWhereThereIsRoomElseARegularStepAndAlwaysTheLast)
{
    // The new designs' twelve directors all get a label in the detail; the
    // old designs' ninety are thinned in the whole view to a regular step.
    const auto old = Calculated(Design::OldNarrow, 1.296L);
    const Drawing oldDrawing = MakeDrawing(old.model, old.title);
    const std::vector<std::string>& labelled = oldDrawing.side.labelled;
    std::vector<int> directors;
    for (const std::string& name : labelled)
        if (name.size() == 3 && name[0] == 'D' && name != "D90")
            directors.push_back(std::stoi(name.substr(1)));
    ASSERT_GE(directors.size(), 2U);
    const int step = directors.front();
    EXPECT_TRUE(step == 5 || step == 10 || step == 20) << step;
    for (std::size_t i = 0; i < directors.size(); ++i)
        EXPECT_EQ(directors[i], step * static_cast<int>(i + 1));
    EXPECT_EQ(labelled.back(), "D90");

    const std::vector<std::string> everyPart{"RP",  "RL",  "DE",  "D01", "D02",
                                             "D03", "D04", "D05", "D06", "D07"};
    EXPECT_EQ(oldDrawing.detail->labelled, everyPart);
}

std::vector<std::string> Texts(const paper::Page& page)
{
    std::vector<std::string> texts;
    for (const paper::Primitive& primitive : page.primitives)
        if (const auto* text = std::get_if<paper::Text>(&primitive))
            texts.push_back(text->text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(DrawingMounting, ThePlateIsCentredOnTheDrivenLoopOrD01AndTheNoteSaysHowItSits)
{
    // clang-format off
    const struct { Design design; const char* loop; } rows[]{
        {Design::OldWide,   "D01"},  // the wide-band block has no loop
        {Design::NewWide,   "D01"},
        {Design::OldNarrow, "DE"},
        {Design::NewNarrow, "DE"},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(DesignInfo(row.design).id);
        const auto drawn = Calculated(row.design, 10.368L);
        const AntennaModel& model = drawn.model;
        const LoopAxis axis = LoopAxisOf(model);
        ASSERT_NE(axis.loop, nullptr);
        EXPECT_EQ(axis.loop->name, row.loop);
        EXPECT_DOUBLE_EQ(axis.height, model.materials.boomSize / 2.0 +
                                          *axis.loop->loopLength / std::numbers::pi / 2.0);
        const std::string note = PlateMountingNote(model, false);
        EXPECT_NE(note.find("centred on the loops' axis, the centre of the " +
                            std::string(row.loop) + " loop"),
                  std::string::npos)
            << note;
        EXPECT_NE(note.find(CutListLength(axis.height, false) + " mm above the boom's axis"),
                  std::string::npos)
            << note;

        const Drawing drawing = MakeDrawing(model, drawn.title);
        const std::vector<std::string> texts = Texts(drawing.page);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.starts_with("Mounting: every loop stands on top of the boom");
        }));
    }
    // At 10.368 GHz with the start sizes the plate reaches below the boom's top.
    const auto old = Calculated(Design::OldWide, 10.368L);
    EXPECT_NE(PlateMountingNote(old.model, false).find("its lower edge is 4.8"), std::string::npos)
        << PlateMountingNote(old.model, false);
}

TEST(DrawingBoom, IsDrawnWithItsOverhangsAndDimensionedAsTheCutListGivesIt)
{
    const auto drawn = Calculated(Design::OldWide, 2.32L);
    const AntennaModel& model = drawn.model;
    const DrawingOptions options{.overhangStart = 30.0, .overhangEnd = 45.5};
    const Drawing drawing = MakeDrawing(model, drawn.title, options);
    const DrawnView& side = drawing.side;
    EXPECT_NEAR(side.boomLeft, side.datumX - side.scale.paper(30.0), kTolerance);
    EXPECT_NEAR(side.boomRight, side.datumX + side.scale.paper(model.lastPosition() + 45.5),
                kTolerance);
    const CutList list = MakeCutList(model, 2.32, {.overhangStart = 30.0, .overhangEnd = 45.5});
    const std::vector<std::string> texts = Texts(drawing.page);
    EXPECT_TRUE(Has(texts, "boom " + CutListLength(list.boomLength, false))) << list.boomLength;
    EXPECT_TRUE(Has(texts, "30.00"));
    EXPECT_TRUE(Has(texts, "45.50"));
    EXPECT_LE(side.boomRight, drawing.page.size().width - 10.0);

    // Without overhangs the boom runs from the plate to the last director.
    const Drawing plain = MakeDrawing(model, drawn.title);
    EXPECT_NEAR(plain.side.boomLeft, plain.side.datumX, kTolerance);
    EXPECT_TRUE(Has(Texts(plain.page), "boom " + CutListLength(model.lastPosition(), false)));
}

TEST(DrawingBoom, TheDetailDrawsTheBoomBeforeThePlateAsItIsOrCutShorterThanItIs)
{
    // At 1:4 the 30 mm before the plate are 7.5 mm of paper: drawn whole, not
    // cut at 28 mm with break dashes that made it look longer than it is. A
    // boom too long for the room is cut, and then the cut boom with its dashes
    // stays shorter on paper than the boom.
    for (const Design design : {Design::OldWide, Design::OldNarrow})
        for (const double overhang : {5.0, 30.0, 34.0, 36.0, 300.0}) {
            SCOPED_TRACE(std::to_string(overhang) + " mm");
            const auto drawn = Calculated(design, 1.296L);
            const Drawing drawing =
                MakeDrawing(drawn.model, drawn.title, {.overhangStart = overhang});
            ASSERT_TRUE(drawing.detail.has_value());
            const DrawnView& detail = *drawing.detail;
            const double real = detail.scale.paper(overhang);
            const double drawnBefore = detail.datumX - detail.boomLeft;
            if (std::abs(drawnBefore - real) > kTolerance) {
                EXPECT_LT(drawnBefore + 1.8, real) << detail.scale.text();
            }
            if (overhang == 30.0) {
                EXPECT_EQ(detail.scale.text(), "1:4");
                EXPECT_NEAR(drawnBefore, 7.5, kTolerance);
            }
        }
}

TEST(DrawingBoom, ItsLengthNeverLiesOverTheDatumsMarkWhereTheBoomIsShortOnPaper)
{
    // In the 13 mm band the whole boom is a few centimetres on paper, and its
    // length, written at its middle, came down on the word "datum".
    for (const DesignEntry& entry : Designs())
        for (const long double frequency : {23.351248L, 24.048L})
            for (const long double rod : {0.2L, 2.4L, 8.0L})
                for (const long double boom : {3.0L, 12.7L, 60.0L}) {
                    FieldNumbers numbers;
                    numbers.Frequency = frequency;
                    numbers.RodDiameter = rod;
                    numbers.BoomDiameter = boom;
                    WorkshopCase c;
                    c.data = Calculate(numbers, {});
                    c.model = ComputeModel(entry.design, c.data, {});
                    for (const paper::Paper paper : {paper::Paper::A4, paper::Paper::Letter,
                                                     paper::Paper::A3, paper::Paper::Legal}) {
                        SCOPED_TRACE(std::string(entry.id) + " rod " + std::to_string(double(rod)) +
                                     " boom " + std::to_string(double(boom)) + " " +
                                     std::string(paper::PaperName(paper)));
                        // As the documents draw it, with the warnings this far
                        // from the reference designs taking room from the views.
                        WorkshopSettings settings;
                        settings.paper = paper;
                        const paper::Page page =
                            DrawingPageOf(c, settings, testing::kSheetDate).page;
                        std::vector<paper::Box> boxes;
                        for (const paper::Primitive& primitive : page.primitives)
                            if (const auto* text = std::get_if<paper::Text>(&primitive)) {
                                const paper::Box box = paper::TextBox(*text);
                                for (const paper::Box& other : boxes)
                                    EXPECT_FALSE(paper::Overlaps(box, other))
                                        << "\"" << text->text << "\"";
                                boxes.push_back(box);
                            }
                    }
                }
}

TEST(DrawingLoops, SayCentreLineForLengthAndDiameterAndGiveTheMandrelAsTheCutListDoes)
{
    for (const bool inches : {false, true}) {
        SCOPED_TRACE(inches ? "inches" : "mm");
        const auto drawn = Calculated(Design::OldNarrow, 10.368L);
        const Drawing drawing = MakeDrawing(drawn.model, drawn.title, {.inches = inches});
        const std::vector<std::string> texts = Texts(drawing.page);
        const CutList list = MakeCutList(drawn.model, 10.368, {});
        for (const CutItem& item : list.items) {
            if (item.kind != CutKind::Loop)
                continue;
            SCOPED_TRACE(item.name);
            // Under the loop's name: "centre-line:", its length and diameter,
            // then the mandrel.
            const std::vector<std::string> expected{
                item.name, "centre-line:", "length " + CutListLength(item.length, inches),
                "diameter " + CutListLength(item.length / std::numbers::pi, inches),
                "mandrel " + CutListLength(*item.mandrel, inches)};
            EXPECT_NE(std::search(texts.begin(), texts.end(), expected.begin(), expected.end()),
                      texts.end());
        }
        // Every position at the cut list's precision.
        for (const std::string& name : drawing.detail->labelled)
            EXPECT_TRUE(Has(texts, CutListLength(drawn.model.find(name)->position, inches)))
                << name;
    }
}

TEST(DrawingScale, TheLargestScaleOfTheSeriesThatFits)
{
    // clang-format off
    const struct { double real; double available; const char* text; } rows[] = {
        {7928.1, 259.0, "1:40"},
        {20552.0, 259.0, "1:100"},
        {997.7,  259.0, "1:4"},
        {100.0,  259.0, "2:1"},
        {10.0,   259.0, "20:1"},
        {259.0,  259.0, "1:1"},
        {600.0,  259.0, "1:2.5"},
    };
    // clang-format on
    for (const auto& row : rows) {
        const DrawingScale scale = FitScale(row.real, row.available);
        EXPECT_EQ(scale.text(), row.text) << row.real;
        EXPECT_LE(scale.paper(row.real), row.available);
    }
}

TEST(DrawingRefusal, ANegativeFrequencyIsRefusedRatherThanDrawnBehindThePlate)
{
    const auto drawn = Calculated(Design::OldWide, -1.296L);
    try {
        MakeDrawing(drawn.model, drawn.title);
        FAIL() << "drew an antenna whose elements lie behind the reflector plate";
    } catch (const paper::PaperError& e) {
        EXPECT_NE(std::string(e.what()).find("frequency must be above 0 GHz"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace halvane
