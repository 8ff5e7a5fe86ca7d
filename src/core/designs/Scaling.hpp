// A reference design as data, drawn for 1.296 GHz, and the one procedure
// that scales any of them to the required frequency and lays the scaled
// parts out along the boom. The registry holds the four designs' rows.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <array>
#include <optional>
#include <span>

namespace halvane::designs {

// Inches. The loop's length follows the corrected factor; its distance from
// the plate is a spacing like any other and follows the frequency factor.
struct ReferenceLoop {
    double length;
    double fromPlate;
};

// A design as drawn, in inches; every director group's loop length follows
// the corrected factor, everything along the boom the frequency factor.
struct ReferenceDesign {
    double rpWidth;
    double rpHeight;
    std::optional<ReferenceLoop> reflectorLoop;
    // A single driven-element loop, its length before the shortening below;
    // without one the design has the wide-band block.
    std::optional<double> drivenLoop;
    // Consecutive from D01, each cut to its length in inches.
    std::span<const DirectorGroup> groups;
    // The steps from the reflector loop (or, without one, from the plate) to
    // the driven element, driven element to D01, then D01 to D02 up to D05 to
    // D06; the last is repeated for every later director.
    std::array<double, 8> steps;

    [[nodiscard]] constexpr int directors() const { return groups.back().last; }
};

// Shortens a single driven-element loop, in every design that has one.
inline constexpr double kDrivenLoopShortening = 0.9895837;

// The scaled parts, groups and sizes of the design. Reads only FrequencySF
// and CorrectedSF; leaves the design and the materials to the caller. Throws
// MathError (overflow) when a dimension leaves the double range.
AntennaModel ScaleDesign(const ReferenceDesign& reference, const TScalingData& data);

// The groups of a design run from D01 without a gap or an overlap.
constexpr bool GroupsAreConsecutive(std::span<const DirectorGroup> groups)
{
    int next = 1;
    for (const DirectorGroup& group : groups) {
        if (group.first != next || group.last < group.first)
            return false;
        next = group.last + 1;
    }
    return !groups.empty();
}

}  // namespace halvane::designs
