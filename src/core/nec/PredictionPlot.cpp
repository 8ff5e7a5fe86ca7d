/*
 * Draws a prediction as one landscape page: a title block, a plot built from the points, and notes
 * under it. PredictionPlotModel sets a frequency axis ticked in GHz and in % of f0, a gain axis
 * and, where impedance was predicted, an SWR axis and series. Notes writes a legend, SummaryLines,
 * the warnings after GroupedWarnings has merged those that differ only in part names and figures,
 * and the assumptions. PredictionPlotPage first measures the notes, shrinking them until the plot
 * keeps its least height, then lays out the plot and sets the notes beneath it.
 */
#include "core/nec/PredictionPlot.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace halvane::nec {

namespace {

using paper::Point;
using workshop::AddLine;
using workshop::AddText;

constexpr paper::Colour kGainColour{0.0, 0.25, 0.7};
constexpr paper::Colour kSwrColour{0.75, 0.2, 0.0};
constexpr double kTextPoints = 8.0;

// Drops trailing zeros and then a bare point: 2.50 becomes "2.5" and 3.00 becomes "3"; a value
// written "-0.00" ends as "0".
std::string Trimmed(double value, int digits)
{
    std::string text = FixedText(value, digits);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

std::vector<std::string> SummaryLines(const Prediction& p)
{
    std::vector<std::string> lines;
    if (!p.peak) {
        lines.emplace_back("No frequency of the sweep gave results.");
    } else {
        const PeakSummary& peak = *p.peak;
        const std::string at = FixedText(peak.gainDbi, 1) + " dBi at " +
                               FixedText(peak.frequencyGHz, 4) + " GHz (" +
                               PercentText(peak.percent) + ")";
        // A non-zero beyond means the peak sits at a sweep edge, so the true peak lies past it: +1
        // says the gain still rises at the last frequency.
        if (peak.beyond != 0)
            lines.push_back("Gain peak: " + std::string(peak.beyond > 0 ? "above" : "below") +
                            " the sweep; the gain still " +
                            (peak.beyond > 0 ? "rises at its last" : "falls from its first") +
                            " frequency, " + at);
        else
            lines.push_back("Gain peak: " + at);
        // Both edges are written where either is known or their reasons differ; where both are
        // unknown for the same reason, that reason is written once.
        lines.push_back("-1 dB band: " +
                        (peak.bandLow.percent || peak.bandHigh.percent ||
                                 peak.bandLow.unknown != peak.bandHigh.unknown
                             ? EdgeText(peak.bandLow) + " to " + EdgeText(peak.bandHigh)
                             : peak.bandLow.unknown));
        lines.push_back("Cliff (gain 3 dB under the peak, above it): " + EdgeText(peak.cliff));
    }
    if (const std::string check = ModelCheckLine(p); !check.empty())
        lines.push_back(check);
    return lines;
}

namespace {

constexpr paper::Colour kAxisGrey = paper::Grey(0.2);

std::string SignedTrimmed(double percent)
{
    // Only a value above 1e-9 gets a "+"; a rounding residue at f0 of about ±1e-16 comes out as "0
    // %" through Trimmed.
    return (percent > 1e-9 ? "+" : "") + Trimmed(percent, 2) + " %";
}

// A number in a warning: its place in the text and how it is written.
struct Figure {
    std::size_t at = 0;
    std::size_t length = 0;
    double value = 0;
    int decimals = 0;
};

std::vector<Figure> Figures(const std::string& text)
{
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto digit = [&](std::size_t k) {
            return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
        };
        // A figure starts at a digit not preceded by a letter, digit or point, so the "01" of
        // "D01" is none; no minus sign is taken.
        if (!digit(i) || (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) ||
                                    text[i - 1] == '.')))
            continue;
        std::size_t end = i;
        while (digit(end))
            ++end;
        int decimals = 0;
        // The point joins the figure only where a digit follows it, so a sentence ending "3."
        // gives the figure 3 with no decimals.
        if (end + 1 < text.size() && text[end] == '.' && digit(end + 1)) {
            ++end;
            while (digit(end)) {
                ++end;
                ++decimals;
            }
        }
        figures.push_back({i, end - i, std::stod(text.substr(i, end - i)), decimals});
        i = end;
    }
    return figures;
}

// A warning's subject, "D01 to D12" or "DE", the part before ": ", where it
// names parts of the antenna.
struct Subject {
    std::string prefix;  // "D"
    int first = 0;
    int last = 0;
    std::string name;  // as written
};

// "D01 to D12" gives D, 1, 12 and "DE" gives DE, -1, -1; "Reflector" and "D01 to R03" give
// nothing.
std::optional<Subject> SubjectOf(const std::string& name)
{
    const auto numbered =
        [](const std::string& part) -> std::optional<std::pair<std::string, int>> {
        // The trailing digits are the number, -1 where there are none; everything before them must
        // be uppercase letters, and a part that is all digits or empty is no subject.
        std::size_t digits = part.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(part[digits - 1])))
            --digits;
        // "DE": a part without a number, which runs with no other.
        if (digits == 0)
            return std::nullopt;
        for (std::size_t i = 0; i < digits; ++i)
            if (!std::isupper(static_cast<unsigned char>(part[i])))
                return std::nullopt;
        return std::pair{part.substr(0, digits),
                         digits == part.size() ? -1 : std::stoi(part.substr(digits))};
    };
    const std::size_t to = name.find(" to ");
    const auto a = numbered(name.substr(0, to));
    const auto b = to == std::string::npos ? a : numbered(name.substr(to + 4));
    if (!a || !b || a->first != b->first)
        return std::nullopt;
    return Subject{a->first, a->second, b->second, name};
}

// The subjects in one text, neighbouring runs of parts joined:
// "D01 to D12" and "D13 to D20" are "D01 to D20".
std::string JoinedSubjects(const std::vector<std::string>& names)
{
    std::vector<std::string> runs;
    std::optional<Subject> run;
    std::string runFirst;
    const auto close = [&] {
        if (!run)
            return;
        // The first name's digit count sets the padding of the run's last number: "D01" with last
        // 9 writes "D01 to D09".
        const std::size_t width = runFirst.size() - run->prefix.size();
        std::string last = std::to_string(run->last);
        last.insert(0, width > last.size() ? width - last.size() : 0, '0');
        // A run of one part, or an unnumbered part such as "DE", is written as its first name
        // alone.
        runs.push_back(run->first == run->last || run->last < 0
                           ? runFirst
                           : runFirst + " to " + run->prefix + last);
        run.reset();
    };
    for (const std::string& name : names) {
        const auto subject = SubjectOf(name);
        // A subject extends the open run only where both are numbered, share a prefix and its
        // first number follows the run's last: "D13 to D20" after "D01 to D12" makes D 1 to 20,
        // while "D14" opens a new run.
        if (subject && run && subject->first >= 0 && run->last >= 0 &&
            subject->prefix == run->prefix && subject->first == run->last + 1) {
            run->last = subject->last;
            continue;
        }
        close();
        if (!subject) {
            runs.push_back(name);
            continue;
        }
        run = subject;
        runFirst = name.substr(0, name.find(" to "));
    }
    close();
    std::string text;
    for (std::size_t i = 0; i < runs.size(); ++i)
        text += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + runs[i];
    return text;
}

}  // namespace

std::vector<std::string> GroupedWarnings(const std::vector<std::string>& warnings)
{
    // Each warning as its subject, if it has one, and the rest with its
    // figures left out: warnings with the same rest say the same.
    struct Parsed {
        std::string subject;
        std::string rest;
        std::string pattern;
        std::vector<Figure> figures;
    };
    std::vector<Parsed> parsed;
    for (const std::string& warning : warnings) {
        Parsed p;
        // Only text before the first ": " that parses as a subject is split off; any other warning
        // is all rest and is never grouped.
        const std::size_t colon = warning.find(": ");
        if (colon != std::string::npos && SubjectOf(warning.substr(0, colon))) {
            p.subject = warning.substr(0, colon);
            p.rest = warning.substr(colon + 2);
        } else {
            p.rest = warning;
        }
        p.figures = Figures(p.rest);
        std::size_t from = 0;
        for (const Figure& figure : p.figures) {
            // Each figure becomes a marker in the pattern, so warnings match where they differ
            // only in figure values, and every member of a group has as many figures as the first.
            p.pattern += p.rest.substr(from, figure.at - from) + '\x01';
            from = figure.at + figure.length;
        }
        p.pattern += p.rest.substr(from);
        parsed.push_back(std::move(p));
    }
    std::vector<std::string> grouped;
    std::vector<bool> done(parsed.size(), false);
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        if (done[i])
            continue;
        std::vector<std::size_t> same{i};
        // A subjectless warning stays alone; one with a subject gathers every later ungrouped
        // warning with a subject and the same pattern, and the group takes its first member's
        // place.
        if (!parsed[i].subject.empty())
            for (std::size_t k = i + 1; k < parsed.size(); ++k)
                if (!done[k] && !parsed[k].subject.empty() &&
                    parsed[k].pattern == parsed[i].pattern)
                    same.push_back(k);
        if (same.size() == 1) {
            grouped.push_back(warnings[i]);
            continue;
        }
        std::vector<std::string> subjects;
        for (std::size_t k : same) {
            done[k] = true;
            subjects.push_back(parsed[k].subject);
        }
        // Each figure as one value where all agree, else as their range.
        const Parsed& first = parsed[i];
        std::string rest;
        std::size_t from = 0;
        for (std::size_t f = 0; f < first.figures.size(); ++f) {
            const Figure& figure = first.figures[f];
            rest += first.rest.substr(from, figure.at - from);
            double low = figure.value;
            double high = figure.value;
            int decimals = figure.decimals;
            for (std::size_t k : same) {
                low = std::min(low, parsed[k].figures[f].value);
                high = std::max(high, parsed[k].figures[f].value);
                decimals = std::max(decimals, parsed[k].figures[f].decimals);
            }
            // A figure on which all agree keeps the first warning's own text; otherwise both ends
            // take the most decimals any member had, so "D01: gap 1.5 mm" and "D02: gap 1.75 mm"
            // become "D01 to D02: gap" with a two-decimal range.
            rest += low == high ? first.rest.substr(figure.at, figure.length)
                                : FixedText(low, decimals) + " to " + FixedText(high, decimals);
            from = figure.at + figure.length;
        }
        rest += first.rest.substr(from);
        grouped.push_back(JoinedSubjects(subjects) + ": " + rest);
    }
    return grouped;
}

PlotModel PredictionPlotModel(const Prediction& p)
{
    PlotModel model;
    // A span that is zero or negative is drawn as ±1 %, so the axis has width.
    const double span = p.settings.spanPercent > 0 ? p.settings.spanPercent : 1.0;
    const double f0 = p.f0GHz;
    for (const PredictedPoint& point : p.points)
        model.xs.push_back(point.frequencyGHz);

    // Frequency in GHz, each tick with its % of f0 under it; ticks at round
    // percentages, so that they fall on computed points.
    model.x.title = "Frequency in GHz, and in % from f0 = " + FixedText(f0, 4) + " GHz";
    model.x.low = f0 * (1.0 - span / 100.0);
    model.x.high = f0 * (1.0 + span / 100.0);
    model.x.colour = kAxisGrey;
    // A tick set is kept only where it has fewer ticks than the last one kept, so model.x.ticks
    // holds distinct sets from densest to sparsest.
    for (int most : {10, 8, 6, 5, 4, 3, 2, 1}) {
        const double step = NiceStep(2.0 * span, most);
        std::vector<PlotTick> ticks;
        // Ticks start at the lowest multiple of the step within the span, so one falls on f0: span
        // 5 with a step of 2 gives -4, -2, 0, +2, +4 %. The 1e-9 keeps an edge that lands exactly
        // on the span.
        for (double q = -std::floor(span / step + 1e-9) * step; q <= span + 1e-9; q += step)
            ticks.push_back(
                {f0 * (1.0 + q / 100.0), FixedText(f0 * (1.0 + q / 100.0), 4), SignedTrimmed(q)});
        if (model.x.ticks.empty() || ticks.size() < model.x.ticks.back().size())
            model.x.ticks.push_back(std::move(ticks));
    }

    // 0 to 1 stands only when no frequency has a gain; the first gain replaces both ends.
    double gainLow = 0;
    double gainHigh = 1;
    bool anyGain = false;
    double swrHigh = 3;
    for (const PredictedPoint& point : p.points) {
        if (point.gainDbi) {
            gainLow = anyGain ? std::min(gainLow, *point.gainDbi) : *point.gainDbi;
            gainHigh = anyGain ? std::max(gainHigh, *point.gainDbi) : *point.gainDbi;
            anyGain = true;
        }
        if (point.swr)
            swrHigh = std::max(swrHigh, std::min(*point.swr, kHighestSwrDrawn));
    }
    // The step suits the gain range plus 2 dB; the ends are padded 0.5 dB and rounded out to it,
    // so 7.2 to 10.4 dBi with a step of 1 gives 6 to 11.
    const double gainStep = NiceStep(gainHigh - gainLow + 2.0, 8);
    model.left.title = "Gain (dBi)";
    model.left.colour = kGainColour;
    model.left.low = std::floor((gainLow - 0.5) / gainStep) * gainStep;
    model.left.high = std::ceil((gainHigh + 0.5) / gainStep) * gainStep;
    for (int most : {16, 8, 5, 4, 2, 1}) {
        const double step =
            std::max(NiceStep(model.left.high - model.left.low, most), gainStep / 4);
        std::vector<PlotTick> ticks;
        for (double g = std::ceil(model.left.low / step - 1e-9) * step; g <= model.left.high + 1e-9;
             g += step)
            ticks.push_back({g, Trimmed(g, 1), {}});
        if (model.left.ticks.empty() || ticks.size() < model.left.ticks.back().size())
            model.left.ticks.push_back(std::move(ticks));
    }

    if (p.impedancePredicted) {
        PlotAxis swr;
        swr.title = "SWR (50 ohm)";
        swr.colour = kSwrColour;
        swr.low = 1.0;
        swr.high = std::ceil(swrHigh);
        for (int most : {18, 9, 6, 4, 3, 2, 1}) {
            const double step = NiceStep(swr.high - 1.0, most);
            std::vector<PlotTick> ticks;
            for (double s = 1.0; s <= swr.high + 1e-9; s += step)
                ticks.push_back({s, Trimmed(s, 1), {}});
            if (swr.ticks.empty() || ticks.size() < swr.ticks.back().size())
                swr.ticks.push_back(std::move(ticks));
        }
        model.right = swr;
        PlotSeries series{kSwrColour, 1.5, true, true, {}};
        for (const PredictedPoint& point : p.points)
            series.values.push_back(point.swr);
        model.series.push_back(std::move(series));
    }
    PlotSeries gain{kGainColour, 2.0, false, false, {}};
    // Each series holds one optional value per point, in the order of model.xs, null where that
    // figure was not predicted.
    for (const PredictedPoint& point : p.points)
        gain.values.push_back(point.gainDbi);
    model.series.push_back(std::move(gain));

    model.verticals.push_back({f0, "f0", {5.0, 3.0}});
    // The peak mark and cliff line appear only where the peak lies inside the sweep, since a peak
    // at an edge is not the true one.
    if (p.peak && p.peak->beyond == 0) {
        model.marks.push_back({p.peak->frequencyGHz, p.peak->gainDbi, false,
                               "peak " + FixedText(p.peak->gainDbi, 1) + " dBi"});
        if (p.peak->cliff.percent)
            model.verticals.push_back({f0 * (1.0 + *p.peak->cliff.percent / 100.0),
                                       "cliff " + PercentText(*p.peak->cliff.percent),
                                       {2.0, 2.0}});
    }
    return model;
}

std::vector<std::string> PointReadouts(const Prediction& p)
{
    // Reads the table's text so readouts match the table exactly; rows pair with points by index
    // because PredictionTable adds one row per point, in order.
    const paper::TextTable table = PredictionTable(p);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < p.points.size() && i < table.rows.size(); ++i) {
        const PredictedPoint& point = p.points[i];
        const auto& row = table.rows[i];
        std::string line = row[0] + " GHz (" + row[1] + " of f0): ";
        if (!point.gainDbi) {
            lines.push_back(line + row[2]);
            continue;
        }
        line += "gain " + row[2] + " dBi, F/B " + row[3] + " dB";
        if (!point.impedance) {
            line += ", impedance and SWR not predicted";
        } else {
            line += ", Z " + row[4] + " Ω, SWR " + row[5];
            // An SWR above kHighestSwrDrawn is cut off on the plot, so the readout notes it.
            if (point.swr && *point.swr > kHighestSwrDrawn)
                line += " (above the plot's " + Trimmed(kHighestSwrDrawn, 0) + ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The notes under the plot, their first line's top at `y`, set at `scale`
// of their sizes; returns the y under the last line.
double Notes(std::vector<paper::Primitive>& out, const Prediction& p, double x, double y,
             double width, double scale)
{
    const double text = kTextPoints * scale;
    const double bold = 9.0 * scale;
    const double small = 7.0 * scale;
    // Wraps each line to the width and sets each piece with its top at y and its baseline one
    // ascent lower, moving y down a line height.
    const auto put = [&](const std::string& line, double points, paper::Weight weight) {
        for (const std::string& part : paper::WrapText(line, width, points, weight)) {
            AddText(out, {x, y + paper::FontMetrics(points, weight).ascent}, part, points,
                    paper::Anchor::Start, weight);
            y += workshop::LineHeight(points);
        }
    };
    const double legend = y + paper::FontMetrics(text).ascent;
    AddLine(out, {x, legend - 1.0}, {x + 8.0, legend - 1.0}, 0.6, kGainColour);
    AddText(out, {x + 10.0, legend}, "forward gain", text);
    if (p.impedancePredicted) {
        AddLine(out, {x + 40.0, legend - 1.0}, {x + 48.0, legend - 1.0}, 0.45, kSwrColour);
        std::string swr = "SWR to 50 ohm";
        if (std::any_of(p.points.begin(), p.points.end(), [](const PredictedPoint& point) {
                return point.swr && *point.swr > kHighestSwrDrawn;
            }))
            swr += "; a triangle on the top edge: SWR above " + Trimmed(kHighestSwrDrawn, 0);
        AddText(out, {x + 50.0, legend}, swr, text);
    } else {
        AddText(out, {x + 40.0, legend},
                "Impedance and SWR: not predicted (the wide-band block has no shape in the model)",
                text);
    }
    y += workshop::LineHeight(text) + 1.0 * scale;
    for (const std::string& line : SummaryLines(p))
        put(line, bold, paper::Weight::Bold);
    y += 1.5 * scale;
    for (const std::string& warning : GroupedWarnings(p.warnings))
        put(std::string(kWarningLead) + warning, text, paper::Weight::Regular);
    for (const std::string& assumption : p.assumptions)
        put(assumption, small, paper::Weight::Regular);
    // Called with y = 0, this returns the notes' height, which the page uses to measure them.
    return y;
}

}  // namespace

paper::Page PredictionPlotPage(const Prediction& p, const std::string& heading,
                               paper::Paper paperSize)
{
    paper::Page page{paperSize, paper::Orientation::Landscape, {}};
    auto& out = page.primitives;
    const paper::Size size = page.size();
    const double margin = workshop::kPageMargin;
    const double width = size.width - 2.0 * margin;
    // Clear of a build sheet's footer, which this page may carry.
    const double bottom = size.height - workshop::kFooterSpace;
    double y = margin + 6.0;
    AddText(out, {margin, y}, "NEC-2 prediction: " + heading, 13.0, paper::Anchor::Start,
            paper::Weight::Bold);
    y += 6.0;
    AddText(out, {margin, y}, std::string(kModelLabel), 9.0, paper::Anchor::Start,
            paper::Weight::Bold);
    y += 4.5;
    const std::string boom = p.settings.boom == BoomModel::Tube ? "tube boom" : "no boom";
    AddText(out, {margin, y},
            std::to_string(p.settings.sides) + "-sided loops, " + boom + ", " +
                std::to_string(p.points.size()) + " frequencies over ±" +
                Trimmed(p.settings.spanPercent, 2) + " % of f0",
            kTextPoints);
    const double top = y + 4.0;

    // The plot takes what the notes leave, up to 60 % of the room; notes too
    // long for that are set smaller, down to a size still read on paper.
    const double room = bottom - top;
    const double gap = 4.0;
    const double leastPlot = std::min(70.0, room * 0.45);
    double scale = 1.0;
    std::vector<paper::Primitive> notes;
    // Each pass shrinks the notes by 7 % until the plot keeps its least height or the scale is
    // under 0.6: scales run 1, 0.93, 0.865 … and stop at 0.93^8 ≈ 0.56 at the latest.
    for (;; scale *= 0.93) {
        notes.clear();
        const double height = Notes(notes, p, margin, 0.0, width, scale);
        if (room - height - gap >= leastPlot || scale < 0.6)
            break;
    }
    notes.clear();
    const double notesHeight = Notes(notes, p, margin, 0.0, width, scale);
    // The plot takes what the notes leave, but no more than 60 % of the room and no less than 20.
    const double plotHeight = std::max(std::min(room * 0.6, room - notesHeight - gap), 20.0);
    const PlotLayout plot =
        LayOutPlot(PredictionPlotModel(p), {margin, top, size.width - margin, top + plotHeight},
                   PaperPlotStyle());
    out.insert(out.end(), plot.primitives.begin(), plot.primitives.end());
    notes.clear();
    // The notes are set again, now under the plot and the gap; the earlier passes only measured
    // them.
    Notes(notes, p, margin, top + plotHeight + gap, width, scale);
    out.insert(out.end(), notes.begin(), notes.end());
    return page;
}

}  // namespace halvane::nec
