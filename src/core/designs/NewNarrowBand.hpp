// The new narrow-band loop Yagi of twelve directors: an RP, one driven-element
// loop and twelve directors of one common length, drawn in inches for
// 1.296 GHz. The RP and every position along the boom follow the frequency
// scaling factor; the loops also carry the boom and element corrections and
// so follow the corrected factor.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"

#include <array>

namespace halvane::NewNarrowBand {

inline constexpr int kDirectors = 12;
inline constexpr int kPositions = kDirectors + 2;

// Inches. [0] is the origin; [1] to [7] are the steps origin to driven
// element, driven element to D01, then D01 to D02 up to D05 to D06; [8] is
// the step repeated for D06 to D07 up to D11 to D12. [7] and [8] happen to be
// equal but are separate steps of the drawing.
inline constexpr std::array<double, 9> RefSpacings{0.0,  2.05, 0.82, 1.86, 2.32,
                                                   2.88, 3.1,  3.56, 3.56};
inline constexpr double RefRPWidth = 4.54;        // inch
inline constexpr double RefRPHeight = 3.7;        // inch
inline constexpr double RefDELength = 9.21;       // inch
inline constexpr double RefElementLength = 8.26;  // inch
// Shortens the driven-element loop only.
inline constexpr double DELengthFactor = 0.9895837;

// The scaled antenna. Reads only FrequencySF and CorrectedSF, and the sizes
// for the materials. Throws MathError (overflow) when a dimension leaves the
// double range.
AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags = {});

}  // namespace halvane::NewNarrowBand
