// halvane-calc: the desktop program's calculation on the command line, for
// spreadsheets, scripts and machines without a desktop. The options mirror
// the input window and default to its start state; the output is what the
// results window shows, as text, CSV or JSON.
#include "cli/NecCommand.hpp"
#include "cli/OptionDeclarations.hpp"
#include "cli/PaperFiles.hpp"
#include "cli/Report.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/paper/Paper.hpp"
#include "core/workshop/SettingLimits.hpp"
#include "core/workshop/WorkshopChoices.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using halvane::Field;
using halvane::cli::Format;
using halvane::cli::OneLine;

constexpr const char* kProgram = "halvane-calc";

void PrintError(const std::string& message)
{
    const std::string line = std::string(kProgram) + ": " + OneLine(message) + '\n';
    std::fputs(line.c_str(), stderr);
}

// Writes all of `text` to standard output; a full disk or a closed output is
// a failure, not a silent success.
bool WriteOut(const std::string& text)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0)
        return true;
    const int error = errno;
    PrintError(std::string("cannot write the results: ") +
               (error != 0 ? std::strerror(error) : "write error"));
    return false;
}

std::size_t Index(Field field)
{
    return static_cast<std::size_t>(field);
}

void PrintUsageHint()
{
    std::fprintf(stderr, "Run '%s --help' for more information.\n", kProgram);
}

// A number with a comma, copied from the window in a comma locale, say.
void PrintSeparatorHintFor(const std::string& text)
{
    if (text.find(',') != std::string::npos)
        PrintError("numbers use '.' as the decimal separator");
}

std::string SizeHelp(const char* what, Field field)
{
    return std::string(what) + " (default " + halvane::cli::StartText(field, false) + " mm, " +
           halvane::cli::StartText(field, true) + " inches)";
}

std::string Joined(const std::vector<std::string>& words, const char* separator)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

// Whatever the calculation, the layout or the file system refused, on one
// line of standard error (a number with a comma gets a hint on a second).
int Failure(const std::exception& e)
{
    if (const auto* conversion = dynamic_cast<const halvane::ConversionError*>(&e)) {
        PrintError(halvane::ErrorBoxText(conversion->message()));
        // A number copied from the window in a comma locale, say.
        PrintSeparatorHintFor(conversion->text());
    } else if (const auto* error = dynamic_cast<const halvane::Error*>(&e)) {
        PrintError(halvane::ErrorBoxText(error->message()));
    } else {
        PrintError(halvane::ErrorBoxText(e.what()));
    }
    return 1;
}

// Which outputs use a setting: given without any of them, the setting is a
// mistake, not a no-op. The length options' help names them too.
struct SettingUse {
    const char* setting;
    std::array<const char*, 4> outputs;  // places not needed are null
};
// clang-format off
constexpr SettingUse kSettingUses[]{
    {"--joint-allowance", {"--cut-list", "--sheet"}},
    {"--fraction",        {"--cut-list", "--sheet", "--template"}},
    {"--overhang-start",  {"--cut-list", "--sheet", "--drawing", "--template"}},
    {"--overhang-end",    {"--cut-list", "--sheet", "--drawing", "--template"}},
    {"--datum",           {"--template"}},
    {"--paper",           {"--sheet", "--drawing", "--template", "--plot"}},
    {"--nec-boom",        {"--nec", "--predict"}},
    {"--nec-sides",       {"--nec", "--predict"}},
    {"--nec-span",        {"--nec", "--predict"}},
    {"--nec-points",      {"--nec", "--predict"}},
    {"--plot",            {"--predict"}},
};
// clang-format on

const SettingUse& UseOf(std::string_view setting)
{
    for (const SettingUse& use : kSettingUses)
        if (use.setting == setting)
            return use;
    return kSettingUses[0];
}

// "--cut-list, --sheet or --template", with `last` before the last output.
std::string OutputsText(const SettingUse& use, const char* last)
{
    std::vector<std::string> names;
    for (const char* output : use.outputs)
        if (output)
            names.emplace_back(output);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

// Read as texts and judged once --units is known, since the limit is that
// unit's: plain decimals only, so "0x10" or "1e9" is never taken for a length.
struct LengthOption {
    const halvane::LengthSetting* setting;
    double halvane::CutListSettings::*value;
    const char* what;
    std::string text = "0";
};

struct DocumentOption {
    halvane::DocumentKind kind;
    const char* name;
    const char* help;
    std::string path{};
};

// The sizes the input window asks for, each an option of its own.
struct SizeOption {
    const char* name;
    const char* what;
    Field field;
};
constexpr SizeOption kElementSizes[]{
    {"--rod-diameter", "Rod diameter, for --element rod", Field::RodDiameter},
    {"--element-width", "Strip width, for --element strip", Field::ElementWidth},
    {"--element-thickness", "Strip thickness, for --element strip", Field::ElementThickness},
};
constexpr SizeOption kBoomSizes[]{
    {"--boom-diameter", "Boom diameter, for --boom round", Field::BoomDiameter},
    {"--boom-width", "Boom width, for --boom square", Field::BoomWidth},
};
constexpr std::span<const SizeOption> kSizeOptions[]{kElementSizes, kBoomSizes};

// Asked for beyond its declaration: files alone are written quietly unless
// it is given.
constexpr const char* kFormatOption = "--format";

// Everything the command line says, as its options read it; the defaults
// are the input window's start state.
struct CommandLine {
    std::string frequency = halvane::cli::StartText(Field::Frequency, false);
    std::string element = "rod";
    std::string boom = "round";
    std::string units = "mm";
    std::string aerial = "wide-band";
    std::string format = "text";
    std::array<std::string, halvane::kFieldCount> sizes;
    bool twelveOrLess = false;
    bool cutList = false;
    halvane::CutListSettings cutSettings;
    LengthOption lengths[3]{
        {&halvane::kJointAllowanceSetting, &halvane::CutListSettings::jointAllowance,
         "Added to every loop's blank for the overlap where it is closed"},
        {&halvane::kOverhangStartSetting, &halvane::CutListSettings::overhangStart,
         "Boom before the reflector plate"},
        {&halvane::kOverhangEndSetting, &halvane::CutListSettings::overhangEnd,
         "Boom after the last director"},
    };
    // The workshop's documents, in the order they are written.
    DocumentOption documents[3]{
        {halvane::DocumentKind::BuildSheet, "--sheet",
         "Write the build sheet (inputs, results, cut list, drawing) as PDF"},
        {halvane::DocumentKind::Drawing, "--drawing",
         "Write the drawing to scale as PDF or SVG, by the file's extension"},
        {halvane::DocumentKind::Template, "--template",
         "Write a 1:1 boom-marking template as PDF, printed landscape"},
    };
    std::string paperName;
    std::string datum{halvane::DatumId(halvane::cli::PaperFiles{}.datum)};
    halvane::cli::NecCommandLine nec;
    halvane::cli::GivenOptions given;

    [[nodiscard]] bool named(std::string_view option) const { return given.named(option); }
};

// A value kept as written, for an option's plain reading.
halvane::cli::PlainReading Kept(std::string& value, std::vector<std::string> choices = {})
{
    return {.choices = std::move(choices), .store = [&value](const std::string& v) { value = v; }};
}

halvane::cli::PlainReading Flag(bool& value)
{
    return {.flag = true, .store = [&value](const std::string&) { value = true; }};
}

// The options, each declared to CLI11 by its own function when a run may use
// it (OptionDeclarations); the functions run after this returns, so they hold
// nothing of this function's own.
void DeclareOptions(halvane::cli::OptionDeclarations& options, CommandLine& line)
{
    options.add(
        "--frequency",
        [&line](CLI::App& app, const std::string& name) {
            app.add_option(name, line.frequency, "Required frequency in GHz")
                ->type_name("GHZ")
                ->capture_default_str();
        },
        Kept(line.frequency));
    // An option whose value is one of `choices`, with the default as help.
    const auto choice = [&](const char* name, std::string& value, const char* help,
                            std::vector<std::string> choices) {
        options.add(
            name,
            [&value, help, choices](CLI::App& app, const std::string& option) {
                app.add_option(option, value, help)
                    ->check(CLI::IsMember(choices))
                    ->capture_default_str();
            },
            Kept(value, choices));
    };
    const auto sizes = [&](std::span<const SizeOption> list) {
        for (const SizeOption& size : list)
            options.add(
                size.name,
                [&line, size](CLI::App& app, const std::string& option) {
                    app.add_option(option, line.sizes[Index(size.field)],
                                   SizeHelp(size.what, size.field))
                        ->type_name("NUMBER");
                },
                Kept(line.sizes[Index(size.field)]));
    };
    // Help lists each type before its sizes, as the input window does.
    choice("--element", line.element, "Element type", {"rod", "strip"});
    sizes(kElementSizes);
    choice("--boom", line.boom, "Boom type", {"round", "square"});
    sizes(kBoomSizes);
    choice("--units", line.units, "Unit of the sizes given and of the results", {"mm", "inches"});
    choice("--aerial", line.aerial, "Aerial type", {"wide-band", "narrow-band"});
    options.add(
        "--twelve-or-less",
        [&line](CLI::App& app, const std::string& name) {
            app.add_flag(name, line.twelveOrLess, "The designs with 12 elements or less");
        },
        Flag(line.twelveOrLess));
    choice(kFormatOption, line.format, "Output format", {"text", "csv", "json"});
    // The workshop: the cut list printed, or the build sheet, the drawing and
    // the boom template written to files, with the builder's settings.
    options.add(
        "--cut-list",
        [&line](CLI::App& app, const std::string& name) {
            app.add_flag(name, line.cutList,
                         "Print the cut list (parts to make, then every element in order) "
                         "instead of the results");
        },
        Flag(line.cutList));
    for (LengthOption& length : line.lengths)
        options.add(
            length.setting->option,
            [&length](CLI::App& app, const std::string& name) {
                app.add_option(name, length.text,
                               std::string(length.what) + ", for " +
                                   OutputsText(UseOf(length.setting->option), " and ") +
                                   "; a plain decimal in the unit of --units, " + "at most " +
                                   halvane::LengthLimitText(*length.setting, false) + " or " +
                                   halvane::LengthLimitText(*length.setting, true))
                    ->type_name("NUMBER")
                    ->capture_default_str();
            },
            Kept(length.text));
    std::vector<std::string> fractionSteps;
    for (const int step : halvane::kFractionSteps)
        fractionSteps.push_back(std::to_string(step));
    options.add(
        "--fraction",
        [&line, fractionSteps](CLI::App& app, const std::string& name) {
            app.add_option(name, line.cutSettings.fractionStep,
                           "Inches in the cut list and the template to the nearest " +
                               halvane::FractionStepsText())
                // Compared as texts, so that "32.5" is refused with the choices named.
                ->check(CLI::IsMember(fractionSteps))
                ->capture_default_str();
        },
        halvane::cli::PlainReading{.choices = fractionSteps,
                                   .store = [&line](const std::string& step) {
                                       line.cutSettings.fractionStep = std::stoi(step);
                                   }});

    for (DocumentOption& document : line.documents)
        options.add(document.name, [&document](CLI::App& app, const std::string& name) {
            const std::string typeName = halvane::cli::FileTypeName(document.kind);
            app.add_option(name, document.path, document.help)
                ->type_name(typeName)
                ->check(CLI::Validator(
                    [kind = document.kind](std::string& path) {
                        return halvane::FileNameProblem(kind, std::filesystem::path(path));
                    },
                    typeName));
        });
    options.add("--paper", [&line](CLI::App& app, const std::string& name) {
        std::vector<std::string> papers;
        for (const halvane::paper::PaperInfo& paper : halvane::paper::kPapers)
            papers.emplace_back(paper.name);
        app.add_option(name, line.paperName,
                       "Paper of the sheet, the drawing, the template and the plot (default from "
                       "$PAPERSIZE or /etc/papersize, else " +
                           std::string(halvane::paper::PaperName(halvane::paper::kFallbackPaper)) +
                           ")")
            ->type_name(Joined(papers, "|"))
            ->check(CLI::IsMember(papers, CLI::ignore_case));
    });
    options.add("--datum", [&line](CLI::App& app, const std::string& name) {
        std::vector<std::string> datums;
        for (const halvane::DatumChoice& choice : halvane::kDatums)
            datums.emplace_back(choice.id);
        app.add_option(name, line.datum,
                       "Where the template's positions are measured from: the reflector plate or "
                       "the boom's start")
            ->check(CLI::IsMember(datums))
            ->capture_default_str();
    });
    halvane::cli::AddNecOptions(options, line.nec);
}

// The checks the options cannot make alone: lengths in the unit of --units,
// and settings given without an output that uses them. False, with the
// reason on standard error, when the command line is wrong.
bool Validate(CommandLine& line)
{
    const bool inches = line.units == "inches";
    for (LengthOption& length : line.lengths) {
        if (!line.named(length.setting->option))
            continue;  // left at its default, the "0" help shows
        const halvane::LengthReading reading =
            halvane::ReadLengthSetting(*length.setting, length.text, '.', inches);
        if (reading.problem != halvane::LengthProblem::None) {
            PrintError(halvane::LengthProblemText(*length.setting, length.setting->option,
                                                  length.text, reading.problem, '.', inches));
            PrintSeparatorHintFor(length.text);
            PrintUsageHint();
            return false;
        }
        line.cutSettings.*length.value = reading.value;
    }

    // A setting without an output that uses it is a mistake, not a no-op.
    const auto used = [&](const SettingUse& use) {
        return std::any_of(use.outputs.begin(), use.outputs.end(),
                           [&](const char* name) { return name && line.named(name); });
    };
    for (const SettingUse& use : kSettingUses)
        if (line.named(use.setting) && !used(use)) {
            PrintError(std::string(use.setting) + " requires " + OutputsText(use, " or "));
            PrintUsageHint();
            return false;
        }
    // Millimetres have no fractions: the step would change nothing.
    if (line.named("--fraction") && !inches) {
        PrintError("--fraction requires --units inches");
        PrintUsageHint();
        return false;
    }
    return true;
}

int Run(CommandLine& line)
{
    halvane::cli::Request request;
    request.fields[Index(Field::Frequency)] = line.frequency;
    for (const std::span<const SizeOption> sizes : kSizeOptions)
        for (const SizeOption& size : sizes)
            if (line.named(size.name))
                request.fields[Index(size.field)] = line.sizes[Index(size.field)];
    request.flags = {.IsStrip = line.element == "strip",
                     .IsSquareBoom = line.boom == "square",
                     .IsInches = line.units == "inches"};
    request.narrowBand = line.aerial == "narrow-band";
    request.twelveOrLess = line.twelveOrLess;
    request.format = line.format == "csv"    ? Format::Csv
                     : line.format == "json" ? Format::Json
                                             : Format::Text;
    const double unit = request.flags.IsInches ? halvane::kMillimetresPerInch : 1.0;
    line.cutSettings.jointAllowance *= unit;
    line.cutSettings.overhangStart *= unit;
    line.cutSettings.overhangEnd *= unit;
    if (line.cutList)
        request.cutList = line.cutSettings;

    halvane::cli::PaperFiles files;
    const auto fileOf = [&line](const DocumentOption& document) {
        return line.named(document.name) ? std::optional<std::filesystem::path>(document.path)
                                         : std::nullopt;
    };
    std::vector<std::optional<std::filesystem::path>> outputs;
    for (const DocumentOption& document : line.documents) {
        outputs.push_back(fileOf(document));
        if (outputs.back())
            files.documents.emplace_back(document.kind, *outputs.back());
    }
    outputs.push_back(line.nec.deckFile(line.given));
    outputs.push_back(line.nec.plotFile(line.given));
    const bool anyFile = halvane::cli::AnyFile(files);
    if (anyFile || line.nec.wanted(line.given)) {
        // Two outputs into one file would leave only the last.
        std::vector<std::filesystem::path> paths;
        for (const auto& path : outputs) {
            if (!path)
                continue;
            // A path that cannot be resolved is compared as written: it is
            // not the same file as another bad path, and writing it reports
            // its own fault.
            std::error_code error;
            std::filesystem::path canonical = std::filesystem::weakly_canonical(*path, error);
            if (error)
                canonical = *path;
            if (std::find(paths.begin(), paths.end(), canonical) != paths.end()) {
                PrintError("two outputs name the same file: '" + path->string() + "'");
                return 2;
            }
            paths.push_back(canonical);
        }
        files.paper = line.paperName.empty() ? halvane::paper::DefaultPaper()
                                             : *halvane::paper::ParsePaper(line.paperName);
        files.date = halvane::paper::DocumentDate();
        files.cutList = line.cutSettings;
        files.datum = *halvane::ParseDatum(line.datum);
        if (line.nec.wanted(line.given)) {
            std::string report;
            try {
                report =
                    halvane::cli::RunNecCommand(line.nec, line.given, request, files, PrintError);
                if (anyFile)
                    for (const std::string& warning : halvane::cli::WorkshopWarningsOf(request))
                        PrintError("warning: " + warning);
            } catch (const std::exception& e) {
                return Failure(e);
            }
            return WriteOut(report) ? 0 : 1;
        }
    }

    // Files alone are written quietly; the cut list or an explicit format asks
    // for standard output as well.
    const bool print = !anyFile || line.cutList || line.named(kFormatOption);
    std::string report;
    std::vector<std::string> warnings;
    try {
        // Made before any file is written, so a refused report writes nothing.
        if (print)
            report = halvane::cli::Report(request);
        if (anyFile)
            halvane::cli::WritePaperFiles(request, files);
        if (anyFile || line.cutList)
            warnings = halvane::cli::WorkshopWarningsOf(request);
    } catch (const std::exception& e) {
        return Failure(e);
    }
    for (const std::string& warning : warnings)
        PrintError("warning: " + warning);
    if (print && !WriteOut(report))
        return 1;
    return 0;
}

// Reads the command line with CLI11, which prints help and the version and
// words the refusals: the exit status when the run ends there, nothing when
// it goes on.
std::optional<int> ParseWithCli(const halvane::cli::OptionDeclarations& options, int argc,
                                char** argv, CommandLine& line)
{
    CLI::App app(
        "Scales the loop-Yagi reference designs to a frequency and prints what the results "
        "window of the desktop program shows.",
        kProgram);
    app.set_version_flag("--version", std::string(kProgram) + " " + HALVANE_VERSION);
    app.footer(
        "Numbers are read with \".\" as the decimal separator in every locale.\n"
        "Exit status: 0 done, 1 the calculation failed (the message is the one the\n"
        "desktop program shows), 2 the command line is wrong.");
    options.declareFor(app, argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {  // --help or --version
            std::ostringstream out;
            std::ostringstream err;
            app.exit(e, out, err);
            return WriteOut(out.str()) ? 0 : 1;
        }
        PrintError(e.what());
        PrintUsageHint();
        return 2;
    }
    line.given = options.givenIn(app);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    halvane::cli::OptionDeclarations options;
    DeclareOptions(options, line);
    if (auto given = options.readPlainly(argc, argv))
        line.given = std::move(*given);
    else if (const std::optional<int> status = ParseWithCli(options, argc, argv, line))
        return *status;
    if (!Validate(line))
        return 2;
    return Run(line);
}
