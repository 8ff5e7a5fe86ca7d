// The command line's options, declared to CLI11 only where a run can use
// them. Declaring an option costs CLI11 a comparison with every option
// declared before it, and the usual run names two or three of thirty: the
// text front end's start would be spent on options nobody gave. Each option
// is written once, as a name and the code that declares it; the names on the
// command line choose which are declared. Help, the version, and a name that
// is no option's (or anything else starting with "-") declare them all, so
// that what CLI11 prints or refuses is exactly what it would with all.
#pragma once

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvane::cli {

class OptionDeclarations {
public:
    // `declare` gets the option's name and declares it to the App.
    void add(std::string_view name, std::function<void(const std::string&)> declare)
    {
        declarations_.emplace_back(name, std::move(declare));
    }

    // Declares the options that the arguments name, or all of them when
    // the arguments hold anything else that CLI11 reads as an option.
    void declareFor(int argc, const char* const* argv) const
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
        for (const auto& [name, declare] : declarations_)
            if (all || named.count(name) > 0)
                declare(std::string(name));
    }

private:
    [[nodiscard]] bool known(std::string_view name) const
    {
        return std::any_of(declarations_.begin(), declarations_.end(),
                           [&](const auto& declaration) { return declaration.first == name; });
    }

    std::vector<std::pair<std::string_view, std::function<void(const std::string&)>>> declarations_;
};

// Whether an option, declared or not, was given.
inline bool Given(const CLI::Option* option)
{
    return option != nullptr && option->count() > 0;
}

inline bool Given(const CLI::App& app, const std::string& name)
{
    return Given(app.get_option_no_throw(name));
}

}  // namespace halvane::cli
