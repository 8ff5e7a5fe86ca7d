#include "cli/PaperFiles.hpp"

#include "core/paper/FileOutput.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/workshop/BuildSheet.hpp"
#include "core/workshop/Drawing.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace halvane::cli {

namespace {

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

std::optional<DrawingFormat> DrawingFormatOf(const std::filesystem::path& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".pdf")
        return DrawingFormat::Pdf;
    if (extension == ".svg")
        return DrawingFormat::Svg;
    return std::nullopt;
}

std::string SheetNameProblem(const std::filesystem::path& path)
{
    // Several pages need PDF; a sheet written into "sheet.svg" would be a
    // file its name lies about.
    if (LowerExtension(path) != ".pdf")
        return "the build sheet is a PDF file: give a name ending in .pdf";
    return {};
}

std::string TemplateNameProblem(const std::filesystem::path& path)
{
    if (LowerExtension(path) != ".pdf")
        return "the template is written as PDF: give a name ending in .pdf";
    return {};
}

std::string DrawingNameProblem(const std::filesystem::path& path)
{
    if (!DrawingFormatOf(path))
        return "the drawing is written as PDF or SVG: give a name ending in .pdf or .svg";
    return {};
}

void WritePaperFiles(const Request& request, const PaperFiles& files)
{
    const Calculation c = Calculate(request);
    const DrawingOptions options{.paper = files.paper, .inches = request.flags.IsInches};
    const TitleBlock title = MakeTitleBlock(c.model, c.data, request.flags, files.date);

    // Everything is laid out and rendered before anything is written, so a
    // refused drawing leaves no file behind.
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    if (files.sheet) {
        const CutListTables tables = MakeCutListTables(
            MakeCutList(c.model, c.data.Frequency, files.cutList), options.inches);
        paper::TextTable notes{{"Notes"}, {}, {}};
        for (const std::string& note : tables.notes)
            notes.rows.push_back({note});
        const std::vector<SheetTable> cutList{{"Parts to make", tables.parts},
                                              {"Every element in order", tables.elements},
                                              {"How to read the cut list", notes}};
        outputs.emplace_back(
            *files.sheet,
            paper::RenderPdf(MakeBuildSheet(c.model, c.rows, title, cutList, options, files.date)));
    }
    if (files.drawing) {
        if (DrawingFormatOf(*files.drawing) == DrawingFormat::Svg)
            outputs.emplace_back(
                *files.drawing,
                paper::RenderSvg(MakeDrawing(c.model, title, options).page,
                                 "Drawing: " + title.design + ", " + title.frequency));
        else
            outputs.emplace_back(*files.drawing, paper::RenderPdf(DrawingDocument(
                                                     c.model, title, options, files.date)));
    }
    if (files.boomTemplate) {
        TemplateSettings settings;
        settings.overhangStart = files.cutList.overhangStart;
        settings.overhangEnd = files.cutList.overhangEnd;
        settings.datum = files.datum;
        settings.paper = files.paper;
        settings.inches = request.flags.IsInches;
        const TemplateInfo info{c.data.Frequency, std::string(ProgramVersion()), files.date};
        outputs.emplace_back(*files.boomTemplate,
                             paper::RenderPdf(MakeBoomTemplate(c.model, settings, info).document));
    }
    for (const auto& [path, bytes] : outputs)
        paper::WriteFileSafely(path, bytes);
}

}  // namespace halvane::cli
