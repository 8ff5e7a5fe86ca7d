// Small builders shared by the workshop's pages, so each page reads as
// layout rather than as variant construction. Everything is appended with
// emplace_back: g++ 12 warns falsely about a moved temporary in push_back.
#pragma once

#include "core/paper/Page.hpp"
#include "core/paper/TextMetrics.hpp"

#include <string>
#include <utility>
#include <vector>

namespace halvane::workshop {

using paper::Anchor;
using paper::Colour;
using paper::Point;
using paper::Primitive;
using paper::Weight;

inline constexpr double kPageMargin = 10.0;
// From the paper's lower edge to the lowest content: room for a page number.
inline constexpr double kFooterSpace = 14.0;
inline constexpr double kFooterBaseline = 7.0;  // from the lower edge

inline void AddText(std::vector<Primitive>& out, Point at, std::string text, double points,
                    Anchor anchor = Anchor::Start, Weight weight = Weight::Regular,
                    Colour colour = paper::kBlack)
{
    out.emplace_back(paper::Text{at, points, anchor, weight, std::move(text), colour});
}

inline void AddLine(std::vector<Primitive>& out, Point from, Point to, double width,
                    Colour colour = paper::kBlack, std::vector<double> dash = {})
{
    out.emplace_back(paper::Line{from, to, paper::Stroke{width, colour, std::move(dash)}});
}

inline void AddFilled(std::vector<Primitive>& out, Point topLeft, double width, double height,
                      Colour colour = paper::kBlack)
{
    out.emplace_back(paper::Rectangle{topLeft, width, height, std::nullopt, colour});
}

inline void AddFrame(std::vector<Primitive>& out, Point topLeft, double width, double height,
                     double strokeWidth = 0.25)
{
    out.emplace_back(
        paper::Rectangle{topLeft, width, height, paper::Stroke{strokeWidth}, std::nullopt});
}

// Height of one line of text set at `points`, with a little leading.
inline double LineHeight(double points)
{
    return points * paper::kMillimetresPerPoint * 1.25;
}

}  // namespace halvane::workshop
