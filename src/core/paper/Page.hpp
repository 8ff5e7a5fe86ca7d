// Pages laid out in millimetres as a list of plain primitives, origin at the
// top left of the paper and y growing downwards, as on screen. The same list
// is written as PDF and SVG and drawn by the GUI, so it holds only what all
// three can show alike: straight lines, rectangles, circles and one-line
// Helvetica texts.
#pragma once

#include "core/paper/Paper.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace halvane::paper {

inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Components from 0 to 1.
struct Colour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{};
constexpr Colour Grey(double level)
{
    return {level, level, level};
}

struct Stroke {
    double width = 0.25;  // mm; 0 draws nothing (not a hairline)
    Colour colour = kBlack;
    // Alternating on and off lengths in mm, starting with "on"; empty draws a
    // solid line. At most four lengths, each above zero. The PDF rounds them
    // to whole points (0.35 mm).
    std::vector<double> dash = {};
};

struct Line {
    Point from;
    Point to;
    Stroke stroke;
};

struct Rectangle {
    Point topLeft;
    double width = 0.0;
    double height = 0.0;
    std::optional<Stroke> stroke = Stroke{};
    std::optional<Colour> fill;
};

struct Circle {
    Point centre;
    double radius = 0.0;
    std::optional<Stroke> stroke = Stroke{};
    std::optional<Colour> fill;
};

// Where the text's position lies on its baseline.
enum class Anchor { Start, Middle, End };
enum class Weight { Regular, Bold };

struct Text {
    Point position;      // on the baseline
    double size = 10.0;  // points
    Anchor anchor = Anchor::Start;
    Weight weight = Weight::Regular;
    // UTF-8, one line. Characters that Helvetica's WinAnsi set lacks (and
    // invalid bytes) are measured and written as "?".
    std::string text;
    Colour colour = kBlack;
};

using Primitive = std::variant<Line, Rectangle, Circle, Text>;

struct Page {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    std::vector<Primitive> primitives;  // painted in order

    [[nodiscard]] Size size() const { return PaperSize(paper, orientation); }
};

struct Document {
    std::vector<Page> pages;
    std::string title;
    std::string subject;
    std::string author = "Halvane";
    std::chrono::sys_seconds date{};  // UTC; see DocumentDate()
};

// Throws PaperError naming the page and primitive when a page holds what no
// writer can show faithfully: a coordinate or size that is not finite, a
// negative width, height, radius or stroke, a text size not above zero, a
// dash pattern that is too long or has a length not above zero, a colour
// component outside 0..1. Both writers call it first, so a bad value never
// reaches a file.
void CheckPage(const Page& page, std::size_t pageNumber = 1);
void CheckDocument(const Document& document);

}  // namespace halvane::paper
