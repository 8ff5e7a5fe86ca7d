// A document as PDF: one page per page at exactly its paper size, texts in
// the base-14 Helvetica fonts (not embedded) with WinAnsi encoding. The same
// document always gives the same bytes.
#pragma once

#include "core/paper/Page.hpp"

#include <filesystem>
#include <string>

namespace halvane::paper {

// Throws PaperError for a document CheckDocument refuses, one without pages,
// or a failure inside the PDF library.
std::string RenderPdf(const Document& document);
void WritePdf(const Document& document, const std::filesystem::path& path);

}  // namespace halvane::paper
