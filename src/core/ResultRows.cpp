/*
 * Turns a calculation into the labelled rows that the results window and the text reports show.
 * Common rows come from kCommonRows, where each row has a getter over TScalingData, a formatting
 * style and a visibility rule read from ModeFlags. Design rows are built from the AntennaModel
 * through LengthRows; every one is a length held in millimetres and written in millimetres or
 * inches. ResultRows joins the two lists, dropping hidden common rows by object name before
 * appending the design's rows. IsValueShown looks rows up by those object names, so renaming one
 * in the table changes its visibility.
 */
#include "core/ResultRows.hpp"

#include "core/Numerics.hpp"
#include "core/Wording.hpp"

#include <string>
#include <utility>

namespace halvane {

namespace {

// Each pair feeds FormatFixed, which keeps whichever of the significant digits or the decimals
// gives fewer. A factor 0.987654321 keeps 4 decimals and reads "0.9877". A length 1234.56 mm keeps
// 1 decimal and reads "1234.6". At 123456.7 mm it has more integer digits than 5 and comes out
// "1.2346E5".
constexpr int kFactorPrecision = 6;
constexpr int kFactorDigits = 4;
constexpr int kMillimetrePrecision = 5;
constexpr int kMillimetreDigits = 1;
constexpr int kInchPrecision = 6;
constexpr int kInchDigits = 2;

constexpr std::string_view kScaling = "Scaling";
constexpr std::string_view kBoomAndElement = "Boom and Element";
constexpr std::string_view kRP = "RP";
constexpr std::string_view kLoopLengths = "Loop Lengths";
constexpr std::string_view kWideBand = "Wide-band Driven Element Dimensions";
constexpr std::string_view kElementLengths = "Element Lengths";
constexpr std::string_view kSpacings = "Cumulative Spacings";

// A unit only chooses the text written after the value and never changes the number.
enum class Unit { None, GHz, Percent, Length };
// How a common value is written: a factor, a length held in millimetres, or
// a size held in the unit it was typed in.
enum class Style { Factor, Millimetres, AsTyped };
// Hides rows that do not apply to the strip or rod element or the round or square boom chosen in
// the flags.
enum class ShownWhen { Always, Strip, Rod, RoundBoom, SquareBoom };

// besidePrevious puts the cell on the same line as the row before it, and the value is read at
// extended precision.
struct CommonRow {
    std::string_view name;
    std::string_view section;
    std::string_view caption;
    Unit unit;
    Style style;
    ShownWhen shown;
    bool besidePrevious;
    long double (*value)(const TScalingData&);
};

// Top to bottom, left to right as the window lays them out.
//
// Units say what the number is, which is not always what the window prints
// beside it: WidthCF is a percentage although it stands in the column of
// fractions, and the two scaling factors are ratios although the window
// follows them with "%" captions. WidthCF is already a percentage, so its
// percent cell shows it as it is: the three percent cells then add up to the
// total below them. A percentage stands beside its factor on one line.
// clang-format off
constexpr CommonRow kCommonRows[]{
    {"FrequencyValue",        kScaling,        "Frequency",                            Unit::GHz,     Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.Frequency; }},
    {"BoomCFValue",           kScaling,        "Boom CF",                              Unit::None,    Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.BoomCF; }},
    {"BoomCFPercentValue",    kScaling,        "Boom CF percent",                      Unit::Percent, Style::Factor,      ShownWhen::Always, true,  [](const TScalingData& d) { return 100.0L * d.BoomCF; }},
    {"ThicknessCFValue",      kScaling,        "Thickness CF",                         Unit::None,    Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.ThicknessCF; }},
    {"ThickCFPercentValue",   kScaling,        "Thickness CF percent",                 Unit::Percent, Style::Factor,      ShownWhen::Always, true,  [](const TScalingData& d) { return 100.0L * d.ThicknessCF; }},
    {"WidthCFValue",          kScaling,        "Width CF",                             Unit::Percent, Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.WidthCF; }},
    {"WidthCFPercentValue",   kScaling,        "Width CF percent",                     Unit::Percent, Style::Factor,      ShownWhen::Always, true,  [](const TScalingData& d) -> long double { return d.WidthCF; }},
    {"TotalCFValue",          kScaling,        "The total CF therefore is",            Unit::Percent, Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.TotalCF; }},
    {"FrequencySFValue",      kScaling,        "Frequency Scaling Factor",             Unit::None,    Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.FrequencySF; }},
    {"CorrectedFreqSFValue",  kScaling,        "Frequency Scaling Factor (corrected)", Unit::None,    Style::Factor,      ShownWhen::Always, false, [](const TScalingData& d) -> long double { return d.CorrectedSF; }},
    {"BoomDiameterValue",     kBoomAndElement, "Boom Diameter",                        Unit::Length,  Style::Millimetres, ShownWhen::RoundBoom, false, [](const TScalingData& d) -> long double { return d.BoomDiameter; }},
    {"BoomWidthValue",        kBoomAndElement, "Boom Width",                           Unit::Length,  Style::AsTyped,     ShownWhen::SquareBoom, false, [](const TScalingData& d) -> long double { return d.BoomWidth; }},
    {"ElementWidthValue",     kBoomAndElement, "Element width",                        Unit::Length,  Style::Millimetres, ShownWhen::Strip, false, [](const TScalingData& d) -> long double { return d.ElementWidth; }},
    {"ElementDiameterValue",  kBoomAndElement, "Element Diameter",                     Unit::Length,  Style::AsTyped,     ShownWhen::Rod, false, [](const TScalingData& d) -> long double { return d.RodDiameter; }},
    {"ElementThicknessValue", kBoomAndElement, "Element thickness",                    Unit::Length,  Style::Millimetres, ShownWhen::Strip, false, [](const TScalingData& d) -> long double { return d.ElementThickness; }},
};
// clang-format on

bool IsShown(ShownWhen when, ModeFlags flags)
{
    // Strip and Rod are the two sides of IsStrip, and RoundBoom and SquareBoom of IsSquareBoom, so
    // exactly one of each pair is shown.
    switch (when) {
        case ShownWhen::Always: return true;
        case ShownWhen::Strip: return flags.IsStrip;
        case ShownWhen::Rod: return !flags.IsStrip;
        case ShownWhen::RoundBoom: return !flags.IsSquareBoom;
        case ShownWhen::SquareBoom: return flags.IsSquareBoom;
    }
    return true;
}

std::string UnitText(Unit unit, bool inches)
{
    // Only a length depends on the inches flag.
    switch (unit) {
        case Unit::None: return {};
        case Unit::GHz: return "GHz";
        case Unit::Percent: return "%";
        case Unit::Length: return inches ? "inches" : "mm";
    }
    return {};
}

std::string CommonText(const CommonRow& row, const TScalingData& data, bool inches, char separator)
{
    const long double value = row.value(data);
    // A factor is written the same way in either unit. A millimetre value is converted through
    // LengthText, narrowed to double first. An as-typed size is not converted; the flag only picks
    // its precision and decimals.
    switch (row.style) {
        case Style::Factor: return FormatFixed(value, kFactorPrecision, kFactorDigits, separator);
        case Style::Millimetres: return LengthText(static_cast<double>(value), inches, separator);
        case Style::AsTyped:
            return inches ? FormatFixed(value, kInchPrecision, kInchDigits, separator)
                          : FormatFixed(value, kMillimetrePrecision, kMillimetreDigits, separator);
    }
    return {};
}

// Adds the design's rows, every one a length, to a list.
class LengthRows {
public:
    // Keeps a reference to the caller's vector, so it must not outlive the list it fills.
    LengthRows(std::vector<ResultRow>& rows, bool inches, char separator)
        : rows_(rows), inches_(inches), separator_(separator)
    {
    }

    void add(std::string_view section, std::string caption, std::string objectName,
             double millimetres)
    {
        // Rows added here keep ResultRow's default director and position, which addPosition then
        // sets.
        rows_.push_back({std::string(section), std::move(caption), std::move(objectName),
                         LengthText(millimetres, inches_, separator_),
                         UnitText(Unit::Length, inches_)});
    }
    void addPosition(std::string caption, std::string objectName, double millimetres,
                     int director = 0)
    {
        add(kSpacings, std::move(caption), std::move(objectName), millimetres);
        // back() is the row that add just pushed.
        rows_.back().director = director;
        rows_.back().position = true;
    }

private:
    std::vector<ResultRow>& rows_;
    bool inches_;
    char separator_;
};

// At most: the plate's two, two loops, the wide-band block, the groups and a
// position for each part.
std::size_t DesignRowCount(const AntennaModel& m)
{
    return 4 + std::size(kWideBandDimensions) + m.groups.size() + m.parts.size();
}

void AddDesignRows(std::vector<ResultRow>& list, const AntennaModel& m, bool inches, char separator)
{
    LengthRows rows(list, inches, separator);
    rows.add(kRP, "RP Width", "RPWidthValue", m.RPWidth);
    rows.add(kRP, "RP Height", "RPHeightValue", m.RPHeight);
    // A missing loop length adds no row at all rather than an empty one.
    if (m.RLLength)
        rows.add(kLoopLengths, "RL Length", "RLLengthValue", *m.RLLength);
    if (m.DELength)
        rows.add(kLoopLengths, "DE Length", "DELengthValue", *m.DELength);
    if (const auto& block = m.wideBand) {
        // The window names each value label after its caption, "DE1LengthValue".
        for (const WideBandDimension& dimension : kWideBandDimensions) {
            std::string name = dimension.caption;
            std::erase(name, ' ');
            // std::erase removes every space in the caption to form the object name. The pointer
            // to member picks the block's field for this caption.
            rows.add(kWideBand, dimension.caption, name + "Value", (*block).*dimension.value);
        }
    }
    // Each director group gives one row, and its object name is built from the codes of its first
    // and last director.
    for (const DirectorGroup& group : m.groups)
        rows.add(kElementLengths, GroupName(group), GroupCode(group) + "Value", group.loopLength);
    // The reflector plate is the datum and has no position of its own.
    for (const Part& part : m.parts) {
        switch (part.kind) {
            case PartKind::ReflectorPlate: break;
            case PartKind::ReflectorLoop:
                rows.addPosition("Reflector Loop", "RLSpacingValue", part.position);
                break;
            case PartKind::DrivenElement:
                rows.addPosition("Driven Element", "DESpacingValue", part.position);
                break;
            case PartKind::Director:
                // Directors carry their own name and director number; the loop and the driven
                // element keep director 0.
                rows.addPosition(part.name, part.name + "SpacingValue", part.position,
                                 part.director);
                break;
        }
    }
}

}  // namespace

std::string LengthText(double millimetres, bool inches, char separator)
{
    if (!inches)
        return FormatFixed(millimetres, kMillimetrePrecision, kMillimetreDigits, separator);
    // Inches get two decimals, so 1 inch reads "1.00", while millimetres get one.
    const double inchValue = millimetres / kMillimetresPerInch;
    return FormatFixed(inchValue, kInchPrecision, kInchDigits, separator);
}

std::string GroupCode(const DirectorGroup& group)
{
    return DirectorCode(group.first) + "to" + DirectorCode(group.last);
}

std::string FrequencyText(const TScalingData& data, char separator)
{
    // The frequency is always in GHz, whatever the length unit.
    return FormatFixed(data.Frequency, kFactorPrecision, kFactorDigits, separator) + " " +
           UnitText(Unit::GHz, false);
}

bool IsValueShown(std::string_view objectName, ModeFlags flags)
{
    // Names not in the table, such as every design row, are always shown.
    for (const CommonRow& row : kCommonRows)
        if (row.name == objectName)
            return IsShown(row.shown, flags);
    return true;
}

std::vector<ResultRow> CommonRows(const TScalingData& data, bool inches, char separator)
{
    std::vector<ResultRow> rows;
    rows.reserve(std::size(kCommonRows));
    for (const CommonRow& row : kCommonRows)
        rows.push_back({std::string(row.section), std::string(row.caption), std::string(row.name),
                        CommonText(row, data, inches, separator), UnitText(row.unit, inches), 0,
                        row.besidePrevious});
    return rows;
}

std::vector<ResultRow> DesignRows(const AntennaModel& m, bool inches, char separator)
{
    std::vector<ResultRow> rows;
    rows.reserve(DesignRowCount(m));
    AddDesignRows(rows, m, inches, separator);
    return rows;
}

std::vector<ResultRow> ResultRows(const AntennaModel& model, const TScalingData& data,
                                  ModeFlags flags, char separator)
{
    // Hidden rows are dropped before the design rows are appended, and space is reserved only
    // after the erase, for what is left plus the design's rows.
    std::vector<ResultRow> rows = CommonRows(data, flags.IsInches, separator);
    std::erase_if(rows, [&](const ResultRow& row) { return !IsValueShown(row.objectName, flags); });
    rows.reserve(rows.size() + DesignRowCount(model));
    AddDesignRows(rows, model, flags.IsInches, separator);
    return rows;
}

std::string SpokenCaption(const ResultRow& row)
{
    // A position row is spoken as, for example, "Reflector Loop position", so it is not confused
    // with that element's length row.
    return row.position ? row.caption + " position" : row.caption;
}

std::string TabSeparatedRows(const std::vector<ResultRow>& rows)
{
    // Each row gives one line of caption, text and unit, separated by tabs, and section and object
    // name are left out. A row with no unit ends in a tab before its newline.
    std::string out;
    for (const ResultRow& row : rows) {
        out += row.caption;
        out += '\t';
        out += row.text;
        out += '\t';
        out += row.unit;
        out += '\n';
    }
    return out;
}

}  // namespace halvane
