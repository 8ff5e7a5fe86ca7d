/*
 * Formats a finished nec::Prediction for standard output in three forms: aligned text built on
 * nec::PredictionTable, CSV with one row per frequency, and ordered JSON. Missing values stay
 * visible as missing (blank CSV fields, JSON nulls) rather than becoming zeros. Each quantity is
 * rounded to its own fixed number of digits.
 */
#include "cli/PredictionReport.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Program.hpp"
#include "core/Wording.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/nec/PredictionPlot.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace halvane::cli {

namespace {

using nec::FixedText;
using nec::PredictedPoint;

// Counts only UTF-8 lead bytes, since a byte of the form 10xxxxxx continues a character. "50.0 Ω"
// is 7 bytes but 6 characters, so a width of 8 gives it 2 spaces. Text wider than the width is
// returned whole, never cut.
std::string PadLeft(const std::string& text, std::size_t width)
{
    // Widths count characters, and "Ω" is two bytes of one.
    std::size_t shown = 0;
    for (const unsigned char c : text)
        shown += (c & 0xC0) != 0x80 ? 1 : 0;
    return shown < width ? std::string(width - shown, ' ') + text : text;
}

// Rounds half away from zero at `digits` decimals and turns -0.0 into 0.0. For example, -0.004 at
// 2 digits rounds to -0.0 and comes back as 0, so JSON never shows a negative zero.
double Rounded(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;
}

// An absent value becomes JSON null, never 0.
nlohmann::json Optional(const std::optional<double>& value, int digits)
{
    return value ? nlohmann::json(Rounded(*value, digits)) : nlohmann::json(nullptr);
}

}  // namespace

std::string PredictionTextReport(const nec::Prediction& p, const std::string& heading)
{
    std::string out = std::string(kProgramTitle) + '\n';
    out += "NEC-2 prediction: " + heading + '\n';
    out += std::string(nec::kModelLabel) + '\n';
    out += std::to_string(p.settings.sides) + "-sided loops, " +
           (p.settings.boom == nec::BoomModel::Tube ? "tube boom" : "no boom") + ", " +
           std::to_string(p.points.size()) + " frequencies over ±" +
           FixedText(p.settings.spanPercent, 1) + " % of f0\n";
    if (const std::string unsound = nec::UnsoundLine(p); !unsound.empty())
        out += unsound + '\n';
    out += '\n';
    // The window's table, set in columns.
    const paper::TextTable table = nec::PredictionTable(p);
    const std::size_t widths[] = {9, 8, 8, 8, 17, 8};
    // Each cell is right-aligned in widths[c] characters, cells are joined by two spaces, and no
    // gap follows the last cell.
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text = "  ";
        for (std::size_t c = 0; c < cells.size(); ++c)
            text += PadLeft(cells[c], widths[c]) + (c + 1 < cells.size() ? "  " : "");
        return text + '\n';
    };
    out += line(table.headers);
    for (const auto& row : table.rows)
        out += line(row);
    if (!p.impedancePredicted)
        out +=
            "  Impedance and SWR are not predicted: the wide-band block has no shape in the "
            "model.\n";
    out += '\n';
    for (const std::string& summary : nec::SummaryLines(p))
        out += summary + '\n';
    if (!p.warnings.empty()) {
        out += "\nWarnings\n";
        for (const std::string& warning : p.warnings)
            out += "  " + Capitalised(warning) + '\n';
    }
    out += "\nAssumptions\n";
    for (const std::string& assumption : p.assumptions)
        out += "  " + assumption + '\n';
    return out;
}

std::string PredictionCsvReport(const nec::Prediction& p)
{
    // These six columns leave out averageGain, failure texts and the peak, which only the JSON
    // report carries.
    std::string out = "frequencyGHz,gainDbi,frontToBackDb,impedanceR,impedanceX,swr\n";
    const auto field = [](const std::optional<double>& value, int digits) {
        return value ? FixedText(*value, digits) : std::string();
    };
    for (const PredictedPoint& point : p.points) {
        // R and X both come from the one complex impedance, so they are blank together.
        const std::optional<double> r =
            point.impedance ? std::optional(point.impedance->real()) : std::nullopt;
        const std::optional<double> x =
            point.impedance ? std::optional(point.impedance->imag()) : std::nullopt;
        // Six decimals of GHz keep 1 kHz steps distinct.
        out += FixedText(point.frequencyGHz, 6) + ',' + field(point.gainDbi, 2) + ',' +
               field(point.frontToBackDb, 2) + ',' + field(r, 2) + ',' + field(x, 2) + ',' +
               field(point.swr, 3) + '\n';
    }
    return out;
}

std::string PredictionJsonReport(const nec::Prediction& p, Design design)
{
    // ordered_json keeps insertion order, so keys appear in the order they are set here.
    nlohmann::ordered_json json;
    json["design"] = std::string(DesignInfo(design).id);
    json["frequencyGHz"] = p.f0GHz;
    json["model"] = std::string(nec::kModelLabel);
    json["settings"] = {
        {"sides", p.settings.sides},
        {"boom", p.settings.boom == nec::BoomModel::Tube ? "tube" : "none"},
        {"spanPercent", p.settings.spanPercent},
        {"points", p.settings.points},
    };
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const PredictedPoint& point : p.points) {
        nlohmann::ordered_json row;
        row["frequencyGHz"] = Rounded(point.frequencyGHz, 6);
        row["gainDbi"] = Optional(point.gainDbi, 2);
        row["frontToBackDb"] = Optional(point.frontToBackDb, 2);
        row["impedance"] = point.impedance
                               ? nlohmann::ordered_json{{"r", Rounded(point.impedance->real(), 2)},
                                                        {"x", Rounded(point.impedance->imag(), 2)}}
                               : nlohmann::ordered_json(nullptr);
        row["swr"] = Optional(point.swr, 3);
        row["averageGain"] = Optional(point.averageGain, 4);
        // The key appears only on points that failed.
        if (!point.failure.empty())
            row["failure"] = point.failure;
        points.push_back(row);
    }
    json["points"] = points;
    const auto edge = [](const nec::Edge& e) { return Optional(e.percent, 2); };
    if (p.peak) {
        // A peak at the sweep's edge lies beyond it: not known.
        const bool known = p.peak->beyond == 0;
        json["peak"] = {
            {"gainDbi", known ? nlohmann::ordered_json(Rounded(p.peak->gainDbi, 2)) : nullptr},
            {"frequencyGHz",
             known ? nlohmann::ordered_json(Rounded(p.peak->frequencyGHz, 6)) : nullptr},
            {"percent", known ? nlohmann::ordered_json(Rounded(p.peak->percent, 2)) : nullptr},
            {"beyond", known ? nlohmann::ordered_json(nullptr)
                             : nlohmann::ordered_json(p.peak->beyond > 0 ? "above" : "below")},
            {"bandLowPercent", edge(p.peak->bandLow)},
            {"bandHighPercent", edge(p.peak->bandHigh)},
            {"cliffPercent", edge(p.peak->cliff)},
        };
    } else {
        json["peak"] = nullptr;
    }
    json["predictable"] = p.predictable();
    json["unsound"] = p.unsound;
    json["assumptions"] = p.assumptions;
    json["warnings"] = p.warnings;
    // Indented by two spaces and ended with a newline, like the other reports.
    return json.dump(2) + '\n';
}

}  // namespace halvane::cli
