/*
 * Renders a cut list and the tables already prepared from it in three ways: aligned plain text,
 * CSV, or JSON. The text report has a title line, a parts table grouped under heading lines,
 * wrapped notes, and then the element table. Its widths are counted in UTF-8 characters by Width
 * and Pad. The CSV report gives each table its own header line. The JSON report takes the raw
 * numbers from the CutList itself and repeats the display tables beside them.
 */
#include "cli/CutListReport.hpp"

#include "cli/Report.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Numerics.hpp"
#include "core/Program.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string_view>
#include <vector>

namespace halvane::cli {

namespace {

constexpr std::size_t kNoteWidth = 78;

// Characters, not bytes: the cells hold "×".
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // A byte whose top two bits are 10 is a UTF-8 continuation byte, so counting every other
        // byte counts characters: "3×4" is four bytes but has a width of 3.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Pad(std::string_view text, std::size_t width, bool right)
{
    // Text already as wide as `width` or wider gets no fill and is never cut, and the unsigned
    // subtraction never wraps.
    const std::string fill(width > Width(text) ? width - Width(text) : 0, ' ');
    return right ? fill + std::string(text) : std::string(text) + fill;
}

// Words wrapped into lines of at most kNoteWidth characters; the lines after
// the first indented further, so that each note stands apart.
std::string Wrapped(std::string_view text, std::string_view indent)
{
    // The two extra characters leave room for the continuation indent: with indent "  " the lines
    // hold 78 - 2 - 2 = 74 characters of text.
    const std::size_t width = kNoteWidth - indent.size() - 2;
    std::vector<std::string> lines{""};
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        // A word is only moved to a new line when the current line already holds something, so a
        // word longer than `width` stands alone on an overlong line rather than being split.
        if (!lines.back().empty() && Width(lines.back()) + 1 + Width(word) > width)
            lines.emplace_back();
        if (!lines.back().empty())
            lines.back() += ' ';
        lines.back() += word;
    }
    std::string out;
    // Empty or all-blank text still yields one line, made of the indent and a newline.
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += std::string(indent) + (i > 0 ? "  " : "") + lines[i] + '\n';
    return out;
}

std::string_view KindName(CutKind kind)
{
    switch (kind) {
        case CutKind::Plate: return "plate";
        case CutKind::Loop: return "loop";
        case CutKind::Piece: return "piece";
        case CutKind::Distance: return "distance";
        case CutKind::Boom: return "boom";
        case CutKind::Stock: return "stock";
    }
    return "";
}

nlohmann::ordered_json FractionJson(const InchFraction& f)
{
    return {{"text", f.text()}, {"inches", f.inches()}, {"error", f.errorMillimetres}};
}

nlohmann::ordered_json TableJson(const TextTable& table)
{
    return {{"headers", table.headers}, {"rows", table.rows}};
}

// The table's columns padded to their widest cell (counted in characters, not
// bytes), numbers on the right, each line indented by two spaces. With
// `groupHeadings` the first column is written as a heading line wherever it
// changes instead of in every row.
std::string AlignedTable(const TextTable& table, bool groupHeadings)
{
    // With grouping, column 0 keeps a width of 0 and is skipped in every line; it appears only as
    // the heading lines.
    const std::size_t first = groupHeadings ? 1 : 0;
    std::vector<std::size_t> widths(table.headers.size(), 0);
    for (std::size_t c = first; c < widths.size(); ++c) {
        widths[c] = Width(table.headers[c]);
        for (const auto& row : table.rows)
            widths[c] = std::max(widths[c], Width(row[c]));
    }
    // Rows under a group's heading stand two spaces further in.
    const std::string indent = groupHeadings ? "    " : "  ";
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out = indent;
        for (std::size_t c = first; c < widths.size(); ++c)
            out += (c > first ? "  " : "") + Pad(cells[c], widths[c], table.rightAligned[c]);
        // Padding of a left-aligned last cell is trimmed. A line made only of spaces loses all of
        // them, because npos + 1 wraps to 0.
        out.erase(out.find_last_not_of(' ') + 1);
        return out + '\n';
    };
    std::size_t rule = 0;
    for (std::size_t c = first; c < widths.size(); ++c)
        rule += widths[c] + (c > first ? 2 : 0);
    std::string out = line(table.headers) + indent + std::string(rule, '-') + '\n';
    const std::string* group = nullptr;
    for (const auto& row : table.rows) {
        // Only consecutive rows share a heading, so a group whose rows are not adjacent gets its
        // heading again.
        if (groupHeadings && (group == nullptr || *group != row[0])) {
            // Headings sit at two spaces, under the four-space indent of their rows.
            out += "  " + row[0] + '\n';
            group = &row[0];
        }
        out += line(row);
    }
    return out;
}

}  // namespace

std::string CutListTextReport(const CutList& list, const CutListTables& tables, bool inches)
{
    // `inches` only changes the heading's wording here; the cells come already formatted in
    // `tables`.
    std::string out = std::string(kProgramTitle) + '\n';
    out += "Cut list: " + std::string(DesignInfo(list.design).name) + " at " +
           FormatFixed(list.frequencyGHz, 18, 4) + " GHz, " +
           (inches ? "in inches\n" : "in millimetres\n");
    out += "\nParts to make\n";
    out += AlignedTable(tables.parts, true);
    out += '\n';
    for (const std::string& note : tables.notes)
        out += Wrapped(note, "  ");
    out += "\nEvery element in order\n";
    out += AlignedTable(tables.elements, false);
    return out;
}

std::string CutListCsvReport(const CutListTables& tables)
{
    std::string out;
    const auto table = [&out](std::string_view name, const std::vector<std::string>& headers,
                              const std::vector<std::vector<std::string>>& rows) {
        // The header line begins with the literal "table" and each row begins with its table's
        // name unquoted, so the first column tells the tables apart.
        out += "table";
        for (const std::string& header : headers)
            out += ',' + CsvField(header);
        out += '\n';
        for (const auto& row : rows) {
            out += name;
            for (const std::string& cell : row)
                out += ',' + CsvField(cell);
            out += '\n';
        }
    };
    table("parts", tables.parts.headers, tables.parts.rows);
    table("elements", tables.elements.headers, tables.elements.rows);
    std::vector<std::vector<std::string>> notes;
    for (const std::string& note : tables.notes)
        notes.push_back({note});
    // Notes are written as a one-column table so that they follow the same layout.
    table("notes", {"Note"}, notes);
    return out;
}

std::string CutListJsonReport(const CutList& list, const CutListTables& tables, bool inches,
                              const std::vector<std::string>& warnings)
{
    using Json = nlohmann::ordered_json;
    const Materials& m = list.materials;
    Json json;
    json["design"] = DesignInfo(list.design).id;
    json["frequency"] = list.frequencyGHz;
    json["units"] = inches ? "inches" : "mm";
    // The numbers below are always in millimetres. "units" only records the unit of the texts in
    // "tables" and "fraction".
    json["lengthsIn"] = "mm";
    json["settings"] = {{"jointAllowance", list.settings.jointAllowance},
                        {"overhangStart", list.settings.overhangStart},
                        {"overhangEnd", list.settings.overhangEnd},
                        {"fractionStep", list.settings.fractionStep}};
    // Only the sizes of the chosen element shape are written; the other shape's keys are left out.
    Json materials = {{"element", m.strip ? "strip" : "rod"}};
    if (m.strip) {
        materials["stripWidth"] = m.stripWidth;
        materials["stripThickness"] = m.stripThickness;
    } else {
        materials["rodDiameter"] = m.rodDiameter;
    }
    materials["boom"] = m.squareBoom ? "square" : "round";
    materials["boomSize"] = m.boomSize;
    json["materials"] = materials;
    json["boomLength"] = list.boomLength;
    json["elementStock"] = list.elementStock;
    json["note"] = kBandShiftNote;
    json["notes"] = tables.notes;
    json["warnings"] = Json::array();
    for (const std::string& warning : warnings)
        json["warnings"].push_back(warning);

    // This reference is to the array stored inside `json`, so each push_back fills "parts" in
    // place. ordered_json keeps the keys in the order they are written.
    Json& parts = json["parts"] = Json::array();
    for (const CutItem& item : list.items) {
        Json p = {{"group", item.group},
                  {"name", item.name},
                  {"kind", KindName(item.kind)},
                  {"quantity", item.quantity},
                  {"length", item.length}};
        // Optional values become keys only when present, never null: height for plates, and the
        // fraction check only alongside a band shift.
        if (item.kind == CutKind::Plate)
            p["height"] = item.height;
        if (item.blank)
            p["blank"] = *item.blank;
        if (item.fraction)
            p["fraction"] = FractionJson(*item.fraction);
        if (item.mandrel)
            p["mandrel"] = *item.mandrel;
        if (item.shiftMHz) {
            p["bandShiftMHz"] = *item.shiftMHz;
            p["fractionTooCoarse"] = item.fractionTooCoarse;
        }
        parts.push_back(std::move(p));
    }
    Json& elements = json["elements"] = Json::array();
    for (const CutElement& e : list.elements) {
        Json j = {{"name", e.name}, {"position", e.position}};
        if (e.step)
            j["step"] = *e.step;
        if (e.loopLength)
            j["loopLength"] = *e.loopLength;
        if (e.blank)
            j["blank"] = *e.blank;
        if (e.fraction)
            j["fraction"] = FractionJson(*e.fraction);
        elements.push_back(std::move(j));
    }
    json["tables"] = {{"parts", TableJson(tables.parts)}, {"elements", TableJson(tables.elements)}};
    // The output is indented by two spaces and ends with a newline, like the other reports.
    return json.dump(2) + '\n';
}

}  // namespace halvane::cli
