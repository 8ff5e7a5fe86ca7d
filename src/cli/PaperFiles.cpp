#include "cli/PaperFiles.hpp"

#include "core/paper/FileOutput.hpp"
#include "core/workshop/WorkshopWarnings.hpp"

#include <utility>
#include <vector>

namespace halvane::cli {

void WritePaperFiles(const Request& request, const PaperFiles& files)
{
    const Calculation c = Calculate(request);
    const WorkshopCase workshop{c.model, c.data, request.flags};
    const WorkshopSettings settings{
        .cutList = files.cutList, .datum = files.datum, .paper = files.paper};

    // Everything is laid out and rendered before anything is written, so a
    // refused drawing leaves no file behind.
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    if (files.sheet)
        outputs.emplace_back(*files.sheet, BuildSheetBytes(workshop, settings, files.date));
    if (files.drawing)
        outputs.emplace_back(
            *files.drawing,
            DrawingBytes(workshop, settings, files.date,
                         DrawingFormatOf(*files.drawing).value_or(DrawingFormat::Pdf)));
    if (files.boomTemplate)
        outputs.emplace_back(*files.boomTemplate, TemplateBytes(workshop, settings, files.date));
    for (const auto& [path, bytes] : outputs)
        paper::WriteFileSafely(path, bytes);
}

std::vector<std::string> WorkshopWarningsOf(const Request& request)
{
    const Calculation c = Calculate(request);
    return WorkshopWarnings(WorkshopCase{c.model, c.data, request.flags});
}

}  // namespace halvane::cli
