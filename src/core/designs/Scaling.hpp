// What the four designs share in scaling a 1.296 GHz reference to the
// required frequency and in naming their labels.
#pragma once

#include "core/Numerics.hpp"
#include "core/ResultTexts.hpp"
#include "core/ScalingData.hpp"

#include <array>
#include <cstddef>
#include <string>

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
template <std::size_t N, std::size_t S>
void FillPositions(std::array<double, N>& positions, double first,
                   const std::array<double, S>& steps, double frequencySF)
{
    static_assert(S >= 2 && N >= 1);
    positions[0] = first;
    for (std::size_t i = 1; i < N; ++i)
        positions[i] =
            StoreDouble(positions[i - 1] + InchProduct(steps[i < S - 1 ? i : S - 1], frequencySF));
}

// "D07" for director 7.
std::string DirectorCode(int n);

// Appends the text of one length stored in millimetres.
void PutLength(LabelTexts& out, std::string name, double millimetres, bool inches, char separator);

// Appends "D01SpacingValue" ... for directors 1 to positions.size() - 2,
// whose positions are entries 2 onwards.
template <std::size_t N>
void PutDirectorPositions(LabelTexts& out, const std::array<double, N>& positions, bool inches,
                          char separator)
{
    for (std::size_t n = 1; n + 1 < N; ++n)
        PutLength(out, DirectorCode(static_cast<int>(n)) + "SpacingValue", positions[n + 1], inches,
                  separator);
}

}  // namespace halvane::designs
