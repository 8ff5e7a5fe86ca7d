#include "core/nec/PredictionPlot.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <cmath>

namespace halvane::nec {

namespace {

using paper::Point;
using workshop::AddLine;
using workshop::AddText;

constexpr paper::Colour kGainColour{0.0, 0.25, 0.7};
constexpr paper::Colour kSwrColour{0.75, 0.2, 0.0};
constexpr double kTextPoints = 8.0;

// A step of 1, 2 or 5 times a power of ten that cuts `range` into at most
// `most` parts.
double NiceStep(double range, int most)
{
    const double raw = std::max(range, 1e-9) / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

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

// Writes a text that may be wider than the page's room over several lines;
// returns the y of the next line.
double Wrapped(std::vector<paper::Primitive>& out, const std::string& text, double x, double y,
               double width, double points)
{
    for (const std::string& line : paper::WrapText(text, width, points)) {
        AddText(out, {x, y}, line, points);
        y += workshop::LineHeight(points);
    }
    return y;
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
        if (peak.beyond != 0)
            lines.push_back("Gain peak: " + std::string(peak.beyond > 0 ? "above" : "below") +
                            " the sweep; the gain still " +
                            (peak.beyond > 0 ? "rises at its last" : "falls from its first") +
                            " frequency, " + at);
        else
            lines.push_back("Gain peak: " + at);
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

paper::Page PredictionPlotPage(const Prediction& p, const std::string& heading,
                               paper::Paper paperSize)
{
    paper::Page page{paperSize, paper::Orientation::Landscape, {}};
    auto& out = page.primitives;
    const paper::Size size = page.size();
    const double margin = workshop::kPageMargin;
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

    // The plot's frame, with room for the axes' figures on both sides.
    const double left = margin + 16.0;
    const double right = size.width - margin - 16.0;
    const double top = y + 8.0;
    const double bottom = top + (size.height - top - margin) * 0.55;
    const double span = p.settings.spanPercent > 0 ? p.settings.spanPercent : 1.0;
    const auto xOf = [&](double frequencyGHz) {
        const double percent = (frequencyGHz - p.f0GHz) / p.f0GHz * 100.0;
        return left + (percent + span) / (2.0 * span) * (right - left);
    };
    const auto xOfPercent = [&](double percent) {
        return left + (percent + span) / (2.0 * span) * (right - left);
    };

    double gainLow = 0;
    double gainHigh = 1;
    double swrHigh = 3;
    bool anyGain = false;
    for (const PredictedPoint& point : p.points) {
        if (point.gainDbi) {
            gainLow = anyGain ? std::min(gainLow, *point.gainDbi) : *point.gainDbi;
            gainHigh = anyGain ? std::max(gainHigh, *point.gainDbi) : *point.gainDbi;
            anyGain = true;
        }
        if (point.swr)
            swrHigh = std::max(swrHigh, std::min(*point.swr, 10.0));
    }
    const double gainStep = NiceStep(gainHigh - gainLow + 2.0, 8);
    gainLow = std::floor((gainLow - 0.5) / gainStep) * gainStep;
    gainHigh = std::ceil((gainHigh + 0.5) / gainStep) * gainStep;
    swrHigh = std::ceil(swrHigh);
    const auto yOfGain = [&](double gain) {
        return bottom - (gain - gainLow) / (gainHigh - gainLow) * (bottom - top);
    };
    const auto yOfSwr = [&](double swr) {
        return bottom - (std::min(swr, swrHigh) - 1.0) / (swrHigh - 1.0) * (bottom - top);
    };

    // Grid and axes.
    const paper::Colour grid = paper::Grey(0.85);
    for (double g = gainLow; g <= gainHigh + 1e-9; g += gainStep) {
        AddLine(out, {left, yOfGain(g)}, {right, yOfGain(g)}, 0.15, grid);
        AddText(out, {left - 1.5, yOfGain(g) + 1.0}, Trimmed(g, 1), 7.0, paper::Anchor::End,
                paper::Weight::Regular, kGainColour);
    }
    const double percentStep = NiceStep(2.0 * span, 10);
    for (double q = -std::floor(span / percentStep) * percentStep; q <= span + 1e-9;
         q += percentStep) {
        AddLine(out, {xOfPercent(q), top}, {xOfPercent(q), bottom}, 0.15, grid);
        AddText(out, {xOfPercent(q), bottom + 4.0}, (q > 1e-9 ? "+" : "") + Trimmed(q, 2) + " %",
                7.0, paper::Anchor::Middle);
    }
    if (p.impedancePredicted) {
        const double swrStep = NiceStep(swrHigh - 1.0, 8);
        for (double s = 1.0; s <= swrHigh + 1e-9; s += swrStep)
            AddText(out, {right + 1.5, yOfSwr(s) + 1.0}, Trimmed(s, 1), 7.0, paper::Anchor::Start,
                    paper::Weight::Regular, kSwrColour);
        AddText(out, {right + 1.5, top - 2.5}, "SWR (50 ohm)", 7.5, paper::Anchor::End,
                paper::Weight::Regular, kSwrColour);
    }
    out.emplace_back(paper::Rectangle{
        {left, top}, right - left, bottom - top, paper::Stroke{0.3}, std::nullopt});
    AddText(out, {left, top - 2.5}, "Gain (dBi)", 7.5, paper::Anchor::Start, paper::Weight::Regular,
            kGainColour);
    AddText(out, {(left + right) / 2.0, bottom + 8.5},
            "Frequency from f0 = " + FixedText(p.f0GHz, 4) + " GHz", 7.5, paper::Anchor::Middle);

    // f0, then the curves, then the marks on top of them.
    AddLine(out, {xOfPercent(0), top}, {xOfPercent(0), bottom}, 0.3, paper::kBlack, {1.5, 1.0});
    AddText(out, {xOfPercent(0) + 1.0, top + 3.5}, "f0", 7.5);
    const auto curve = [&](auto value, auto yOf, paper::Colour colour, double width) {
        const PredictedPoint* last = nullptr;
        for (const PredictedPoint& point : p.points) {
            const auto v = value(point);
            if (!v) {
                last = nullptr;  // a frequency without results breaks the line
                continue;
            }
            if (last != nullptr)
                AddLine(out, {xOf(last->frequencyGHz), yOf(*value(*last))},
                        {xOf(point.frequencyGHz), yOf(*v)}, width, colour);
            else
                out.emplace_back(paper::Circle{
                    {xOf(point.frequencyGHz), yOf(*v)}, width * 0.8, std::nullopt, colour});
            last = &point;
        }
    };
    if (p.impedancePredicted)
        curve([](const PredictedPoint& point) { return point.swr; }, yOfSwr, kSwrColour, 0.45);
    curve([](const PredictedPoint& point) { return point.gainDbi; }, yOfGain, kGainColour, 0.6);
    if (p.peak && p.peak->beyond == 0) {
        const Point mark{xOf(p.peak->frequencyGHz), yOfGain(p.peak->gainDbi)};
        out.emplace_back(paper::Circle{mark, 1.2, paper::Stroke{0.35}, std::nullopt});
        AddText(out, {mark.x, mark.y - 2.5}, "peak " + FixedText(p.peak->gainDbi, 1) + " dBi", 7.5,
                paper::Anchor::Middle);
        if (p.peak->cliff.percent) {
            const double x = xOfPercent(*p.peak->cliff.percent);
            AddLine(out, {x, top}, {x, bottom}, 0.35, paper::kBlack, {0.6, 0.6});
            AddText(out, {x - 1.0, bottom - 2.0}, "cliff " + PercentText(*p.peak->cliff.percent),
                    7.5, paper::Anchor::End);
        }
    }

    // What the curves mean, then what the model leaves out.
    double below = bottom + 15.0;
    const double width = size.width - 2.0 * margin;
    AddLine(out, {margin, below - 1.0}, {margin + 8.0, below - 1.0}, 0.6, kGainColour);
    AddText(out, {margin + 10.0, below}, "forward gain", kTextPoints);
    if (p.impedancePredicted) {
        AddLine(out, {margin + 40.0, below - 1.0}, {margin + 48.0, below - 1.0}, 0.45, kSwrColour);
        AddText(out, {margin + 50.0, below}, "SWR to 50 ohm", kTextPoints);
    } else {
        AddText(out, {margin + 40.0, below},
                "Impedance and SWR: not predicted (the wide-band block has no shape in the model)",
                kTextPoints);
    }
    below += 5.0;
    for (const std::string& line : SummaryLines(p)) {
        AddText(out, {margin, below}, line, 9.0, paper::Anchor::Start, paper::Weight::Bold);
        below += workshop::LineHeight(9.0);
    }
    below += 1.5;
    for (const std::string& warning : p.warnings)
        below =
            Wrapped(out, std::string(kWarningLead) + warning, margin, below, width, kTextPoints);
    for (const std::string& assumption : p.assumptions)
        below = Wrapped(out, assumption, margin, below, width, 7.0);
    return page;
}

}  // namespace halvane::nec
