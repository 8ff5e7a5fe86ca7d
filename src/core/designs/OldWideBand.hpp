// The old wide-band loop Yagi: an RP, a wide-band driven element of three
// loops and 90 directors in nine length groups, drawn for 1.296 GHz. Scaling
// it to another frequency multiplies every dimension by the frequency scaling
// factor, except the director loops, which also carry the boom and element
// corrections and so follow the corrected factor.
#pragma once

#include "core/ResultTexts.hpp"
#include "core/ScalingData.hpp"

#include <array>

namespace halvane::OldWideResults {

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
// The driven-element block was drawn in millimetres, not inches.
inline constexpr double RefDE1Length = 250.0;
inline constexpr double RefDE2Length = 235.0;
inline constexpr double RefDE3Length = 215.0;
inline constexpr double RefEndtoDE1 = 10.0;
inline constexpr double RefDE1toDE2 = 40.0;
inline constexpr double RefDE2toDE3 = 20.0;

// Millimetres.
struct Dimensions {
    double RPWidth = 0;
    double RPHeight = 0;
    double DE1Length = 0;
    double DE2Length = 0;
    double DE3Length = 0;
    double EndtoDE1 = 0;
    double DE1toDE2 = 0;
    double DE2toDE3 = 0;
    std::array<double, kGroups> ElementLengths{};  // group k at [k - 1]
    // Along the boom from the reflector: [0] the reflector (always 0),
    // [1] the driven element, [n + 1] director Dn.
    std::array<double, kPositions> CumulativeSpacings{};

    friend bool operator==(const Dimensions&, const Dimensions&) = default;
};

// Reads only FrequencySF and CorrectedSF. Throws MathError (overflow) when a
// dimension leaves the double range.
Dimensions ComputeDimensions(const TScalingData& data);

// The texts of this design's value labels, in the order the window writes them.
void AppendTexts(const Dimensions& dims, bool inches, char separator, LabelTexts& out);

}  // namespace halvane::OldWideResults
