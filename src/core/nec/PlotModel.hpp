// A plot as a model: the x of each computed point, one or two value axes with
// their ticks, the series, vertical marker lines and marked points with their
// labels. It says what the plot shows, not where: LayOutPlot places it in a
// rectangle of any size with the text measures of the page or of the screen,
// so a page and a window draw the same figures, each at its own size, and
// neither is a picture of the other.
#pragma once

#include "core/paper/Page.hpp"
#include "core/paper/TextMetrics.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvane::nec {

struct PlotTick {
    double value = 0;
    std::string label;
    std::string second;  // a second line under the label; may be empty
};

struct PlotAxis {
    std::string title;
    double low = 0;
    double high = 1;
    paper::Colour colour = paper::kBlack;
    // Candidate tick sets, densest first: the layout takes the densest whose
    // labels fit the room it has.
    std::vector<std::vector<PlotTick>> ticks;
};

struct PlotSeries {
    paper::Colour colour = paper::kBlack;
    double width = 1.0;                         // in the layout's line unit
    bool rightAxis = false;                     // the right value axis, else the left
    bool hollow = false;                        // its point marks are rings, else discs
    std::vector<std::optional<double>> values;  // one for each x; null: no result
};

// A dashed line across the plot at an x, labelled near its top.
struct PlotVertical {
    double x = 0;
    std::string label;
    std::vector<double> dash;  // in the line unit
};

// A point ringed and labelled beside it.
struct PlotMark {
    double x = 0;
    double value = 0;
    bool rightAxis = false;
    std::string label;
};

struct PlotModel {
    std::vector<double> xs;  // the computed points, ascending
    PlotAxis x;
    PlotAxis left;
    std::optional<PlotAxis> right;
    std::vector<PlotSeries> series;
    std::vector<PlotVertical> verticals;
    std::vector<PlotMark> marks;
};

// How the plot is set where it is laid out: millimetres and Helvetica on a
// page, pixels and the window's font on screen.
struct PlotStyle {
    double textPoints = 7.0;
    double titlePoints = 7.5;
    double lineUnit = 0.25;  // a line of width 1
    std::function<double(const std::string&, double points, paper::Weight)> width;
    std::function<paper::VerticalMetrics(double points)> metrics;
};

// The page's style: Helvetica, in millimetres.
PlotStyle PaperPlotStyle();

struct PlotLayout {
    std::vector<paper::Primitive> primitives;
    paper::Box frame;
    std::vector<double> pointX;  // where each computed point lies
    // The lines drawn inside the frame (series, markers) and the labels set
    // there, for the layout's own check and its tests.
    std::vector<std::pair<paper::Point, paper::Point>> ink;
    std::vector<paper::Box> labels;
};

// Lays the model out within `area`, every text inside it: tick labels at
// the style's text size, each computed point marked, a value above its axis
// marked at the frame's top edge, and marker labels placed where no line and
// no other label crosses them.
PlotLayout LayOutPlot(const PlotModel& model, const paper::Box& area, const PlotStyle& style);

// A step of 1, 2 or 5 times a power of ten that cuts `range` into at most
// `most` parts.
double NiceStep(double range, int most);

// Whether the segment crosses the box (touching its edge counts).
bool Crosses(const std::pair<paper::Point, paper::Point>& segment, const paper::Box& box);

}  // namespace halvane::nec
