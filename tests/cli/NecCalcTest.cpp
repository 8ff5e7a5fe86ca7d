// halvane-calc's NEC-2 options without the engine: the deck written to a
// file as the other documents are, and the command lines it refuses.
#include "cli/RunCalc.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace halvane {
namespace {

using testing::CalcRun;
using testing::RunCalc;

// Runs the whole program with an aerial chosen by name and every NEC setting given, then checks
// the deck file rather than standard output, which must stay empty on success.
TEST(NecCalc, WritesTheDeckWithItsSettingsAndPrintsNothing)
{
    // The upper-case extension is accepted: the check on the deck's name ignores case.
    const std::string path = ::testing::TempDir() + "halvane-deck.NEC";
    const CalcRun run = RunCalc({"--aerial", "narrow-band", "--nec", path, "--nec-sides", "8",
                                 "--nec-span", "2.5", "--nec-points", "11"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string deck = testing::ReadWholeFile(path);
    // The deck opens with a comment card naming the program, and the chosen polygon appears in its
    // text.
    EXPECT_TRUE(deck.starts_with("CM Halvane "));
    EXPECT_NE(deck.find("a polygon of 8 sides"), std::string::npos);
    // The 90-director design has no tube unless asked: mirrored, no boom.
    EXPECT_NE(deck.find("\nGX "), std::string::npos);
    EXPECT_NE(deck.find("No boom"), std::string::npos);
    // A NEC-2 frequency card reads as kind, point count, two unused fields, start and step in MHz:
    // 11 points from 1263.6 MHz in steps of 6.48 MHz end at 1328.4 MHz, a sweep centred on 1296
    // MHz spanning 2.5 % either side, as --nec-points 11 and --nec-span 2.5 ask.
    EXPECT_NE(deck.find("\nFR 0 11 0 0 1263.600000 6.480000\n"), std::string::npos);
    // The deck is removed so later runs start without it.
    std::filesystem::remove(path);
}

// Each setting out of range or not written as a plain number is refused, as is any setting given
// without an output that would use it, and any two outputs naming one file.
TEST(NecCalc, RefusesSettingsThatAreNotPlainNumbersOrHaveNoOutput)
{
    // Each case pairs a command line with text that its error must contain.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // One deck path serves every case, so the check after each run also shows that no earlier case
    // left a deck behind.
    const std::string deck = ::testing::TempDir() + "halvane-refused.nec";
    // clang-format off
    const Case cases[]{
        {{"--nec", deck, "--nec-sides", "2"},         "--nec-sides"},
        {{"--nec", deck, "--nec-sides", "5"},         "--nec-sides"},
        {{"--nec", deck, "--nec-sides", "12.5"},      "--nec-sides"},
        {{"--nec", deck, "--nec-sides", "1e1"},       "--nec-sides"},
        {{"--nec", deck, "--nec-points", "0"},        "--nec-points"},
        {{"--nec", deck, "--nec-points", "+21"},      "--nec-points"},
        {{"--nec", deck, "--nec-span", "0"},          "--nec-span"},
        {{"--nec", deck, "--nec-span", "nan"},        "--nec-span"},
        {{"--nec", deck, "--nec-span", "51"},         "--nec-span"},
        {{"--nec", deck, "--nec-boom", "wire"},       "--nec-boom"},
        {{"--nec", "deck.txt"},                       "ending in .nec"},
        {{"--predict", "--plot", "plot.png"},         "ending in .pdf or .svg"},
        {{"--nec-sides", "12"},                       "--nec-sides requires --nec or --predict"},
        {{"--nec-boom", "tube"},                      "--nec-boom requires --nec or --predict"},
        {{"--nec-span", "3"},                         "--nec-span requires --nec or --predict"},
        {{"--nec-points", "5"},                       "--nec-points requires --nec or --predict"},
        {{"--nec", deck, "--plot", "p.svg"},          "--plot requires --predict"},
        {{"--nec", deck, "--drawing", deck + ".svg",
          "--predict", "--plot", deck + ".svg"},       "same file"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The trace joins the first and last arguments, which tells apart cases such as the four
        // --nec-sides lines.
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const CalcRun run = RunCalc(c.args);
        // Status 2 is a refused command line: nothing is printed, the error names the setting, and
        // no deck exists afterwards.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(deck));
    }
}

}  // namespace
}  // namespace halvane
