// One page as a standalone SVG image sized in millimetres, for the web, a
// vector editor or a forum post. SVG has no pages, so a document of several
// pages is written one page per file.
#pragma once

#include "core/paper/Page.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace halvane::paper {

// `title` becomes the image's <title> when not empty. Throws PaperError for a
// page CheckPage refuses.
std::string RenderSvg(const Page& page, std::string_view title = {});
void WriteSvg(const Page& page, const std::filesystem::path& path, std::string_view title = {});

}  // namespace halvane::paper
