// Calculate on any six field texts and any mode flags. Input: the last byte
// holds the flags (bit 0 strip, bit 1 square boom, bit 2 inches, bit 3 a
// comma as separator; so "0" is rod, round boom, millimetres, "."), the rest
// is the six texts in the order of Field, each ended by a backslash and one
// more character ("\\\\" is a backslash inside a text).
//
// Calculate must read only the fields the flags select, in their order, and
// either fill the whole record with finite numbers or fail with one of the
// program's four messages: the conversion message of the first text that is
// no number, or a division by zero, an overflow, an invalid operation.
#include "FuzzOracle.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace halvane;
using namespace halvane::fuzz;

// Old values the record holds before a calculation.
constexpr double kUntouched = -7777.25;
constexpr double kOtherUntouched = 31.5;

std::vector<Field> Selected(ModeFlags flags)
{
    std::vector<Field> order{Field::Frequency};
    if (flags.IsStrip) {
        order.push_back(Field::ElementWidth);
        order.push_back(Field::ElementThickness);
    } else {
        order.push_back(Field::RodDiameter);
    }
    order.push_back(flags.IsSquareBoom ? Field::BoomWidth : Field::BoomDiameter);
    return order;
}

std::array<double*, 13> Fields(TScalingData& d)
{
    return {&d.ElementWidth,    &d.ElementThickness, &d.RodDiameter, &d.BoomDiameter, &d.BoomWidth,
            &d.RefBoomDiameter, &d.BoomCF,           &d.ThicknessCF, &d.WidthCF,      &d.TotalCF,
            &d.Frequency,       &d.FrequencySF,      &d.CorrectedSF};
}

void Check(const std::array<std::string, 6>& texts, ModeFlags flags, char separator)
{
    std::string where = std::string("flags strip ") + (flags.IsStrip ? "1" : "0") + " square " +
                        (flags.IsSquareBoom ? "1" : "0") + " inches " +
                        (flags.IsInches ? "1" : "0") + " separator '" + separator + "', texts";
    for (const std::string& text : texts)
        where += " " + Printable(text);

    TScalingData data;
    for (double* field : Fields(data))
        *field = kUntouched;
    std::vector<Field> reads;
    const FieldReader reader = [&](Field field) {
        reads.push_back(field);
        return ParseFloat(texts[static_cast<std::size_t>(field)], separator);
    };

    const std::vector<Field> order = Selected(flags);
    const auto number = [&](Field field) {
        return MatchNumber(texts[static_cast<std::size_t>(field)], separator);
    };

    try {
        Calculate(data, reader, flags);
    } catch (const ConversionError& error) {
        Require(!reads.empty() && reads.size() <= order.size() &&
                    std::equal(reads.begin(), reads.end(), order.begin()),
                "read the wrong fields, " + where);
        const std::string& text = texts[static_cast<std::size_t>(reads.back())];
        Require(!number(reads.back()), "a number text raised a conversion error, " + where);
        Require(error.message() == "'" + text + "' is not a valid floating point value",
                "wrong conversion message " + Printable(error.message()) + ", " + where);
        for (std::size_t i = 0; i + 1 < reads.size(); ++i)
            Require(number(reads[i]).has_value(), "a non-number was read without error, " + where);
        return;
    } catch (const MathError& error) {
        Require(
            reads.size() <= order.size() && std::equal(reads.begin(), reads.end(), order.begin()),
            "read the wrong fields, " + where);
        for (const Field field : reads)
            Require(number(field).has_value(), "a non-number was read without error, " + where);
        const std::string& message = error.message();
        Require(message == kDivisionByZeroMessage || message == kOverflowMessage ||
                    message == kInvalidOperationMessage,
                "unknown message " + Printable(message) + ", " + where);
        const auto frequency = number(Field::Frequency);
        if (frequency && frequency->magnitude.n.empty())
            Require(message == kDivisionByZeroMessage && reads.size() == 1,
                    "a zero frequency is a division by zero, " + where);
        return;
    } catch (...) {
        Fail("threw something other than the program's errors, " + where);
    }

    Require(reads == order, "read the wrong fields, " + where);
    for (const Field field : order)
        Require(number(field).has_value(), "accepted a non-number, " + where);
    const auto frequency = number(Field::Frequency);
    Require(!frequency->magnitude.n.empty(), "no error for a zero frequency, " + where);

    // Again on a record with other old values: every field of the mode must
    // be written, the same, and the two fields of the other mode kept.
    TScalingData again;
    for (double* field : Fields(again))
        *field = kOtherUntouched;
    Calculate(again, reader, flags);
    const std::array<double*, 13> first = Fields(data);
    const std::array<double*, 13> second = Fields(again);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::string name = "field " + std::to_string(i + 1);
        if ((i == 2 && flags.IsStrip) || (i == 4 && !flags.IsSquareBoom)) {
            Require(*first[i] == kUntouched && *second[i] == kOtherUntouched,
                    name + " of the other mode written, " + where);
        } else {
            Require(std::isfinite(*first[i]), name + " not finite, " + where);
            Require(std::memcmp(first[i], second[i], sizeof(double)) == 0,
                    name + " not computed afresh, " + where);
        }
    }
    if (!flags.IsStrip)
        Require(data.ElementThickness == data.ElementWidth,
                "rod: thickness is the width, " + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto bits = input.ConsumeIntegral<std::uint8_t>();
    const ModeFlags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    const char separator = (bits & 8) != 0 ? ',' : '.';
    std::array<std::string, 6> texts;
    for (std::string& text : texts)
        text = input.ConsumeRandomLengthString();
    Check(texts, flags, separator);
    return 0;
}
