// What the four designs share in scaling a 1.296 GHz reference to the
// required frequency and in laying the scaled parts out along the boom.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace halvane::designs {

// Reference x factor x 25.4 (or reference x factor for references already in
// millimetres), carried at extended precision in that order and only then
// stored as a double; an out-of-range result throws MathError.
inline long double InchProduct(double reference, double factor)
{
    return static_cast<long double>(reference) * factor * kMillimetresPerInch;
}
inline double FromInches(double reference, double factor)
{
    return StoreDouble(InchProduct(reference, factor));
}
inline double FromMillimetres(double reference, double factor)
{
    return StoreDouble(static_cast<long double>(reference) * factor);
}

// Positions along the boom as a running sum of stored doubles: positions[0]
// is given; step i (1 to the last) is steps[i], and the last entry of steps
// is repeated for every later position.
template <std::size_t S>
std::vector<double> RunningPositions(int count, double first, const std::array<double, S>& steps,
                                     double frequencySF)
{
    static_assert(S >= 2);
    std::vector<double> positions(static_cast<std::size_t>(count));
    positions[0] = first;
    for (std::size_t i = 1; i < positions.size(); ++i)
        positions[i] =
            StoreDouble(positions[i - 1] + InchProduct(steps[i < S - 1 ? i : S - 1], frequencySF));
    return positions;
}

// The parts along the boom from the running positions: [0] the reflector
// loop where the design has one (else the plate's own origin), [1] the
// driven element, [n + 1] director Dn. The plate itself is the datum.
void LayOutParts(AntennaModel& model, std::span<const double> positions);

// Director groups from the first director of each group, the last entry one
// past the last director, all cut to the lengths given.
std::vector<DirectorGroup> Groups(std::span<const int> firstDirectors,
                                  std::span<const double> loopLengths);

// The wide-band driven element of the two wide-band designs: three strips
// and their distances, drawn in millimetres at 1.296 GHz, following the
// frequency scaling factor alone.
WideBandDrivenElement ScaledWideBandBlock(double frequencySF);

}  // namespace halvane::designs
