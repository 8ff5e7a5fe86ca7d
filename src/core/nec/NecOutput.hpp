// Reading what nec2c writes. Its output is not the original NEC-2's line for
// line (headings, spacing and the order of some blocks differ), so the reader
// goes by the blocks' headings and the rows of numbers under them and skips
// everything else: a frequency whose results are missing or not numbers is
// reported as such, never guessed.
#pragma once

#include <complex>
#include <optional>
#include <string_view>
#include <vector>

namespace halvane::nec {

struct PatternPoint {
    double thetaDegrees = 0;
    double phiDegrees = 0;
    double totalGainDb = 0;  // -999.99 where NEC has no field
};

// The results of one frequency, in the order nec2c wrote them.
struct FrequencyOutput {
    double frequencyMHz = 0;
    // The feed's impedance: the sum of the sources' (a feed split into two
    // segments is two sources in series), null where one is not a number.
    std::optional<std::complex<double>> impedance;
    int sources = 0;
    std::vector<PatternPoint> pattern;
    // The average power gain over the whole sphere, where a pattern asked for
    // it: 1 for a sound model of a lossless antenna.
    std::optional<double> averageGain;

    // The gain in one direction, where the pattern has it.
    [[nodiscard]] std::optional<double> gainAt(double thetaDegrees, double phiDegrees) const;
};

std::vector<FrequencyOutput> ParseNecOutput(std::string_view text);

}  // namespace halvane::nec
