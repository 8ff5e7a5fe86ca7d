/*
 * Assembles each workshop document of one case (build sheet, drawing to scale, boom template) from
 * the case's model, data and flags plus the builder's settings. OptionsOf and TitleOf are shared
 * by every document, so the build sheet, the drawing and its SVG page carry the same paper,
 * overhangs, unit, warnings and title block. The build sheet embeds the cut list's tables, with
 * the notes ordered warnings first and the plate mounting note last. The *Bytes functions only
 * render these documents, through the PDF writer or, for a drawing in SVG, the SVG writer.
 */
#include "core/workshop/Documents.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/DocumentTypes.hpp"
#include "core/ResultRows.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/workshop/BuildSheet.hpp"
#include "core/workshop/Drawing.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace halvane {

namespace {

// The overhangs come from the cut list's settings, so the drawn boom and the cut list's boom
// length agree; the unit follows the case's flags, not the settings.
DrawingOptions OptionsOf(const WorkshopCase& c, const WorkshopSettings& settings)
{
    return {.paper = settings.paper,
            .inches = c.flags.IsInches,
            .overhangStart = settings.cutList.overhangStart,
            .overhangEnd = settings.cutList.overhangEnd,
            .warnings = WorkshopWarningNotes(c)};
}

TitleBlock TitleOf(const WorkshopCase& c, std::chrono::sys_seconds date)
{
    return MakeTitleBlock(c.model, c.data, c.flags, date);
}

// The PDF path wraps the drawing in a document; the SVG path in DrawingBytes uses DrawingPageOf
// instead, with the same page and title text.
paper::Document DrawingPdfDocument(const WorkshopCase& c, const WorkshopSettings& settings,
                                   std::chrono::sys_seconds date)
{
    return DrawingDocument(c.model, TitleOf(c, date), OptionsOf(c, settings), date);
}

}  // namespace

CutListTables WorkshopCutListTables(const WorkshopCase& c, const CutListSettings& settings,
                                    char separator)
{
    // Throws as MakeCutList does, before any warning is read.
    CutListTables tables = MakeCutListTables(MakeCutList(c.model, c.data.Frequency, settings),
                                             c.flags.IsInches, separator);
    // Read before anything else that the notes say.
    const std::vector<std::string> warnings = WorkshopWarningNotes(c, separator);
    // Inserted at the front, the warnings come before the cut list's own notes, whose first
    // sentence is the estimate's.
    tables.notes.insert(tables.notes.begin(), warnings.begin(), warnings.end());
    return tables;
}

std::string CaseHeading(const WorkshopCase& c)
{
    // The heading uses only the design and frequency, so no date is needed.
    const TitleBlock title = TitleOf(c, {});
    return title.design + " at " + title.frequency;
}

paper::Document BuildSheetDocument(const WorkshopCase& c, const WorkshopSettings& settings,
                                   std::chrono::sys_seconds date,
                                   std::span<const paper::Page> appendix)
{
    // The separator is left at '.', since figures on paper are always written with a point.
    const CutListTables tables = WorkshopCutListTables(c, settings.cutList);
    paper::TextTable notes{{"Notes"}, {}, {}, {true}, {}};
    for (const std::string& note : tables.notes)
        notes.rows.push_back({note});
    // The mounting note goes last, after the warnings and the cut list's notes.
    notes.rows.push_back({PlateMountingNote(c.model, c.flags.IsInches)});
    const std::vector<SheetTable> cutList{{"Parts to make", tables.parts},
                                          {"Every element in order", tables.elements},
                                          {"How to read the cut list", notes, true}};
    return MakeBuildSheet(c.model, ResultRows(c.model, c.data, c.flags, '.'), TitleOf(c, date),
                          cutList, OptionsOf(c, settings), date, appendix);
}

DrawingPage DrawingPageOf(const WorkshopCase& c, const WorkshopSettings& settings,
                          std::chrono::sys_seconds date)
{
    const TitleBlock title = TitleOf(c, date);
    // The title matches the one DrawingDocument sets, so the SVG and the PDF carry the same title.
    return {MakeDrawing(c.model, title, OptionsOf(c, settings)).page,
            DocumentTitle(DocumentKind::Drawing, title.design + ", " + title.frequency)};
}

BoomTemplate TemplateOf(const WorkshopCase& c, const WorkshopSettings& settings,
                        std::chrono::sys_seconds date)
{
    // The template takes its overhangs and fraction step from the cut list's settings, so its
    // marks and the cut list agree.
    TemplateSettings options;
    options.overhangStart = settings.cutList.overhangStart;
    options.overhangEnd = settings.cutList.overhangEnd;
    options.datum = settings.datum;
    options.paper = settings.paper;
    options.inches = c.flags.IsInches;
    options.fractionStep = settings.cutList.fractionStep;
    const TemplateInfo info{c.data.Frequency, std::string(ProgramVersion()), date,
                            WorkshopWarningNotes(c)};
    return MakeBoomTemplate(c.model, options, info);
}

std::string BuildSheetBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                            std::chrono::sys_seconds date, std::span<const paper::Page> appendix)
{
    return paper::RenderPdf(BuildSheetDocument(c, settings, date, appendix));
}

std::string DrawingBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                         std::chrono::sys_seconds date, DrawingFormat format)
{
    // An SVG holds the drawing's single page with its title.
    if (format == DrawingFormat::Svg) {
        const DrawingPage drawing = DrawingPageOf(c, settings, date);
        return paper::RenderSvg(drawing.page, drawing.title);
    }
    return paper::RenderPdf(DrawingPdfDocument(c, settings, date));
}

std::string TemplateBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                          std::chrono::sys_seconds date)
{
    return paper::RenderPdf(TemplateOf(c, settings, date).document);
}

}  // namespace halvane
