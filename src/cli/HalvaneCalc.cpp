// halvane-calc: the desktop program's calculation on the command line, for
// spreadsheets, scripts and machines without a desktop. The options mirror
// the input window and default to its start state; the output is what the
// results window shows, as text, CSV or JSON.
#include "cli/Report.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/paper/Paper.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/workshop/BoomTemplate.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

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

// A length the builder sets: a number of 0 or more. NaN and infinities pass
// CLI11's own range check, so they are refused here as well.
std::string CheckLength(std::string& text)
{
    double value = 0;
    if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0)
        return "Value " + text + " is not a length of 0 or more";
    return {};
}

std::string SizeHelp(const char* what, Field field)
{
    return std::string(what) + " (default " + halvane::cli::StartText(field, false) + " mm, " +
           halvane::cli::StartText(field, true) + " inches)";
}

// The boom-marking template: --template with its paper, datum and the boom's
// overhangs. A template replaces the report, so success prints nothing.
struct TemplateOptions {
    std::string path;
    std::string paper{halvane::paper::PaperName(halvane::paper::DefaultPaper())};
    std::string datum = "rp";
    std::string overhangStart = "0";
    std::string overhangEnd = "0";
};

// A length the builder types: a number, not negative, in the unit of --units.
long double ReadOverhang(const std::string& text)
{
    const long double value = halvane::ParseFloat(text);
    if (!std::isfinite(value) || value < 0)
        throw std::invalid_argument("not a length of zero or more");
    return value;
}

void AddTemplateOptions(CLI::App& app, TemplateOptions& options)
{
    app.add_option("--template", options.path,
                   "Write a 1:1 boom-marking template to this PDF file instead of the results")
        ->type_name("FILE.pdf")
        ->check(CLI::Validator(
            [](const std::string& path) {
                std::string extension = std::filesystem::path(path).extension().string();
                for (char& c : extension)
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                return extension == ".pdf"
                           ? std::string()
                           : "the template is written as PDF: '" + path + "' does not end in .pdf";
            },
            "", "PDF file"));
    app.add_option("--paper", options.paper, "Paper of the template, printed landscape")
        ->check(CLI::IsMember({"a4", "letter", "a3", "legal"}))
        ->capture_default_str();
    app.add_option("--datum", options.datum,
                   "Where the template's positions are measured from: the reflector plate or "
                   "the boom's start")
        ->check(CLI::IsMember({"rp", "boom-start"}))
        ->capture_default_str();
    const auto overhang = [](const std::string& text) {
        try {
            ReadOverhang(text);
            return std::string();
        } catch (const std::exception&) {
            return "'" + text + "' is not a length of zero or more";
        }
    };
    app.add_option("--overhang-start", options.overhangStart,
                   "Boom before the reflector plate, in the unit of --units")
        ->type_name("NUMBER")
        ->check(CLI::Validator(overhang, "", "length"))
        ->capture_default_str();
    app.add_option("--overhang-end", options.overhangEnd,
                   "Boom after the last director, in the unit of --units")
        ->type_name("NUMBER")
        ->check(CLI::Validator(overhang, "", "length"))
        ->capture_default_str();
}

// Calculates as the report does and writes the template; throws what the
// calculation, the layout or the file system refuses.
void WriteTemplate(const TemplateOptions& options, const halvane::cli::Request& request)
{
    const bool inches = request.flags.IsInches;
    halvane::TScalingData data;
    halvane::Calculate(
        data,
        [&](Field field) {
            const auto& given = request.fields[Index(field)];
            return halvane::ParseFloat(given ? *given : halvane::cli::StartText(field, inches));
        },
        request.flags);
    const halvane::Design design = halvane::ChooseDesign(request.narrowBand, request.twelveOrLess);
    const halvane::AntennaModel model = halvane::ComputeModel(design, data, request.flags);

    const long double unit = inches ? halvane::kMillimetresPerInch : 1.0L;
    halvane::TemplateSettings settings;
    settings.overhangStart = static_cast<double>(ReadOverhang(options.overhangStart) * unit);
    settings.overhangEnd = static_cast<double>(ReadOverhang(options.overhangEnd) * unit);
    settings.datum =
        options.datum == "rp" ? halvane::Datum::ReflectorPlate : halvane::Datum::BoomStart;
    settings.paper = *halvane::paper::ParsePaper(options.paper);
    settings.inches = inches;
    const halvane::TemplateInfo info{data.Frequency, HALVANE_VERSION,
                                     halvane::paper::DocumentDate()};
    halvane::paper::WritePdf(halvane::MakeBoomTemplate(model, settings, info).document,
                             options.path);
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
    bool cutList = false;
    halvane::CutListSettings cutSettings;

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
    TemplateOptions templateOptions;
    AddTemplateOptions(app, templateOptions);

    CLI::Option* cutListFlag = app.add_flag(
        "--cut-list", cutList,
        "Print the cut list (parts to make, then every element in order) instead of the results");
    const CLI::Validator length(CheckLength, "LENGTH>=0", "length");
    for (const auto& [name, value, what] : {
             std::tuple{"--joint-allowance", &cutSettings.jointAllowance,
                        "Added to every loop's blank for the overlap where it is closed"},
             std::tuple{"--overhang-start", &cutSettings.overhangStart,
                        "Boom before the reflector plate"},
             std::tuple{"--overhang-end", &cutSettings.overhangEnd, "Boom after the last director"},
         })
        app.add_option(name, *value, std::string(what) + ", for --cut-list, in the unit of --units")
            ->type_name("NUMBER")
            ->check(length)
            ->needs(cutListFlag)
            ->capture_default_str();
    app.add_option("--fraction", cutSettings.fractionStep,
                   "Inches in the cut list to the nearest 1/16, 1/32 or 1/64")
        // Compared as texts, so that "32.5" is refused with the choices named.
        ->check(CLI::IsMember({"16", "32", "64"}))
        ->needs(cutListFlag)
        ->capture_default_str();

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
    if (cutList) {
        const double unit = request.flags.IsInches ? halvane::kMillimetresPerInch : 1.0;
        cutSettings.jointAllowance *= unit;
        cutSettings.overhangStart *= unit;
        cutSettings.overhangEnd *= unit;
        request.cutList = cutSettings;
    }

    std::string report;
    try {
        if (!templateOptions.path.empty()) {
            WriteTemplate(templateOptions, request);
            return 0;
        }
        report = halvane::cli::Report(request);
    } catch (const halvane::ConversionError& e) {
        PrintError(halvane::ErrorBoxText(e.message()));
        // A number copied from the window in a comma locale, say.
        if (e.text().find(',') != std::string::npos)
            PrintError("numbers use '.' as the decimal separator");
        return 1;
    } catch (const halvane::Error& e) {
        PrintError(halvane::ErrorBoxText(e.message()));
        return 1;
    } catch (const std::exception& e) {
        PrintError(halvane::ErrorBoxText(e.what()));
        return 1;
    }
    return WriteOut(report) ? 0 : 1;
}
