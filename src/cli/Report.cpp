#include "cli/Report.hpp"

#include "cli/CutListReport.hpp"
#include "core/BuilderWarnings.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Numerics.hpp"
#include "core/Program.hpp"
#include "core/Wording.hpp"
#include "core/workshop/Documents.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <span>

namespace halvane::cli {

namespace {

constexpr char kSeparator = '.';

// A JSON string as a JSON library writes it with non-ASCII text kept: the
// quote, the backslash and the control characters escaped, nothing else.
void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    // Most texts need no escape: they are copied whole.
    const auto plain = [](char c) {
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    if (std::all_of(text.begin(), text.end(), plain)) {
        out += text;
        out += '"';
        return;
    }
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// An object that is a member of the report's top level: "{}" when empty, else one member a
// line, each written by `member`, indented as the library indents by two.
template <class Members, class WriteMember>
void AppendJsonObject(std::string& out, const Members& members, WriteMember member)
{
    if (std::empty(members)) {
        out += "{}";
        return;
    }
    const char* separator = "{\n    ";
    for (const auto& each : members) {
        out += separator;
        member(each);
        separator = ",\n    ";
    }
    out += "\n  }";
}

// A double in the shortest form that reads back to the same double, as the
// JSON library writes it (a whole number keeps ".0"; NaN and infinities are
// null).
std::string JsonNumber(double value)
{
    return nlohmann::json(value).dump();
}

std::size_t Index(Field field)
{
    return static_cast<std::size_t>(field);
}

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    std::string out;
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
    return out;
}

void TrimRight(std::string& line)
{
    line.erase(line.find_last_not_of(' ') + 1);
}

// One section of the text report: its rows in order, the director positions
// among them laid out in rows of `columns` as the window's grid is.
void AppendSection(std::string& out, std::span<const ResultRow> rows, int columns)
{
    std::vector<const ResultRow*> lines;
    std::vector<const ResultRow*> grid;
    for (const ResultRow& row : rows)
        (row.director != 0 ? grid : lines).push_back(&row);

    // A unit common to the whole section goes beside its heading, as the
    // window puts "(mm)" beside "Element Lengths".
    const bool sharedUnit = !rows.front().unit.empty() &&
                            std::all_of(rows.begin(), rows.end(),
                                        [&](const auto& r) { return r.unit == rows.front().unit; });
    out += rows.front().section;
    if (sharedUnit)
        out += " (" + rows.front().unit + ")";
    out += '\n';

    // Row captions of the grid, "D1 to D10" as in the window.
    const auto step = static_cast<std::size_t>(columns);
    std::vector<std::string> gridCaptions;
    for (std::size_t first = 0; first < grid.size(); first += step) {
        const std::size_t last = std::min(first + step, grid.size()) - 1;
        gridCaptions.push_back(
            DirectorRange(grid[first]->director, grid[last]->director, DirectorNumbering::Counted));
    }

    // One set of columns for the section, so that the grid lines up with the
    // values above it.
    std::size_t captionWidth = 0;
    std::size_t textWidth = 0;
    std::size_t unitWidth = 0;
    for (const ResultRow* row : lines) {
        if (!row->besidePrevious)
            captionWidth = std::max(captionWidth, row->caption.size());
        unitWidth = std::max(unitWidth, row->unit.size());
    }
    for (const std::string& caption : gridCaptions)
        captionWidth = std::max(captionWidth, caption.size());
    for (const ResultRow& row : rows)
        textWidth = std::max(textWidth, row.text.size());
    const auto cell = [&](const ResultRow& row, std::string_view gap = "  ") {
        std::string text = std::string(gap) + PadLeft(row.text, textWidth);
        if (!sharedUnit && unitWidth > 0)
            text += " " + PadRight(row.unit, unitWidth);
        return text;
    };
    const auto emit = [&](std::string line) {
        TrimRight(line);
        out += line + '\n';
    };

    // A factor and its percentage share a line, under the factor's caption.
    for (std::size_t i = 0; i < lines.size();) {
        std::string line = "  " + PadRight(lines[i]->caption, captionWidth) + cell(*lines[i]);
        for (++i; i < lines.size() && lines[i]->besidePrevious; ++i)
            line += cell(*lines[i]);
        emit(std::move(line));
    }
    for (std::size_t first = 0, r = 0; first < grid.size(); first += step, ++r) {
        std::string line = "  " + PadRight(gridCaptions[r], captionWidth);
        // A narrower gap between the cells keeps ten of them within a terminal.
        for (std::size_t i = first; i < std::min(first + step, grid.size()); ++i)
            line += cell(*grid[i], i == first ? "  " : " ");
        emit(std::move(line));
    }
}

}  // namespace

std::string StartText(Field field, bool inches)
{
    const std::string_view text = halvane::StartText(field);
    if (!inches || field == Field::Frequency)
        return std::string(text);
    // Converted from the text as the window converts its fields, so that
    // "--units inches" calculates with exactly what the window would show.
    return ConvertedSizeText(ParseFloat(text, kSeparator), true, kSeparator);
}

Calculation Calculate(const Request& request)
{
    const bool inches = request.flags.IsInches;
    Calculation calculation;
    // Only the fields the flags select are read, in the window's order, so a
    // bad number is reported exactly where the window would report it.
    halvane::Calculate(
        calculation.data,
        [&](Field field) {
            const auto& given = request.fields[Index(field)];
            return ParseFloat(given ? *given : StartText(field, inches), kSeparator);
        },
        request.flags);
    calculation.design = ChooseDesign(request.narrowBand, request.twelveOrLess);
    calculation.model = ComputeModel(calculation.design, calculation.data, request.flags);
    calculation.rows = ResultRows(calculation.model, calculation.data, request.flags, kSeparator);
    return calculation;
}

std::string Report(const Request& request)
{
    const Calculation c = Calculate(request);
    if (request.cutList) {
        const bool inches = request.flags.IsInches;
        const WorkshopCase workshop{c.model, c.data, request.flags};
        const CutList list = MakeCutList(c.model, c.data.Frequency, *request.cutList);
        // The Build window's tables, the warnings among the notes.
        const CutListTables tables = WorkshopCutListTables(workshop, *request.cutList, kSeparator);
        switch (request.format) {
            case Format::Text: return CutListTextReport(list, tables, inches);
            case Format::Csv: return CutListCsvReport(tables);
            case Format::Json:
                return CutListJsonReport(list, tables, inches,
                                         WorkshopWarnings(workshop, kSeparator));
        }
    }
    switch (request.format) {
        case Format::Text: return TextReport(c.design, c.rows, request.flags.IsInches);
        case Format::Csv: return CsvReport(c.rows);
        case Format::Json: return JsonReport(c.design, c.data, request.flags, c.rows);
    }
    return {};
}

std::string TextReport(Design design, const std::vector<ResultRow>& rows, bool inches)
{
    std::string out;
    out += kProgramTitle;
    out += '\n';
    out += DesignInfo(design).name;
    out += inches ? ", in inches\n" : ", in millimetres\n";
    const std::span<const ResultRow> all(rows);
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].section == rows[first].section)
            ++end;
        out += '\n';
        AppendSection(out, all.subspan(first, end - first), DesignInfo(design).positionsPerRow);
        first = end;
    }
    return out;
}

std::string CsvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvReport(const std::vector<ResultRow>& rows)
{
    std::string out = "section,caption,value,unit\n";
    for (const ResultRow& row : rows)
        out += CsvField(row.section) + ',' + CsvField(row.caption) + ',' + CsvField(row.text) +
               ',' + CsvField(row.unit) + '\n';
    return out;
}

std::string JsonReport(Design design, const TScalingData& data, ModeFlags flags,
                       const std::vector<ResultRow>& rows)
{
    // Written as a JSON library's dump with an indent of two would write it,
    // without building the document first: this is the front end's most
    // common run. The labels read in the window's order; their names are
    // those of the window's labels, each once.
    const std::pair<const char*, double> scaling[] = {
        {"ElementWidth", data.ElementWidth},
        {"ElementThickness", data.ElementThickness},
        {"RodDiameter", data.RodDiameter},
        {"BoomDiameter", data.BoomDiameter},
        {"BoomWidth", data.BoomWidth},
        {"RefBoomDiameter", data.RefBoomDiameter},
        {"BoomCF", data.BoomCF},
        {"ThicknessCF", data.ThicknessCF},
        {"WidthCF", data.WidthCF},
        {"TotalCF", data.TotalCF},
        {"Frequency", data.Frequency},
        {"FrequencySF", data.FrequencySF},
        {"CorrectedSF", data.CorrectedSF},
    };

    std::string out;
    out.reserve(1024 + 64 * rows.size());  // a row's line is about 40 characters
    out += "{\n  \"design\": ";
    AppendJsonString(out, DesignInfo(design).id);
    out += ",\n  \"units\": ";
    AppendJsonString(out, flags.IsInches ? "inches" : "mm");
    out += ",\n  \"scaling\": ";
    AppendJsonObject(out, scaling, [&](const auto& factor) {
        AppendJsonString(out, factor.first);
        out += ": " + JsonNumber(factor.second);
    });
    out += ",\n  \"labels\": ";
    AppendJsonObject(out, rows, [&](const ResultRow& row) {
        AppendJsonString(out, row.objectName);
        out += ": ";
        AppendJsonString(out, row.text);
    });
    out += "\n}\n";
    return out;
}

std::string OneLine(std::string_view message)
{
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace halvane::cli
