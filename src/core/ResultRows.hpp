// What a results window shows, as rows: every value of one calculation with
// the section of the window it sits in, the caption a reader sees beside it,
// the objectName of its value label, its text and its unit. The windows,
// their Copy, the text front end and the build sheet's list of the window's
// values all take their texts from here, so those never write a value two
// ways. The workshop's figures (the cut list, the drawing, the boom template
// and the sheet's tables) and the NEC-2 deck read the same antenna model, so
// they give the same lengths, but each writes them at its own precision
// where a row here has 1 decimal in millimetres and 2 in inches: the cut
// list, the drawing and the sheet's tables have 2 and 3, the template's
// marks are written as a builder sets them out, the deck's coordinates have
// 4 decimals. The same loop may read 212.5 here and 212.53 in the cut list.
#pragma once

#include "core/AntennaModel.hpp"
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
    int director = 0;        // n when the row is director Dn's position
    // Stands beside the row before it on one line, as a percentage beside its
    // factor.
    bool besidePrevious = false;
    bool position = false;  // a position along the boom
};

// What a screen reader says for the row's value label: its caption, with
// " position" for a position along the boom ("D03 position").
std::string SpokenCaption(const ResultRow& row);

// A length stored in millimetres as shown: precision 5 and 1 decimal in
// millimetres, or divided by 25.4 then precision 6 and 2 decimals in inches.
// The conversion works on its own copy, so it never accumulates.
std::string LengthText(double millimetres, bool inches, char separator);

// A director group's value label is named after it, "D01toD12Value", and
// shows it until the first calculation: "D01toD12".
std::string GroupCode(const DirectorGroup& group);

// The frequency as its row writes it, with the unit: "1.2960 GHz".
std::string FrequencyText(const TScalingData& data, char separator);

// Whether the window shows this value label for these flags: only the element
// and boom sizes have alternatives that hide (width and thickness for a strip,
// the diameter for a rod; the boom's diameter when round, its width when square).
bool IsValueShown(std::string_view objectName, ModeFlags flags);

// The rows every results window shares (frequency, correction and scaling
// factors, boom and element sizes) as laid out top to bottom, the hidden
// alternatives included.
std::vector<ResultRow> CommonRows(const TScalingData& data, bool inches, char separator);
// The design's own rows, in reading order: RP, loop lengths or the wide-band
// block, element lengths, positions along the boom.
std::vector<ResultRow> DesignRows(const AntennaModel& model, bool inches, char separator);

// The rows of the values the window shows for these flags, from the model
// the design computed for the same calculation: the common rows then the
// design's.
std::vector<ResultRow> ResultRows(const AntennaModel& model, const TScalingData& data,
                                  ModeFlags flags, char separator);

// One "caption<TAB>value<TAB>unit" line per row, as a spreadsheet pastes it.
std::string TabSeparatedRows(const std::vector<ResultRow>& rows);

}  // namespace halvane
