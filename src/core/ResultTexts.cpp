/*
 * Turns one calculation into the text of every value label of a results window, each paired with
 * its label's objectName. ChooseDesign maps the aerial type and the element-count box to one of
 * four designs. ResultTexts runs that design's ComputeDimensions, then appends the common rows
 * through AppendCommonTexts, then the design's own texts. Each number is written through
 * FormatFixed with a precision and a decimal count fixed per kind of value. Lengths are converted
 * from millimetres to inches only at the moment they are written.
 */
#include "core/ResultTexts.hpp"

#include "core/Numerics.hpp"
#include "core/designs/NewNarrowBand.hpp"
#include "core/designs/NewWideBand.hpp"
#include "core/designs/OldNarrowBand.hpp"
#include "core/designs/OldWideBand.hpp"

namespace halvane {

namespace {

// Factors and percentages use 6 significant digits and 4 decimals, whatever the length unit.
constexpr int kFactorPrecision = 6;
constexpr int kFactorDigits = 4;
constexpr int kMillimetrePrecision = 5;
constexpr int kMillimetreDigits = 1;
constexpr int kInchPrecision = 6;
constexpr int kInchDigits = 2;

}  // namespace

// Narrow band with twelve or fewer elements gives NewNarrow, and narrow band with more gives
// OldNarrow. Wide band splits the same way into NewWide and OldWide.
Design ChooseDesign(bool narrowBand, bool twelveOrLess)
{
    if (narrowBand)
        return twelveOrLess ? Design::NewNarrow : Design::OldNarrow;
    return twelveOrLess ? Design::NewWide : Design::OldWide;
}

std::string LengthText(double millimetres, bool inches, char separator)
{
    if (!inches)
        return FormatFixed(millimetres, kMillimetrePrecision, kMillimetreDigits, separator);
    // Divides a copy of the stored millimetres, so the record itself stays in millimetres. For
    // example, 254 mm becomes 10 inches and is written with 2 decimals.
    const double inchValue = millimetres / kMillimetresPerInch;
    return FormatFixed(inchValue, kInchPrecision, kInchDigits, separator);
}

void AppendCommonTexts(const TScalingData& data, bool inches, char separator, LabelTexts& out)
{
    const auto factor = [&](const char* name, long double value) {
        out.push_back({name, FormatFixed(value, kFactorPrecision, kFactorDigits, separator)});
    };
    factor("FrequencyValue", data.Frequency);
    factor("BoomCFValue", data.BoomCF);
    factor("ThicknessCFValue", data.ThicknessCF);
    factor("WidthCFValue", data.WidthCF);
    // BoomCF and ThicknessCF are stored as fractions, so they are multiplied by 100 for their
    // percent cells.
    factor("BoomCFPercentValue", 100.0L * data.BoomCF);
    factor("ThickCFPercentValue", 100.0L * data.ThicknessCF);
    // WidthCF is already a percentage: showing it here makes the three
    // percent cells add up to the total below them.
    factor("WidthCFPercentValue", data.WidthCF);
    factor("TotalCFValue", data.TotalCF);
    factor("FrequencySFValue", data.FrequencySF);
    factor("CorrectedFreqSFValue", data.CorrectedSF);

    // ElementWidth, ElementThickness and BoomDiameter hold millimetres;
    // RodDiameter and BoomWidth hold the unit they were typed in.
    const auto converted = [&](const char* name, double millimetres) {
        out.push_back({name, LengthText(millimetres, inches, separator)});
    };
    // RodDiameter and BoomWidth are already in the entry unit, so they get that unit's precision
    // without the division by 25.4.
    const auto asTyped = [&](const char* name, double value) {
        out.push_back({name, inches ? FormatFixed(value, kInchPrecision, kInchDigits, separator)
                                    : FormatFixed(value, kMillimetrePrecision, kMillimetreDigits,
                                                  separator)});
    };
    // All five sizes are written in every mode, and IsValueShown decides which ones the window
    // displays. In strip mode RodDiameter keeps whatever the record last held. In rod mode the
    // width and thickness are both 0.82 times the diameter.
    converted("ElementWidthValue", data.ElementWidth);
    converted("ElementThicknessValue", data.ElementThickness);
    asTyped("ElementDiameterValue", data.RodDiameter);
    converted("BoomDiameterValue", data.BoomDiameter);
    asTyped("BoomWidthValue", data.BoomWidth);
}

LabelTexts ResultTexts(Design design, const TScalingData& data, bool inches, char separator)
{
    LabelTexts out;
    out.reserve(128);
    // The design's dimensions are computed first: an overflow there leaves
    // the window as it was.
    switch (design) {
        case Design::OldWide: {
            // If ComputeDimensions throws, the function exits before anything is appended, so the
            // caller receives no partial list.
            const auto dims = OldWideResults::ComputeDimensions(data);
            AppendCommonTexts(data, inches, separator, out);
            OldWideResults::AppendTexts(dims, inches, separator, out);
            break;
        }
        case Design::OldNarrow: {
            const auto dims = OldNarrowResults::ComputeDimensions(data);
            AppendCommonTexts(data, inches, separator, out);
            OldNarrowResults::AppendTexts(dims, inches, separator, out);
            break;
        }
        case Design::NewWide: {
            const auto dims = NewWideResults::ComputeDimensions(data);
            AppendCommonTexts(data, inches, separator, out);
            NewWideResults::AppendTexts(dims, inches, separator, out);
            break;
        }
        case Design::NewNarrow: {
            const auto dims = NewNarrowResults::ComputeDimensions(data);
            AppendCommonTexts(data, inches, separator, out);
            NewNarrowResults::AppendTexts(dims, inches, separator, out);
            break;
        }
    }
    return out;
}

}  // namespace halvane
