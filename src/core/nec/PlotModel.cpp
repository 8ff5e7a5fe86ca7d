/*
 * Lays a PlotModel out inside a box. It measures the tick labels with the style's text functions
 * to size a frame, maps model values onto that frame, and appends drawing primitives in drawing
 * order: grid and tick labels, frame, titles, marker lines, series lines, point marks, then the
 * labels inside the frame. Every line and mark outline drawn inside the frame also goes into the
 * layout's ink list. The label placer at the end tests each candidate box against that ink and
 * against the labels already set, so labels must come last. NiceStep and Crosses are standalone
 * helpers, and PaperPlotStyle wires the paper module's text measures into a style.
 */
#include "core/nec/PlotModel.hpp"

#include <algorithm>
#include <cmath>

namespace halvane::nec {

namespace {

using paper::Box;
using paper::Point;
using Segment = std::pair<Point, Point>;

// Fill for hollow marks and for the patch behind each placed label, so that whatever lies under
// them is hidden.
constexpr paper::Colour kWhite{1.0, 1.0, 1.0};

// Every measurement here passes through the style's functions, so page and screen are measured
// alike; it holds a reference, so it must not outlive the style.
struct Setter {
    const PlotStyle& style;
    double ascent(double points) const { return style.metrics(points).ascent; }
    double descent(double points) const { return style.metrics(points).descent; }
    double height(double points) const { return ascent(points) + descent(points); }
    double width(const std::string& text, double points,
                 paper::Weight weight = paper::Weight::Regular) const
    {
        return style.width(text, points, weight);
    }
    // The box of a text set with its baseline at `at`.
    Box box(const std::string& text, Point at, double points, paper::Anchor anchor) const
    {
        // With width 10 and at.x 50: Start gives left 50, Middle gives 45, End gives 40. The top
        // is the baseline minus the ascent, because y grows downwards on this plot.
        const double w = width(text, points);
        const double left = anchor == paper::Anchor::Start    ? at.x
                            : anchor == paper::Anchor::Middle ? at.x - w / 2.0
                                                              : at.x - w;
        return {left, at.y - ascent(points), left + w, at.y + descent(points)};
    }
};

// Scans every candidate set and both lines of each tick, so the frame keeps room for whichever set
// is chosen later; an axis with no ticks gives 0.
double WidestLabel(const Setter& s, const PlotAxis& axis, double points)
{
    double widest = 0;
    for (const auto& set : axis.ticks)
        for (const PlotTick& tick : set)
            widest = std::max({widest, s.width(tick.label, points), s.width(tick.second, points)});
    return widest;
}

// Touching an edge still counts as inside.
bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A negative `by` shrinks the box; the label room uses this to keep labels off the frame's stroke.
Box Grown(const Box& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// Grid lines pass ink false, so labels may sit over the grid but never over a series or a marker.
void AddLine(PlotLayout& out, Point from, Point to, double width, paper::Colour colour,
             std::vector<double> dash = {}, bool ink = true)
{
    out.primitives.emplace_back(
        paper::Line{from, to, paper::Stroke{width, colour, std::move(dash)}});
    if (ink)
        out.ink.emplace_back(from, to);
}

// Texts are never added to the ink; only the boxes of labels set by the placer are recorded, in
// out.labels.
void AddText(PlotLayout& out, Point at, std::string text, double points, paper::Anchor anchor,
             paper::Colour colour = paper::kBlack)
{
    out.primitives.emplace_back(
        paper::Text{at, points, anchor, paper::Weight::Regular, std::move(text), colour});
}

// The box's outline as lines, so that a label keeps clear of a mark.
void AddInkBox(PlotLayout& out, const Box& b)
{
    out.ink.push_back({{b.left, b.top}, {b.right, b.top}});
    out.ink.push_back({{b.right, b.top}, {b.right, b.bottom}});
    out.ink.push_back({{b.right, b.bottom}, {b.left, b.bottom}});
    out.ink.push_back({{b.left, b.bottom}, {b.left, b.top}});
}

}  // namespace

// The guards keep log10 off zero and stop a division by zero. Example: range 37 and most 5 give
// raw 7.4 and power 1; 1, 2 and 5 fall short, so the step is 10. Range 12 and most 6 give raw 2,
// so the step is 2.
double NiceStep(double range, int most)
{
    const double raw = std::max(range, 1e-9) / std::max(most, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The 1e-12 tolerance lets an exact multiple through despite rounding in raw.
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-12))
            return m * power;
    return 10.0 * power;
}

// t0..t1 is the part of the segment still inside the box, and each edge narrows it. Example:
// (0,5)-(10,5) against x 2..4, y 0..10 gives t0 0.2 and t1 0.4, so it crosses. A zero-length
// segment crosses only if its point lies in the box.
bool Crosses(const Segment& segment, const Box& box)
{
    // Liang-Barsky: clip the segment to the box.
    const Point a = segment.first;
    const double dx = segment.second.x - a.x;
    const double dy = segment.second.y - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4]{-dx, dx, -dy, dy};
    const double q[4]{a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge lies wholly outside it when q is negative.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// lineUnit 0.3 replaces the struct's default of 0.25 for the page.
PlotStyle PaperPlotStyle()
{
    PlotStyle style;
    style.textPoints = 7.0;
    style.titlePoints = 7.5;
    style.lineUnit = 0.3;
    style.width = [](const std::string& text, double points, paper::Weight weight) {
        return paper::TextWidth(text, points, weight);
    };
    style.metrics = [](double points) { return paper::FontMetrics(points); };
    return style;
}

PlotLayout LayOutPlot(const PlotModel& model, const Box& area, const PlotStyle& style)
{
    PlotLayout out;
    const Setter s{style};
    const double pt = style.textPoints;
    // gap and line are set from the text size, so spacing scales with the font on page and on
    // screen alike.
    const double gap = s.ascent(pt) * 0.45;
    const double line = s.height(pt) * 1.15;
    const double unit = style.lineUnit;

    // The frame: room for the titles above, the value labels on either side
    // and the frequency labels (one or two lines) and the axis title under it.
    const double xHalf = WidestLabel(s, model.x, pt) / 2.0;
    const double leftRoom = WidestLabel(s, model.left, pt) + gap;
    const double rightRoom = model.right ? WidestLabel(s, *model.right, pt) + gap : 0.0;
    // One tick with a second line in any set reserves two label lines under the frame.
    bool secondLine = false;
    for (const auto& set : model.x.ticks)
        for (const PlotTick& tick : set)
            secondLine = secondLine || !tick.second.empty();
    Box frame;
    frame.left = area.left + std::max(leftRoom, xHalf);
    frame.right = area.right - std::max(rightRoom, xHalf);
    frame.top = area.top + s.height(style.titlePoints) + gap;
    // The frequency labels start half a line down, clear of the value
    // labels at the frame's lower corners.
    const double underFrame = gap + s.height(pt) / 2.0;
    // From the area's bottom upwards: the axis title, one or two label lines, then underFrame.
    frame.bottom = area.bottom - underFrame - line * (secondLine ? 2.0 : 1.0) -
                   s.height(style.titlePoints) - gap;
    // An area too small for the labels still gets a frame of positive size, so the divisions in
    // xOf and yOf stay finite.
    if (frame.right <= frame.left)
        frame.right = frame.left + 1e-3;
    if (frame.bottom <= frame.top)
        frame.bottom = frame.top + 1e-3;
    out.frame = frame;

    // A flat or inverted axis falls back to a span of 1 instead of dividing by zero or flipping.
    const auto span = [](const PlotAxis& axis) {
        return axis.high > axis.low ? axis.high - axis.low : 1.0;
    };
    const auto xOf = [&](double x) {
        return frame.left + (x - model.x.low) / span(model.x) * (frame.right - frame.left);
    };
    // Low maps to the frame's bottom: with low 0, high 10, top 10 and bottom 110, the value 2.5
    // lands at 85.
    const auto yOf = [&](const PlotAxis& axis, double v) {
        return frame.bottom - (v - axis.low) / span(axis) * (frame.bottom - frame.top);
    };
    const paper::Colour grid = paper::Grey(0.85);

    // The densest ticks whose labels keep apart.
    const auto xTicks = [&]() -> const std::vector<PlotTick>* {
        for (const auto& set : model.x.ticks) {
            bool fits = true;
            for (std::size_t i = 1; i < set.size() && fits; ++i) {
                const double room = xOf(set[i].value) - xOf(set[i - 1].value);
                const double need =
                    std::max(s.width(set[i].label, pt) + s.width(set[i - 1].label, pt),
                             s.width(set[i].second, pt) + s.width(set[i - 1].second, pt)) /
                        2.0 +
                    2.0 * gap;
                fits = room >= need;
            }
            if (fits)
                return &set;
        }
        return model.x.ticks.empty() ? nullptr : &model.x.ticks.back();
    }();
    // Neighbouring ticks need a text height plus a gap between them, with the same fallback as the
    // x ticks.
    const auto yTicks = [&](const PlotAxis& axis) -> const std::vector<PlotTick>* {
        for (const auto& set : axis.ticks) {
            bool fits = true;
            for (std::size_t i = 1; i < set.size() && fits; ++i)
                fits = std::abs(yOf(axis, set[i].value) - yOf(axis, set[i - 1].value)) >=
                       s.height(pt) + gap;
            if (fits)
                return &set;
        }
        return axis.ticks.empty() ? nullptr : &axis.ticks.back();
    };

    // Grid, ticks and their labels.
    const double baselineOffset = (s.ascent(pt) - s.descent(pt)) / 2.0;
    if (const auto* ticks = yTicks(model.left))
        for (const PlotTick& tick : *ticks) {
            const double y = yOf(model.left, tick.value);
            AddLine(out, {frame.left, y}, {frame.right, y}, 0.5 * unit, grid, {}, false);
            AddText(out, {frame.left - gap, y + baselineOffset}, tick.label, pt, paper::Anchor::End,
                    model.left.colour);
        }
    // Only the left axis draws grid lines; the right axis adds labels at its own tick heights.
    if (model.right)
        if (const auto* ticks = yTicks(*model.right))
            for (const PlotTick& tick : *ticks) {
                const double y = yOf(*model.right, tick.value);
                AddText(out, {frame.right + gap, y + baselineOffset}, tick.label, pt,
                        paper::Anchor::Start, model.right->colour);
            }
    if (xTicks)
        for (const PlotTick& tick : *xTicks) {
            const double x = xOf(tick.value);
            AddLine(out, {x, frame.top}, {x, frame.bottom}, 0.5 * unit, grid, {}, false);
            const double y = frame.bottom + underFrame + s.ascent(pt);
            AddText(out, {x, y}, tick.label, pt, paper::Anchor::Middle, model.x.colour);
            if (!tick.second.empty())
                AddText(out, {x, y + line}, tick.second, pt, paper::Anchor::Middle,
                        paper::Grey(0.35));
        }
    // Drawn after the grid, so its stroke covers the grid lines' ends; it has no fill.
    out.primitives.emplace_back(paper::Rectangle{{frame.left, frame.top},
                                                 frame.right - frame.left,
                                                 frame.bottom - frame.top,
                                                 paper::Stroke{unit},
                                                 std::nullopt});
    // Both value-axis titles share one baseline at the area's top; the x title sits with its
    // descent on the area's bottom.
    const double titleBaseline = area.top + s.ascent(style.titlePoints);
    AddText(out, {frame.left, titleBaseline}, model.left.title, style.titlePoints,
            paper::Anchor::Start, model.left.colour);
    if (model.right)
        AddText(out, {frame.right, titleBaseline}, model.right->title, style.titlePoints,
                paper::Anchor::End, model.right->colour);
    AddText(out, {(frame.left + frame.right) / 2.0, area.bottom - s.descent(style.titlePoints)},
            model.x.title, style.titlePoints, paper::Anchor::Middle, model.x.colour);

    // The marker lines, then the series over them, each computed point marked;
    // a value beyond its axis is marked on the frame's edge, and the line runs
    // to the edge and no further.
    for (const PlotVertical& vertical : model.verticals) {
        const double x = xOf(vertical.x);
        std::vector<double> dash;
        for (double d : vertical.dash)
            dash.push_back(d * unit);
        AddLine(out, {x, frame.top}, {x, frame.bottom}, unit, paper::kBlack, dash);
    }
    // pointX follows the order of model.xs, one entry for each.
    out.pointX.reserve(model.xs.size());
    for (double x : model.xs)
        out.pointX.push_back(xOf(x));
    // At least 1.2 line units, so marks stay visible beside very small text.
    const double radius = std::max(s.ascent(pt) * 0.28, 1.2 * unit);
    // Marks are held back and appended after every series line, so a mark is never drawn under a
    // later series' line.
    std::vector<paper::Primitive> marks;
    for (const PlotSeries& series : model.series) {
        // rightAxis is ignored when the model has no right axis.
        const PlotAxis& axis = series.rightAxis && model.right ? *model.right : model.left;
        const auto clipped = [&](double v) { return std::clamp(v, axis.low, axis.high); };
        // Only indices present in both xs and values are drawn; extra values are dropped.
        for (std::size_t i = 0; i < model.xs.size() && i < series.values.size(); ++i) {
            const auto& v = series.values[i];
            if (!v)
                continue;
            // A line joins two neighbours only when both have values, so a missing result leaves a
            // gap.
            if (i > 0 && series.values[i - 1]) {
                double a = *series.values[i - 1];
                double b = *v;
                double xa = model.xs[i - 1];
                double xb = model.xs[i];
                const bool aOut = a > axis.high || a < axis.low;
                const bool bOut = b > axis.high || b < axis.low;
                // Dropped only when both ends lie beyond the same edge; ends on opposite sides are
                // both cut, giving the piece that crosses the frame.
                if (!(aOut && bOut && (a > axis.high) == (b > axis.high))) {
                    // Cut the segment where it leaves the axis's range.
                    const auto cut = [&](double from, double to, double xFrom, double xTo) {
                        const double edge = to > axis.high ? axis.high : axis.low;
                        return xFrom + (edge - from) / (to - from) * (xTo - xFrom);
                    };
                    // When both ends are out, the second cut starts from the end that has already
                    // been clipped; that point lies on the same straight line, so the result is
                    // unchanged.
                    if (aOut) {
                        xa = cut(b, a, xb, xa);
                        a = clipped(a);
                    }
                    if (bOut) {
                        xb = cut(a, b, xa, xb);
                        b = clipped(b);
                    }
                    AddLine(out, {xOf(xa), yOf(axis, a)}, {xOf(xb), yOf(axis, b)},
                            series.width * unit, series.colour);
                }
            }
            const double x = xOf(model.xs[i]);
            // Such a point gets a triangle instead of a circle: its tip is on the edge, and its
            // base lies 2.2 radii inward and spans 1.3 radii either side.
            if (*v > axis.high || *v < axis.low) {
                // A triangle on the edge, pointing the way the value lies.
                const bool above = *v > axis.high;
                const double edge = above ? frame.top : frame.bottom;
                const double base = above ? edge + 2.2 * radius : edge - 2.2 * radius;
                const Point tip{x, edge};
                const Point l{x - 1.3 * radius, base};
                const Point r{x + 1.3 * radius, base};
                for (const auto& [from, to] : {Segment{tip, l}, Segment{l, r}, Segment{r, tip}}) {
                    marks.emplace_back(paper::Line{from, to, paper::Stroke{unit, series.colour}});
                    out.ink.emplace_back(from, to);
                }
                continue;
            }
            const Point centre{x, yOf(axis, *v)};
            // A hollow mark is a stroked ring filled white; otherwise it is a filled disc with no
            // stroke. Both enter the ink as their square outline.
            if (series.hollow)
                marks.emplace_back(
                    paper::Circle{centre, radius, paper::Stroke{unit, series.colour}, kWhite});
            else
                marks.emplace_back(paper::Circle{centre, radius, std::nullopt, series.colour});
            AddInkBox(out,
                      {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
        }
    }
    out.primitives.insert(out.primitives.end(), marks.begin(), marks.end());

    // The labels inside the frame: each where no line crosses it and no other
    // label lies, trying the places nearest its point first.
    const Box room = Grown(frame, -unit * 2.0);
    const double pad = unit;
    const auto free = [&](const Box& b) {
        const Box padded = Grown(b, pad);
        if (!Inside(padded, room))
            return false;
        for (const Segment& segment : out.ink)
            if (Crosses(segment, padded))
                return false;
        for (const Box& other : out.labels)
            if (paper::Overlaps(padded, Grown(other, pad)))
                return false;
        return true;
    };
    // The first candidate that is free wins and gets a padded white patch behind it to hide the
    // grid. If no candidate is free, the label is left out without notice.
    const auto place = [&](const std::string& text,
                           const std::vector<std::pair<Point, paper::Anchor>>& tries) {
        for (const auto& [at, anchor] : tries) {
            const Box b = s.box(text, at, pt, anchor);
            if (free(b)) {
                out.primitives.emplace_back(paper::Rectangle{{b.left - pad, b.top - pad},
                                                             b.right - b.left + 2 * pad,
                                                             b.bottom - b.top + 2 * pad,
                                                             std::nullopt,
                                                             kWhite});
                AddText(out, at, text, pt, anchor);
                out.labels.push_back(b);
                return;
            }
        }
    };
    const double asc = s.ascent(pt);
    const double desc = s.descent(pt);
    // Each ring is drawn and inked before its label is placed, so the label avoids its own ring.
    // Twelve rings of candidates move outward one gap at a time, eight places on each: above,
    // above right, above left, right, left, below, below right, below left.
    for (const PlotMark& mark : model.marks) {
        const PlotAxis& axis = mark.rightAxis && model.right ? *model.right : model.left;
        const Point c{xOf(mark.x), yOf(axis, mark.value)};
        const double ring = radius * 1.9;
        out.primitives.emplace_back(paper::Circle{c, ring, paper::Stroke{unit}, std::nullopt});
        AddInkBox(out, {c.x - ring, c.y - ring, c.x + ring, c.y + ring});
        std::vector<std::pair<Point, paper::Anchor>> tries;
        for (int step = 1; step <= 12; ++step) {
            const double d = ring + gap * step;
            // Above the ring, the descent is added so descenders clear it; below, the ascent is
            // added instead.
            tries.push_back({{c.x, c.y - d - desc}, paper::Anchor::Middle});
            tries.push_back({{c.x + d, c.y - d - desc}, paper::Anchor::Start});
            tries.push_back({{c.x - d, c.y - d - desc}, paper::Anchor::End});
            tries.push_back({{c.x + d, c.y + (asc - desc) / 2}, paper::Anchor::Start});
            tries.push_back({{c.x - d, c.y + (asc - desc) / 2}, paper::Anchor::End});
            tries.push_back({{c.x, c.y + d + asc}, paper::Anchor::Middle});
            tries.push_back({{c.x + d, c.y + d + asc}, paper::Anchor::Start});
            tries.push_back({{c.x - d, c.y + d + asc}, paper::Anchor::End});
        }
        place(mark.label, tries);
    }
    for (const PlotVertical& vertical : model.verticals) {
        const double x = xOf(vertical.x);
        std::vector<std::pair<Point, paper::Anchor>> tries;
        // Candidates run down from just under the frame's top in half-line steps, right of the
        // line first, then left. The highest free place wins.
        for (double y = frame.top + 2 * gap + asc; y < frame.bottom; y += line / 2)
            for (const auto anchor : {paper::Anchor::Start, paper::Anchor::End})
                tries.push_back({{anchor == paper::Anchor::Start ? x + gap : x - gap, y}, anchor});
        place(vertical.label, tries);
    }
    return out;
}

}  // namespace halvane::nec
