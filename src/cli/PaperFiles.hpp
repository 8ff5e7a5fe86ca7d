// The workshop's files from the command line: the build sheet as PDF, the
// drawing as PDF or SVG and the boom template as PDF, written through the page layer's safe writer
// so a failure never leaves half a file or destroys the one that was there.
#pragma once

#include "cli/Report.hpp"
#include "core/paper/Paper.hpp"
#include "core/workshop/BoomTemplate.hpp"
#include "core/workshop/CutList.hpp"
#include "core/workshop/Documents.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvane::cli {

// The file names' rules are the Build window's too.
using halvane::DrawingFormat;
using halvane::DrawingFormatOf;
using halvane::DrawingNameProblem;
using halvane::SheetNameProblem;
using halvane::TemplateNameProblem;

struct PaperFiles {
    std::optional<std::filesystem::path> sheet;         // PDF
    std::optional<std::filesystem::path> drawing;       // PDF or SVG, by its extension
    std::optional<std::filesystem::path> boomTemplate;  // PDF
    paper::Paper paper = paper::Paper::A4;
    std::chrono::sys_seconds date{};
    CutListSettings cutList;  // the sheet's cut list and the template's overhangs, in mm
    Datum datum = Datum::ReflectorPlate;  // of the template
    // A page added at the end of the build sheet: the prediction's plot,
    // where one was asked for with the sheet.
    std::optional<paper::Page> sheetAppendix;
};

// Whether the request asks for any file.
inline bool AnyFile(const PaperFiles& files)
{
    return files.sheet || files.drawing || files.boomTemplate;
}

// Calculates the request and writes the files asked for. Throws Error where
// the calculation fails or the template cannot be made, and paper::PaperError
// where the antenna cannot be drawn or a file cannot be written; every file is
// laid out before the first is written.
void WritePaperFiles(const Request& request, const PaperFiles& files);

// What the workshop outputs of the request warn of (WorkshopWarnings), for
// standard error. Throws as the calculation does.
std::vector<std::string> WorkshopWarningsOf(const Request& request);
// The files' names and bytes, laid out and rendered but not written. Throws
// as WritePaperFiles does.
std::vector<std::pair<std::filesystem::path, std::string>> PaperFileBytes(const Request& request,
                                                                          const PaperFiles& files);

}  // namespace halvane::cli
