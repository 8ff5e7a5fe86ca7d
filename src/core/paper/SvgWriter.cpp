/*
 * Writes one page as an SVG document whose user units are millimetres, so page coordinates pass
 * through unchanged. RenderSvg checks the page, writes the root element and optional title, then
 * hands each primitive to the Writer visitor, which appends one element per primitive to the same
 * string. Numbers go through Number and colours through Hex, so output does not depend on the
 * locale. Texts go through ShownText first, so the SVG shows the same substituted characters the
 * PDF does.
 */
#include "core/paper/SvgWriter.hpp"

#include "core/paper/FileOutput.hpp"
#include "core/paper/TextMetrics.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace halvane::paper {

namespace {

// Millimetres to a thousandth, without a locale and without trailing zeros.
std::string Number(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 3);
    // Precision 3 always leaves a decimal point, so stripping zeros stops there and never eats the
    // zeros of a whole number: 100 gives "100.000", then "100." and finally "100"; 12.5 gives
    // "12.5".
    std::string text(buffer.data(), result.ptr);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative value such as -0.0004 rounds to "-0.000" and would end as "-0", which is
    // written as "0".
    return text == "-0" ? "0" : text;
}

std::string Hex(const Colour& colour)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const double component : {colour.red, colour.green, colour.blue}) {
        // Each component is scaled to 0 to 255 and written as two lowercase hex digits, high
        // nibble first: 0.6 gives 153, written "99".
        const auto level = static_cast<unsigned>(std::lround(component * 255.0));
        text += kDigits[level >> 4];
        text += kDigits[level & 0xF];
    }
    return text;
}

// Escaped for both element text and attribute values.
std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // All five XML special characters are replaced, quotes included, so one escaped string can
        // go inside a quoted attribute as well as between tags.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Visitor for std::visit over a page's primitives; each overload appends at most one element to
// the output string the Writer refers to.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void operator()(const Line& line)
    {
        // A line with no positive width would be invisible, so no element is written for it.
        if (line.stroke.width <= 0.0) {
            return;
        }
        out_ += "  <line x1=\"" + Number(line.from.x) + "\" y1=\"" + Number(line.from.y) +
                "\" x2=\"" + Number(line.to.x) + "\" y2=\"" + Number(line.to.y) + "\"";
        StrokeAttributes(line.stroke);
        out_ += "/>\n";
    }

    void operator()(const Rectangle& rectangle)
    {
        out_ += "  <rect x=\"" + Number(rectangle.topLeft.x) + "\" y=\"" +
                Number(rectangle.topLeft.y) + "\" width=\"" + Number(rectangle.width) +
                "\" height=\"" + Number(rectangle.height) + "\"";
        PaintAttributes(rectangle.stroke, rectangle.fill);
        out_ += "/>\n";
    }

    void operator()(const Circle& circle)
    {
        out_ += "  <circle cx=\"" + Number(circle.centre.x) + "\" cy=\"" + Number(circle.centre.y) +
                "\" r=\"" + Number(circle.radius) + "\"";
        PaintAttributes(circle.stroke, circle.fill);
        out_ += "/>\n";
    }

    void operator()(const Text& text)
    {
        // The text is first reduced to what the PDF shows, so an unsupported character appears as
        // "?" in both; a text left empty writes no element.
        const std::string shown = ShownText(text.text);
        if (shown.empty()) {
            return;
        }
        // The font size is converted from points to millimetres because the viewBox makes one user
        // unit a millimetre; y is the baseline, as TextBox measures it.
        out_ += "  <text x=\"" + Number(text.position.x) + "\" y=\"" + Number(text.position.y) +
                "\" font-family=\"Helvetica, &apos;Nimbus Sans&apos;, &apos;Liberation "
                "Sans&apos;, Arial, sans-serif\" font-size=\"" +
                Number(text.size * kMillimetresPerPoint) + "\"";
        if (text.weight == Weight::Bold) {
            out_ += " font-weight=\"bold\"";
        }
        // Start is SVG's default anchor, so it writes no attribute.
        if (text.anchor == Anchor::Middle) {
            out_ += " text-anchor=\"middle\"";
        } else if (text.anchor == Anchor::End) {
            out_ += " text-anchor=\"end\"";
        }
        out_ += " fill=\"" + Hex(text.colour) + "\">" + Escaped(shown) + "</text>\n";
    }

private:
    void StrokeAttributes(const Stroke& stroke)
    {
        out_ +=
            " stroke=\"" + Hex(stroke.colour) + "\" stroke-width=\"" + Number(stroke.width) + "\"";
        // Dash lengths are written in millimetres, separated by spaces; an empty dash list leaves
        // the stroke solid.
        if (!stroke.dash.empty()) {
            out_ += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < stroke.dash.size(); ++i) {
                out_ += (i == 0 ? "" : " ") + Number(stroke.dash[i]);
            }
            out_ += "\"";
        }
    }

    void PaintAttributes(const std::optional<Stroke>& stroke, const std::optional<Colour>& fill)
    {
        // Without a fill the shape is marked unfilled explicitly, since SVG fills shapes black by
        // default; a missing or zero-width stroke writes no stroke attributes, leaving no outline.
        out_ += " fill=\"" + (fill ? Hex(*fill) : std::string("none")) + "\"";
        if (stroke && stroke->width > 0.0) {
            StrokeAttributes(*stroke);
        }
    }

    std::string& out_;
};

}  // namespace

std::string RenderSvg(const Page& page, std::string_view title)
{
    // The page is checked before any output is built, so a refused page throws without a partial
    // SVG.
    CheckPage(page);
    const Size size = page.size();
    // Width and height in mm set the printed size, and a viewBox of the same numbers makes every
    // coordinate below a millimetre.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Spaces in a text are kept as the PDF keeps them.
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" xml:space=\"preserve\" "
        "width=\"" +
        Number(size.width) + "mm\" height=\"" + Number(size.height) + "mm\" viewBox=\"0 0 " +
        Number(size.width) + " " + Number(size.height) + "\">\n";
    // The title passes through ShownText and Escaped like any text; one that ends empty writes no
    // title element.
    const std::string shownTitle = ShownText(title);
    if (!shownTitle.empty()) {
        out += "  <title>" + Escaped(shownTitle) + "</title>\n";
    }
    Writer writer(out);
    for (const Primitive& primitive : page.primitives) {
        // Primitives are written in page order, so later ones paint over earlier ones.
        std::visit(writer, primitive);
    }
    out += "</svg>\n";
    return out;
}

void WriteSvg(const Page& page, const std::filesystem::path& path, std::string_view title)
{
    // The SVG is rendered completely in memory before the file is written, so a refused page
    // throws before the file is touched.
    WriteFileSafely(path, RenderSvg(page, title));
}

}  // namespace halvane::paper
