// halvane-calc: the desktop program's calculation on the command line, for
// spreadsheets, scripts and machines without a desktop. The options mirror
// the input window and default to its start state; the output is what the
// results window shows, as text, CSV or JSON.
#include "cli/PaperFiles.hpp"
#include "cli/Report.hpp"
#include "core/Errors.hpp"
#include "core/paper/PaperError.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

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

std::string SizeHelp(const char* what, Field field)
{
    return std::string(what) + " (default " + halvane::cli::StartText(field, false) + " mm, " +
           halvane::cli::StartText(field, true) + " inches)";
}

}  // namespace

int main(int argc, char** argv)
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

    std::string frequency = halvane::cli::StartText(Field::Frequency, false);
    std::string element = "rod";
    std::string boom = "round";
    std::string units = "mm";
    std::string aerial = "wide-band";
    std::string format = "text";
    std::array<std::string, halvane::kFieldCount> sizes;
    bool twelveOrLess = false;

    app.add_option("--frequency", frequency, "Required frequency in GHz")
        ->type_name("GHZ")
        ->capture_default_str();
    app.add_option("--element", element, "Element type")
        ->check(CLI::IsMember({"rod", "strip"}))
        ->capture_default_str();
    const auto sizeOption = [&](const char* name, const char* what, Field field) {
        return app.add_option(name, sizes[Index(field)], SizeHelp(what, field))
            ->type_name("NUMBER");
    };
    CLI::Option* rodDiameter =
        sizeOption("--rod-diameter", "Rod diameter, for --element rod", Field::RodDiameter);
    CLI::Option* elementWidth =
        sizeOption("--element-width", "Strip width, for --element strip", Field::ElementWidth);
    CLI::Option* elementThickness = sizeOption(
        "--element-thickness", "Strip thickness, for --element strip", Field::ElementThickness);
    app.add_option("--boom", boom, "Boom type")
        ->check(CLI::IsMember({"round", "square"}))
        ->capture_default_str();
    CLI::Option* boomDiameter =
        sizeOption("--boom-diameter", "Boom diameter, for --boom round", Field::BoomDiameter);
    CLI::Option* boomWidth =
        sizeOption("--boom-width", "Boom width, for --boom square", Field::BoomWidth);
    app.add_option("--units", units, "Unit of the sizes given and of the results")
        ->check(CLI::IsMember({"mm", "inches"}))
        ->capture_default_str();
    app.add_option("--aerial", aerial, "Aerial type")
        ->check(CLI::IsMember({"wide-band", "narrow-band"}))
        ->capture_default_str();
    app.add_flag("--twelve-or-less", twelveOrLess, "The designs with 12 elements or less");
    app.add_option("--format", format, "Output format")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->capture_default_str();

    // The build sheet and the drawing: files instead of the printed results.
    std::string sheetPath;
    std::string drawingPath;
    std::string paperName;
    const auto nameCheck = [](std::string (*problem)(const std::filesystem::path&),
                              const char* name) {
        return CLI::Validator(
            [problem](std::string& path) { return problem(std::filesystem::path(path)); }, name);
    };
    CLI::Option* sheetOption =
        app.add_option("--sheet", sheetPath,
                       "Write the build sheet (inputs, results, cut list, drawing) as PDF")
            ->type_name("FILE.pdf")
            ->check(nameCheck(halvane::cli::SheetNameProblem, "FILE.pdf"));
    CLI::Option* drawingOption =
        app.add_option("--drawing", drawingPath,
                       "Write the drawing to scale as PDF or SVG, by the file's extension")
            ->type_name("FILE.pdf|FILE.svg")
            ->check(nameCheck(halvane::cli::DrawingNameProblem, "FILE.pdf|FILE.svg"));
    app.add_option("--paper", paperName,
                   "Paper of the sheet and the drawing (default from $PAPERSIZE or "
                   "/etc/papersize, else a4)")
        ->type_name("a4|letter|a3|legal")
        ->check(CLI::IsMember({"a4", "letter", "a3", "legal"}, CLI::ignore_case));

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
        std::fprintf(stderr, "Run '%s --help' for more information.\n", kProgram);
        return 2;
    }

    halvane::cli::Request request;
    request.fields[Index(Field::Frequency)] = frequency;
    const std::map<Field, CLI::Option*> given{
        {Field::RodDiameter, rodDiameter},
        {Field::ElementWidth, elementWidth},
        {Field::ElementThickness, elementThickness},
        {Field::BoomDiameter, boomDiameter},
        {Field::BoomWidth, boomWidth},
    };
    for (const auto& [field, option] : given)
        if (option->count() > 0)
            request.fields[Index(field)] = sizes[Index(field)];
    request.flags = {.IsStrip = element == "strip",
                     .IsSquareBoom = boom == "square",
                     .IsInches = units == "inches"};
    request.narrowBand = aerial == "narrow-band";
    request.twelveOrLess = twelveOrLess;
    request.format = format == "csv" ? Format::Csv : format == "json" ? Format::Json : Format::Text;

    if (sheetOption->count() > 0 || drawingOption->count() > 0) {
        halvane::cli::PaperFiles files;
        if (sheetOption->count() > 0)
            files.sheet = sheetPath;
        if (drawingOption->count() > 0)
            files.drawing = drawingPath;
        std::error_code ignored;
        if (files.sheet && files.drawing &&
            std::filesystem::weakly_canonical(*files.sheet, ignored) ==
                std::filesystem::weakly_canonical(*files.drawing, ignored)) {
            PrintError("--sheet and --drawing name the same file: '" + sheetPath + "'");
            return 2;
        }
        files.paper = paperName.empty() ? halvane::paper::DefaultPaper()
                                        : *halvane::paper::ParsePaper(paperName);
        files.date = halvane::paper::DocumentDate();
        try {
            halvane::cli::WritePaperFiles(request, files);
        } catch (const halvane::Error& e) {
            PrintError(halvane::ErrorBoxText(e.message()));
            return 1;
        } catch (const std::exception& e) {
            PrintError(e.what());
            return 1;
        }
        return 0;
    }

    std::string report;
    try {
        report = halvane::cli::Report(request);
    } catch (const halvane::Error& e) {
        PrintError(halvane::ErrorBoxText(e.message()));
        return 1;
    } catch (const std::exception& e) {
        PrintError(halvane::ErrorBoxText(e.what()));
        return 1;
    }
    return WriteOut(report) ? 0 : 1;
}
