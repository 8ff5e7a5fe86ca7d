// What each shown value of a results window means: the section of the window
// it sits in, the caption a reader sees beside it and its unit. The text front
// end (text, CSV, JSON) and the windows' Copy take their rows from here, built
// on the very texts the window shows, so none of them can disagree.
#pragma once

#include "core/ResultTexts.hpp"
#include "core/ScalingData.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace halvane {

struct ResultRow {
    std::string section;
    std::string caption;
    std::string objectName;  // of the value label
    std::string text;        // exactly as the window shows it
    std::string unit;        // "mm", "inches", "GHz", "%" or empty
};

// Whether the window shows this value label for these flags: only the element
// and boom sizes have alternatives that hide (width and thickness for a strip,
// the diameter for a rod; the boom's diameter when round, its width when square).
bool IsValueShown(std::string_view objectName, ModeFlags flags);

// The rows of the values the window shows, in reading order: the common rows
// as laid out top to bottom, then the design's rows in the order it writes
// them. Throws MathError as ResultTexts does.
std::vector<ResultRow> ResultRows(Design design, const TScalingData& data, ModeFlags flags,
                                  char separator);
// The same from texts already made for the window.
std::vector<ResultRow> ResultRows(const LabelTexts& texts, ModeFlags flags);

// The director whose position along the boom this row shows, or 0 when it is
// not one of the grid of positions.
int DirectorOf(const ResultRow& row);

// How many director positions the window puts in one row of its grid.
int PositionGridColumns(Design design);

// One "caption<TAB>value<TAB>unit" line per row, as a spreadsheet pastes it.
std::string TabSeparatedRows(const std::vector<ResultRow>& rows);

}  // namespace halvane
