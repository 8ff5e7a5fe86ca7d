// The builder's choices that every front end offers alike: where the boom
// template measures from and the fractions of an inch a blank is given to.
// The command line, the stored settings and the Build window read these
// tables, so a choice is added or renamed in one row.
#pragma once

#include "core/workshop/BoomTemplate.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace halvane {

struct DatumChoice {
    Datum datum;
    std::string_view id;       // the command line's and the stored settings' word
    std::string_view caption;  // the Build window's
};
// clang-format off
inline constexpr DatumChoice kDatums[]{
    {Datum::ReflectorPlate, "rp",         "Reflector plate"},
    {Datum::BoomStart,      "boom-start", "Boom start"},
};
// clang-format on

// By its id, exactly as written; nothing for any other text.
constexpr std::optional<Datum> ParseDatum(std::string_view id)
{
    for (const DatumChoice& choice : kDatums)
        if (choice.id == id)
            return choice.datum;
    return std::nullopt;
}

constexpr std::string_view DatumId(Datum datum)
{
    for (const DatumChoice& choice : kDatums)
        if (choice.datum == datum)
            return choice.id;
    return kDatums[0].id;
}

// The fractions of an inch offered for blanks and template marks: 1/step.
inline constexpr int kFractionSteps[]{16, 32, 64};

bool IsFractionStep(int step);
// "1/16, 1/32 or 1/64".
std::string FractionStepsText();

}  // namespace halvane
