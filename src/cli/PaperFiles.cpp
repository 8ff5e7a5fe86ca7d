#include "cli/PaperFiles.hpp"

#include "core/paper/FileOutput.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/workshop/WorkshopWarnings.hpp"

#include <span>
#include <utility>
#include <vector>

namespace halvane::cli {

std::vector<std::pair<std::filesystem::path, std::string>> PaperFileBytes(const Request& request,
                                                                          const PaperFiles& files)
{
    const Calculation c = Calculate(request);
    const WorkshopCase workshop{c.model, c.data, request.flags};
    const WorkshopSettings settings{
        .cutList = files.cutList, .datum = files.datum, .paper = files.paper};

    // Everything is laid out and rendered before anything is written, so a
    // refused drawing leaves no file behind.
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    if (files.sheet) {
        const std::span<const paper::Page> appendix = files.sheetAppendix
                                                          ? std::span(&*files.sheetAppendix, 1)
                                                          : std::span<const paper::Page>();
        outputs.emplace_back(*files.sheet,
                             BuildSheetBytes(workshop, settings, files.date, appendix));
    }
    if (files.drawing)
        outputs.emplace_back(
            *files.drawing,
            DrawingBytes(workshop, settings, files.date,
                         DrawingFormatOf(*files.drawing).value_or(DrawingFormat::Pdf)));
    if (files.boomTemplate)
        outputs.emplace_back(*files.boomTemplate, TemplateBytes(workshop, settings, files.date));
    return outputs;
}

void WritePaperFiles(const Request& request, const PaperFiles& files)
{
    for (const auto& [path, bytes] : PaperFileBytes(request, files))
        paper::WriteFileSafely(path, bytes);
}

std::vector<std::string> WorkshopWarningsOf(const Request& request)
{
    const Calculation c = Calculate(request);
    return WorkshopWarnings(WorkshopCase{c.model, c.data, request.flags});
}

}  // namespace halvane::cli
