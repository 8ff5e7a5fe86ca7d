// The SVG of a page: well-formed, sized in millimetres, texts escaped.
#include "core/paper/SvgWriter.hpp"

#include "core/paper/PaperError.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace halvane::paper {
namespace {

using namespace std::string_literals;

Page SamplePage()
{
    Page page;
    page.primitives = {
        Line{{10.0, 20.0}, {110.0, 20.0}, Stroke{0.5, kBlack, {3.0, 1.5}}},
        Rectangle{{20.0, 30.0}, 40.0, 10.5, Stroke{}, Grey(0.8)},
        Circle{{50.0, 60.0}, 5.25, std::nullopt, Colour{1.0, 0.0, 0.0}},
        Text{{105.0, 15.0}, 14.0, Anchor::Middle, Weight::Bold, "Boom 25\u00D725 mm"},
        Text{{200.0, 280.0}, 9.0, Anchor::End, Weight::Regular, "a<b & \"c\" 'd' \u03BB \xFF\x01"s},
    };
    return page;
}

TEST(SvgWriter, IsSizedInMillimetres)
{
    // clang-format off
    const struct { Paper paper; Orientation orientation; const char* svg; } rows[] = {
        {Paper::A4,     Orientation::Portrait,  R"(width="210mm" height="297mm" viewBox="0 0 210 297")"},
        {Paper::Letter, Orientation::Landscape, R"(width="279.4mm" height="215.9mm" viewBox="0 0 279.4 215.9")"},
        {Paper::Legal,  Orientation::Portrait,  R"(width="215.9mm" height="355.6mm" viewBox="0 0 215.9 355.6")"},
    };
    // clang-format on
    for (const auto& row : rows) {
        const std::string svg = RenderSvg(Page{row.paper, row.orientation, {}});
        EXPECT_NE(svg.find(row.svg), std::string::npos) << svg;
    }
}

TEST(SvgWriter, WritesEachPrimitiveWithItsAttributes)
{
    const std::string svg = RenderSvg(SamplePage(), "Boom <template>");
    // clang-format off
    const char* expected[] = {
        R"(<title>Boom &lt;template&gt;</title>)",
        R"(<line x1="10" y1="20" x2="110" y2="20" stroke="#000000" stroke-width="0.5" stroke-dasharray="3 1.5"/>)",
        R"(<rect x="20" y="30" width="40" height="10.5" fill="#cccccc" stroke="#000000" stroke-width="0.25"/>)",
        R"(<circle cx="50" cy="60" r="5.25" fill="#ff0000"/>)",
        R"(font-family="Helvetica, &apos;Nimbus Sans&apos;, &apos;Liberation Sans&apos;, Arial, sans-serif")",
        R"(font-size="4.939" font-weight="bold" text-anchor="middle" fill="#000000">Boom 25×25 mm</text>)",
        R"(text-anchor="end" fill="#000000">a&lt;b &amp; &quot;c&quot; &apos;d&apos; ? ??</text>)",
    };
    // clang-format on
    for (const char* part : expected) {
        EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
    }
}

TEST(SvgWriter, WritesAWellFormedFile)
{
    const testing::ScratchFolder folder;
    const auto path = folder / "page.svg";
    WriteSvg(SamplePage(), path, "Template & \u00D7");
    std::ifstream in(path);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, RenderSvg(SamplePage(), "Template & \u00D7"));

    const auto xmllint = testing::FindTool("xmllint");
    if (!xmllint) {
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    }
    const auto result = testing::RunTool(*xmllint, {"--noout", path.string()});
    EXPECT_EQ(result.status, 0) << written;
}

TEST(SvgWriter, RefusesAPageNoWriterCanShow)
{
    Page page;
    page.primitives = {Circle{{50.0, 60.0}, -1.0, Stroke{}, std::nullopt}};
    EXPECT_THROW(RenderSvg(page), PaperError);
}

}  // namespace
}  // namespace halvane::paper
