#include "core/workshop/Drawing.hpp"

#include "core/DocumentTypes.hpp"
#include "core/Numerics.hpp"
#include "core/ResultRows.hpp"
#include "core/Wording.hpp"
#include "core/paper/PaperError.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/CutList.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace halvane {

namespace {

using paper::Anchor;
using paper::Point;
using paper::Primitive;
using paper::Weight;
using workshop::AddFilled;
using workshop::AddLine;
using workshop::AddText;

constexpr double kLabelPoints = 6.0;
constexpr double kHeadingPoints = 8.0;
constexpr double kLabelGap = 1.2;      // between neighbouring position labels
constexpr double kSideRoom = 9.0;      // beside a side view, for the end labels
constexpr double kViewGap = 4.0;       // between views
constexpr double kLoopsHeight = 50.0;  // the front views' band
constexpr double kSideBudget = 55.0;   // at most, for the whole antenna's side view
constexpr double kBarHeight = 1.2;
constexpr double kBarLongest = 50.0;  // paper mm
constexpr double kThinnest = 0.25;    // no drawn element is thinner, whatever the scale
constexpr double kHeadingDrop = 3.0;  // from a view's top to its heading's baseline
constexpr double kLineStep = 2.6;     // between lines of labels
constexpr double kBreakLength = 1.8;  // the dashes where a drawn boom is cut
constexpr double kLeaderGap = 0.8;    // between a label's last line and a line below it
// A scale's ratio and a bar's length are round numbers, written without
// trailing zeros; this many decimals reach the finest of them.
constexpr int kRoundDecimals = 4;

double Diameter(double loopLength)
{
    return CentreLineDiameter(loopLength);
}

// Every figure at the cut list's precision, so that the drawing and the cut
// list never give one length two ways.
std::string Figure(double millimetres, const DrawingOptions& options)
{
    return CutListLength(millimetres, options.inches, options.separator);
}

std::string UnitName(const DrawingOptions& options)
{
    return options.inches ? "inches" : "mm";
}

// The longest round length (1, 2 or 5 times a power of ten) whose bar is at
// most kBarLongest on paper.
double BarLength(const DrawingScale& scale)
{
    const double fits = kBarLongest / scale.paper(1.0);
    double power = std::pow(10.0, std::floor(std::log10(fits)));
    for (int tries = 0; tries < 4; ++tries, power /= 10.0)
        for (const double m : {5.0, 2.0, 1.0})
            if (m * power <= fits)
                return m * power;
    return fits;
}

// A solid bar, easy to measure with a ruler or in a raster, with its length
// in millimetres and the view's scale beside it. Returns the y below it.
double LayOutScaleBar(std::vector<Primitive>& out, Point start, const DrawingScale& scale,
                      ScaleBar& bar)
{
    bar.start = start;
    bar.realLength = BarLength(scale);
    bar.paperLength = scale.paper(bar.realLength);
    bar.height = kBarHeight;
    AddFilled(out, start, bar.paperLength, kBarHeight);
    const double below = start.y + kBarHeight;
    for (const double at : {0.0, 0.5, 1.0}) {
        const double x = start.x + at * bar.paperLength;
        AddLine(out, {x, below}, {x, below + 0.8}, 0.2);
    }
    AddText(out, {start.x, below + 2.9}, "0", kLabelPoints, Anchor::Middle);
    AddText(out, {start.x + bar.paperLength, below + 2.9},
            PlainNumber(bar.realLength, kRoundDecimals) + " mm", kLabelPoints, Anchor::Middle);
    AddText(out, {start.x + bar.paperLength + 4.0, below - 0.1}, scale.text(), kLabelPoints);
    return below + 3.6;
}

struct SideView {
    std::vector<const Part*> parts;  // along the boom
    double boomStart = 0.0;          // position where the boom starts, behind the plate
    double boomEnd = 0.0;            // position where the drawn boom stops
    bool dimensioned = false;        // the boom's length and overhangs are written
    bool boomContinues = false;      // the boom goes on beyond what is drawn
    std::string title;
};

// Above and below the boom's axis, in millimetres of antenna.
struct Extent {
    double up = 0.0;
    double down = 0.0;
};

Extent SideExtent(const AntennaModel& model, const SideView& view)
{
    const double halfBoom = model.materials.boomSize / 2.0;
    const double plateCentre = LoopAxisOf(model).height;
    Extent extent{std::max(plateCentre + model.RPHeight / 2.0, halfBoom),
                  std::max(model.RPHeight / 2.0 - plateCentre, halfBoom)};
    for (const Part* part : view.parts)
        if (part->loopLength)
            extent.up = std::max(extent.up, halfBoom + Diameter(*part->loopLength));
    return extent;
}

// The paper a side view takes besides its elements: heading, two lines of
// labels, the datum's mark and the scale bar.
constexpr double kTierStep = 2.0 * kLineStep + 0.4;  // between the two rows of labels
constexpr double kSideFixed =
    kHeadingDrop + 4.5 + kTierStep + kLineStep + 2.0 + 2.6 + 2.5 + kBarHeight + 3.6;
// Below the datum's mark of the whole view: the boom's length and overhangs,
// a line lower than the mark, so that a boom short on paper never writes its
// length over the word "datum".
constexpr double kDimensionSpace = 5.0;

struct Label {
    const Part* part = nullptr;
    double x = 0.0;
    double halfWidth = 0.0;
    [[nodiscard]] double left() const { return x - halfWidth - kLabelGap / 2.0; }
    [[nodiscard]] double right() const { return x + halfWidth + kLabelGap / 2.0; }
};

// Every label where they all fit; else the datum, every 5th, 10th, 20th...
// director and the last, with the reflector loop and driven element added
// where they find room. The last element is always labelled: it is where the
// boom ends.
std::vector<std::size_t> ThinLabels(const std::vector<Label>& labels)
{
    const std::size_t n = labels.size();
    if (n <= 1)
        return n == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{0};
    const Label& last = labels.back();
    if (labels.front().right() > last.left())
        return {n - 1};
    int largest = 1;
    for (const Label& label : labels)
        largest = std::max(largest, label.part->director);
    for (const int step : {1, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        std::vector<std::size_t> kept{0};
        bool fits = true;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Part& part = *labels[i].part;
            const bool wanted = step == 1 || (part.director > 0 && part.director % step == 0);
            if (!wanted)
                continue;
            if (labels[i].left() < labels[kept.back()].right()) {
                fits = false;
                break;
            }
            if (labels[i].right() > last.left()) {
                if (step == 1) {
                    fits = false;
                    break;
                }
                continue;  // next to the last, which has the better claim
            }
            kept.push_back(i);
        }
        if (!fits && step <= largest && step < 1000)
            continue;
        if (!fits)
            kept = {0};
        kept.push_back(n - 1);
        if (step > 1) {
            // The parts between the datum and the first director, where they
            // find room.
            for (std::size_t i = 1; i + 1 < n; ++i) {
                if (labels[i].part->director != 0)
                    continue;
                const auto after = std::upper_bound(kept.begin(), kept.end(), i);
                const auto before = after - 1;
                if (labels[i].left() >= labels[*before].right() &&
                    (after == kept.end() || labels[i].right() <= labels[*after].left()))
                    kept.insert(after, i);
            }
        }
        return kept;
    }
    return {0, n - 1};
}

struct Placed {
    std::size_t index = 0;
    int tier = 0;    // 0 the upper row of labels, 1 the lower
    double x = 0.0;  // the label's middle
};

// Every label in one row when they fit, else every label in two staggered
// rows, else the thinned labels in one row.
std::vector<Placed> PlaceLabels(const std::vector<Label>& labels)
{
    const auto clear = [&](std::size_t stride) {
        for (std::size_t i = 0; i + stride < labels.size(); ++i)
            if (labels[i].right() > labels[i + stride].left())
                return false;
        return true;
    };
    // Staggered, the upper row's leaders pass between the lower row's
    // labels: a lower label moves aside from them, its leader slanting back
    // to its element.
    const auto staggered = [&] {
        std::vector<Placed> rows;
        double lowerRight = -1e300;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            Placed p{i, static_cast<int>(i % 2), labels[i].x};
            if (p.tier == 1) {
                const double half = labels[i].halfWidth + 0.2;
                double low = -1e300;
                double high = 1e300;
                if (i >= 1)
                    low = labels[i - 1].x + half;
                if (i + 1 < labels.size())
                    high = labels[i + 1].x - half;
                if (low > high)
                    return std::vector<Placed>{};
                p.x = std::clamp(p.x, low, high);
                if (p.x - labels[i].halfWidth - kLabelGap / 2.0 < lowerRight)
                    return std::vector<Placed>{};
                lowerRight = p.x + labels[i].halfWidth + kLabelGap / 2.0;
            }
            rows.push_back(p);
        }
        return rows;
    };
    std::vector<Placed> placed;
    if (clear(1)) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            placed.push_back({i, 0, labels[i].x});
        return placed;
    }
    if (clear(2)) {
        placed = staggered();
        if (!placed.empty())
            return placed;
    }
    for (const std::size_t i : ThinLabels(labels))
        placed.push_back({i, 0, labels[i].x});
    return placed;
}

// Draws a side view with its top at `top` and the datum at `datumX`; returns
// the view and sets `bottom` below it.
DrawnView LayOutSideView(std::vector<Primitive>& out, const AntennaModel& model,
                         const SideView& view, const DrawingScale& scale,
                         const DrawingOptions& options, double left, double datumX, double top,
                         double& bottom)
{
    DrawnView drawn;
    drawn.scale = scale;
    drawn.datumX = datumX;
    const auto f = [&](double real) { return scale.paper(real); };
    const auto xOf = [&](double position) { return datumX + f(position); };

    AddText(out, {left, top + kHeadingDrop},
            view.title + ", " + scale.text() + ": positions in " + UnitName(options) +
                " from the datum (reflector plate)",
            kHeadingPoints, Anchor::Start, Weight::Bold);
    const double nameY = top + kHeadingDrop + 4.5;
    const double valueY = nameY + kTierStep + kLineStep;  // the lower row's values
    const Extent extent = SideExtent(model, view);
    const double axis = valueY + 2.0 + f(extent.up);
    const double boomHeight = std::max(f(model.materials.boomSize), 0.15);
    const double boomTop = axis - boomHeight / 2.0;
    drawn.boomTop = boomTop;

    // A view that starts at the datum shows at most the room beside it of
    // the boom before the plate, and says that the boom goes on. A boom that
    // ends within the break's own length is drawn whole: cut, it would look
    // longer than it is.
    const double roomBefore = datumX - left - 2.0;
    const bool cutBefore = f(-view.boomStart) > roomBefore + kBreakLength + 1e-9;
    drawn.boomLeft = cutBefore ? datumX - roomBefore : xOf(view.boomStart);
    drawn.boomRight = xOf(view.boomEnd);
    AddFilled(out, {drawn.boomLeft, boomTop}, drawn.boomRight - drawn.boomLeft, boomHeight,
              paper::Grey(0.35));
    for (const double edge : {boomTop, boomTop + boomHeight}) {
        if (view.boomContinues)
            AddLine(out, {drawn.boomRight, edge}, {drawn.boomRight + 8.0, edge}, 0.2,
                    paper::Grey(0.35), {1.0, 0.8});
        if (cutBefore)
            AddLine(out, {drawn.boomLeft, edge}, {drawn.boomLeft - kBreakLength, edge}, 0.2,
                    paper::Grey(0.35), {0.6, 0.4});
    }

    const double elementWidth = std::max(f(model.materials.elementThickness()), kThinnest);
    std::vector<Label> labels;
    std::vector<double> tops;
    for (const Part* part : view.parts) {
        const double x = xOf(part->position);
        double elementTop = boomTop;
        if (part->kind == PartKind::ReflectorPlate) {
            // Centred on the loops' axis, where it reflects, not on the boom's.
            const double height = f(model.RPHeight);
            elementTop = axis - f(LoopAxisOf(model).height) - height / 2.0;
            AddFilled(out, {x - 0.2, elementTop}, 0.4, height);
        } else if (part->loopLength) {
            elementTop = boomTop - f(Diameter(*part->loopLength));
            AddLine(out, {x, boomTop}, {x, elementTop}, elementWidth);
        } else {
            // The wide-band block has no drawn shape; a short dashed mark says
            // where it sits, stopping short of the labels above it.
            elementTop = std::max(boomTop - 3.0, std::min(valueY + kLeaderGap, boomTop));
            AddLine(out, {x, boomTop}, {x, elementTop}, kThinnest, paper::kBlack, {0.6, 0.4});
        }
        const std::string value = Figure(part->position, options);
        labels.push_back({part, x,
                          std::max(paper::TextWidth(part->name, kLabelPoints),
                                   paper::TextWidth(value, kLabelPoints)) /
                              2.0});
        tops.push_back(elementTop);
    }
    const std::vector<Placed> placed = PlaceLabels(labels);
    // The datum's line starts above the tallest element, below the plate's label.
    double datumFrom = *std::min_element(tops.begin(), tops.end()) - 1.0;
    const bool tiers = std::any_of(placed.begin(), placed.end(), [](auto p) { return p.tier; });
    for (const auto [i, tier, x] : placed) {
        const Label& label = labels[i];
        // A single row of labels sits just above the elements.
        const double name = nameY + (tier == 1 || !tiers ? kTierStep : 0.0);
        AddText(out, {x, name}, label.part->name, kLabelPoints, Anchor::Middle);
        AddText(out, {x, name + kLineStep}, Figure(label.part->position, options), kLabelPoints,
                Anchor::Middle);
        if (tops[i] > name + kLineStep + 1.0)
            AddLine(out, {x, name + kLineStep + kLeaderGap}, {label.x, tops[i]}, 0.1,
                    paper::Grey(0.55));
        drawn.labelled.push_back(label.part->name);
        if (std::fabs(x - datumX) < label.halfWidth)
            datumFrom = std::max(datumFrom, name + kLineStep + kLeaderGap);
    }

    const double belowElements = axis + f(extent.down);
    // The datum as a line across the whole view: at high frequencies the
    // plate is no taller than the boom and would not show where it stands.
    AddLine(out, {datumX, datumFrom}, {datumX, belowElements + 0.5}, 0.18);
    AddText(out, {datumX, belowElements + 2.6}, "datum", kLabelPoints, Anchor::Middle,
            Weight::Bold);
    double barTop = belowElements + 2.6 + 2.5;
    if (view.dimensioned) {
        // The boom as the cut list gives it: its length along a dimension
        // line, each overhang beyond its end.
        const double line = belowElements + 6.6;
        AddLine(out, {drawn.boomLeft, line}, {drawn.boomRight, line}, 0.12);
        std::vector<double> ticks{drawn.boomLeft, drawn.boomRight};
        if (view.boomStart < 0.0)
            ticks.push_back(datumX);
        const double lastX = xOf(view.parts.back()->position);
        if (lastX < drawn.boomRight)
            ticks.push_back(lastX);
        for (const double x : ticks)
            AddLine(out, {x, line - 0.9}, {x, line + 0.9}, 0.12);
        // The length between two ticks, in the middle where it fits there,
        // else in the widest stretch that holds it, else above the ticks.
        const std::string length = "boom " + Figure(view.boomEnd - view.boomStart, options);
        const double half = paper::TextWidth(length, kLabelPoints) / 2.0 + 0.3;
        std::sort(ticks.begin(), ticks.end());
        double lengthX = (drawn.boomLeft + drawn.boomRight) / 2.0;
        double lengthY = line - 0.5;
        const auto clear = [&](double x) {
            return std::none_of(ticks.begin(), ticks.end(),
                                [&](double tick) { return tick > x - half && tick < x + half; });
        };
        if (!clear(lengthX)) {
            double widest = 0.0;
            for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
                if (ticks[i + 1] - ticks[i] > widest && ticks[i + 1] - ticks[i] >= 2.0 * half) {
                    widest = ticks[i + 1] - ticks[i];
                    lengthX = (ticks[i] + ticks[i + 1]) / 2.0;
                }
            if (widest == 0.0)
                lengthY = line - 0.9 - paper::FontMetrics(kLabelPoints).descent - 0.2;
        }
        AddText(out, {lengthX, lengthY}, length, kLabelPoints, Anchor::Middle);
        if (view.boomStart < 0.0)
            AddText(out, {drawn.boomLeft - 0.8, line + 0.9}, Figure(-view.boomStart, options),
                    kLabelPoints, Anchor::End);
        if (lastX < drawn.boomRight)
            AddText(out, {drawn.boomRight + 0.8, line + 0.9},
                    Figure(view.boomEnd - view.parts.back()->position, options), kLabelPoints);
        barTop += kDimensionSpace;
    }
    bottom = LayOutScaleBar(out, {datumX, barTop}, scale, drawn.bar);
    return drawn;
}

// The smaller of two scales.
DrawingScale Smaller(const DrawingScale& a, const DrawingScale& b)
{
    return a.paper(1.0) <= b.paper(1.0) ? a : b;
}

struct Loop {
    std::string name;
    double length = 0.0;
};

std::vector<Loop> LoopsOf(const AntennaModel& model)
{
    std::vector<Loop> loops;
    if (model.RLLength)
        loops.push_back({"RL", *model.RLLength});
    if (model.DELength)
        loops.push_back({"DE", *model.DELength});
    for (const DirectorGroup& group : model.groups)
        loops.push_back({GroupName(group), group.loopLength});
    return loops;
}

constexpr double kLoopNamePoints = 6.5;
constexpr double kLoopTextLines = 5 * kLineStep + 1.0;

// One loop of each length, standing on the boom's cross-section at their
// joint, in a band `width` wide.
DrawnView LayOutLoops(std::vector<Primitive>& out, const AntennaModel& model,
                      const DrawingOptions& options, double left, double top, double width,
                      double height)
{
    DrawnView drawn;
    const std::vector<Loop> loops = LoopsOf(model);
    // The centre line is what the length and diameter measure; a builder
    // who bent on that diameter would make the loop too long, so the
    // mandrel stands beside them.
    const double thickness = model.materials.elementThickness();
    const auto texts = [&](const Loop& loop) {
        return std::array<std::string, 4>{
            "centre-line:", "length " + Figure(loop.length, options),
            "diameter " + Figure(Diameter(loop.length), options),
            "mandrel " + Figure(Diameter(loop.length) - thickness, options)};
    };
    double widest = 0.0;
    double largest = 0.0;
    for (const Loop& loop : loops) {
        widest = std::max(widest, paper::TextWidth(loop.name, kLoopNamePoints, Weight::Bold));
        for (const std::string& text : texts(loop))
            widest = std::max(widest, paper::TextWidth(text, kLabelPoints));
        largest = std::max(largest, Diameter(loop.length));
    }
    const double column =
        std::min(width / static_cast<double>(std::max<std::size_t>(loops.size(), 1)),
                 std::max(widest + 3.0, 30.0));
    const std::size_t perRow =
        std::max<std::size_t>(1, static_cast<std::size_t>(width / std::max(column, widest + 2.0)));
    const std::size_t rows = (loops.size() + perRow - 1) / perRow;
    const double cell = width / static_cast<double>(perRow);
    const double boom = model.materials.boomSize;
    const double rowSpace =
        (height - kHeadingDrop - 3.0 - 8.0) / static_cast<double>(std::max<std::size_t>(rows, 1)) -
        kLoopTextLines - 3.5;
    drawn.scale = Smaller(FitScale(largest, std::max(cell - 3.0, 1.0)),
                          FitScale(largest + boom, std::max(rowSpace, 1.0)));
    const auto f = [&](double real) { return drawn.scale.paper(real); };

    AddText(out, {left, top + kHeadingDrop},
            "One loop of each length, from the front, " + drawn.scale.text() + " (" +
                UnitName(options) + ")",
            kHeadingPoints, Anchor::Start, Weight::Bold);
    const double elementWidth = std::max(f(model.materials.elementThickness()), kThinnest);
    double y = top + kHeadingDrop + 3.0;
    for (std::size_t r = 0; r < rows; ++r) {
        const double boomTop = y + f(largest);
        drawn.boomTop = boomTop;
        for (std::size_t c = 0; c < perRow && r * perRow + c < loops.size(); ++c) {
            const Loop& loop = loops[r * perRow + c];
            const double cx = left + (static_cast<double>(c) + 0.5) * cell;
            const double radius = f(Diameter(loop.length)) / 2.0;
            out.emplace_back(paper::Circle{
                {cx, boomTop - radius}, radius, paper::Stroke{elementWidth}, std::nullopt});
            const double section = std::max(f(boom), 0.3);
            if (model.materials.squareBoom)
                AddFilled(out, {cx - section / 2.0, boomTop}, section, section, paper::Grey(0.35));
            else
                out.emplace_back(paper::Circle{
                    {cx, boomTop + section / 2.0}, section / 2.0, std::nullopt, paper::Grey(0.35)});
            double line = boomTop + section + 3.0;
            AddText(out, {cx, line}, loop.name, kLoopNamePoints, Anchor::Middle, Weight::Bold);
            // The mandrel in bold, apart from the centre line's two figures.
            for (const std::string& text : texts(loop)) {
                line += kLineStep;
                const bool mandrel = text.starts_with("mandrel");
                AddText(out, {cx, line}, text, kLabelPoints, Anchor::Middle,
                        mandrel ? Weight::Bold : Weight::Regular);
            }
            drawn.labelled.push_back(loop.name);
        }
        y = boomTop + std::max(f(boom), 0.3) + kLoopTextLines + 3.5;
    }
    LayOutScaleBar(out, {left + 2.0, y}, drawn.scale, drawn.bar);
    return drawn;
}

constexpr double kTablePoints = 7.0;

// The wide-band driven element's six figures. Returns the width it needs.
double WideBandWidth(const DrawingOptions& options)
{
    return std::max(paper::TextWidth("Wide-band driven element (" + UnitName(options) + ")",
                                     kHeadingPoints, Weight::Bold),
                    paper::TextWidth("its shape is not drawn", kLabelPoints)) +
           2.0;
}

constexpr double kWideBandHeight = kHeadingDrop + 3.0 + 6 * 3.4 + 1.5;

void LayOutWideBand(std::vector<Primitive>& out, const WideBandDrivenElement& block,
                    const DrawingOptions& options, double left, double top, double width)
{
    AddText(out, {left, top + kHeadingDrop}, "Wide-band driven element (" + UnitName(options) + ")",
            kHeadingPoints, Anchor::Start, Weight::Bold);
    AddText(out, {left, top + kHeadingDrop + 3.0}, "figures only: its shape is not drawn",
            kLabelPoints, Anchor::Start, Weight::Regular, paper::Grey(0.35));
    double y = top + kHeadingDrop + 3.0;
    for (const WideBandDimension& dimension : kWideBandDimensions) {
        y += 3.4;
        AddText(out, {left, y}, dimension.caption, kTablePoints);
        AddText(out, {left + width - 2.0, y}, Figure(block.*dimension.value, options), kTablePoints,
                Anchor::End);
        AddLine(out, {left, y + 1.0}, {left + width - 2.0, y + 1.0}, 0.1, paper::Grey(0.6));
    }
}

// The warnings' lines ending just above `bottom`; returns the height they take.
double LayOutWarnings(std::vector<Primitive>& out, const std::vector<std::string>& warnings,
                      double left, double bottom, double width)
{
    std::vector<std::string> lines;
    for (const std::string& warning : warnings)
        for (std::string& line : paper::WrapText(warning, width, kHeadingPoints, Weight::Bold))
            lines.push_back(std::move(line));
    if (lines.empty())
        return 0.0;
    const double pitch = workshop::LineHeight(kHeadingPoints);
    double baseline = bottom - 1.5 - static_cast<double>(lines.size() - 1) * pitch;
    for (std::string& line : lines) {
        AddText(out, {left, baseline}, std::move(line), kHeadingPoints, Anchor::Start,
                Weight::Bold);
        baseline += pitch;
    }
    return static_cast<double>(lines.size()) * pitch + 1.5;
}

// Throws paper::PaperError when the model cannot be drawn: positions behind
// the reflector plate (a frequency below zero gives them) or a size that is
// not a finite number above zero.
void CheckDrawable(const AntennaModel& model)
{
    const auto fine = [](double value) { return std::isfinite(value) && value > 0.0; };
    for (const Part& part : model.parts) {
        if (!std::isfinite(part.position) || part.position < 0.0)
            throw paper::PaperError(
                "cannot draw the antenna: its elements would lie behind the reflector plate; "
                "the frequency must be above 0 GHz");
        if (part.loopLength && !fine(*part.loopLength))
            throw paper::PaperError("cannot draw the antenna: the loop length of " + part.name +
                                    " is not a size above zero");
    }
    if (model.parts.size() < 2 || !fine(model.lastPosition()) || !fine(model.RPHeight) ||
        !fine(model.materials.boomSize) || !fine(model.materials.elementThickness()))
        throw paper::PaperError(
            "cannot draw the antenna: its boom, reflector plate or element size is not a size "
            "above zero");
}

}  // namespace

std::string DrawingScale::text() const
{
    return enlarges ? PlainNumber(ratio, kRoundDecimals) + ":1"
                    : "1:" + PlainNumber(ratio, kRoundDecimals);
}

DrawingScale FitScale(double real, double available)
{
    const double ratio = available / real;
    if (ratio >= 1.0) {
        double best = 1.0;
        for (double power = 1.0; power <= 1e12 && power <= ratio; power *= 10.0)
            for (const double m : {1.0, 2.0, 5.0})
                if (m * power <= ratio)
                    best = m * power;
        return {best, best > 1.0};
    }
    const double need = 1.0 / ratio;
    for (double power = 1.0; std::isfinite(power); power *= 10.0)
        for (const double m : {1.0, 2.0, 2.5, 4.0, 5.0})
            if (m * power >= need)
                return {m * power, false};
    return {need, false};
}

std::string PlateMountingNote(const AntennaModel& model, bool inches, char separator)
{
    const LoopAxis axis = LoopAxisOf(model);
    const auto figure = [&](double mm) { return CutListLengthWithUnit(mm, inches, separator); };
    const double lowerEdge = axis.height - model.RPHeight / 2.0;
    std::string whose = "the centre of the " + (axis.loop ? axis.loop->name : "DE") + " loop";
    if (axis.loop != nullptr && axis.loop->kind != PartKind::DrivenElement)
        whose += " (the wide-band driven element has no loop)";
    return "Mounting: every loop stands on top of the boom, the centre line of its lowest side on "
           "the boom's top. The reflector plate is centred on the loops' axis, " +
           whose + ", " + figure(axis.height) + " above the boom's axis; its lower edge is " +
           figure(std::fabs(lowerEdge)) + (lowerEdge < 0.0 ? " below" : " above") +
           " the boom's axis.";
}

namespace {

// The notes the drawing carries above its title block, one sentence each.
std::vector<std::string> DrawingNotes(const AntennaModel& model, const DrawingOptions& options)
{
    return {PlateMountingNote(model, options.inches, options.separator)};
}

constexpr double kNotePoints = 6.5;

// The notes as lines of the page's width, and the height they take.
std::vector<std::string> NoteLines(const std::vector<std::string>& notes, double width)
{
    std::vector<std::string> lines;
    for (const std::string& note : notes)
        for (std::string& line : paper::WrapText(note, width, kNotePoints))
            lines.push_back(std::move(line));
    return lines;
}

double NoteLineStep()
{
    return workshop::LineHeight(kNotePoints);
}

// Whether every part of the view gets its label at the scale.
bool EveryPartLabelled(const SideView& view, const DrawingScale& scale,
                       const DrawingOptions& options)
{
    std::vector<Label> labels;
    for (const Part* part : view.parts) {
        const std::string value = Figure(part->position, options);
        labels.push_back({part, scale.paper(part->position),
                          std::max(paper::TextWidth(part->name, kLabelPoints),
                                   paper::TextWidth(value, kLabelPoints)) /
                              2.0});
    }
    return PlaceLabels(labels).size() == labels.size();
}

// The scales of the series from `from` up to `to`, smallest first.
std::vector<DrawingScale> ScalesBetween(const DrawingScale& from, const DrawingScale& to)
{
    std::vector<DrawingScale> scales;
    for (double power = 1e6; power >= 1.0; power /= 10.0)
        for (const double m : {5.0, 4.0, 2.5, 2.0, 1.0})
            if (m * power > 1.0 || power == 1.0)
                scales.push_back({m * power, false});
    for (double power = 1.0; power <= 1e6; power *= 10.0)
        for (const double m : {2.0, 5.0, 10.0})
            scales.push_back({m * power, true});
    std::vector<DrawingScale> between;
    for (const DrawingScale& scale : scales)
        if (scale.paper(1.0) >= from.paper(1.0) * (1.0 - 1e-9) &&
            scale.paper(1.0) <= to.paper(1.0) * (1.0 + 1e-9) &&
            (between.empty() || scale.paper(1.0) > between.back().paper(1.0) * (1.0 + 1e-9)))
            between.push_back(scale);
    return between;
}

// The least height the front views of the loops need below the detail, and
// the least width beside it.
constexpr double kLoopsLeast = 34.0;
constexpr double kLoopsBesideLeast = 80.0;

}  // namespace

Drawing MakeDrawing(const AntennaModel& model, const TitleBlock& title,
                    const DrawingOptions& options)
{
    CheckDrawable(model);
    Drawing drawing;
    drawing.page.paper = options.paper;
    drawing.page.orientation = paper::Orientation::Landscape;
    std::vector<Primitive>& out = drawing.page.primitives;
    const paper::Size size = drawing.page.size();
    const double margin = workshop::kPageMargin;
    const double width = size.width - 2.0 * margin;
    const double contentBottom = size.height - workshop::kFooterSpace;

    const double titleHeight = TitleBlockHeight(title, width);
    const double titleBlockTop = contentBottom - titleHeight;
    LayOutTitleBlock(out, title, "Drawing to scale: " + title.design + ", " + title.frequency,
                     {margin, titleBlockTop}, width);
    // The views make room for the warnings above the title block.
    const double titleTop =
        titleBlockTop - LayOutWarnings(out, options.warnings, margin, titleBlockTop, width);

    // The notes stand right above the title block.
    const std::vector<std::string> notes = NoteLines(DrawingNotes(model, options), width);
    const double notesTop = titleTop - 1.5 - static_cast<double>(notes.size()) * NoteLineStep();
    double noteY = notesTop + NoteLineStep() * 0.8;
    for (const std::string& line : notes) {
        AddText(out, {margin, noteY}, line, kNotePoints);
        noteY += NoteLineStep();
    }

    const double overhangStart = std::max(options.overhangStart, 0.0);
    const double overhangEnd = std::max(options.overhangEnd, 0.0);
    const double drawable = width - 2.0 * kSideRoom;

    SideView whole;
    for (const Part& part : model.parts)
        whole.parts.push_back(&part);
    whole.boomStart = -overhangStart;
    whole.boomEnd = model.lastPosition() + overhangEnd;
    whole.dimensioned = true;
    whole.title = "Side view of the whole antenna";
    const Extent wholeExtent = SideExtent(model, whole);
    const DrawingScale sideScale =
        Smaller(FitScale(whole.boomEnd - whole.boomStart, drawable),
                FitScale(wholeExtent.up + wholeExtent.down, kSideBudget - kSideFixed));
    const double datumX = margin + kSideRoom + sideScale.paper(overhangStart);
    double y = margin;
    drawing.side = LayOutSideView(out, model, whole, sideScale, options, margin, datumX, y, y);

    const double loopsBottom = notesTop - kViewGap;
    SideView detail;
    const Part* last = nullptr;
    for (const Part& part : model.parts) {
        if (last != nullptr && last->director >= 7) {
            detail.boomEnd = last->position + (part.position - last->position) / 2.0;
            detail.boomContinues = true;
            break;
        }
        detail.parts.push_back(&part);
        last = &part;
        detail.boomEnd = part.position;
    }
    detail.boomStart = -overhangStart;
    detail.title = "Detail from the reflector plate to " + last->name;
    const Extent detailExtent = SideExtent(model, detail);
    const double detailX = margin + kSideRoom;
    const double detailTop = y + kViewGap;
    const double detailHeight = detailExtent.up + detailExtent.down;
    const double detailBudget = loopsBottom - kLoopsHeight - kViewGap - detailTop - kSideFixed;
    const double detailMost = loopsBottom - kLoopsLeast - kViewGap - detailTop - kSideFixed;
    const double tableWidth = model.wideBand ? WideBandWidth(options) : 0.0;
    // Where the detail at a scale ends on the right, its heading included.
    const auto detailRight = [&](const DrawingScale& scale) {
        const std::string heading = detail.title + ", " + scale.text() + ": positions in " +
                                    UnitName(options) + " from the datum (reflector plate)";
        return std::max(detailX + scale.paper(detail.boomEnd) + 8.0,
                        margin + paper::TextWidth(heading, kHeadingPoints, Weight::Bold)) +
               6.0;
    };
    // With the loops beside the detail, the wide-band block's figures go
    // below the detail where they fit, else beside the loops.
    const auto tableBelow = [&](const DrawingScale& scale) {
        return model.wideBand &&
               loopsBottom - (detailTop + kSideFixed + scale.paper(detailHeight) + kViewGap) >=
                   kWideBandHeight;
    };
    const auto roomBeside = [&](const DrawingScale& scale) {
        const bool tableBeside = model.wideBand && !tableBelow(scale);
        return margin + width - detailRight(scale) - (tableBeside ? tableWidth + 6.0 : 0.0);
    };
    std::optional<DrawingScale> detailScale;
    bool loopsBeside = false;  // the loops stand beside the detail rather than below it
    if (detailBudget > 5.0) {
        const DrawingScale widest = FitScale(detail.boomEnd, drawable - 8.0);
        detailScale = Smaller(widest, FitScale(detailHeight, detailBudget));
        // A detail exists for its labels: it is enlarged until every part
        // inside it has one, the loops moving beside it where a short detail
        // leaves the room there and not below.
        if (!EveryPartLabelled(detail, *detailScale, options)) {
            const double full = loopsBottom - detailTop - kSideFixed;
            const DrawingScale tallest = Smaller(widest, FitScale(detailHeight, full));
            for (const DrawingScale& scale : ScalesBetween(*detailScale, tallest)) {
                if (!EveryPartLabelled(detail, scale, options))
                    continue;
                if (scale.paper(detailHeight) <= detailMost) {
                    detailScale = scale;
                } else if (roomBeside(scale) >= kLoopsBesideLeast) {
                    detailScale = scale;
                    loopsBeside = true;
                }
                break;
            }
        }
        if (detailScale->paper(1.0) > sideScale.paper(1.0) * 1.001) {
            y = detailTop;
            drawing.detail =
                LayOutSideView(out, model, detail, *detailScale, options, margin, detailX, y, y);
        } else {
            loopsBeside = false;
        }
    }

    double loopsLeft = margin;
    double loopsTop = y + kViewGap + 2.0;
    // The loops take what the page has left: with their figures under them
    // they may need two rows.
    double loopsHeight = loopsBottom - loopsTop;
    double loopsWidth = width;
    if (loopsBeside) {
        loopsLeft = detailRight(*detailScale);
        loopsTop = detailTop;
        loopsHeight = loopsBottom - loopsTop;
        loopsWidth = margin + width - loopsLeft;
    }
    if (model.wideBand && loopsBeside && tableBelow(*detailScale)) {
        LayOutWideBand(out, *model.wideBand, options, margin, y + kViewGap, tableWidth);
    } else if (model.wideBand) {
        const double tableLeft = margin + width - tableWidth;
        // Beside the detail where it leaves room, so that the loops keep the
        // page's width; else beside the loops.
        const bool besideDetail = drawing.detail && !loopsBeside &&
                                  tableLeft >= detailRight(*detailScale) &&
                                  y - detailTop >= kWideBandHeight;
        if (besideDetail) {
            LayOutWideBand(out, *model.wideBand, options, tableLeft, detailTop, tableWidth);
        } else {
            loopsWidth -= tableWidth + 6.0;
            LayOutWideBand(out, *model.wideBand, options, tableLeft, loopsTop, tableWidth);
        }
    }
    drawing.loops = LayOutLoops(out, model, options, loopsLeft, loopsTop, loopsWidth, loopsHeight);
    return drawing;
}

paper::Document DrawingDocument(const AntennaModel& model, const TitleBlock& title,
                                const DrawingOptions& options, std::chrono::sys_seconds date)
{
    paper::Document document;
    document.pages.push_back(MakeDrawing(model, title, options).page);
    document.title = DocumentTitle(DocumentKind::Drawing, title.design + ", " + title.frequency);
    document.subject = "Loop Yagi drawn to scale";
    document.date = date;
    return document;
}

}  // namespace halvane
