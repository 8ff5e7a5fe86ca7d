/*
 * Tests a registry of options, each added with a callback that declares it on a CLI11 app and,
 * optionally, a plain reading with its choices, flag kind and a store function. declareFor
 * declares only the options a command line names, in the order they were added, or all of them
 * when the line holds something CLI11 would answer with every option in view, such as help,
 * version, a misspelt option or a value that looks like an option. givenIn turns the parsed app
 * into GivenOptions, a list of names that outlives the app. readPlainly reads simple lines without
 * CLI11 and returns nothing for any line it leaves to CLI11. The tests hold both readers to one
 * result, by tables and by many random lines.
 */
#include "cli/OptionDeclarations.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace halvane::cli {
namespace {

// Which of three options a command line has declared, in declaration order.
std::vector<std::string> Declared(std::vector<const char*> arguments)
{
    // Every declaring callback below appends its option's name here, so the vector records which
    // options were declared and in what order.
    std::vector<std::string> declared;
    OptionDeclarations options;
    for (const char* name : {"--frequency", "--format", "--units"})
        options.add(name,
                    [&](CLI::App&, const std::string& option) { declared.push_back(option); });
    // The program name is put first, as argv has it, so declareFor sees the arguments where CLI11
    // expects them.
    arguments.insert(arguments.begin(), "halvane-calc");
    CLI::App app;
    options.declareFor(app, static_cast<int>(arguments.size()), arguments.data());
    return declared;
}

// The declared list follows the order the options were added, not the command line's order, names
// a repeated option once, and falls back to all three for anything that needs CLI11's full view.
TEST(OptionDeclarations, DeclaresTheNamedOptionsOrAllWhereCliWouldReadAnyOther)
{
    const std::vector<std::string> all{"--frequency", "--format", "--units"};
    // clang-format off
    struct Row { std::vector<const char*> arguments; std::vector<std::string> declared; };
    const Row rows[] = {
        {{},                                          {}},
        {{"--units", "inches", "--frequency", "2.32"}, {"--frequency", "--units"}},
        {{"--frequency=2.32", "--format", "json"},     {"--frequency", "--format"}},
        {{"--format", "json", "--format", "csv"},      {"--format"}},
        {{"--format", "--"},                           {"--format"}},
        {{"--", "--units"},                            {}},  // no option after "--"
        {{"--help"},                                   all},
        {{"-h", "--units", "mm"},                      all},
        {{"--version"},                                all},
        {{"--frequncy", "2.32"},                       all},  // refused with all in view
        {{"--frequency", "-1"},                        all},
        {{"-"},                                        all},
    };
    // clang-format on
    for (const Row& row : rows) {
        // The arguments are joined into one line so that a failing row shows which command line it
        // was.
        std::string line;
        for (const char* argument : row.arguments)
            line += std::string(argument) + ' ';
        EXPECT_EQ(Declared(row.arguments), row.declared) << line;
    }
}

// Which options were given is kept as names, good after CLI11's app and its
// option objects are gone.
TEST(OptionDeclarations, TheGivenOptionsOutliveCli)
{
    // Each callback binds its option to a local, as a real declaration would.
    std::string units;
    std::string format;
    OptionDeclarations options;
    options.add("--units",
                [&](CLI::App& app, const std::string& name) { app.add_option(name, units); });
    options.add("--format",
                [&](CLI::App& app, const std::string& name) { app.add_option(name, format); });
    // given is filled inside the block and read after the app and its options are destroyed, which
    // is what this test checks.
    GivenOptions given;
    {
        const std::vector<const char*> argv{"halvane-calc", "--units", "mm"};
        CLI::App app;
        options.declareFor(app, static_cast<int>(argv.size()), argv.data());
        app.parse(static_cast<int>(argv.size()), argv.data());
        given = options.givenIn(app);
    }
    // Only --units was named, so only it was declared and parsed; --format never reached the app.
    EXPECT_TRUE(given.named("--units"));
    EXPECT_FALSE(given.named("--format"));  // not named, so never declared
    EXPECT_EQ(given.names(), std::vector<std::string>{"--units"});
}

// What a command line sets, read plainly or by CLI11.
struct Read {
    std::string frequency = "1.296";
    std::string units = "mm";
    bool cutList = false;
    int step = 32;
    std::string paper;
    // Names of the options given, filled from GivenOptions after a reading, so the two readers are
    // also compared on what was named.
    std::vector<std::string> given;

    // Defaulted equality compares every field, including the given names, so a disagreement in any
    // one of them fails.
    bool operator==(const Read&) const = default;

    // Lets gtest print a Read in a failed comparison instead of raw bytes.
    friend void PrintTo(const Read& read, std::ostream* out)
    {
        *out << read.frequency << ' ' << read.units << ' ' << read.cutList << ' ' << read.step
             << " '" << read.paper << "' given:";
        for (const std::string& name : read.given)
            *out << ' ' << name;
    }
};

// One option of each kind: any value, a choice, a flag, a number among
// choices, and one without a plain reading.
void DeclareAll(OptionDeclarations& options, Read& read)
{
    // Each option is declared twice over: once for CLI11 and once as a plain reading whose store
    // writes into the same Read field, so both readers can be compared field by field.
    options.add(
        "--frequency",
        [&](CLI::App& app, const std::string& name) { app.add_option(name, read.frequency); },
        PlainReading{.store = [&](const std::string& value) { read.frequency = value; }});
    // The plain choices repeat CLI11's IsMember list; if the two lists drift apart, the readers
    // disagree on a value such as inches.
    options.add(
        "--units",
        [&](CLI::App& app, const std::string& name) {
            app.add_option(name, read.units)->check(CLI::IsMember({"mm", "inches"}));
        },
        PlainReading{.choices = {"mm", "inches"},
                     .store = [&](const std::string& value) { read.units = value; }});
    options.add(
        "--cut-list",
        [&](CLI::App& app, const std::string& name) { app.add_flag(name, read.cutList); },
        PlainReading{.flag = true, .store = [&](const std::string&) { read.cutList = true; }});
    options.add(
        "--fraction",
        [&](CLI::App& app, const std::string& name) {
            app.add_option(name, read.step)->check(CLI::IsMember({"16", "32", "64"}));
        },
        PlainReading{.choices = {"16", "32", "64"},
                     .store = [&](const std::string& value) { read.step = std::stoi(value); }});
    // With no plain reading given, any line naming --paper has to be left to CLI11.
    options.add("--paper",
                [&](CLI::App& app, const std::string& name) { app.add_option(name, read.paper); });
}

// The pointers point into the caller's strings and stay valid only while the arguments vector
// lives and is not changed.
std::vector<const char*> Argv(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv{"halvane-calc"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return argv;
}

// Reads a line without CLI11; returns nothing when the line is left to CLI11.
std::optional<Read> Plainly(const std::vector<std::string>& arguments)
{
    Read read;
    OptionDeclarations options;
    DeclareAll(options, read);
    const std::vector<const char*> argv = Argv(arguments);
    const auto given = options.readPlainly(static_cast<int>(argv.size()), argv.data());
    // A line left to CLI11 must have stored nothing: every field must still hold its default, or
    // the plain reader wrote partial results before giving up.
    if (!given) {
        EXPECT_EQ(read, Read{}) << "a command line left to CLI11 stored something";
        return std::nullopt;
    }
    // Names are copied out of GivenOptions so that Reads compare by value.
    read.given = given->names();
    return read;
}

// Nothing when CLI11 refuses the command line.
std::optional<Read> ByCli(const std::vector<std::string>& arguments)
{
    // The same declarations are used as in Plainly, so the only difference between the two
    // readings is the reader.
    Read read;
    OptionDeclarations options;
    DeclareAll(options, read);
    const std::vector<const char*> argv = Argv(arguments);
    CLI::App app;
    options.declareFor(app, static_cast<int>(argv.size()), argv.data());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError&) {
        return std::nullopt;
    }
    read.given = options.givenIn(app).names();
    return read;
}

// Quotes each argument so empty arguments and those with spaces show in a failure message.
std::string Line(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments)
        line += "'" + argument + "' ";
    return line;
}

// Values are passed on as written, commas, equals signs and surrounding spaces included, because
// CLI11 stores them that way for a string.
TEST(OptionDeclarations, APlainCommandLineIsReadAsCliReadsIt)
{
    const std::vector<std::vector<std::string>> plain{
        {},
        {"--frequency", "2.32"},
        {"--frequency=2.32", "--units", "inches"},
        {"--units=inches", "--cut-list", "--fraction", "64"},
        {"--cut-list", "--frequency", "2,32"},  // judged later, as written
        {"--frequency", "2.32=3"},
        {"--frequency=a=b"},
        {"--frequency", " 2.32 "},
    };
    for (const auto& arguments : plain) {
        const std::optional<Read> read = Plainly(arguments);
        // ASSERT stops at the first line the plain reader refuses, since comparing with nothing
        // would say nothing.
        ASSERT_TRUE(read) << Line(arguments);
        EXPECT_EQ(read, ByCli(arguments)) << Line(arguments);
    }
    // Given names come in the order the options were added: --units before --fraction, although
    // the line names --fraction first.
    EXPECT_EQ(Plainly({"--fraction=16", "--units", "inches"})->given,
              (std::vector<std::string>{"--units", "--fraction"}));
}

// Each of these lines holds something the plain reader does not handle and so must be passed to
// CLI11 with nothing stored.
TEST(OptionDeclarations, EverythingElseIsLeftToCli)
{
    const std::vector<std::vector<std::string>> others{
        {"--help"},
        {"-h"},
        {"--version"},
        {"--paper", "a4"},       // an option without a plain reading
        {"--frequncy", "2.32"},  // no such option
        {"2.32"},                // an argument of no option
        {"--frequency"},         // a value missing
        {"--frequency="},        // CLI11 would take the next argument
        {"--frequency=", "2.32"},
        {"--frequency", "-1"},  // a value that looks like an option
        {"--frequency", "--units", "mm"},
        {"--frequency", "[2.32]"},  // or like a list
        {"--units", "metres"},      // not among the choices
        {"--units", "MM"},
        {"--fraction", "32.5"},
        {"--cut-list=true"},  // a flag with a value
        {"--cut-list", "yes"},
        {"--units", "mm", "--units", "inches"},  // named twice
        {"--units=mm", "--units", "mm"},
        {"--", "--units", "mm"},
        {"-"},
        {"--"},
    };
    // Plainly also checks that nothing was stored on the way.
    for (const auto& arguments : others)
        EXPECT_FALSE(Plainly(arguments)) << Line(arguments);
}

// Random command lines from words that mean something to one reader or the
// other: whatever is read plainly, CLI11 reads the same.
TEST(OptionDeclarations, PlainReadingsNeverDisagreeWithCli)
{
    // The words mix good values, bad values, near-miss spellings, prefixes of equals signs and an
    // empty string, so random lines reach both readers' edge cases.
    const std::vector<std::string> words{"--frequency",
                                         "--frequency=2.32",
                                         "2.32",
                                         "--units",
                                         "--units=inches",
                                         "mm",
                                         "inches",
                                         "--cut-list",
                                         "--cut-list=false",
                                         "--fraction",
                                         "--fraction=64",
                                         "16",
                                         "32.5",
                                         "--paper",
                                         "a4",
                                         "-1",
                                         "",
                                         "[1,2]",
                                         "--",
                                         "-h",
                                         "--frequency=",
                                         "x=y",
                                         "--units=mm=",
                                         "-u",
                                         "---units",
                                         "--Units"};
    // A fixed seed makes each run draw the same lines, so a failing line can be found again.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    // Lengths run from 0 to 6 arguments, the empty line included.
    std::uniform_int_distribution<int> length(0, 6);
    int plainly = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::string> arguments(static_cast<std::size_t>(length(random)));
        for (std::string& argument : arguments)
            argument = words[word(random)];
        // Only lines the plain reader accepts are compared; the others are CLI11's alone.
        if (const std::optional<Read> read = Plainly(arguments)) {
            ++plainly;
            // ASSERT ends the loop at the first disagreement, whose line is printed.
            ASSERT_EQ(read, ByCli(arguments)) << Line(arguments);
        }
    }
    // Without this floor, a plain reader that refused every line would pass the comparison
    // trivially.
    EXPECT_GT(plainly, 500);  // the plain lines were not a rare few
}

}  // namespace
}  // namespace halvane::cli
