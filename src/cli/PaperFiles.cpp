/*
 * Turns a request and a PaperFiles choice into document bytes and writes them. PaperFileBytes
 * recalculates the request, builds one shared DocumentSources and renders each document in list
 * order. WritePaperFiles writes only once that whole list exists. FileTypeName builds the help
 * text from a document kind's formats, and WorkshopWarningsOf runs the same calculation for
 * warnings alone.
 */
#include "cli/PaperFiles.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/paper/FileOutput.hpp"
#include "core/paper/PdfWriter.hpp"

#include <span>
#include <utility>
#include <vector>

namespace halvane::cli {

std::vector<std::pair<std::filesystem::path, std::string>> PaperFileBytes(const Request& request,
                                                                          const PaperFiles& files)
{
    // Each call calculates afresh; RunNecCommand has already calculated the same request before it
    // calls this.
    const Calculation c = Calculate(request);
    const WorkshopCase workshop{c.model, c.data, request.flags};
    const WorkshopSettings settings{
        .cutList = files.cutList, .datum = files.datum, .paper = files.paper};

    const DocumentSources sources{.workshopCase = workshop,
                                  .settings = settings,
                                  .date = files.date,
                                  .prediction = files.prediction};

    // Everything is laid out and rendered before anything is written, so a
    // refused drawing leaves no file behind.
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    for (const auto& [kind, path] : files.documents)
        outputs.emplace_back(path, DocumentBytes(kind, sources, path));
    return outputs;
}

std::string FileTypeName(DocumentKind kind)
{
    std::string name;
    // The bar goes only between entries, so a kind with one format gives plain "FILE.pdf".
    for (const FileFormat& format : DocumentTypeOf(kind).formats)
        name += (name.empty() ? "FILE" : "|FILE") + std::string(format.extension);
    return name;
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
