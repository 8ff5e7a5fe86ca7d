// The old wide-band loop Yagi: an RP, a wide-band driven element of three
// loops and 90 directors in nine length groups, drawn for 1.296 GHz. Scaling
// it to another frequency multiplies every dimension by the frequency scaling
// factor, except the director loops, which also carry the boom and element
// corrections and so follow the corrected factor.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"

#include <array>

namespace halvane::OldWideBand {

inline constexpr int kDirectors = 90;
inline constexpr int kGroups = 9;
inline constexpr int kPositions = kDirectors + 2;

// Inches. [0] is the origin at the reflector; [1] to [7] are the steps
// reflector to driven element, driven element to D01, then D01 to D02 up to
// D05 to D06; [8] is the step repeated for every later director.
inline constexpr std::array<double, 9> RefSpacings{0.0,  4.41, 0.73, 0.83, 1.78,
                                                   1.78, 1.25, 2.31, 3.56};
// Inches; group k at [k - 1], its directors given by GroupFirstDirector.
inline constexpr std::array<double, kGroups> RefElementLengths{8.26, 8.0,  7.7,  7.5, 7.4,
                                                               7.35, 7.31, 7.28, 7.26};
// First director of group k at [k - 1]; the last entry is one past D90.
inline constexpr std::array<int, kGroups + 1> GroupFirstDirector{1,  13, 21, 31, 41,
                                                                 51, 61, 71, 81, 91};
inline constexpr double RefRPWidth = 5.5;   // inch
inline constexpr double RefRPHeight = 4.5;  // inch

// The scaled antenna. Reads only FrequencySF and CorrectedSF, and the sizes
// for the materials. Throws MathError (overflow) when a dimension leaves the
// double range.
AntennaModel ComputeDimensions(const TScalingData& data, ModeFlags flags = {});

}  // namespace halvane::OldWideBand
