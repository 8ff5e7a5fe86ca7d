// ParseFloat on any bytes. The first byte picks the separator by its bit 1,
// so that "." picks "." and "," picks ","; the rest is the text. ParseFloat must accept exactly the
// texts of the grammar, give the long double nearest to the text's exact value (sign kept, beyond
// the range an infinity, never a NaN), and reject every other text with the conversion message
// quoting it whole.
#include "FuzzOracle.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace halvane;
using namespace halvane::fuzz;

void Check(std::string_view text, char separator)
{
    const std::optional<TextNumber> expected = MatchNumber(text, separator);
    const std::string where = Printable(text) + " with separator '" + separator + "'";
    long double value = 0;
    try {
        value = ParseFloat(text, separator);
    } catch (const ConversionError& error) {
        Require(!expected, "rejected a number: " + where);
        Require(
            error.message() == "'" + std::string(text) + "' is not a valid floating point value",
            "wrong message for " + where + ": " + Printable(error.message()));
        return;
    } catch (...) {
        Fail("threw something other than a conversion error for " + where);
    }
    Require(expected.has_value(), "accepted a non-number: " + where);
    Require(!std::isnan(value), "NaN for " + where);
    Require(std::signbit(value) == expected->negative, "wrong sign for " + where);
    const std::string fault = NearestFault(expected->magnitude, std::fabs(value));
    Require(fault.empty(), "not the nearest value for " + where + ": " + fault);
}

// The oracle itself must tell a right answer from its neighbours.
void SelfTest()
{
    const struct {
        const char* text;
        long double value;
    } rows[] = {
        {"1.296", 1.296L},
        {" -0.1e1 ", -1.0L},
        {"1e-4950", 1e-4950L},
        {"1.18973149535723176502e4932", LDBL_MAX},
    };
    for (const auto& row : rows) {
        const auto number = MatchNumber(row.text, '.');
        Require(number && NearestFault(number->magnitude, std::fabs(row.value)).empty(),
                std::string("oracle rejects the right value of ") + row.text);
        const long double lower = std::nextafter(std::fabs(row.value), 0.0L);
        const long double upper = std::nextafter(std::fabs(row.value), HUGE_VALL);
        Require(!NearestFault(number->magnitude, lower).empty() &&
                    !NearestFault(number->magnitude, upper).empty(),
                std::string("oracle accepts a neighbour of ") + row.text);
    }
    // 1 + 2^-64 lies halfway between 1 and the next value: ties go to the even 1.
    const auto tie =
        MatchNumber("1.0000000000000000000542101086242752217003726400434970855712890625", '.');
    Require(tie && NearestFault(tie->magnitude, 1.0L).empty() &&
                !NearestFault(tie->magnitude, std::nextafter(1.0L, 2.0L)).empty(),
            "oracle breaks a tie the wrong way");
    const auto huge = MatchNumber("1e4933", '.');
    Require(huge && NearestFault(huge->magnitude, HUGE_VALL).empty() &&
                !NearestFault(huge->magnitude, LDBL_MAX).empty(),
            "oracle misses the overflow");
    for (const char* text : {"", " ", "+", "e5", "1e5x", "1 2", "1,5", "--1", ". ."})
        Require(!MatchNumber(text, '.'), std::string("oracle accepts ") + text);
    for (const char* text : {".", "1.", ".5", "1e", "1E+", " 4E ", "+.5e+1"})
        Require(MatchNumber(text, '.').has_value(), std::string("oracle rejects ") + text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SelfTest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    Check(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), separator);
    return 0;
}
