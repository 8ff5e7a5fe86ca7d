// The scaling record and the arithmetic behind Calculate: from the required
// frequency and the boom and element sizes to the correction factors and the
// two scaling factors that the designs use.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace halvane {

struct TScalingData {
    double ElementWidth = 0;      // mm
    double ElementThickness = 0;  // mm
    double RodDiameter = 0;       // unit of entry; written in rod mode only
    double BoomDiameter = 0;      // mm
    double BoomWidth = 0;         // unit of entry; written in square-boom mode only
    double RefBoomDiameter = 0;   // mm, carried back to 1.296 GHz
    double BoomCF = 0;            // fraction
    double ThicknessCF = 0;       // fraction
    double WidthCF = 0;           // percent, whole hundredths
    double TotalCF = 0;           // percent
    double Frequency = 0;         // GHz
    double FrequencySF = 0;       // 1.296 / Frequency
    double CorrectedSF = 0;       // FrequencySF corrected by TotalCF

    friend bool operator==(const TScalingData&, const TScalingData&) = default;
};

// The three mode flags of the input window.
struct ModeFlags {
    bool IsStrip = false;
    bool IsSquareBoom = false;
    bool IsInches = false;
};

// The input fields, in the order Calculate reads them.
enum class Field {
    Frequency,
    RodDiameter,
    ElementWidth,
    ElementThickness,
    BoomDiameter,
    BoomWidth
};
inline constexpr std::size_t kFieldCount = 6;

// The input window's start text of a field, written with "." for the
// decimal separator.
std::string_view StartText(Field field);

// A size in the other unit as the input window writes it back into its field:
// 6 significant digits, 4 decimals, formatted from the extended product and
// never from a double, so that sizes beyond the double range still convert.
// Throws MathError (overflow) when the product leaves the extended range.
std::string ConvertedSizeText(long double value, bool toInches, char separator);

// Supplies the number of one field when Calculate first needs it, so that
// parse errors and arithmetic errors come in the order of the steps.
using FieldReader = std::function<long double(Field)>;

inline constexpr double kReferenceFrequency = 1.296;  // GHz
inline constexpr double kRodToWidth = 0.82;
inline constexpr double kSquareToRoundBoom = 1.18;
inline constexpr double kMillimetresPerInch = 25.4;

// Runs every step of the calculation on `data` in place, reading only the
// fields that the flags select. A failure throws after the fields written so
// far have kept their new values, as the window's record does.
void Calculate(TScalingData& data, const FieldReader& read, ModeFlags flags);

// The input window's start state, the texts it shows and the numbers they
// read as, in millimetres.
struct StartValue {
    std::string_view text;
    long double number;
};
// clang-format off
inline constexpr StartValue kStartState[kFieldCount]{
    {"1.296", 1.296L},  // Frequency, GHz
    {"2.4",   2.4L},    // RodDiameter
    {"5.0",   5.0L},    // ElementWidth
    {"0.5",   0.5L},    // ElementThickness
    {"12.7",  12.7L},   // BoomDiameter
    {"12.7",  12.7L},   // BoomWidth
};
// clang-format on
constexpr long double StartNumber(Field field)
{
    return kStartState[static_cast<std::size_t>(field)].number;
}

// The same from numbers already parsed, indexed by Field, into a fresh record;
// by default the start state.
struct FieldNumbers {
    long double Frequency = StartNumber(Field::Frequency);
    long double RodDiameter = StartNumber(Field::RodDiameter);
    long double ElementWidth = StartNumber(Field::ElementWidth);
    long double ElementThickness = StartNumber(Field::ElementThickness);
    long double BoomDiameter = StartNumber(Field::BoomDiameter);
    long double BoomWidth = StartNumber(Field::BoomWidth);
};
TScalingData Calculate(const FieldNumbers& numbers, ModeFlags flags);

}  // namespace halvane
