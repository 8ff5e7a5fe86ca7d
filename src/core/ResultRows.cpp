#include "core/ResultRows.hpp"

#include <cctype>
#include <span>
#include <stdexcept>

namespace halvane {

namespace {

enum class Unit { None, GHz, Percent, Length };

struct Meaning {
    std::string_view section;
    std::string_view caption;
    Unit unit;
};

struct NamedMeaning {
    std::string_view name;
    Meaning meaning;
};

constexpr std::string_view kScaling = "Scaling";
constexpr std::string_view kBoomAndElement = "Boom and Element";
constexpr std::string_view kRP = "RP";
constexpr std::string_view kLoopLengths = "Loop Lengths";
constexpr std::string_view kWideBand = "Wide-band Driven Element Dimensions";
constexpr std::string_view kElementLengths = "Element Lengths";
constexpr std::string_view kSpacings = "Cumulative Spacings";

// Top to bottom, left to right as the window lays them out.
//
// Units say what the number is, which is not always what the window prints
// beside it: WidthCF is a percentage although it stands in the column of
// fractions, and the two scaling factors are ratios although the window
// follows them with "%" captions.
// clang-format off
constexpr NamedMeaning kCommonRows[]{
    {"FrequencyValue",        {kScaling,        "Frequency",                            Unit::GHz}},
    {"BoomCFValue",           {kScaling,        "Boom CF",                              Unit::None}},
    {"BoomCFPercentValue",    {kScaling,        "Boom CF",                              Unit::Percent}},
    {"ThicknessCFValue",      {kScaling,        "Thickness CF",                         Unit::None}},
    {"ThickCFPercentValue",   {kScaling,        "Thickness CF",                         Unit::Percent}},
    {"WidthCFValue",          {kScaling,        "Width CF",                             Unit::Percent}},
    {"WidthCFPercentValue",   {kScaling,        "Width CF",                             Unit::Percent}},
    {"TotalCFValue",          {kScaling,        "The total CF therefore is",            Unit::Percent}},
    {"FrequencySFValue",      {kScaling,        "Frequency Scaling Factor",             Unit::None}},
    {"CorrectedFreqSFValue",  {kScaling,        "Frequency Scaling Factor (corrected)", Unit::None}},
    {"BoomDiameterValue",     {kBoomAndElement, "Boom Diameter",                        Unit::Length}},
    {"BoomWidthValue",        {kBoomAndElement, "Boom Width",                           Unit::Length}},
    {"ElementWidthValue",     {kBoomAndElement, "Element width",                        Unit::Length}},
    {"ElementDiameterValue",  {kBoomAndElement, "Element Diameter",                     Unit::Length}},
    {"ElementThicknessValue", {kBoomAndElement, "Element thickness",                    Unit::Length}},
};

constexpr NamedMeaning kDesignRows[]{
    {"RPWidthValue",   {kRP,          "RP Width",       Unit::Length}},
    {"RPHeightValue",  {kRP,          "RP Height",      Unit::Length}},
    {"RLLengthValue",  {kLoopLengths, "RL Length",      Unit::Length}},
    {"DELengthValue",  {kLoopLengths, "DE Length",      Unit::Length}},
    {"DE1LengthValue", {kWideBand,    "DE1 Length",     Unit::Length}},
    {"DE2LengthValue", {kWideBand,    "DE2 Length",     Unit::Length}},
    {"DE3LengthValue", {kWideBand,    "DE3 Length",     Unit::Length}},
    {"EndtoDE1Value",  {kWideBand,    "End to DE1",     Unit::Length}},
    {"DE1toDE2Value",  {kWideBand,    "DE1 to DE2",     Unit::Length}},
    {"DE2toDE3Value",  {kWideBand,    "DE2 to DE3",     Unit::Length}},
    {"RLSpacingValue", {kSpacings,    "Reflector Loop", Unit::Length}},
    {"DESpacingValue", {kSpacings,    "Driven Element", Unit::Length}},
};
// clang-format on

const Meaning* Find(std::span<const NamedMeaning> table, std::string_view name)
{
    for (const NamedMeaning& entry : table)
        if (entry.name == name)
            return &entry.meaning;
    return nullptr;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "D07" at the start of `name`.
bool StartsWithDirectorCode(std::string_view name)
{
    return name.size() >= 3 && name[0] == 'D' && IsDigit(name[1]) && IsDigit(name[2]);
}

// "D13toD20Value", the length of one director group.
bool IsGroupLength(std::string_view name)
{
    return name.size() == 13 && StartsWithDirectorCode(name) && name.substr(3, 2) == "to" &&
           StartsWithDirectorCode(name.substr(5)) && name.substr(8) == "Value";
}

// "D07SpacingValue", one director's position along the boom.
bool IsDirectorPosition(std::string_view name)
{
    return name.size() == 15 && StartsWithDirectorCode(name) && name.substr(3) == "SpacingValue";
}

std::string UnitText(Unit unit, bool inches)
{
    switch (unit) {
        case Unit::None: return {};
        case Unit::GHz: return "GHz";
        case Unit::Percent: return "%";
        case Unit::Length: return inches ? "inches" : "mm";
    }
    return {};
}

ResultRow MakeRow(const Meaning& meaning, std::string caption, const LabelText& label, bool inches)
{
    return {std::string(meaning.section), std::move(caption), label.name, label.text,
            UnitText(meaning.unit, inches)};
}

ResultRow DesignRow(const LabelText& label, bool inches)
{
    const std::string_view name = label.name;
    if (const Meaning* meaning = Find(kDesignRows, name))
        return MakeRow(*meaning, std::string(meaning->caption), label, inches);
    if (IsGroupLength(name)) {
        std::string caption =
            std::string(name.substr(0, 3)) + " to " + std::string(name.substr(5, 3));
        return MakeRow({kElementLengths, {}, Unit::Length}, std::move(caption), label, inches);
    }
    if (IsDirectorPosition(name))
        return MakeRow({kSpacings, {}, Unit::Length}, std::string(name.substr(0, 3)), label,
                       inches);
    throw std::logic_error("no meaning known for the value label " + label.name);
}

}  // namespace

bool IsValueShown(std::string_view objectName, ModeFlags flags)
{
    if (objectName == "ElementWidthValue" || objectName == "ElementThicknessValue")
        return flags.IsStrip;
    if (objectName == "ElementDiameterValue")
        return !flags.IsStrip;
    if (objectName == "BoomDiameterValue")
        return !flags.IsSquareBoom;
    if (objectName == "BoomWidthValue")
        return flags.IsSquareBoom;
    return true;
}

std::vector<ResultRow> ResultRows(Design design, const TScalingData& data, ModeFlags flags,
                                  char separator)
{
    return ResultRows(ResultTexts(design, data, flags.IsInches, separator), flags);
}

std::vector<ResultRow> ResultRows(const LabelTexts& texts, ModeFlags flags)
{
    std::vector<ResultRow> rows;
    rows.reserve(texts.size());
    for (const NamedMeaning& common : kCommonRows) {
        if (!IsValueShown(common.name, flags))
            continue;
        for (const LabelText& label : texts)
            if (label.name == common.name) {
                rows.push_back(MakeRow(common.meaning, std::string(common.meaning.caption), label,
                                       flags.IsInches));
                break;
            }
    }
    for (const LabelText& label : texts)
        if (!Find(kCommonRows, label.name))
            rows.push_back(DesignRow(label, flags.IsInches));
    return rows;
}

int DirectorOf(const ResultRow& row)
{
    if (!IsDirectorPosition(row.objectName))
        return 0;
    return (row.objectName[1] - '0') * 10 + (row.objectName[2] - '0');
}

int PositionGridColumns(Design design)
{
    switch (design) {
        case Design::OldWide:
        case Design::OldNarrow: return 10;
        case Design::NewWide:
        case Design::NewNarrow: return 5;
    }
    return 10;
}

std::string TabSeparatedRows(const std::vector<ResultRow>& rows)
{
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
