// Reading a design's model and the texts it gives its value labels, for the
// design suite.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ResultRows.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace halvane::testing {

// The text of one value label, or a test failure naming the missing label.
inline std::string TextOf(const LabelTexts& texts, const std::string& name)
{
    for (const auto& t : texts)
        if (t.name == name)
            return t.text;
    ADD_FAILURE() << "no value label " << name;
    return {};
}

// A value label's expected text in millimetres and in inches.
struct TextRow {
    const char* label;
    const char* millimetres;
    const char* inches;
};

inline void ExpectTexts(const LabelTexts& millimetres, const LabelTexts& inches,
                        std::span<const TextRow> rows)
{
    for (const TextRow& row : rows) {
        EXPECT_EQ(TextOf(millimetres, row.label), row.millimetres) << row.label;
        EXPECT_EQ(TextOf(inches, row.label), row.inches) << row.label;
    }
}

// The positions along the boom as the tables of the drawings list them:
// [0] the reflector loop where the design has one, else the reflector plate
// (the datum), [1] the driven element, [n + 1] director Dn. A missing part
// fails the test and reads as NaN.
inline std::vector<double> CumulativeSpacings(const AntennaModel& model)
{
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    const auto position = [&model](const char* name) {
        const Part* part = model.find(name);
        return part ? part->position : kMissing;
    };
    std::vector<double> positions{model.find("RL") ? position("RL") : position("RP"),
                                  position("DE")};
    if (!model.find("RP") || !model.find("DE"))
        ADD_FAILURE() << "the model has no RP or no DE";
    for (const Part& part : model.parts) {
        if (part.kind != PartKind::Director)
            continue;
        const auto entry = static_cast<std::size_t>(part.director) + 1;
        if (positions.size() <= entry)
            positions.resize(entry + 1, kMissing);
        positions[entry] = part.position;
    }
    return positions;
}

}  // namespace halvane::testing
