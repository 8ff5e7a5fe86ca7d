/*
 * Turns the nec2c runs for each frequency into a Prediction. Summarise takes the gains from
 * gainAt(90, 0) and gainAt(90, 180) as forward and back, and adds F/B and, where the deck predicts
 * impedance, impedance and SWR. It flags the model when its worst average gain is out of range,
 * gathers the warnings in a fixed order, and then FindPeak takes the highest gain with its 1 dB
 * band edges and its 3 dB cliff above. Text helpers format percentages of f0 and edges, and
 * Predict chains MakeDeck, RunDeck and Summarise.
 */
#include "core/nec/Prediction.hpp"

#include <algorithm>
#include <cmath>

namespace halvane::nec {

namespace {

// 10.5 GHz against an f0 of 10 GHz gives +5.
double PercentOf(double frequencyGHz, double f0GHz)
{
    return (frequencyGHz - f0GHz) / f0GHz * 100.0;
}

// Where the gain crosses `level` between two points, as % of f0.
double Crossing(const PredictedPoint& a, const PredictedPoint& b, double level, double f0GHz)
{
    // Both gains must be present; FindEdge calls this only with two points that have results.
    // Equal gains give t = 0, which is a's frequency; gains of 8 and 6 with level 7 give t = 0.5.
    const double ga = *a.gainDbi;
    const double gb = *b.gainDbi;
    const double t = ga == gb ? 0.0 : (level - ga) / (gb - ga);
    return PercentOf(a.frequencyGHz + t * (b.frequencyGHz - a.frequencyGHz), f0GHz);
}

std::string OneDecimal(double value)
{
    return FixedText(value, 1);
}

// "beyond +5 %" or "beyond -5 %" for a figure outside a sweep of this span.
std::string BeyondText(double spanPercent, bool above)
{
    // A figure with a decimal point loses its trailing zeros and then the point itself: 5.00
    // becomes 5, and 2.50 becomes 2.5.
    std::string span = FixedText(spanPercent, 2);
    while (span.find('.') != std::string::npos && (span.back() == '0' || span.back() == '.'))
        span.pop_back();
    return std::string("beyond ") + (above ? "+" : "-") + span + " %";
}

std::string NoResultAt(const PredictedPoint& point)
{
    return "not known: no result at " + FixedText(point.frequencyGHz, 4) + " GHz";
}

// From the peak at `top` outwards (`step` -1 or +1), the first crossing under
// `level`, between two neighbours that both gave results.
Edge FindEdge(const std::vector<PredictedPoint>& points, std::size_t top, int step, double level,
              double f0GHz, double spanPercent)
{
    // Reaching the end of the sweep gives "beyond"; a neighbour with no result stops the walk as
    // unknown. The first neighbour at or below the level is interpolated against the previous
    // point.
    for (std::size_t i = top;;) {
        if ((step < 0 && i == 0) || (step > 0 && i + 1 == points.size()))
            return {std::nullopt, BeyondText(spanPercent, step > 0)};
        const std::size_t next = step < 0 ? i - 1 : i + 1;
        if (!points[next].gainDbi)
            return {std::nullopt, NoResultAt(points[next])};
        if (*points[next].gainDbi <= level)
            return {Crossing(points[i], points[next], level, f0GHz), {}};
        i = next;
    }
}

std::optional<PeakSummary> FindPeak(const Prediction& p)
{
    const std::vector<PredictedPoint>& points = p.points;
    std::optional<std::size_t> top;
    // Strict > keeps the first of equal highest gains; points with no result are skipped.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].gainDbi && (!top || *points[i].gainDbi > *points[*top].gainDbi))
            top = i;
    if (!top)
        return std::nullopt;
    PeakSummary peak;
    peak.gainDbi = *points[*top].gainDbi;
    peak.frequencyGHz = points[*top].frequencyGHz;
    peak.percent = PercentOf(peak.frequencyGHz, p.f0GHz);
    const double span = p.settings.spanPercent;
    // A peak at either end of the sweep may lie outside it, so every edge is unknown and beyond
    // records the side: -1 for the low end, +1 for the high end.
    if (*top == 0 || *top + 1 == points.size()) {
        peak.beyond = *top == 0 ? -1 : 1;
        const std::string why = "not known: the peak lies " + BeyondText(span, peak.beyond > 0);
        peak.bandLow = peak.bandHigh = peak.cliff = {std::nullopt, why};
        return peak;
    }
    if (points.size() < static_cast<std::size_t>(kFewestPointsForEdges)) {
        const std::string why = "not given from " + std::to_string(points.size()) +
                                " frequencies (" + std::to_string(kFewestPointsForEdges) +
                                " or more are needed)";
        peak.bandLow = peak.bandHigh = peak.cliff = {std::nullopt, why};
        return peak;
    }
    // The band edges lie 1 dB under the peak on both sides; the cliff lies 3 dB under it, on the
    // high side only.
    const double band = peak.gainDbi - 1.0;
    peak.bandLow = FindEdge(points, *top, -1, band, p.f0GHz, span);
    peak.bandHigh = FindEdge(points, *top, +1, band, p.f0GHz, span);
    peak.cliff = FindEdge(points, *top, +1, peak.gainDbi - 3.0, p.f0GHz, span);
    return peak;
}

// The ratio must be above zero; the caller skips average gains that are not positive.
double Decibels(double ratio)
{
    return 10.0 * std::log10(ratio);
}

std::string SignedDb(double value)
{
    // Zero and positive values get a '+'; a negative value carries its own minus.
    return (value >= 0 ? "+" : "") + FixedText(value, 2) + " dB";
}

// The frequency nearest f0 that gave results.
const PredictedPoint* NearestToCentre(const Prediction& p)
{
    // Only frequencies with a gain count, and of equal distances the earlier one is kept.
    const PredictedPoint* nearest = nullptr;
    for (const PredictedPoint& point : p.points)
        if (point.gainDbi && (nearest == nullptr || std::abs(point.frequencyGHz - p.f0GHz) <
                                                        std::abs(nearest->frequencyGHz - p.f0GHz)))
            nearest = &point;
    return nearest;
}

}  // namespace

std::optional<double> Swr(std::complex<double> impedance)
{
    // The magnitude |(Z - R) / (Z + R)|: Z = 2R gives 1/3 and an SWR of 2. A result that is not
    // finite or is 1 or more has no SWR.
    const double reflection = std::abs((impedance - kReferenceOhms) / (impedance + kReferenceOhms));
    if (!std::isfinite(reflection) || reflection >= 1.0)
        return std::nullopt;
    return (1.0 + reflection) / (1.0 - reflection);
}

Prediction Summarise(const Deck& deck, std::span<const FrequencyRun> runs)
{
    // One point for each run, in the runs' order. A point has no gain when its run failed or gave
    // no forward gain, and then its failure falls back to "no results".
    Prediction p;
    p.f0GHz = deck.centreMHz / 1000.0;
    p.settings = deck.settings;
    p.impedancePredicted = deck.impedancePredicted;
    p.assumptions = deck.assumptions;
    p.unsound = deck.unsound;
    std::vector<std::string> noResults;
    for (const FrequencyRun& run : runs) {
        PredictedPoint point;
        point.frequencyGHz = run.frequencyMHz / 1000.0;
        if (run.output) {
            const std::optional<double> forward = run.output->gainAt(90, 0);
            const std::optional<double> back = run.output->gainAt(90, 180);
            point.gainDbi = forward;
            if (forward && back)
                point.frontToBackDb = *forward - *back;
            if (deck.impedancePredicted && run.output->impedance) {
                point.impedance = run.output->impedance;
                point.swr = Swr(*run.output->impedance);
            }
            point.averageGain = run.output->averageGain;
        }
        if (!point.gainDbi) {
            point.failure = run.failure.empty() ? "no results" : run.failure;
            noResults.push_back("No results at " + FixedText(point.frequencyGHz, 4) +
                                " GHz: " + point.failure + ".");
        }
        p.points.push_back(std::move(point));
    }

    // NEC-2's own test: the frequency whose average gain is furthest from 1.
    const PredictedPoint* worst = nullptr;
    // The worst gain is the positive one furthest from 1 in decibels: 0.8 (-0.97 dB) beats 1.1
    // (+0.41 dB). When it is out of range, it goes first among the reasons.
    for (const PredictedPoint& point : p.points)
        if (point.averageGain && *point.averageGain > 0 &&
            (worst == nullptr ||
             std::abs(Decibels(*point.averageGain)) > std::abs(Decibels(*worst->averageGain))))
            worst = &point;
    if (worst != nullptr &&
        (*worst->averageGain < kLowestAverageGain || *worst->averageGain > kHighestAverageGain))
        p.unsound.insert(p.unsound.begin(),
                         "its average gain is " + FixedText(*worst->averageGain, 3) + " at " +
                             FixedText(worst->frequencyGHz, 4) + " GHz, outside " +
                             FixedText(kLowestAverageGain, 2) + " to " +
                             FixedText(kHighestAverageGain, 2) + " (ideal 1.00): its gains are " +
                             SignedDb(Decibels(*worst->averageGain)) + " off");

    // The reasons the model cannot stand for the build lead, then the
    // deck's own warnings (which hold the deck's reasons already).
    for (const std::string& reason : p.unsound)
        if (std::find(deck.unsound.begin(), deck.unsound.end(), reason) == deck.unsound.end())
            p.warnings.push_back(std::string(kCannotPredict) + reason + ".");
    p.warnings.insert(p.warnings.end(), deck.warnings.begin(), deck.warnings.end());
    // Checked only for a predictable model, at the result nearest f0; a frequency within 1e-9 of
    // f0, relative, is written as "f0".
    if (p.predictable())
        if (const PredictedPoint* centre = NearestToCentre(p);
            centre != nullptr && centre->frontToBackDb && *centre->frontToBackDb < 0)
            p.warnings.push_back("The antenna radiates more backwards than forwards at " +
                                 (std::abs(centre->frequencyGHz - p.f0GHz) < 1e-9 * p.f0GHz
                                      ? std::string("f0")
                                      : FixedText(centre->frequencyGHz, 4) + " GHz") +
                                 " (F/B " + FixedText(*centre->frontToBackDb, 1) + " dB).");
    p.warnings.insert(p.warnings.end(), noResults.begin(), noResults.end());
    // FindPeak reads p.settings.spanPercent, so it must run after the settings are copied in.
    p.peak = FindPeak(p);
    return p;
}

std::string ModelCheckLine(const Prediction& p)
{
    std::optional<double> low;
    std::optional<double> high;
    // Every average gain counts here, including any that are not positive; no average gain at all
    // gives an empty line.
    for (const PredictedPoint& point : p.points)
        if (point.averageGain) {
            low = std::min(low.value_or(*point.averageGain), *point.averageGain);
            high = std::max(high.value_or(*point.averageGain), *point.averageGain);
        }
    if (!low)
        return {};
    // Low and high that read alike at two decimals are shown as one figure.
    const std::string range = FixedText(*low, 2) == FixedText(*high, 2)
                                  ? FixedText(*low, 2)
                                  : FixedText(*low, 2) + " to " + FixedText(*high, 2);
    return "Model check: average gain " + range + " (ideal 1.00)";
}

std::string UnsoundLine(const Prediction& p)
{
    if (p.predictable())
        return {};
    // Reuses kCannotPredict without its last two characters.
    return "The figures are the model's, not a prediction: " +
           std::string(kCannotPredict.substr(0, kCannotPredict.size() - 2)) +
           " (see the warnings).";
}

// Exceptions from MakeDeck or RunDeck pass through. The caller's settings replace the deck's copy
// after Summarise.
Prediction Predict(const WorkshopCase& c, const DeckSettings& settings, const RunOptions& options)
{
    const Deck deck = MakeDeck(c, settings);
    const std::vector<FrequencyRun> runs = RunDeck(deck, options);
    Prediction p = Summarise(deck, runs);
    p.settings = settings;
    return p;
}

std::string PercentText(double percent)
{
    // "-0.0" would read as a figure below f0.
    const double rounded = std::round(percent * 10.0) / 10.0;
    return (rounded >= 0 ? "+" : "") + OneDecimal(rounded == 0 ? 0.0 : rounded) + " %";
}

std::string EdgeText(const Edge& edge)
{
    // An edge with no figure shows its reason text instead.
    return edge.percent ? PercentText(*edge.percent) : edge.unknown;
}

}  // namespace halvane::nec
