// The documents a calculation is written as, from every front end alike: the
// build sheet, the drawing, the boom template, the prediction's plot and the
// NEC-2 deck. One row each says what the document is called, the file names
// it accepts and how its bytes are made, so that the command line's options,
// the Build window's export and print, and their name checks read the same.
#pragma once

#include "core/nec/NecDeck.hpp"
#include "core/nec/Prediction.hpp"
#include "core/paper/Page.hpp"
#include "core/workshop/Documents.hpp"

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace halvane {

enum class DocumentKind { BuildSheet, Drawing, Template, Prediction, Deck };

struct FileFormat {
    std::string_view extension;  // ".pdf", in lower case: names match it in any case
    std::string_view filter;     // the file dialog's, "PDF (*.pdf)"
};

// What the documents of one case are made from; the prediction and the deck
// only where there are such.
struct DocumentSources {
    const WorkshopCase& workshopCase;
    const WorkshopSettings& settings;
    std::chrono::sys_seconds date{};
    // A finished prediction of the case: its plot, which is also the
    // sheet's last page.
    const nec::Prediction* prediction = nullptr;
    const nec::Deck* deck = nullptr;
};

struct DocumentType {
    DocumentKind kind;
    std::string_view title;               // "boom template": print jobs, "… written to"
    std::string_view exportCaption;       // of the file dialog
    std::string_view fileName;            // suggested, after the design and the frequency
    std::span<const FileFormat> formats;  // the names accepted; the first is the default
    std::string_view refusal;             // why another name is refused, before what it must end in
    // The file's bytes in `format`, one of `formats`. Throws Error where the
    // document cannot be made (no prediction or deck given, a cut list or
    // template refused) and paper::PaperError where the antenna cannot be drawn.
    std::string (*bytes)(const DocumentSources& sources, const FileFormat& format);
};

// Every document, in the order the command line writes them.
std::span<const DocumentType> DocumentTypes();
const DocumentType& DocumentTypeOf(DocumentKind kind);

// The title a document gives itself, in its file's properties, on its page
// and as an SVG's <title>: the document's name, capitalised, and what it
// shows, "Boom template: Old wide-band design, 1.296 GHz".
std::string DocumentTitle(DocumentKind kind, std::string_view subject);

// Why `path` is refused for the document, or empty: "the template is written
// as PDF: give a name ending in .pdf".
std::string FileNameProblem(DocumentKind kind, const std::filesystem::path& path);
// The file dialog's filters, "PDF (*.pdf);;SVG image (*.svg)".
std::string FileFilters(DocumentKind kind);

// The bytes of the file `path`, in the format its name asks for (the
// document's first where the name asks for none it is written in).
std::string DocumentBytes(DocumentKind kind, const DocumentSources& sources,
                          const std::filesystem::path& path);

}  // namespace halvane
