// The command line's options, declared to CLI11 only where a run can use
// them. Declaring an option costs CLI11 a comparison with every option
// declared before it, and the usual run names two or three of thirty: the
// text front end's start would be spent on options nobody gave. Each option
// is written once, as a name and the code that declares it; the names on the
// command line choose which are declared. Help, the version, and a name that
// is no option's (or anything else starting with "-") declare them all, so
// that what CLI11 prints or refuses is exactly what it would with all.
//
// The usual command line is not given to CLI11 at all: when every argument
// is one of the forms below for an option that keeps its value as written,
// the values are stored here (readPlainly), and the start is spared CLI11's
// app, its option objects and its parse. Anything else goes to CLI11, which
// reads, prints or refuses it exactly as it always has.
#pragma once

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvane::cli {

// The options a command line names, as either reader found them: names, not
// CLI11's option objects, which end with its app.
class GivenOptions {
public:
    GivenOptions() = default;
    explicit GivenOptions(std::vector<std::string> names) : names_(std::move(names)) {}

    [[nodiscard]] bool named(std::string_view option) const
    {
        return std::find(names_.begin(), names_.end(), option) != names_.end();
    }
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// How an option is read without CLI11: a flag named alone, or a value kept
// as written, one of `choices` when it has some (as CLI::IsMember checks it).
struct PlainReading {
    bool flag = false;
    std::vector<std::string> choices{};
    // Gets the value as written; a flag gets "".
    std::function<void(const std::string&)> store{};
};

class OptionDeclarations {
public:
    // `declare` declares the option to the App under the name it gets;
    // `plain`, when the option has one, reads it without CLI11.
    using Declare = std::function<void(CLI::App&, const std::string&)>;
    void add(std::string_view name, Declare declare,
             std::optional<PlainReading> plain = std::nullopt)
    {
        declarations_.push_back({name, std::move(declare), std::move(plain)});
    }

    // Reads a plain command line without CLI11 and gives the names of the
    // options it names. Plain is: every argument "--name=value", "--name
    // value" or, for a flag, "--name" alone, for options that have a plain
    // reading, each named once, with values that are not empty, do not start
    // with '-' or '[' and are among the option's choices. The names come in
    // the order declared. For anything else, nullopt, and nothing is stored:
    // CLI11 is to read it.
    [[nodiscard]] std::optional<GivenOptions> readPlainly(int argc, const char* const* argv) const
    {
        std::vector<std::pair<const Declaration*, std::string>> values;
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument.size() < 3 || argument.substr(0, 2) != "--")
                return std::nullopt;
            const std::size_t equals = argument.find('=');
            const Declaration* declaration = find(argument.substr(0, equals));
            if (declaration == nullptr || !declaration->plain ||
                std::any_of(values.begin(), values.end(),
                            [&](const auto& value) { return value.first == declaration; }))
                return std::nullopt;
            const PlainReading& plain = *declaration->plain;
            std::string_view value;
            if (plain.flag) {
                if (equals != std::string_view::npos)
                    return std::nullopt;
            } else if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            if (!plain.flag && !PlainValue(value, plain.choices))
                return std::nullopt;
            values.emplace_back(declaration, std::string(value));
        }
        std::vector<std::string> names;  // in the order declared, as givenIn
        for (const Declaration& declaration : declarations_)
            for (const auto& [named, value] : values)
                if (named == &declaration) {
                    declaration.plain->store(value);
                    names.emplace_back(declaration.name);
                }
        return GivenOptions(std::move(names));
    }

    // The names of the options CLI11 found on the command line, in the order
    // they were declared.
    [[nodiscard]] GivenOptions givenIn(const CLI::App& app) const
    {
        std::vector<std::string> names;
        for (const Declaration& declaration : declarations_) {
            const CLI::Option* option = app.get_option_no_throw(std::string(declaration.name));
            if (option != nullptr && option->count() > 0)
                names.emplace_back(declaration.name);
        }
        return GivenOptions(std::move(names));
    }

    // Declares the options that the arguments name, or all of them when
    // the arguments hold anything else that CLI11 reads as an option.
    void declareFor(CLI::App& app, int argc, const char* const* argv) const
    {
        std::set<std::string_view, std::less<>> named;
        bool all = false;
        for (int i = 1; i < argc && !all; ++i) {
            const std::string_view argument = argv[i];
            if (argument == "--")  // what follows is no option
                break;
            if (argument.empty() || argument.front() != '-')
                continue;
            const std::string_view name = argument.substr(0, argument.find('='));
            all = !known(name);
            named.insert(name);
        }
        for (const Declaration& declaration : declarations_)
            if (all || named.count(declaration.name) > 0)
                declaration.declare(app, std::string(declaration.name));
    }

private:
    struct Declaration {
        std::string_view name;
        Declare declare;
        std::optional<PlainReading> plain;
    };

    [[nodiscard]] const Declaration* find(std::string_view name) const
    {
        const auto found =
            std::find_if(declarations_.begin(), declarations_.end(),
                         [&](const Declaration& declaration) { return declaration.name == name; });
        return found == declarations_.end() ? nullptr : &*found;
    }

    [[nodiscard]] bool known(std::string_view name) const { return find(name) != nullptr; }

    // A value CLI11 would take as written: not empty (CLI11 would take the
    // next argument), not an option's look ('-') nor a list's ('[').
    static bool PlainValue(std::string_view value, const std::vector<std::string>& choices)
    {
        if (value.empty() || value.front() == '-' || value.front() == '[')
            return false;
        return choices.empty() || std::find(choices.begin(), choices.end(), value) != choices.end();
    }

    std::vector<Declaration> declarations_;
};

}  // namespace halvane::cli
