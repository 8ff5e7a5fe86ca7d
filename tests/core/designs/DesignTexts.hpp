// Reading the texts a design gives its value labels, for the design suites.
#pragma once

#include "core/ResultTexts.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>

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

}  // namespace halvane::testing
