// The entry point of the module that holds the PDF writer for halvane-calc.
#include "core/paper/PdfModule.hpp"

#include "core/paper/PaperError.hpp"
#include "core/paper/PdfWriter.hpp"

#include <exception>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int halvane_render_pdf(
    const halvane::paper::Document& document, std::string& bytes, std::string& message) noexcept
{
    using halvane::paper::PdfModuleResult;
    try {
        bytes = halvane::paper::RenderPdf(document);
        return static_cast<int>(PdfModuleResult::Done);
    } catch (const halvane::paper::PaperError& error) {
        message = error.what();
        return static_cast<int>(PdfModuleResult::PaperError);
    } catch (const std::exception& error) {
        message = error.what();
        return static_cast<int>(PdfModuleResult::OtherError);
    } catch (...) {
        message = "cannot create the PDF: unknown failure";
        return static_cast<int>(PdfModuleResult::OtherError);
    }
}

// The loader takes the entry point by this type.
static_assert(std::is_same_v<decltype(&halvane_render_pdf), halvane::paper::RenderPdfEntry>);
