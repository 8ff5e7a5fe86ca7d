// The warnings of a build that cannot work, as one sentence each with its
// figures, and the same sentences on every workshop document.
#include "core/BuilderWarnings.hpp"

#include "core/DesignRegistry.hpp"
#include "core/workshop/Documents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace halvane {
namespace {

// Runs Calculate on the field numbers, then computes the model of the design ChooseDesign picks
// for the given band with the twelve-element switch off. The model, the scaling data and the flags
// are bundled into the case that every warning and document function takes.
WorkshopCase CaseOf(const FieldNumbers& numbers, ModeFlags flags = {}, bool narrow = false)
{
    const TScalingData data = Calculate(numbers, flags);
    return {ComputeModel(ChooseDesign(narrow, false), data, flags), data, flags};
}

// Each expected warning is a lead sentence followed by one of these two endings: kTail for a boom
// too wide, kFar for loops stretched too far.
const std::string kTail =
    "; no reference design has such a boom, so the antenna may not work "
    "as calculated.";
const std::string kFar =
    " than the frequency alone would, more than 10 %; so far from the "
    "reference designs the antenna may not work as calculated.";

// The separator is the decimal mark used in the figures, so the inch row shows "0,500" and "35,5".
// The notes must be the same sentences in the same order, each prefixed with "Warning: ".
TEST(WorkshopWarnings, SayWhatIsWrongWithTheFiguresInTheCasesUnit)
{
    const FieldNumbers wideStripOnAThickBoom{.Frequency = 1.296L,
                                             .ElementWidth = 45.0L,
                                             .ElementThickness = 0.5L,
                                             .BoomDiameter = 75.0L};
    // clang-format off
    const struct {
        const char* name; FieldNumbers numbers; ModeFlags flags; char separator;
        std::vector<std::string> expected;
    } rows[] = {
        {"StartSizesAtTheReference", {}, {}, '.', {}},
        {"StartSizesAt10GHz", {.Frequency = 10.368L}, {}, '.', {
            "the boom (round 12.70 mm) is wider than the smallest loop's centre-line diameter "
            "(9.94 mm, D81 to D90)" + kTail,
            "the corrections for the boom and the element stock make every loop 35.5 % longer" + kFar}},
        {"InInchesWithAComma", {.Frequency = 10.368L, .RodDiameter = 0.0945L, .BoomDiameter = 0.5L},
         {.IsInches = true}, ',', {
            "the boom (round 0,500 in) is wider than the smallest loop's centre-line diameter "
            "(0,392 in, D81 to D90)" + kTail,
            "the corrections for the boom and the element stock make every loop 35,5 % longer" + kFar}},
        // A director loop 6.7 wavelengths long; the boom is still narrower than the loops.
        {"ThickRodAt30GHz", {.Frequency = 30.0L, .RodDiameter = 8.0L}, {}, '.', {
            "the corrections for the boom and the element stock make every loop 640.3 % longer" + kFar}},
        // The width's negative correction makes up for most of the boom's.
        {"BoomAloneTooWide", wideStripOnAThickBoom, {.IsStrip = true}, '.', {
            "the boom (round 75.00 mm) is wider than the smallest loop's centre-line diameter "
            "(62.28 mm, D81 to D90)" + kTail}},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Adds the row name to any failure inside this iteration.
        SCOPED_TRACE(row.name);
        const WorkshopCase c = CaseOf(row.numbers, row.flags);
        EXPECT_EQ(WorkshopWarnings(c, row.separator), row.expected);
        std::vector<std::string> notes = WorkshopWarningNotes(c, row.separator);
        // ASSERT here keeps the loop below from indexing past the shorter list.
        ASSERT_EQ(notes.size(), row.expected.size());
        for (std::size_t i = 0; i < notes.size(); ++i)
            EXPECT_EQ(notes[i], "Warning: " + row.expected[i]);
    }
}

// Every text of the pages in order, one space between them: the lines a
// sentence was wrapped into read as the sentence again.
std::string TextOf(const std::vector<paper::Page>& pages)
{
    // The texts are joined in page order and then primitive order, with a trailing space left
    // after the last one.
    std::string text;
    for (const paper::Page& page : pages)
        for (const paper::Primitive& primitive : page.primitives)
            if (const auto* t = std::get_if<paper::Text>(&primitive))
                text += t->text + ' ';
    return text;
}

// Warnings are expected at 10.368 GHz and none at 1.296 GHz. When warnings exist they must lead
// the cut list's notes and appear in the text of the drawing, the build sheet and the boom
// template. With none, the word "Warning" must not appear on any of them.
TEST(WorkshopWarnings, StandOnTheCutListTheSheetTheDrawingAndTheTemplate)
{
    // A fixed time for the documents, so their text does not depend on the clock.
    const std::chrono::sys_seconds date{std::chrono::seconds{1700000000}};
    const WorkshopSettings settings;
    for (const auto& [frequency, warned] : {std::pair{10.368L, true}, std::pair{1.296L, false}}) {
        SCOPED_TRACE(static_cast<double>(frequency));
        const WorkshopCase c = CaseOf({.Frequency = frequency});
        const std::vector<std::string> notes = WorkshopWarningNotes(c);
        ASSERT_EQ(notes.size(), warned ? 2U : 0U);

        const CutListTables tables = WorkshopCutListTables(c, settings.cutList);
        // The cut list may carry further notes after the warnings, so only its leading entries are
        // compared.
        ASSERT_GE(tables.notes.size(), notes.size());
        EXPECT_EQ(std::vector(tables.notes.begin(),
                              tables.notes.begin() + static_cast<std::ptrdiff_t>(notes.size())),
                  notes);

        // DrawingPageOf gives a single page, which is wrapped in a vector for TextOf.
        const std::string drawing = TextOf({DrawingPageOf(c, settings, date).page});
        const std::string sheet = TextOf(BuildSheetDocument(c, settings, date).pages);
        const std::string boomTemplate = TextOf(TemplateOf(c, settings, date).document.pages);
        for (const std::string& note : notes) {
            EXPECT_NE(drawing.find(note), std::string::npos) << note;
            EXPECT_NE(sheet.find(note), std::string::npos) << note;
            EXPECT_NE(boomTemplate.find(note), std::string::npos) << note;
        }
        if (!warned) {
            for (const std::string* text : {&drawing, &sheet, &boomTemplate})
                EXPECT_EQ(text->find("Warning"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace halvane
