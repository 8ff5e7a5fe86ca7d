/*
 * Measures and converts text for Helvetica limited to WinAnsi. NextCharacter decodes one UTF-8
 * character to one WinAnsi byte, and conversion, measuring and wrapping all read text through it,
 * so the bytes written, their widths and the text shown agree character for character. Widths are
 * summed in 1/1000 em units from the included tables and turned into millimetres at the point
 * size. WrapText splits the text at line feeds and hands each paragraph to WrapParagraph, which
 * fills lines greedily word by word.
 */
#include "core/paper/TextMetrics.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace halvane::paper {

namespace {

// Metrics of one weight: widths indexed by WinAnsi byte, and ascent, descent and cap height, all
// in 1/1000 em.
struct FontTable {
    std::array<std::uint16_t, 256> widths;  // 1/1000 em
    int ascent;
    int descent;
    int capHeight;
};

#include "core/paper/HelveticaMetrics.inc"

constexpr unsigned char kUnknown = '?';

const FontTable& TableOf(Weight weight)
{
    return weight == Weight::Bold ? kBold : kRegular;
}

unsigned char WinAnsiOf(char32_t code)
{
    // Control characters, DEL and the range 0x80 to 0x9F are refused; 0xA0 to 0xFF keep their code
    // as the byte; higher code points are looked up in kWinAnsiHigh, whose entry i is byte 0x80 +
    // i.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
        return kUnknown;
    }
    if (code <= 0xFF) {
        return static_cast<unsigned char>(code);
    }
    for (std::size_t i = 0; i < kWinAnsiHigh.size(); ++i) {
        if (kWinAnsiHigh[i] == code) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return kUnknown;
}

// Reads one character from `text` at `position` and moves past it. A byte
// that does not start a valid, shortest-form sequence is one character of
// its own, read as unknown, so that no input can stall or skip text.
unsigned char NextCharacter(std::string_view text, std::size_t& position)
{
    // Expects position < text.size(); the caller's loop guarantees it.
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 1;
    char32_t code = lead;
    char32_t minimum = 0;
    // Leads 0xC0 and 0xC1 are excluded because they only start overlong forms. Example: C3 A9 has
    // length 2, code 0x03, then (0x03 << 6) | 0x29 = 0xE9, at least 0x80, so byte 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else if (lead >= 0x80) {
        ++position;
        return kUnknown;
    }
    // A sequence cut short by the end of the text yields "?" for its lead byte alone.
    if (length > text.size() - position) {
        ++position;
        return kUnknown;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0u) != 0x80u) {
            ++position;
            return kUnknown;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, values past 0x10FFFF and surrogates fail here. For E0 80 80 the code is 0,
    // below 0x800, so the lead gives "?" and each following 80 is then read as a stray byte,
    // giving three "?".
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++position;
        return kUnknown;
    }
    position += length;
    return WinAnsiOf(code);
}

double UnitsToMillimetres(long units, double points)
{
    // Units times points over 1000 is the width in points: 500 units at 10 pt is 5 pt, then
    // converted to millimetres.
    return static_cast<double>(units) * points / 1000.0 * kMillimetresPerPoint;
}

// A plain sum of advances with no kerning, as the PDF writer sets text.
long UnitWidth(std::string_view utf8, const FontTable& table)
{
    long units = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        units += table.widths[NextCharacter(utf8, position)];
    }
    return units;
}

void AppendUtf8(std::string& out, char32_t code)
{
    // Writes one to three bytes, covering code points up to 0xFFFF.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Lays the words of one line of the text (no line breaks in it) into lines.
void WrapParagraph(std::string_view paragraph, double width, double points, const FontTable& table,
                   std::vector<std::string>& lines)
{
    // Fit is judged in millimetres on the line's summed units: a 600-unit line, a 250-unit space
    // and a 400-unit word at 10 pt give 1250 units, that is 12.5 pt, compared with the width.
    const auto fits = [&](long units) { return UnitsToMillimetres(units, points) <= width; };
    const long spaceUnits = table.widths[' '];
    std::string line;
    long lineUnits = 0;
    std::size_t position = 0;
    while (position < paragraph.size()) {
        // Spaces are skipped rather than kept, so leading runs vanish and a run between words
        // becomes one space.
        if (paragraph[position] == ' ') {
            ++position;
            continue;
        }
        const std::size_t end = std::min(paragraph.find(' ', position), paragraph.size());
        const std::string_view word = paragraph.substr(position, end - position);
        position = end;
        const long wordUnits = UnitWidth(word, table);
        if (!line.empty() && fits(lineUnits + spaceUnits + wordUnits)) {
            line += ' ';
            line += word;
            lineUnits += spaceUnits + wordUnits;
            continue;
        }
        // The word did not fit after the current line, so that line is finished; the word then
        // starts a new line if it fits alone.
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            lineUnits = 0;
        }
        if (fits(wordUnits)) {
            line = word;
            lineUnits = wordUnits;
            continue;
        }
        // A word wider than a line is cut between characters, at least one
        // character to a line so that even a zero width makes progress.
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t start = at;
            const long units = table.widths[NextCharacter(word, at)];
            // The line is non-empty only after its first character, so every line gets at least
            // one character even if that character is wider than the width.
            if (!line.empty() && !fits(lineUnits + units)) {
                lines.push_back(std::move(line));
                line.clear();
                lineUnits = 0;
            }
            line += word.substr(start, at - start);
            lineUnits += units;
        }
    }
    // The last line is always pushed, so an empty or all-space paragraph still gives one empty
    // line.
    lines.push_back(std::move(line));
}

}  // namespace

std::string ToWinAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        out += static_cast<char>(NextCharacter(utf8, position));
    }
    return out;
}

std::string ShownText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char byte : ToWinAnsi(utf8)) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes 0x80 to 0x9F map back through kWinAnsiHigh; every other byte, "?" included, is its
        // own code point.
        AppendUtf8(out, code >= 0x80 && code < 0xA0 ? kWinAnsiHigh[code - 0x80] : code);
    }
    return out;
}

double TextWidth(std::string_view utf8, double points, Weight weight)
{
    return UnitsToMillimetres(UnitWidth(utf8, TableOf(weight)), points);
}

VerticalMetrics FontMetrics(double points, Weight weight)
{
    const FontTable& table = TableOf(weight);
    return {UnitsToMillimetres(table.ascent, points), UnitsToMillimetres(table.descent, points),
            UnitsToMillimetres(table.capHeight, points)};
}

Box TextBox(const Text& text)
{
    const double width = TextWidth(text.text, text.size, text.weight);
    const VerticalMetrics metrics = FontMetrics(text.size, text.weight);
    double left = text.position.x;
    switch (text.anchor) {
        case Anchor::Start: break;
        case Anchor::Middle: left -= width / 2.0; break;
        case Anchor::End: left -= width; break;
    }
    // Page y runs down, so the top is the ascent above the baseline and the bottom the descent
    // below. An End anchor at x = 100 with a width of 20 gives left 80 and right 100.
    return {left, text.position.y - metrics.ascent, left + width,
            text.position.y + metrics.descent};
}

bool Overlaps(const Box& a, const Box& b)
{
    // Strict comparisons: boxes that share only an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::string> WrapText(std::string_view utf8, double width, double points, Weight weight)
{
    std::vector<std::string> lines;
    const FontTable& table = TableOf(weight);
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        std::string_view paragraph = utf8.substr(start, end - start);
        // A carriage return before the line feed is dropped, so CRLF text wraps like LF text.
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        WrapParagraph(paragraph, width, points, table, lines);
        // Moving past the line feed ends the loop at a final one, so "ab\n" gives one line, while
        // "a\n\nb" gives "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

}  // namespace halvane::paper
