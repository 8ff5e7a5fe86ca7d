// The text front end without its command line: from the option texts to the
// calculation, and from the rows a results window shows to text, CSV or JSON.
// Numbers are always read and written with "." so that a script gets the same
// output in every locale.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ResultRows.hpp"
#include "core/ScalingData.hpp"
#include "core/workshop/CutList.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvane::cli {

enum class Format { Text, Csv, Json };

struct Request {
    // Texts of the numbers given, indexed by Field; a field left out takes the
    // input window's start text in the chosen unit.
    std::array<std::optional<std::string>, kFieldCount> fields;
    ModeFlags flags;
    bool narrowBand = false;
    bool twelveOrLess = false;
    Format format = Format::Text;
    // Set for the cut list instead of the results, in millimetres.
    std::optional<CutListSettings> cutList;
};

// The input window's start text of a field, in millimetres or as the window
// shows it after switching to inches ("2.4" or "0.0945").
std::string StartText(Field field, bool inches);

// A request calculated: the design, the record, the scaled antenna and the
// rows its results window shows. Throws as Report does.
struct Calculation {
    Design design = Design::OldWide;
    TScalingData data;
    AntennaModel model;
    std::vector<ResultRow> rows;
};
Calculation Calculate(const Request& request);

// Everything that the program prints for a request. Throws Error with the
// message that the window's error box would show; nothing is produced then.
std::string Report(const Request& request);

std::string TextReport(Design design, const std::vector<ResultRow>& rows, bool inches);
std::string CsvReport(const std::vector<ResultRow>& rows);
std::string JsonReport(Design design, const TScalingData& data, ModeFlags flags,
                       const std::vector<ResultRow>& rows);

// One field of a CSV line: quoted, with quotes doubled, when it holds a
// comma, a quote or a line break.
std::string CsvField(std::string_view field);

// A message made safe for one line of a terminal: line breaks, tabs and other
// control characters are written as escapes ("\n", "\x1B").
std::string OneLine(std::string_view message);

}  // namespace halvane::cli
