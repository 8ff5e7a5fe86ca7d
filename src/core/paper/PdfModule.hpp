// The one function the PDF writer's module offers (PdfModule.cpp) and
// halvane-calc looks up (PdfLoader.cpp). Module and program come from the
// same build, so they share the Document type; nothing is thrown across the
// module's edge: a failure comes back as its message.
#pragma once

#include "core/paper/Page.hpp"

#include <string>

namespace halvane::paper {

enum class PdfModuleResult : int {
    Done = 0,
    PaperError = 1,  // the writer's own PaperError, with its message
    OtherError = 2,  // any other exception, with its what()
};

using RenderPdfEntry = int (*)(const Document& document, std::string& bytes,
                               std::string& message) noexcept;
inline constexpr const char* kRenderPdfEntry = "halvane_render_pdf";

}  // namespace halvane::paper
