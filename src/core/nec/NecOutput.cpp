/*
 * Reads nec2c's output text line by line into one FrequencyOutput per frequency heading, in the
 * order the headings appear. A small state machine drives it: a FREQUENCY line opens a new result
 * and leaves any block, an AVERAGE POWER GAIN line fills the latest result's averageGain, and the
 * two block headings switch the reader into input or pattern mode. In those modes the leading
 * numbers of each row are summed into the feed impedance or appended to the pattern, and the first
 * line without numbers after some rows closes the block. Everything before the first frequency
 * heading is skipped.
 */
#include "core/nec/NecOutput.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace halvane::nec {

namespace {

// Splits on spaces, tabs and carriage returns; runs of them give no empty tokens, and a blank line
// gives none at all.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > i)
            tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// The whole token as a number, in the C locale whatever the process's is.
// "nan" and "inf" read as what they are, and the caller refuses them.
std::optional<double> Number(std::string_view token)
{
    // from_chars takes no leading plus sign, so it is dropped here: "+1.2960E+03" reads as 1296.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A token only partly a number, such as "1.5MHz", is refused rather than read as 1.5.
    if (error != std::errc{} || end != token.data() + token.size())
        return std::nullopt;
    return value;
}

// The numbers at the start of a row, up to its first word.
std::vector<double> LeadingNumbers(std::string_view line)
{
    std::vector<double> numbers;
    // Stops at the first word, so "1 2 abc 3" gives {1, 2}.
    for (const std::string_view token : Tokens(line)) {
        const std::optional<double> value = Number(token);
        if (!value)
            break;
        numbers.push_back(*value);
    }
    return numbers;
}

bool Contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

enum class Block { None, Input, Pattern };

}  // namespace

std::optional<double> FrequencyOutput::gainAt(double thetaDegrees, double phiDegrees) const
{
    for (const PatternPoint& p : pattern) {
        // remainder folds the difference into [-180, 180], so a point stored at phi 360 matches a
        // request for 0 and one at -90 matches 270.
        const double dphi = std::remainder(p.phiDegrees - phiDegrees, 360.0);
        // The -999.99 of a missing field is finite and so returned; only nan or inf count as
        // absent.
        if (std::abs(p.thetaDegrees - thetaDegrees) < 0.01 && std::abs(dphi) < 0.01)
            return std::isfinite(p.totalGainDb) ? std::optional(p.totalGainDb) : std::nullopt;
    }
    return std::nullopt;
}

std::vector<FrequencyOutput> ParseNecOutput(std::string_view text)
{
    std::vector<FrequencyOutput> out;
    Block block = Block::None;
    bool rowsSeen = false;
    std::size_t start = 0;
    // Using <= reads a last line that has no newline; text ending in a newline yields one extra
    // empty line, which matches nothing.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        // "FREQUENCY : 1.2960E+03 MHz" (nec2c) or "FREQUENCY= 1.2960E+03 MHZ".
        const std::size_t at = line.find("FREQUENCY");
        if (at != std::string_view::npos && !Contains(line, "----")) {
            // Nine characters skip the word FREQUENCY; in "FREQUENCY : 1.2960E+03 MHz" the rest
            // after ':' starts with 1.2960E+03, so 1296 MHz opens a new result.
            std::string_view rest = line.substr(at + 9);
            const std::size_t sign = rest.find_first_of(":=");
            if (sign != std::string_view::npos) {
                rest.remove_prefix(sign + 1);
                const std::vector<std::string_view> tokens = Tokens(rest);
                if (!tokens.empty())
                    if (const std::optional<double> f = Number(tokens.front())) {
                        out.push_back({*f, std::nullopt, 0, {}, std::nullopt});
                        block = Block::None;
                        continue;
                    }
            }
        }
        // "AVERAGE POWER GAIN:  9.9774E-01 - SOLID ANGLE USED IN AVERAGING: ..."
        if (const std::size_t average = line.find("AVERAGE POWER GAIN");
            average != std::string_view::npos && !out.empty()) {
            // Eighteen characters skip AVERAGE POWER GAIN; a figure seen before any frequency
            // heading is ignored.
            std::string_view rest = line.substr(average + 18);
            if (!rest.empty() && rest.front() == ':')
                rest.remove_prefix(1);
            const std::vector<std::string_view> tokens = Tokens(rest);
            if (!tokens.empty())
                if (const std::optional<double> value = Number(tokens.front());
                    value && std::isfinite(*value))
                    out.back().averageGain = *value;
            block = Block::None;
            continue;
        }
        if (Contains(line, "ANTENNA INPUT PARAMETERS")) {
            block = Block::Input;
            rowsSeen = false;
            continue;
        }
        if (Contains(line, "RADIATION PATTERNS")) {
            block = Block::Pattern;
            rowsSeen = false;
            continue;
        }
        // Rows outside a block, or before the first frequency, belong to no result.
        if (block == Block::None || out.empty())
            continue;
        const std::vector<double> numbers = LeadingNumbers(line);
        if (numbers.empty()) {
            // Headings come before the rows; anything after them ends the block.
            if (rowsSeen)
                block = Block::None;
            continue;
        }
        FrequencyOutput& current = out.back();
        if (block == Block::Input) {
            // TAG SEG V(re im) I(re im) Z(re im) Y(re im) POWER
            if (numbers.size() >= 8) {
                const std::complex<double> z(numbers[6], numbers[7]);
                const bool fine = std::isfinite(z.real()) && std::isfinite(z.imag());
                if (current.sources == 0 && fine)
                    current.impedance = z;
                else if (current.impedance && fine)
                    *current.impedance += z;
                else
                    current.impedance.reset();
                ++current.sources;
            }
            rowsSeen = true;
        } else if (block == Block::Pattern) {
            // THETA PHI VERTC HORIZ TOTAL ...
            if (numbers.size() >= 5)
                current.pattern.push_back({numbers[0], numbers[1], numbers[4]});
            rowsSeen = true;
        }
    }
    return out;
}

}  // namespace halvane::nec
