#include "core/ScalingData.hpp"

#include "core/Errors.hpp"
#include "core/Numerics.hpp"

#include <cmath>
#include <cstdint>

namespace halvane {

namespace {

// Boom correction polynomial, R in mm at the reference frequency.
constexpr long double kBoomA = 4.6500093e-5L;
constexpr long double kBoomB = 3.93700787e-5L;
constexpr long double kBoomC = 0.007L;
constexpr long double kBoomScale = 0.6L;
// Thickness correction, t in mm at the reference frequency.
constexpr long double kThicknessSlope = 0.006671L;
constexpr long double kThicknessOffset = 0.0047444L;
// Width correction polynomial, z in inches at the reference frequency.
constexpr long double kWidth3 = 2.458L;
constexpr long double kWidth2 = 5.8888L;
constexpr long double kWidth1 = 2.67L;
constexpr long double kWidth0 = 0.7L;

// 100 x p rounded to the nearest integer, a half to the even one, as a
// signed 64-bit integer; out of that range the unit reports an invalid operation.
std::int64_t RoundToEven64(long double x)
{
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    const long double r = std::nearbyintl(x);  // the default mode rounds a half to even
    if (!(r >= -kLimit && r < kLimit))
        throw MathError(MathError::Kind::InvalidOperation);
    return static_cast<std::int64_t>(r);
}

// The unit change works at extended precision throughout, the factor too.
constexpr long double kMillimetresPerInchExtended = 25.4L;
constexpr int kConvertedPrecision = 6;
constexpr int kConvertedDigits = 4;

}  // namespace

std::string_view StartText(Field field)
{
    return kStartState[static_cast<std::size_t>(field)].text;
}

std::string ConvertedSizeText(long double value, bool toInches, char separator)
{
    const long double product =
        toInches ? value / kMillimetresPerInchExtended : value * kMillimetresPerInchExtended;
    if (!std::isfinite(product))
        throw MathError(MathError::Kind::Overflow);
    return FormatFixed(product, kConvertedPrecision, kConvertedDigits, separator);
}

void Calculate(TScalingData& d, const FieldReader& read, ModeFlags flags)
{
    // Each named value is stored as a double before a later step uses it.
    d.Frequency = StoreDouble(read(Field::Frequency));
    d.FrequencySF = StoreDouble(Divide(kReferenceFrequency, d.Frequency));

    if (flags.IsStrip) {
        d.ElementWidth = StoreDouble(read(Field::ElementWidth));
        d.ElementThickness = StoreDouble(read(Field::ElementThickness));
    } else {
        d.RodDiameter = StoreDouble(read(Field::RodDiameter));
        d.ElementWidth = StoreDouble(static_cast<long double>(kRodToWidth) * d.RodDiameter);
        d.ElementThickness = d.ElementWidth;
    }

    if (flags.IsSquareBoom) {
        d.BoomWidth = StoreDouble(read(Field::BoomWidth));
        d.BoomDiameter = StoreDouble(static_cast<long double>(kSquareToRoundBoom) * d.BoomWidth);
    } else {
        d.BoomDiameter = StoreDouble(read(Field::BoomDiameter));
    }

    if (flags.IsInches) {
        const long double perInch = kMillimetresPerInch;
        d.ElementWidth = StoreDouble(d.ElementWidth * perInch);
        d.ElementThickness = StoreDouble(d.ElementThickness * perInch);
        d.BoomDiameter = StoreDouble(d.BoomDiameter * perInch);
    }

    d.RefBoomDiameter = StoreDouble(Divide(d.BoomDiameter, d.FrequencySF));

    const long double r = d.RefBoomDiameter;
    d.BoomCF = StoreDouble((kBoomA * r * r - kBoomB * r - kBoomC) * kBoomScale);

    const double t = StoreDouble(Divide(d.ElementThickness, d.FrequencySF));
    d.ThicknessCF = StoreDouble(kThicknessSlope * t - kThicknessOffset);

    const double w = StoreDouble(Divide(d.ElementWidth, d.FrequencySF));
    const double z = StoreDouble(Divide(w, kMillimetresPerInch));
    const long double zl = z;
    const double p =
        StoreDouble(kWidth3 * zl * zl * zl - kWidth2 * zl * zl - kWidth1 * zl + kWidth0);
    const std::int64_t n = RoundToEven64(100.0L * p);
    d.WidthCF = StoreDouble(static_cast<long double>(n) / 100.0L);

    d.TotalCF = StoreDouble(100.0L * d.BoomCF + 100.0L * d.ThicknessCF + d.WidthCF);
    d.CorrectedSF = StoreDouble((d.TotalCF / 100.0L + 1.0L) * d.FrequencySF);
}

TScalingData Calculate(const FieldNumbers& numbers, ModeFlags flags)
{
    TScalingData data;
    Calculate(
        data,
        [&numbers](Field field) {
            switch (field) {
                case Field::Frequency: return numbers.Frequency;
                case Field::RodDiameter: return numbers.RodDiameter;
                case Field::ElementWidth: return numbers.ElementWidth;
                case Field::ElementThickness: return numbers.ElementThickness;
                case Field::BoomDiameter: return numbers.BoomDiameter;
                case Field::BoomWidth: return numbers.BoomWidth;
            }
            return 0.0L;
        },
        flags);
    return data;
}

}  // namespace halvane
