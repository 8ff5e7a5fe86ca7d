#include "core/workshop/BoomTemplate.hpp"

#include "core/DesignRegistry.hpp"
#include "core/DocumentTypes.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"
#include "core/Wording.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/CutList.hpp"
#include "core/workshop/WorkshopChoices.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace halvane {

namespace {

using paper::Anchor;
using paper::Circle;
using paper::Line;
using paper::Point;
using paper::Primitive;
using paper::Rectangle;
using paper::Stroke;
using paper::Text;
using paper::Weight;

constexpr double kLabelPoints = 6.0;
constexpr double kLabelPitch = 2.35;  // mm between the lines of one label
constexpr double kLabelGap = 1.0;     // mm kept between neighbouring labels
constexpr double kRowGap = 2.0;       // mm between staggered rows of labels, for the leaders
// mm between leaders that pass one gap of a lower row, and so the least gap
// that a row of staggered labels leaves for each row above it
constexpr double kLeaderPitch = 0.4;
constexpr double kCutClearance = 3.0;  // mm wanted between a cut and every mark
constexpr double kClosestMarks = 0.5;  // mm between the marks of two parts at the least
// How far before the longest piece a cut is looked for, beyond the overlap
// and one mark step: enough to step past a cluster of close marks.
constexpr double kCutSearch = 2 * kTemplateOverlap;
// The step from one piece to the next is a whole number of 300-dpi dots, so
// every joint's two alignment marks fall on the same phase of a printer's (or
// a raster's) dot grid: the rounding of one piece then cancels on the next
// instead of adding up along a long boom.
constexpr double kDot = kMillimetresPerInch / 300.0;
constexpr double kLeaderZone = 3.0;  // mm between the labels and the strip
constexpr double kBandBelow = 6.0;   // mm under the strip: joints and caption
constexpr double kBandGap = 2.5;     // mm between one segment and the next
constexpr double kCaptionPoints = 6.5;
constexpr double kFooterPoints = 6.5;
constexpr double kFooterPitch = 2.9;
constexpr double kHeaderHeight = 10.0;
constexpr double kBarHeight = 1.2;
constexpr double kMarkWidth = 0.2;
constexpr double kCrossArm = 1.5;
// Marks that meet a segment's end exactly belong to both pieces.
constexpr double kSameSpot = 1e-9;

// Made where drawn: a Stroke held for the program's life would be built at
// every start of every program linked with the core, and freed at its end.
Stroke LeaderStroke()
{
    return {0.15};
}
Stroke EdgeStroke()
{
    return {0.25};
}
// Light enough that nothing but the marks reads as a dark line across the strip.
Stroke GuideStroke()
{
    return {0.15, paper::Grey(0.6), {1.0, 1.0}};
}

// The footer's figures, as round as they are: the marks, not the footer, are
// what a builder measures.
std::string Number(double millimetres, bool inches)
{
    return inches ? PlainNumber(millimetres / kMillimetresPerInch, 4) : PlainNumber(millimetres, 2);
}

std::string Length(double millimetres, bool inches)
{
    return Number(millimetres, inches) + " " + std::string(LengthSymbol(inches));
}

void CheckModel(const AntennaModel& model, const TemplateSettings& settings)
{
    for (const double overhang : {settings.overhangStart, settings.overhangEnd})
        if (!(std::isfinite(overhang) && overhang >= 0))
            throw TemplateError("the boom's overhangs must be lengths of zero or more");
    if (!IsFractionStep(settings.fractionStep))
        throw TemplateError("the fraction step must be " + FractionStepsText() + " inch, not 1/" +
                            std::to_string(settings.fractionStep));
    if (model.parts.empty())
        throw TemplateError("the antenna has no parts to mark");
    const Part* previous = nullptr;
    for (const Part& part : model.parts) {
        const bool increasing =
            previous == nullptr ? part.position == 0 : part.position > previous->position;
        if (!std::isfinite(part.position) || !increasing) {
            std::string message = "the positions do not increase along the boom from the datum";
            if (previous != nullptr)
                message += " (" + previous->name + " at " + FormatFixed(previous->position, 18, 1) +
                           " mm, " + part.name + " at " + FormatFixed(part.position, 18, 1) +
                           " mm)";
            throw TemplateError(message);
        }
        // Closer than this, two marks print as one line and no punch can tell
        // them apart: the template would hide a mistake rather than prevent
        // one. The gap is written rounded down, never as the limit itself.
        if (previous != nullptr && part.position - previous->position < kClosestMarks)
            throw TemplateError(
                "the marks lie too close together: " + previous->name + " and " + part.name +
                " are " +
                FormatFixed(std::floor((part.position - previous->position) * 1000) / 1000, 18, 3) +
                " mm apart, and a template needs at least " + PlainNumber(kClosestMarks, 2) +
                " mm between them");
        previous = &part;
    }
}

std::vector<std::string> LabelOf(const std::string& name, double fromDatum, bool inches,
                                 int fractionStep)
{
    std::vector<std::string> lines{name};
    for (std::string& text : TemplatePositionTexts(fromDatum, inches, fractionStep))
        lines.push_back(std::move(text));
    return lines;
}

double LabelWidth(const std::vector<std::string>& lines)
{
    double width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        width = std::max(width, paper::TextWidth(lines[i], kLabelPoints,
                                                 i == 0 ? Weight::Bold : Weight::Regular));
    return width;
}

// Puts the labels of one segment in one row, each as near above its mark as
// the others allow and in the marks' order, so that the leaders never cross.
// Neighbours that would collide are moved apart as a group, centred on where
// the group wants to be, and kept within the page's margins.
std::vector<double> LabelCentres(const std::vector<double>& marks,
                                 const std::vector<double>& widths, double low, double high,
                                 double gap)
{
    struct Group {
        std::size_t first;
        std::size_t count;
        double width;
        double wantSum;  // sum of the members' wanted left edges less their offsets
        double left;
    };
    std::vector<Group> groups;
    const auto place = [&](Group& group) {
        group.left = std::clamp(group.wantSum / static_cast<double>(group.count), low,
                                std::max(low, high - group.width));
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Group group{i, 1, widths[i], marks[i] - widths[i] / 2, 0};
        place(group);
        while (!groups.empty() && groups.back().left + groups.back().width + gap > group.left) {
            Group previous = groups.back();
            groups.pop_back();
            const double shift = previous.width + gap;
            group = {previous.first, previous.count + group.count, shift + group.width,
                     previous.wantSum + group.wantSum - shift * static_cast<double>(group.count),
                     0};
            place(group);
        }
        groups.push_back(group);
    }
    std::vector<double> centres;
    for (const Group& group : groups) {
        double left = group.left;
        for (std::size_t i = group.first; i < group.first + group.count; ++i) {
            centres.push_back(left + widths[i] / 2);
            left += widths[i] + gap;
        }
    }
    return centres;
}

// Distance from x to the nearest of the sorted positions, at most the clearance wanted.
double Clearance(const std::vector<double>& sorted, double x)
{
    double nearest = kCutClearance;
    const auto after = std::lower_bound(sorted.begin(), sorted.end(), x);
    if (after != sorted.end())
        nearest = std::min(nearest, *after - x);
    if (after != sorted.begin())
        nearest = std::min(nearest, x - *std::prev(after));
    return nearest;
}

// Half the gap between the marks on either side of x, at most the clearance
// wanted: the most clearance a cut there can have.
double HalfGap(const std::vector<double>& sorted, double x)
{
    const auto after = std::lower_bound(sorted.begin(), sorted.end(), x);
    if (after == sorted.end() || after == sorted.begin())
        return kCutClearance;
    return std::min(kCutClearance, (*after - *std::prev(after)) / 2);
}

struct CutPlace {
    double at = 0;
    double clearance = 0;
};

// The point of [from, to] farthest from every mark (as far as the clearance
// wanted), the nearest to `from` among equals.
CutPlace BestCut(const std::vector<double>& sorted, double from, double to)
{
    std::vector<double> candidates{from, to};
    auto mark = std::lower_bound(sorted.begin(), sorted.end(), from - kCutClearance);
    if (mark != sorted.begin())
        --mark;  // its midway to the next may lie inside
    for (; mark != sorted.end() && *mark <= to + kCutClearance; ++mark) {
        candidates.push_back(*mark - kCutClearance);
        candidates.push_back(*mark + kCutClearance);
        if (std::next(mark) != sorted.end())
            candidates.push_back((*mark + *std::next(mark)) / 2);
    }
    CutPlace best{from, -1};
    for (const double candidate : candidates) {
        if (candidate < from || candidate > to)
            continue;
        const double clearance = Clearance(sorted, candidate);
        if (clearance > best.clearance || (clearance == best.clearance && candidate < best.at))
            best = {candidate, clearance};
    }
    return best;
}

// Where the labels of one segment go: in how many staggered rows, which row
// each label takes (the marks' order, dealt round the rows), and the centres.
struct LabelPlan {
    int rows = 1;
    double gap = kLabelGap;
    std::vector<int> row;
    std::vector<double> centres;
    std::vector<double> widths;
};

// Where the leader of label i crosses row q below its own: in the gap that
// row leaves between the labels on either side of it in the marks' order,
// spaced evenly with the other leaders that pass the same gap. Keeping that
// order on every row is what keeps the leaders from crossing each other.
double Passage(const LabelPlan& plan, std::size_t i, int q, double straight)
{
    const auto inRow = [&](std::size_t j) { return plan.row[j] == q; };
    std::size_t a = i;
    while (a > 0 && !inRow(a - 1))
        --a;
    std::size_t b = i + 1;
    while (b < plan.row.size() && !inRow(b))
        ++b;
    const bool hasLeft = a > 0;
    const bool hasRight = b < plan.row.size();
    if (!hasLeft && !hasRight)
        return straight;  // nothing in that row to pass
    const double left = hasLeft ? plan.centres[a - 1] + plan.widths[a - 1] / 2
                                : plan.centres[b] - plan.widths[b] / 2 - plan.gap;
    const double right = hasRight ? plan.centres[b] - plan.widths[b] / 2 : left + plan.gap;
    int rank = 0;
    int passing = 0;
    for (std::size_t j = a; j < b; ++j) {
        if (plan.row[j] > q) {
            if (j < i)
                ++rank;
            ++passing;
        }
    }
    return left + (right - left) * (rank + 1) / (passing + 1);
}

class Layout {
public:
    Layout(const AntennaModel& model, const TemplateSettings& settings, const TemplateInfo& info)
        : model_(model), settings_(settings), info_(info)
    {
        size_ = paper::PaperSize(settings.paper, paper::Orientation::Landscape);
        labelLines_ = settings.inches ? 3 : 2;
    }

    BoomTemplate Make()
    {
        CheckModel(model_, settings_);
        const double printable = size_.width - 2 * kTemplateMargin;
        result_.segmentLength =
            std::floor((printable - kTemplateOverlap) / kDot) * kDot + kTemplateOverlap;
        result_.boomLength =
            settings_.overhangStart + model_.lastPosition() + settings_.overhangEnd;
        CollectMarks();
        PlanSegments();
        for (int page = 1; page <= pageCount_; ++page)
            DrawPage(page);
        result_.document.title = DocumentTitle(DocumentKind::Template, DesignTitle());
        result_.document.subject = "Boom-marking template at 1:1";
        result_.document.date = info_.date;
        return std::move(result_);
    }

private:
    [[nodiscard]] std::string DesignTitle() const
    {
        return std::string(DesignInfo(model_.design).name) + ", " +
               PlainNumber(info_.frequency, 6) + " GHz";
    }

    void CollectMarks()
    {
        const double datumAlong =
            settings_.datum == Datum::ReflectorPlate ? settings_.overhangStart : 0.0;
        const auto add = [&](const std::string& name, double along) {
            result_.marks.push_back(
                {name, along, along - datumAlong,
                 LabelOf(name, along - datumAlong, settings_.inches, settings_.fractionStep)});
        };
        add("boom start", 0.0);
        for (const Part& part : model_.parts)
            add(part.name, settings_.overhangStart + part.position);
        add("boom end", result_.boomLength);
    }

    [[nodiscard]] double BandHeight(int rows) const
    {
        return LabelsHeight(rows) + kLeaderZone + kTemplateStripHeight + kBandBelow + kBandGap;
    }
    [[nodiscard]] double LabelsHeight(int rows) const
    {
        return rows * LabelRowHeight() + (rows - 1) * kRowGap;
    }
    [[nodiscard]] int PerPage(int rows) const
    {
        return static_cast<int>((footerTop_ - bandsTop_ + kBandGap) / BandHeight(rows));
    }
    [[nodiscard]] double LabelRowHeight() const
    {
        const paper::VerticalMetrics metrics = paper::FontMetrics(kLabelPoints, Weight::Bold);
        return metrics.ascent + (labelLines_ - 1) * kLabelPitch + metrics.descent;
    }

    [[nodiscard]] std::vector<std::string> FooterLines(int page) const
    {
        const Materials& m = model_.materials;
        const bool inches = settings_.inches;
        const auto number = [&](double mm) { return Number(mm, inches); };
        const std::string element = ElementStockWords(m, number, LengthSymbol(inches));
        const std::string boom = BoomStockWords(m, number, LengthSymbol(inches), BoomNoun::Named);
        const std::string datum = settings_.datum == Datum::ReflectorPlate
                                      ? "positions from the reflector plate"
                                      : "positions from the boom's start";
        const std::string text =
            DesignTitle() + "  \xC2\xB7  " + element + ", " + boom + "  \xC2\xB7  overhangs " +
            Length(settings_.overhangStart, inches) + " before RP, " +
            Length(settings_.overhangEnd, inches) + " after " + model_.parts.back().name +
            "  \xC2\xB7  " + datum + (inches ? " in inches" : " in mm") + "  \xC2\xB7  Halvane " +
            info_.version + "  \xC2\xB7  " + DayText(info_.date) + "  \xC2\xB7  page " +
            std::to_string(page) + " of " + std::to_string(pageCount_);
        std::vector<std::string> lines =
            paper::WrapText(text, size_.width - 2 * kTemplateMargin, kFooterPoints);
        for (const std::string& warning : info_.warnings)
            for (std::string& line :
                 paper::WrapText(warning, size_.width - 2 * kTemplateMargin, kFooterPoints))
                lines.push_back(std::move(line));
        return lines;
    }

    void PlanSegments()
    {
        const double length = result_.segmentLength;
        const double step = length - kTemplateOverlap;
        bandsTop_ = kTemplateMargin + kHeaderHeight;
        footerTop_ = size_.height - kTemplateMargin -
                     static_cast<double>(FooterLines(999).size()) * kFooterPitch;
        // Counted in doubles first: an absurd boom must be refused, not
        // allocated. No piece is longer than `length`, so this is the fewest.
        const double extra = std::max(0.0, (result_.boomLength - length) / step - kSameSpot);
        const double fewest = result_.boomLength <= length ? 1.0 : 1.0 + std::ceil(extra);
        CheckPages(std::ceil(fewest / PerPage(1)));

        const std::vector<std::pair<double, double>> pieces = PlanPieces();
        const int count = static_cast<int>(pieces.size());
        for (int k = 0; k < count; ++k) {
            TemplateSegment segment;
            segment.number = k + 1;
            segment.start = pieces[k].first;
            segment.end = pieces[k].second;
            for (std::size_t i = 0; i < result_.marks.size(); ++i) {
                const double along = result_.marks[i].along;
                if (along >= segment.start - kSameSpot && along <= segment.end + kSameSpot)
                    segment.marks.push_back(static_cast<int>(i));
            }
            if (k > 0)
                segment.joints.push_back(k);
            if (k + 1 < count)
                segment.joints.push_back(k + 1);
            result_.segments.push_back(std::move(segment));
        }

        rows_ = 1;
        for (const TemplateSegment& segment : result_.segments) {
            plans_.push_back(PlanLabels(segment));
            rows_ = std::max(rows_, plans_.back().rows);
        }
        perPage_ = PerPage(rows_);
        const double pages = std::ceil(static_cast<double>(count) / perPage_);
        CheckPages(pages);
        pageCount_ = static_cast<int>(pages);
        for (int k = 0; k < count; ++k) {
            TemplateSegment& segment = result_.segments[k];
            segment.page = k / perPage_ + 1;
            segment.stripTop =
                bandsTop_ + (k % perPage_) * BandHeight(rows_) + LabelsHeight(rows_) + kLeaderZone;
        }
    }

    void CheckPages(double pages) const
    {
        if (pages > kTemplatePageLimit)
            throw TemplateError("the template would need " + FormatFixed(pages, 18, 0) +
                                " pages on " + std::string(paper::PaperName(settings_.paper)) +
                                "; at most " + std::to_string(kTemplatePageLimit) + " are made");
    }

    // Where the pieces begin and end. A cut on or beside a mark would split
    // it or leave it at a piece's ragged edge, so both cuts of every joint are
    // kept kCutClearance from every mark. Where the marks stand too close for
    // that, each cut goes midway between two marks, the overlap growing by up
    // to one mark step to find two such places the overlap apart. Each piece
    // begins a whole number of dots after the one before; among the places
    // that are as good, the one that carries the boom furthest is taken.
    [[nodiscard]] std::vector<std::pair<double, double>> PlanPieces()
    {
        std::vector<double> sorted;
        for (const TemplateMark& mark : result_.marks)
            sorted.push_back(mark.along);
        std::sort(sorted.begin(), sorted.end());

        const double length = result_.segmentLength;
        std::vector<std::pair<double, double>> pieces;
        double start = 0;
        while (result_.boomLength - start > length * (1 + kSameSpot)) {
            const double latest = start + length;  // this piece's end, at the furthest
            // The mark step here: the widest gap between neighbours near the joint.
            double markStep = 0;
            const double near = latest - kTemplateOverlap - kCutSearch;
            auto mark = std::lower_bound(sorted.begin(), sorted.end(), near);
            if (mark != sorted.begin())
                --mark;
            for (; std::next(mark) != sorted.end() && *mark < latest; ++mark)
                markStep = std::max(markStep, *std::next(mark) - *mark);
            // Far-apart marks leave room for a clear cut anyway; the cap only
            // keeps a piece from shrinking to nothing.
            markStep = std::min(markStep, (length - kTemplateOverlap) / 4);

            // Each next start on the dot grid, from the furthest back.
            const double lowest = std::max(start + (length - kTemplateOverlap) / 2,
                                           latest - kTemplateOverlap - markStep - kCutSearch);
            const long long first =
                static_cast<long long>(std::floor((latest - kTemplateOverlap) / kDot));
            const long long last = static_cast<long long>(std::ceil(lowest / kDot));
            struct Option {
                double next;
                double end;
                double clearance;  // of the nearer of the two cuts to a mark
                bool midway;       // each cut 3 mm clear or midway in its gap
            };
            std::vector<Option> options;
            double best = -1;
            for (long long n = first; n >= last; --n) {
                const double next = static_cast<double>(n) * kDot;
                const CutPlace end = BestCut(sorted, next + kTemplateOverlap,
                                             std::min(latest, next + kTemplateOverlap + markStep));
                const double clearance = std::min(Clearance(sorted, next), end.clearance);
                // Midway on the dot grid is within a dot of midway.
                const bool midway = Clearance(sorted, next) >= HalfGap(sorted, next) - kDot &&
                                    end.clearance >= HalfGap(sorted, end.at) - kDot;
                options.push_back({next, end.at, clearance, midway});
                if (midway)
                    best = std::max(best, clearance);
                if (best >= kCutClearance)
                    break;
            }
            // Midway cuts if there are any, then the clearest, then the furthest.
            const bool anyMidway = best >= 0;
            if (!anyMidway)
                for (const Option& option : options)
                    best = std::max(best, option.clearance);
            const double enough = best >= kCutClearance ? kCutClearance : best - kDot;
            const auto chosen = std::find_if(options.begin(), options.end(), [&](const Option& o) {
                return (o.midway || !anyMidway) && o.clearance >= enough;
            });
            pieces.emplace_back(start, chosen->end);
            result_.joints.push_back((chosen->next + chosen->end) / 2);
            start = chosen->next;
        }
        pieces.emplace_back(start, result_.boomLength);
        return pieces;
    }

    // The fewest rows of labels that hold every label of the segment, with
    // room in each gap for the leaders of the rows above.
    [[nodiscard]] LabelPlan PlanLabels(const TemplateSegment& segment) const
    {
        LabelPlan plan;
        std::vector<double> xs;
        for (const int index : segment.marks) {
            xs.push_back(X(segment, result_.marks[index].along));
            plan.widths.push_back(LabelWidth(result_.marks[index].label));
        }
        plan.row.assign(xs.size(), 0);
        if (xs.empty())
            return plan;  // a piece of bare boom between far-apart marks
        for (int rows = 1; PerPage(rows) >= 1; ++rows) {
            const double gap = rows == 1 ? kLabelGap : std::max(kLabelGap, kLeaderPitch * rows);
            // Room beside the outer labels for leaders that pass them.
            const double inset = rows == 1 ? 0.0 : gap;
            const double low = kTemplateMargin + inset;
            const double high = size_.width - kTemplateMargin - inset;
            std::vector<std::vector<double>> rowXs(rows);
            std::vector<std::vector<double>> rowWidths(rows);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                rowXs[i % rows].push_back(xs[i]);
                rowWidths[i % rows].push_back(plan.widths[i]);
            }
            const bool fits = std::all_of(rowWidths.begin(), rowWidths.end(), [&](const auto& w) {
                return w.empty() || std::accumulate(w.begin(), w.end(), 0.0) +
                                            gap * static_cast<double>(w.size() - 1) <=
                                        high - low;
            });
            if (!fits)
                continue;
            plan.rows = rows;
            plan.gap = gap;
            plan.centres.assign(xs.size(), 0);
            for (int q = 0; q < rows && q < static_cast<int>(xs.size()); ++q) {
                const std::vector<double> centres =
                    LabelCentres(rowXs[q], rowWidths[q], low, high, gap);
                for (std::size_t n = 0; n < centres.size(); ++n) {
                    plan.row[q + n * rows] = q;
                    plan.centres[q + n * rows] = centres[n];
                }
            }
            return plan;
        }
        throw TemplateError("the marks lie too close together to label: segment " +
                            std::to_string(segment.number) + " holds " + std::to_string(xs.size()) +
                            " of them");
    }

    [[nodiscard]] double X(const TemplateSegment& segment, double along) const
    {
        return result_.stripLeft + (along - segment.start);
    }

    void DrawPage(int page)
    {
        paper::Page& out = result_.document.pages.emplace_back();
        out.paper = settings_.paper;
        out.orientation = paper::Orientation::Landscape;
        primitives_ = &out.primitives;
        DrawHeader();
        for (const TemplateSegment& segment : result_.segments)
            if (segment.page == page)
                DrawSegment(segment);
        const std::vector<std::string> footer = FooterLines(page);
        double baseline = size_.height - kTemplateMargin -
                          paper::FontMetrics(kFooterPoints).descent -
                          static_cast<double>(footer.size() - 1) * kFooterPitch;
        for (const std::string& line : footer) {
            Add(Text{
                {kTemplateMargin, baseline}, kFooterPoints, Anchor::Start, Weight::Regular, line});
            baseline += kFooterPitch;
        }
    }

    void DrawHeader()
    {
        const double left = kTemplateMargin;
        const double baseline = left + 3.0;
        Add(Text{{left, baseline},
                 8.0,
                 Anchor::Start,
                 Weight::Bold,
                 "Print at actual size (100 %). Measure both bars before you mark."});
        Add(Text{{size_.width - kTemplateMargin, baseline},
                 8.0,
                 Anchor::End,
                 Weight::Regular,
                 DocumentTitle(DocumentKind::Template, DesignTitle())});
        const double barTop = left + 5.5;
        const auto bar = [&](double x, double length, const std::string& caption) {
            Add(Rectangle{{x, barTop}, length, kBarHeight, std::nullopt, paper::kBlack});
            Add(Text{{x + length + 2.0, barTop + kBarHeight},
                     7.0,
                     Anchor::Start,
                     Weight::Regular,
                     caption});
        };
        bar(left, 100.0, "100 mm");
        bar(left + 130.0, 4 * kMillimetresPerInch, "4 in");
    }

    void DrawSegment(const TemplateSegment& segment)
    {
        const double top = segment.stripTop;
        const double bottom = top + kTemplateStripHeight;
        const double left = X(segment, segment.start);
        const double right = X(segment, segment.end);

        // The overlaps first, so that every line is drawn over them.
        const auto shade = [&](double from, double to) {
            Add(Rectangle{{X(segment, from), top},
                          to - from,
                          kTemplateStripHeight,
                          std::nullopt,
                          paper::Grey(0.88)});
        };
        if (segment.number > 1)
            shade(segment.start, result_.segments[segment.number - 2].end);
        if (segment.number < static_cast<int>(result_.segments.size()))
            shade(result_.segments[segment.number].start, segment.end);

        Add(Line{{left, top}, {right, top}, EdgeStroke()});
        Add(Line{{left, bottom}, {right, bottom}, EdgeStroke()});
        Add(Line{{left, top}, {left, bottom}, GuideStroke()});
        Add(Line{{right, top}, {right, bottom}, GuideStroke()});
        const double centre = top + kTemplateStripHeight / 2;
        Add(Line{{left, centre}, {right, centre}, GuideStroke()});

        DrawMarks(segment, top, bottom, centre);

        for (const int joint : segment.joints) {
            const double x = X(segment, result_.jointAlong(joint));
            VerticalBar(x, bottom + 0.5, bottom + 0.5 + kTemplateJointLength);
            Add(Circle{{x, bottom + 0.5 + kTemplateJointLength}, 0.7, std::nullopt, paper::kBlack});
            Add(Text{{x + 1.2, bottom + 3.2},
                     kCaptionPoints,
                     Anchor::Start,
                     Weight::Bold,
                     "A" + std::to_string(joint)});
        }

        const int count = static_cast<int>(result_.segments.size());
        std::string caption =
            "segment " + std::to_string(segment.number) + " of " + std::to_string(count);
        if (segment.number > 1 && result_.segments[segment.number - 2].page != segment.page)
            caption += "  \xC2\xB7  continued from page " +
                       std::to_string(result_.segments[segment.number - 2].page);
        if (segment.number < count && result_.segments[segment.number].page != segment.page)
            caption += "  \xC2\xB7  continues on page " +
                       std::to_string(result_.segments[segment.number].page);
        Add(Text{{size_.width / 2, bottom + 3.2},
                 kCaptionPoints,
                 Anchor::Middle,
                 Weight::Regular,
                 caption});
    }

    void DrawMarks(const TemplateSegment& segment, double top, double bottom, double centre)
    {
        const LabelPlan& plan = plans_[segment.number - 1];
        const auto rowBottom = [&](int q) {
            return top - kLeaderZone - q * (LabelRowHeight() + kRowGap);
        };
        const double knee = top - 0.8;
        for (std::size_t i = 0; i < segment.marks.size(); ++i) {
            const double x = X(segment, result_.marks[segment.marks[i]].along);
            VerticalBar(x, knee, bottom);
            Add(Line{{x - kCrossArm, centre}, {x + kCrossArm, centre}, Stroke{0.3}});
            // Up between the labels of the rows below its own, then to it.
            Point from{x, knee};
            for (int q = 0; q < plan.row[i]; ++q) {
                const double through = Passage(plan, i, q, from.x);
                const Point in{through, rowBottom(q) + 0.3};
                const Point out{through, rowBottom(q) - LabelRowHeight() - 0.3};
                Add(Line{from, in, LeaderStroke()});
                Add(Line{in, out, LeaderStroke()});
                from = out;
            }
            const double labelBottom = rowBottom(plan.row[i]);
            Add(Line{from, {plan.centres[i], labelBottom + 0.3}, LeaderStroke()});
            const std::vector<std::string>& label = result_.marks[segment.marks[i]].label;
            double baseline =
                labelBottom - LabelRowHeight() + paper::FontMetrics(kLabelPoints).ascent;
            for (std::size_t line = 0; line < label.size(); ++line) {
                Add(Text{{plan.centres[i], baseline},
                         kLabelPoints,
                         Anchor::Middle,
                         line == 0 ? Weight::Bold : Weight::Regular,
                         label[line]});
                baseline += kLabelPitch;
            }
        }
    }

    // Marks are filled bars rather than stroked lines: a renderer may snap a
    // thin stroke to its device pixels, shifting it by up to half a pixel,
    // while a filled shape keeps its true edges.
    void VerticalBar(double x, double from, double to)
    {
        Add(Rectangle{
            {x - kMarkWidth / 2, from}, kMarkWidth, to - from, std::nullopt, paper::kBlack});
    }

    template <typename T>
    void Add(T&& primitive)
    {
        primitives_->emplace_back(std::forward<T>(primitive));
    }

    const AntennaModel& model_;
    const TemplateSettings& settings_;
    const TemplateInfo& info_;
    paper::Size size_;
    int labelLines_ = 2;
    int rows_ = 1;  // of labels in every band: the most that one segment needs
    double bandsTop_ = 0;
    double footerTop_ = 0;
    std::vector<LabelPlan> plans_;
    int perPage_ = 1;
    int pageCount_ = 1;
    BoomTemplate result_;
    std::vector<Primitive>* primitives_ = nullptr;
};

}  // namespace

double BoomTemplate::jointAlong(int n) const
{
    return joints.at(static_cast<std::size_t>(n) - 1);
}

BoomTemplate MakeBoomTemplate(const AntennaModel& model, const TemplateSettings& settings,
                              const TemplateInfo& info)
{
    return Layout(model, settings, info).Make();
}

std::vector<std::string> TemplatePositionTexts(double millimetres, bool inches, int fractionStep)
{
    if (!inches)
        return {FormatFixed(millimetres, 18, 1)};
    const double value = millimetres / kMillimetresPerInch;
    return {FormatFixed(value, 18, 3) + "\"", NearestFraction(value, fractionStep).text() + "\""};
}

}  // namespace halvane
