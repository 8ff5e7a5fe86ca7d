// The reader of nec2c's output on outputs captured from nec2c 1.3: a sweep of
// three frequencies with the feed split over two sources, the same output cut
// off in the third frequency as a run killed at its time limit leaves it, a
// deck that nec2c refused, one frequency with the whole sphere's average
// gain, and the damaged texts a reader must not misread.
#include "core/nec/NecOutput.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace halvane::nec {
namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(HALVANE_NEC_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NecOutput, ReadsEveryFrequencyOfACapturedSweep)
{
    const auto out = ParseNecOutput(Fixture("small.out"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_DOUBLE_EQ(out[0].frequencyMHz, 1250.0);
    EXPECT_DOUBLE_EQ(out[1].frequencyMHz, 1300.0);
    EXPECT_DOUBLE_EQ(out[2].frequencyMHz, 1350.0);
    // Two sources in series across the mirror plane: their impedances add.
    EXPECT_EQ(out[0].sources, 2);
    ASSERT_TRUE(out[0].impedance);
    EXPECT_NEAR(out[0].impedance->real(), 2 * 47.844, 1e-9);
    EXPECT_NEAR(out[0].impedance->imag(), 2 * -79.679, 1e-9);
    EXPECT_EQ(out[0].gainAt(90, 0), 6.18);
    EXPECT_EQ(out[0].gainAt(90, 180), 5.03);
    EXPECT_EQ(out[0].gainAt(90, -180), 5.03);
    EXPECT_FALSE(out[0].gainAt(0, 0));
    for (const FrequencyOutput& f : out) {
        EXPECT_TRUE(f.impedance) << f.frequencyMHz;
        EXPECT_EQ(f.pattern.size(), 2u) << f.frequencyMHz;
    }
}

TEST(NecOutput, ReadsTheAverageGainOfAWholeSpherePattern)
{
    // One frequency with the gain along the boom, then the whole sphere and
    // NEC-2's average of it.
    const auto out = ParseNecOutput(Fixture("averaged.out"));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(out[0].averageGain);
    EXPECT_DOUBLE_EQ(*out[0].averageGain, 0.96798);
    EXPECT_TRUE(out[0].gainAt(90, 0));
    EXPECT_TRUE(out[0].impedance);
    // Without the averaging pattern there is no average.
    EXPECT_FALSE(ParseNecOutput(Fixture("small.out"))[0].averageGain);
}

TEST(NecOutput, AFrequencyCutOffBeforeItsPatternHasNoGain)
{
    const auto out = ParseNecOutput(Fixture("small-killed.out"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[1].gainAt(90, 0));
    EXPECT_TRUE(out[2].impedance);
    EXPECT_FALSE(out[2].gainAt(90, 0));
    EXPECT_FALSE(out[2].gainAt(90, 180));
}

TEST(NecOutput, ARefusedDeckHasNoFrequencies)
{
    EXPECT_TRUE(ParseNecOutput(Fixture("zero-radius.out")).empty());
    EXPECT_TRUE(ParseNecOutput("").empty());
}

TEST(NecOutput, NumbersThatAreNotNumbersAreNotResults)
{
    // The captured sweep with its first frequency's figures damaged.
    std::string text = Fixture("small.out");
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("4.7844E+01 -7.9679E+01", "      -nan        nan");
    replace("    6.18      0.0000", "     nan      0.0000");
    const auto out = ParseNecOutput(text);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FALSE(out[0].impedance);
    EXPECT_FALSE(out[0].gainAt(90, 0));
    EXPECT_TRUE(out[1].impedance);
    EXPECT_TRUE(out[1].gainAt(90, 0));
}

TEST(NecOutput, ToleratesTheOriginalsSpellingAndWindowsLineEnds)
{
    std::string text = Fixture("small.out");
    for (std::size_t at = text.find("FREQUENCY : "); at != std::string::npos;
         at = text.find("FREQUENCY : ", at))
        text.replace(at, 12, "FREQUENCY= ");
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto out = ParseNecOutput(crlf);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_DOUBLE_EQ(out[2].frequencyMHz, 1350.0);
    EXPECT_EQ(out[2].pattern.size(), 2u);
    EXPECT_TRUE(out[2].impedance);
}

}  // namespace
}  // namespace halvane::nec
