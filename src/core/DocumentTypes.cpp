/*
 * Holds the one table of documents and the writers behind it. Each row ties a DocumentKind to its
 * title, captions, accepted formats and a function pointer that makes the file's bytes. Every
 * public call finds its row through DocumentTypeOf. Name checks, dialog filters and DocumentBytes
 * all pick a format by matching the path's lower-cased extension against that row's formats.
 * Writers that need a prediction or a deck throw Error when DocumentSources lacks one, while the
 * build sheet just leaves its plot page out.
 */
#include "core/DocumentTypes.hpp"

#include "core/Errors.hpp"
#include "core/Wording.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"

#include <algorithm>
#include <cctype>

namespace halvane {

namespace {

// Extensions stay in lower case because LowerExtension folds the path's extension before
// comparing, so an upper-case entry here would never match. Each array below is one row's formats,
// and its first entry is the one used when a name matches none.
constexpr FileFormat kPdf{".pdf", "PDF (*.pdf)"};
constexpr FileFormat kSvg{".svg", "SVG image (*.svg)"};
constexpr FileFormat kNec{".nec", "NEC-2 deck (*.nec)"};
constexpr FileFormat kPdfOnly[]{kPdf};
constexpr FileFormat kPdfOrSvg[]{kPdf, kSvg};
constexpr FileFormat kNecOnly[]{kNec};

// Compares only the extension, so any FileFormat ending in ".svg" counts as SVG.
bool IsSvg(const FileFormat& format)
{
    return format.extension == kSvg.extension;
}

// With no prediction, the sheet is built from the case alone. With one, its plot page is built
// here and handed over as a one-page span that becomes the sheet's last page. The format is
// ignored because the sheet is only PDF.
std::string SheetBytes(const DocumentSources& s, const FileFormat&)
{
    if (!s.prediction)
        return BuildSheetBytes(s.workshopCase, s.settings, s.date);
    const paper::Page plot =
        nec::PredictionPlotPage(*s.prediction, CaseHeading(s.workshopCase), s.settings.paper);
    return BuildSheetBytes(s.workshopCase, s.settings, s.date, std::span(&plot, 1));
}

// Anything other than ".svg" is written as PDF, including the default format DocumentBytes falls
// back to.
std::string DrawingFileBytes(const DocumentSources& s, const FileFormat& format)
{
    return DrawingBytes(s.workshopCase, s.settings, s.date,
                        IsSvg(format) ? DrawingFormat::Svg : DrawingFormat::Pdf);
}

std::string TemplateFileBytes(const DocumentSources& s, const FileFormat&)
{
    return TemplateBytes(s.workshopCase, s.settings, s.date);
}

// SVG gets the single plot page titled through PlotTitle, while PDF goes through PlotDocument,
// which also takes the date.
std::string PlotBytes(const DocumentSources& s, const FileFormat& format)
{
    if (!s.prediction)
        throw Error("There is no prediction to write");
    const std::string heading = CaseHeading(s.workshopCase);
    if (IsSvg(format))
        return paper::RenderSvg(nec::PredictionPlotPage(*s.prediction, heading, s.settings.paper),
                                nec::PlotTitle(heading));
    return paper::RenderPdf(nec::PlotDocument(*s.prediction, heading, s.settings.paper, s.date));
}

// Only a present deck is written, and the format is ignored because ".nec" is the only one.
std::string DeckBytes(const DocumentSources& s, const FileFormat&)
{
    if (!s.deck)
        throw Error("There is no NEC-2 deck to write");
    return nec::DeckText(*s.deck);
}

// clang-format off
constexpr DocumentType kDocuments[]{
    {DocumentKind::BuildSheet, "build sheet",      "Export build sheet", "build-sheet",   kPdfOnly,
     "the build sheet is a PDF file",     SheetBytes},
    {DocumentKind::Drawing,    "drawing",          "Export drawing",     "drawing",       kPdfOrSvg,
     "the drawing is written as PDF or SVG", DrawingFileBytes},
    {DocumentKind::Template,   "boom template",    "Export template",    "boom-template", kPdfOnly,
     "the template is written as PDF",    TemplateFileBytes},
    {DocumentKind::Prediction, "NEC-2 prediction", "Export prediction",  "prediction",    kPdfOrSvg,
     "the plot is written as PDF or SVG", PlotBytes},
    {DocumentKind::Deck,       "NEC-2 deck",       "Export NEC-2 deck",  "model",         kNecOnly,
     "the deck is a NEC-2 card file",     DeckBytes},
};
// clang-format on

std::string LowerExtension(const std::filesystem::path& path)
{
    // extension() keeps the dot, so "Plan.PDF" gives ".pdf". A name with no extension gives an
    // empty string, which matches no format. The cast to unsigned char keeps tolower defined for
    // bytes above 127.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The format a file name asks for, by its extension in any case; null when
// the document is not written in it.
const FileFormat* FileFormatOf(DocumentKind kind, const std::filesystem::path& path)
{
    // The pointer returned points into the static arrays above, so it stays valid for the
    // program's life.
    const std::string extension = LowerExtension(path);
    for (const FileFormat& format : DocumentTypeOf(kind).formats)
        if (format.extension == extension)
            return &format;
    return nullptr;
}

}  // namespace

std::span<const DocumentType> DocumentTypes()
{
    return kDocuments;
}

// A linear scan over five rows; a kind not in the table falls back to the build sheet row instead
// of failing.
const DocumentType& DocumentTypeOf(DocumentKind kind)
{
    for (const DocumentType& type : kDocuments)
        if (type.kind == kind)
            return type;
    return kDocuments[0];
}

std::string DocumentTitle(DocumentKind kind, std::string_view subject)
{
    return Capitalised(DocumentTypeOf(kind).title) + ": " + std::string(subject);
}

// For Drawing and "plan.txt" this gives "the drawing is written as PDF or SVG: give a name ending
// in .pdf or .svg".
std::string FileNameProblem(DocumentKind kind, const std::filesystem::path& path)
{
    if (FileFormatOf(kind, path))
        return {};
    const DocumentType& type = DocumentTypeOf(kind);
    std::string problem = std::string(type.refusal) + ": give a name ending in ";
    for (std::size_t i = 0; i < type.formats.size(); ++i)
        problem += (i > 0 ? " or " : "") + std::string(type.formats[i].extension);
    return problem;
}

std::string FileFilters(DocumentKind kind)
{
    std::string filters;
    // Entries are joined by ";;", with none before the first.
    for (const FileFormat& format : DocumentTypeOf(kind).formats)
        filters += (filters.empty() ? "" : ";;") + std::string(format.filter);
    return filters;
}

std::string DocumentBytes(DocumentKind kind, const DocumentSources& sources,
                          const std::filesystem::path& path)
{
    // An unmatched name is not refused here; the bytes are made in the first format, so callers
    // that want a refusal must ask FileNameProblem first.
    const DocumentType& type = DocumentTypeOf(kind);
    const FileFormat* format = FileFormatOf(kind, path);
    return type.bytes(sources, format ? *format : type.formats.front());
}

}  // namespace halvane
