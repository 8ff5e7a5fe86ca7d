#include "cli/OptionDeclarations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane::cli {
namespace {

// Which of three options a command line has declared, in declaration order.
std::vector<std::string> Declared(std::vector<const char*> arguments)
{
    std::vector<std::string> declared;
    OptionDeclarations options;
    for (const char* name : {"--frequency", "--format", "--units"})
        options.add(name, [&](const std::string& option) { declared.push_back(option); });
    arguments.insert(arguments.begin(), "halvane-calc");
    options.declareFor(static_cast<int>(arguments.size()), arguments.data());
    return declared;
}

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
        std::string line;
        for (const char* argument : row.arguments)
            line += std::string(argument) + ' ';
        EXPECT_EQ(Declared(row.arguments), row.declared) << line;
    }
}

TEST(OptionDeclarations, AnOptionNotDeclaredIsNotGiven)
{
    CLI::App app;
    std::string value;
    CLI::Option* units = app.add_option("--units", value);
    app.parse(std::vector<std::string>{"mm", "--units"});  // CLI11 takes them last first
    EXPECT_TRUE(Given(units));
    EXPECT_TRUE(Given(app, "--units"));
    EXPECT_FALSE(Given(nullptr));
    EXPECT_FALSE(Given(app, "--format"));
}

}  // namespace
}  // namespace halvane::cli
