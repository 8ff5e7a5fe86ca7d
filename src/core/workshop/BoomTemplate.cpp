#include "core/workshop/BoomTemplate.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/CutList.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
constexpr double kLeaderZone = 3.0;   // mm between the labels and the strip
constexpr double kBandBelow = 6.0;    // mm under the strip: joints and caption
constexpr double kBandGap = 2.5;      // mm between one segment and the next
constexpr double kCaptionPoints = 6.5;
constexpr double kFooterPoints = 6.5;
constexpr double kFooterPitch = 2.9;
constexpr double kHeaderHeight = 10.0;
constexpr double kBarHeight = 1.2;
constexpr double kMarkWidth = 0.2;
constexpr double kCrossArm = 1.5;
// Marks that meet a segment's end exactly belong to both pieces.
constexpr double kSameSpot = 1e-9;

const Stroke kLeaderStroke{0.15};
const Stroke kEdgeStroke{0.25};
// Light enough that nothing but the marks reads as a dark line across the strip.
const Stroke kGuideStroke{0.15, paper::Grey(0.6), {1.0, 1.0}};

// A number as a builder reads it: no trailing zeros.
std::string Plain(double value, int digits)
{
    std::string text = FormatFixed(value, 15, digits);
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string Length(double millimetres, bool inches)
{
    return inches ? Plain(millimetres / kMillimetresPerInch, 4) + " in"
                  : Plain(millimetres, 2) + " mm";
}

std::string DateText(std::chrono::sys_seconds date)
{
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(date)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

void CheckModel(const AntennaModel& model, const TemplateSettings& settings)
{
    for (const double overhang : {settings.overhangStart, settings.overhangEnd})
        if (!(std::isfinite(overhang) && overhang >= 0))
            throw TemplateError("the boom's overhangs must be lengths of zero or more");
    if (settings.fractionStep != 16 && settings.fractionStep != 32 && settings.fractionStep != 64)
        throw TemplateError("the fraction step must be 1/16, 1/32 or 1/64 inch, not 1/" +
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
                                 const std::vector<double>& widths, double low, double high)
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
        while (!groups.empty() &&
               groups.back().left + groups.back().width + kLabelGap > group.left) {
            Group previous = groups.back();
            groups.pop_back();
            const double shift = previous.width + kLabelGap;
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
            left += widths[i] + kLabelGap;
        }
    }
    return centres;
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
        // The step from one segment to the next is a whole number of 300-dpi
        // dots, so every joint's two alignment marks fall on the same phase
        // of a printer's (or a raster's) dot grid: the rounding of one piece
        // then cancels on the next instead of adding up along a long boom.
        constexpr double kDot = kMillimetresPerInch / 300.0;
        const double printable = size_.width - 2 * kTemplateMargin;
        result_.segmentLength =
            std::floor((printable - kTemplateOverlap) / kDot) * kDot + kTemplateOverlap;
        result_.boomLength =
            settings_.overhangStart + model_.lastPosition() + settings_.overhangEnd;
        CollectMarks();
        PlanSegments();
        for (int page = 1; page <= pageCount_; ++page)
            DrawPage(page);
        result_.document.title = "Boom template: " + DesignTitle();
        result_.document.subject = "Boom-marking template at 1:1";
        result_.document.date = info_.date;
        return std::move(result_);
    }

private:
    [[nodiscard]] std::string DesignTitle() const
    {
        return std::string(DesignInfo(model_.design).name) + ", " + Plain(info_.frequency, 6) +
               " GHz";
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

    [[nodiscard]] double BandHeight() const
    {
        return LabelRowHeight() + kLeaderZone + kTemplateStripHeight + kBandBelow + kBandGap;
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
        std::string element = m.strip ? "strip " + Length(m.stripWidth, inches) + " x " +
                                            Length(m.stripThickness, inches)
                                      : "rod " + Length(m.rodDiameter, inches);
        std::string boom =
            (m.squareBoom ? "square boom " : "round boom ") + Length(m.boomSize, inches);
        const std::string datum = settings_.datum == Datum::ReflectorPlate
                                      ? "positions from the reflector plate"
                                      : "positions from the boom's start";
        const std::string text =
            DesignTitle() + "  \xC2\xB7  " + element + ", " + boom + "  \xC2\xB7  overhangs " +
            Length(settings_.overhangStart, inches) + " before RP, " +
            Length(settings_.overhangEnd, inches) + " after " + model_.parts.back().name +
            "  \xC2\xB7  " + datum + (inches ? " in inches" : " in mm") + "  \xC2\xB7  Halvane " +
            info_.version + "  \xC2\xB7  " + DateText(info_.date) + "  \xC2\xB7  page " +
            std::to_string(page) + " of " + std::to_string(pageCount_);
        return paper::WrapText(text, size_.width - 2 * kTemplateMargin, kFooterPoints);
    }

    void PlanSegments()
    {
        const double length = result_.segmentLength;
        const double step = length - kTemplateOverlap;
        // Counted in doubles first: an absurd boom must be refused, not allocated.
        const double extra = std::max(0.0, (result_.boomLength - length) / step - kSameSpot);
        const double segments = result_.boomLength <= length ? 1.0 : 1.0 + std::ceil(extra);

        const double bandsTop = kTemplateMargin + kHeaderHeight;
        const double footerTop = size_.height - kTemplateMargin -
                                 static_cast<double>(FooterLines(999).size()) * kFooterPitch;
        perPage_ = static_cast<int>((footerTop - bandsTop + kBandGap) / BandHeight());
        const double pages = std::ceil(segments / perPage_);
        if (pages > kTemplatePageLimit)
            throw TemplateError("the template would need " + FormatFixed(pages, 18, 0) +
                                " pages on " + std::string(paper::PaperName(settings_.paper)) +
                                "; at most " + std::to_string(kTemplatePageLimit) + " are made");
        pageCount_ = static_cast<int>(pages);

        const int count = static_cast<int>(segments);
        for (int k = 0; k < count; ++k) {
            TemplateSegment segment;
            segment.number = k + 1;
            segment.page = k / perPage_ + 1;
            segment.start = k * step;
            segment.end = std::min(segment.start + length, result_.boomLength);
            segment.stripTop =
                bandsTop + (k % perPage_) * BandHeight() + LabelRowHeight() + kLeaderZone;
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
                 "Boom template: " + DesignTitle()});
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
        const double step = result_.segmentLength - kTemplateOverlap;
        if (segment.number > 1)
            shade(segment.start, segment.start + kTemplateOverlap);
        if (segment.number < static_cast<int>(result_.segments.size()))
            shade(segment.number * step, segment.end);

        Add(Line{{left, top}, {right, top}, kEdgeStroke});
        Add(Line{{left, bottom}, {right, bottom}, kEdgeStroke});
        Add(Line{{left, top}, {left, bottom}, kGuideStroke});
        Add(Line{{right, top}, {right, bottom}, kGuideStroke});
        const double centre = top + kTemplateStripHeight / 2;
        Add(Line{{left, centre}, {right, centre}, kGuideStroke});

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
        std::vector<double> xs;
        std::vector<double> widths;
        for (const int index : segment.marks) {
            xs.push_back(X(segment, result_.marks[index].along));
            widths.push_back(LabelWidth(result_.marks[index].label));
        }
        const double low = kTemplateMargin;
        const double high = size_.width - kTemplateMargin;
        if (xs.empty())
            return;  // a piece of bare boom between far-apart marks
        const double needed = std::accumulate(widths.begin(), widths.end(), 0.0) +
                              kLabelGap * static_cast<double>(widths.size() - 1);
        if (needed > high - low)
            throw TemplateError("the marks lie too close together to label: segment " +
                                std::to_string(segment.number) + " holds " +
                                std::to_string(widths.size()) + " of them");
        const std::vector<double> centres = LabelCentres(xs, widths, low, high);

        const double rowBottom = top - kLeaderZone;
        const double rowTop = rowBottom - LabelRowHeight();
        const double knee = top - 0.8;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x = xs[i];
            VerticalBar(x, knee, bottom);
            Add(Line{{x - kCrossArm, centre}, {x + kCrossArm, centre}, Stroke{0.3}});
            Add(Line{{x, knee}, {centres[i], rowBottom + 0.3}, kLeaderStroke});
            const std::vector<std::string>& label = result_.marks[segment.marks[i]].label;
            double baseline = rowTop + paper::FontMetrics(kLabelPoints).ascent;
            for (std::size_t line = 0; line < label.size(); ++line) {
                Add(Text{{centres[i], baseline},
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
    int perPage_ = 1;
    int pageCount_ = 1;
    BoomTemplate result_;
    std::vector<Primitive>* primitives_ = nullptr;
};

}  // namespace

double BoomTemplate::jointAlong(int n) const
{
    return n * (segmentLength - kTemplateOverlap) + kTemplateOverlap / 2;
}

BoomTemplate MakeBoomTemplate(const AntennaModel& model, const TemplateSettings& settings,
                              const TemplateInfo& info)
{
    return Layout(model, settings, info).Make();
}

std::string NearestThirtySecond(double inches)
{
    return NearestFraction(inches, 32).text();
}

std::vector<std::string> TemplatePositionTexts(double millimetres, bool inches, int fractionStep)
{
    if (!inches)
        return {FormatFixed(millimetres, 18, 1)};
    const double value = millimetres / kMillimetresPerInch;
    return {FormatFixed(value, 18, 3) + "\"", NearestFraction(value, fractionStep).text() + "\""};
}

}  // namespace halvane
