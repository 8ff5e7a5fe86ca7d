/*
 * Turns a calculation into the title block's captioned fields and draws those fields in a framed
 * grid under a heading. MakeTitleBlock fills the fields once. TitleBlockHeight and
 * LayOutTitleBlock both work out columns and rows through Columns and RowCount for the same width,
 * so the height reserved before drawing equals the height drawn. GivenNumber writes each input
 * with the fewest decimals that read back as the stored value, using the caller's decimal
 * separator.
 */
#include "core/workshop/TitleBlock.hpp"

#include "core/DesignRegistry.hpp"
#include "core/ResultRows.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace halvane {

namespace {

using workshop::AddFrame;
using workshop::AddLine;
using workshop::AddText;

constexpr double kHeadingPoints = 10.0;
constexpr double kCaptionPoints = 6.0;
constexpr double kValuePoints = 8.0;
constexpr double kPadding = 1.5;
constexpr double kHeadingHeight = 7.0;
constexpr double kCellHeight = 9.0;
constexpr int kMostColumns = 4;

// An input as the builder gave it: the fewest decimals that give the number
// back, so 0.0945 stays 0.0945 and 2.4 stays 2.4. A size given in inches is
// kept in millimetres and converted back, which leaves a last-digit error
// that no typed number has, hence the tolerance.
std::string GivenNumber(double value, char separator)
{
    // Non-finite values skip the digit search, since for them the round-trip test below could
    // never pass.
    if (!std::isfinite(value))
        return value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
    constexpr int kMostDecimals = 15;
    char text[400];
    std::string out;
    // Tries 0 to 15 decimals in turn. For 2.4, "2" reads back 0.4 off, so the loop stops at 1
    // decimal with "2.4". Zero stops at once as "0". If no count passes, the 15-decimal text is
    // kept.
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        const auto written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        out.assign(text, written.ptr);
        double back = 0;
        std::from_chars(text, written.ptr, back);
        // The tolerance is relative, one part in 10^12 of the value, which absorbs the
        // inch-to-millimetre round trip.
        if (std::fabs(back - value) <= std::fabs(value) * 1e-12)
            break;
    }
    // The separator is swapped in only after the round trip, because from_chars reads only '.'.
    std::replace(out.begin(), out.end(), '.', separator);
    return out;
}

// As many columns as the widest field allows, at most four.
int Columns(const TitleBlock& block, double width)
{
    double widest = 0.0;
    for (const TitleField& field : block.fields)
        widest = std::max({widest, paper::TextWidth(field.caption, kCaptionPoints),
                           paper::TextWidth(field.value, kValuePoints)});
    // Each column needs the widest text, padding on both sides and 1 more. A width of 180 with the
    // widest text at 40 gives 180 / 44, so 4 columns. The clamp keeps at least 1 column even when
    // nothing fits, so RowCount never divides by zero.
    const int fit = static_cast<int>(width / (widest + 2 * kPadding + 1.0));
    return std::clamp(fit, 1, kMostColumns);
}

int RowCount(const TitleBlock& block, int columns)
{
    const int fields = static_cast<int>(block.fields.size());
    // Rounds up: 8 fields in 3 columns take 3 rows, and no fields take none.
    return (fields + columns - 1) / columns;
}

}  // namespace

std::string_view ProgramVersion()
{
    return HALVANE_VERSION;
}

TitleBlock MakeTitleBlock(const AntennaModel& model, const TScalingData& data, ModeFlags flags,
                          std::chrono::sys_seconds date, char separator)
{
    TitleBlock block;
    block.design = std::string(DesignInfo(model.design).name);
    block.frequency = FrequencyText(data, separator);
    // The inputs as given, not as the results window rounds them: the block
    // is the record of what was asked for.
    // The record keeps the rod and the square boom as typed, the rest in
    // millimetres.
    const std::string_view unit = flags.IsInches ? "inches" : "mm";
    // The stored boom diameter and strip sizes are millimetres and are turned back into inches
    // here. The boom width and rod diameter go in as stored.
    const double perMillimetre = flags.IsInches ? 1.0 / kMillimetresPerInch : 1.0;
    Materials given;
    given.squareBoom = flags.IsSquareBoom;
    given.boomSize = flags.IsSquareBoom ? data.BoomWidth : data.BoomDiameter * perMillimetre;
    given.strip = flags.IsStrip;
    given.rodDiameter = data.RodDiameter;
    given.stripWidth = data.ElementWidth * perMillimetre;
    given.stripThickness = data.ElementThickness * perMillimetre;
    const auto number = [&](double size) { return GivenNumber(size, separator); };
    const std::string element = ElementStockWords(given, number, unit);
    const std::string boom = BoomStockWords(given, number, unit);
    block.fields = {
        {"Design", block.design},
        {"Frequency", GivenNumber(data.Frequency, separator) + " GHz"},
        {"Element", element},
        {"Boom", boom},
        {"Units", flags.IsInches ? "inches" : "millimetres"},
        {"Positions measured from", "the reflector plate (datum)"},
        {"Program", "Halvane " + std::string(ProgramVersion())},
        {"Date", DayText(date)},
    };
    return block;
}

double TitleBlockHeight(const TitleBlock& block, double width)
{
    return kHeadingHeight + RowCount(block, Columns(block, width)) * kCellHeight;
}

double LayOutTitleBlock(std::vector<paper::Primitive>& out, const TitleBlock& block,
                        std::string_view heading, paper::Point topLeft, double width)
{
    const int columns = Columns(block, width);
    const int rows = RowCount(block, columns);
    const double height = kHeadingHeight + rows * kCellHeight;
    const double x = topLeft.x;
    const double y = topLeft.y;
    AddFrame(out, topLeft, width, height, 0.35);
    AddText(out, {x + kPadding, y + 5.0}, std::string(heading), kHeadingPoints,
            paper::Anchor::Start, paper::Weight::Bold);
    const double cellWidth = width / columns;
    for (int r = 0; r < rows; ++r) {
        const double top = y + kHeadingHeight + r * kCellHeight;
        AddLine(out, {x, top}, {x + width, top}, 0.2);
        for (int c = 0; c < columns; ++c) {
            // Fields fill row by row. Cells past the last field still get their dividers but no
            // text, as the third cell of the last row does with 8 fields in 3 columns.
            const auto index = static_cast<std::size_t>(r * columns + c);
            const double left = x + c * cellWidth;
            if (c > 0)
                AddLine(out, {left, top}, {left, top + kCellHeight}, 0.2);
            if (index >= block.fields.size())
                continue;
            const TitleField& field = block.fields[index];
            AddText(out, {left + kPadding, top + 3.0}, field.caption, kCaptionPoints,
                    paper::Anchor::Start, paper::Weight::Regular, paper::Grey(0.35));
            AddText(out, {left + kPadding, top + 7.2}, field.value, kValuePoints);
        }
    }
    return height;
}

}  // namespace halvane
