/*
 * Builds the warning sentences for a workshop case from two checks: the boom wider than the
 * smallest loop's centre-line diameter, and a total correction of the scaling factor beyond
 * kLargestTotalCorrection. FindSmallestLoop and PercentText supply the figures, and
 * WorkshopWarningNotes reuses WorkshopWarnings, prefixing each sentence with kWarningLead.
 */
#include "core/BuilderWarnings.hpp"

#include "core/Numerics.hpp"
#include "core/Wording.hpp"

#include <cmath>
#include <numbers>

namespace halvane {

namespace {

// Passed to FormatFixed for every figure written here.
constexpr int kPrecision = 18;

// To 0.1 %, with more decimals where that would round onto the limit itself,
// so that "10.0 %" never stands beside "more than 10 %".
std::string PercentText(double percent, char separator)
{
    // Adds decimals, up to four, while rounding would land on or below the limit: 10.04 gives 10.0
    // at one decimal, so a second is added and "10.04 %" is written; 12.0 keeps one decimal.
    int digits = 1;
    while (digits < 4 && std::fabs(std::nearbyint(percent * std::pow(10.0, digits)) /
                                   std::pow(10.0, digits)) <= kLargestTotalCorrection * 100.0)
        ++digits;
    return FormatFixed(percent, kPrecision, digits, separator) + " %";
}

// The part of the smallest loop, or its group of directors, and its length.
struct SmallestLoop {
    std::string name;
    double length = 0;
};

std::optional<SmallestLoop> FindSmallestLoop(const AntennaModel& model)
{
    const Part* smallest = nullptr;
    // Skips missing, infinite, NaN, zero and negative lengths; on a tie the first part along the
    // boom is kept.
    for (const Part& part : model.parts)
        if (part.loopLength && std::isfinite(*part.loopLength) && *part.loopLength > 0 &&
            (smallest == nullptr || *part.loopLength < *smallest->loopLength))
            smallest = &part;
    if (smallest == nullptr)
        return std::nullopt;
    std::string name = smallest->name;
    // A director is named by its group ("D13 to D20") where its group index is valid, else by its
    // own name.
    if (smallest->group >= 0 && static_cast<std::size_t>(smallest->group) < model.groups.size()) {
        name = GroupName(model.groups[static_cast<std::size_t>(smallest->group)]);
    }
    return SmallestLoop{name, *smallest->loopLength};
}

}  // namespace

std::vector<std::string> WorkshopWarnings(const WorkshopCase& c, char separator)
{
    std::vector<std::string> warnings;
    const bool inches = c.flags.IsInches;
    const Materials& m = c.model.materials;
    if (const auto loop = FindSmallestLoop(c.model)) {
        // A loop of 231 mm has a centre-line diameter of about 73.5 mm.
        const double diameter = loop->length / std::numbers::pi;
        if (std::isfinite(m.boomSize) && m.boomSize > diameter)
            warnings.push_back("the boom (" + BoomStockText(m, inches, separator) +
                               ") is wider than the smallest loop's centre-line diameter (" +
                               CutListLengthWithUnit(diameter, inches, separator) + ", " +
                               loop->name +
                               "); no reference design has such a boom, so the antenna may not "
                               "work as calculated.");
    }
    // Corrected over uncorrected factor, less one: 1.12 over 1.0 gives 0.12, written as "12.0 %
    // longer". A zero FrequencySF makes this infinite or NaN, and the finiteness test then skips
    // the warning.
    const double correction = c.data.CorrectedSF / c.data.FrequencySF - 1.0;
    if (std::isfinite(correction) && std::fabs(correction) > kLargestTotalCorrection)
        warnings.push_back(
            "the corrections for the boom and the element stock make every loop " +
            PercentText(std::fabs(correction) * 100.0, separator) +
            (correction > 0 ? " longer" : " shorter") +
            " than the frequency alone would, more than " +
            FormatFixed(kLargestTotalCorrection * 100.0, kPrecision, 0, separator) +
            " %; so far from the reference designs the antenna may not work as calculated.");
    return warnings;
}

std::vector<std::string> WorkshopWarningNotes(const WorkshopCase& c, char separator)
{
    std::vector<std::string> notes = WorkshopWarnings(c, separator);
    // Each sentence starts in lower case so that it reads after the lead.
    for (std::string& note : notes)
        note.insert(0, kWarningLead);
    return notes;
}

}  // namespace halvane
