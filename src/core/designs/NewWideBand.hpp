// The new wide-band loop Yagi of twelve directors: an RP, a wide-band driven
// element of three loops and twelve directors of one common length, drawn for
// 1.296 GHz. Scaling it to another frequency multiplies every dimension by the
// frequency scaling factor, except the director loop, which also carries the
// boom and element corrections and so follows the corrected factor.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"

#include <array>

namespace halvane::NewWideBand {

inline constexpr int kDirectors = 12;
inline constexpr int kPositions = kDirectors + 2;

// Inches. [0] is the origin; [1] to [7] are the steps origin to driven
// element, driven element to D01, then D01 to D02 up to D05 to D06; [8] is
// the step repeated for D06 to D07 up to D11 to D12. [7] and [8] happen to be
// equal but are separate steps of the drawing.
inline constexpr std::array<double, 9> RefSpacings{0.0,  3.38, 0.82, 1.86, 2.32,
                                                   2.88, 3.1,  3.56, 3.56};
inline constexpr double RefRPWidth = 4.54;        // inch
inline constexpr double RefRPHeight = 3.7;        // inch
inline constexpr double RefElementLength = 8.26;  // inch

// The scaled antenna. Reads only FrequencySF and CorrectedSF, and the sizes
// for the materials. Throws MathError (overflow) when a dimension leaves the
// double range.
AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags = {});

}  // namespace halvane::NewWideBand
