// RenderPdf and WritePdf for halvane-calc: the writer and the PDF library are
// loaded the first time a PDF is made, so a run that writes only text never
// loads them.
#include "core/paper/FileOutput.hpp"
#include "core/paper/PaperError.hpp"
#include "core/paper/PdfModule.hpp"
#include "core/paper/PdfWriter.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace halvane::paper {

namespace {

// Only the module at its fixed place relative to the program's own file is
// opened: an absolute path, so no search path and nothing in the environment
// can choose the code that runs.
RenderPdfEntry LoadWriter()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw PaperError("cannot create the PDF: cannot find this program's own file (" +
                         error.message() + ")");
    }
    const std::filesystem::path module =
        (program.parent_path() / HALVANE_PDF_MODULE).lexically_normal();
    void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw PaperError("cannot create the PDF: cannot load its writer (" +
                         std::string(reason != nullptr ? reason : module.string()) + ")");
    }
    void* entry = dlsym(handle, kRenderPdfEntry);
    if (entry == nullptr) {
        throw PaperError("cannot create the PDF: " + module.string() +
                         " is not this program's PDF writer");
    }
    return reinterpret_cast<RenderPdfEntry>(entry);
}

}  // namespace

std::string RenderPdf(const Document& document)
{
    // Loaded once; a failed load is tried again by the next call.
    static const RenderPdfEntry render = LoadWriter();
    std::string bytes;
    std::string message;
    switch (static_cast<PdfModuleResult>(render(document, bytes, message))) {
        case PdfModuleResult::Done: return bytes;
        case PdfModuleResult::PaperError: throw PaperError(message);
        case PdfModuleResult::OtherError: break;
    }
    throw std::runtime_error(message);
}

void WritePdf(const Document& document, const std::filesystem::path& path)
{
    WriteFileSafely(path, RenderPdf(document));
}

}  // namespace halvane::paper
