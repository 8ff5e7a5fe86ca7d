// The workshop's files from the command line: the build sheet as PDF, the
// drawing as PDF or SVG and the boom template as PDF, made as DocumentTypes
// says and written through the page layer's safe writer so a failure never
// leaves half a file or destroys the one that was there.
#pragma once

#include "cli/Report.hpp"
#include "core/DocumentTypes.hpp"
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

struct PaperFiles {
    // The sheet, the drawing and the template asked for, each with its file
    // (named as FileNameProblem accepts), in the order they are written.
    std::vector<std::pair<DocumentKind, std::filesystem::path>> documents;
    paper::Paper paper = paper::Paper::A4;
    std::chrono::sys_seconds date{};
    CutListSettings cutList;  // the sheet's cut list and the template's overhangs, in mm
    Datum datum = Datum::ReflectorPlate;  // of the template
    // A finished prediction, whose plot ends the build sheet.
    const nec::Prediction* prediction = nullptr;
};

// Whether the request asks for any file.
inline bool AnyFile(const PaperFiles& files)
{
    return !files.documents.empty();
}

// The option's value as the help shows it: "FILE.pdf|FILE.svg".
std::string FileTypeName(DocumentKind kind);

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
