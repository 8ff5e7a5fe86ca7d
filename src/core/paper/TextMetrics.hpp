// Helvetica's metrics, so the core can measure, wrap and keep texts apart
// before anything is drawn. The widths are Helvetica's advances for the
// WinAnsi (Windows-1252) characters the PDF writer can show without embedding
// a font; every other character counts, and is written, as "?".
#pragma once

#include "core/paper/Page.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace halvane::paper {

// UTF-8 to WinAnsi bytes, one byte per character. Characters outside the set,
// control characters and each byte of an invalid sequence become "?".
std::string ToWinAnsi(std::string_view utf8);
// The UTF-8 of the WinAnsi text ToWinAnsi gives: what a page really shows.
std::string ShownText(std::string_view utf8);

// Width of the text set at `points`, in millimetres (no kerning, as the PDF
// writer sets it).
double TextWidth(std::string_view utf8, double points, Weight weight = Weight::Regular);

// Distances in millimetres from the baseline: ascent and cap height upwards,
// descent downwards, all positive.
struct VerticalMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    double capHeight = 0.0;
};
VerticalMetrics FontMetrics(double points, Weight weight = Weight::Regular);

// An axis-aligned box in page millimetres (y down).
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// The box a text occupies: its advance width placed by its anchor, from the
// ascent above the baseline to the descent below it.
Box TextBox(const Text& text);

// Whether two boxes share some area; boxes that only touch do not overlap.
bool Overlaps(const Box& a, const Box& b);

// Breaks the text into lines no wider than `width` mm: at spaces, where a
// line break in the text forces it, and inside a word only when the word
// alone is wider than a line. Runs of spaces at a break are dropped. An empty
// text gives no lines; a line of the text that is empty stays as an empty
// line.
std::vector<std::string> WrapText(std::string_view utf8, double width, double points,
                                  Weight weight = Weight::Regular);

}  // namespace halvane::paper
