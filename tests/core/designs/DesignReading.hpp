// Reading a design's model and the texts it gives its value labels, for the
// design suite.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ResultRows.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvane::testing {

// The text of one value label's row, or a test failure naming the missing label.
inline std::string TextOf(const std::vector<ResultRow>& rows, const std::string& name)
{
    for (const ResultRow& row : rows)
        if (row.objectName == name)
            return row.text;
    ADD_FAILURE() << "no value label " << name;
    return {};
}

// A value label's expected text in millimetres and in inches.
struct TextRow {
    const char* label;
    const char* millimetres;
    const char* inches;
};

inline void ExpectTexts(const std::vector<ResultRow>& millimetres,
                        const std::vector<ResultRow>& inches, std::span<const TextRow> rows)
{
    for (const TextRow& row : rows) {
        EXPECT_EQ(TextOf(millimetres, row.label), row.millimetres) << row.label;
        EXPECT_EQ(TextOf(inches, row.label), row.inches) << row.label;
    }
}

// One dimension of a model, found as the outputs find it: a part by its name,
// the plate, the wide-band block.
struct Dimension {
    std::string name;   // for a failure's message: "D13 loop", "RP width"
    bool loop = false;  // a loop's length, which follows the corrected factor
    std::function<std::optional<double>(const AntennaModel&)> read;
};

// The dimension's value in the model; where the model has no such thing, a
// test failure and NaN.
inline double Read(const Dimension& dimension, const AntennaModel& model)
{
    if (const std::optional<double> value = dimension.read(model))
        return *value;
    ADD_FAILURE() << "the model has no " << dimension.name;
    return std::numeric_limits<double>::quiet_NaN();
}

// The part's position along the boom, from the reflector plate.
inline Dimension PositionOf(std::string part)
{
    return {part + " position", false, [part](const AntennaModel& m) -> std::optional<double> {
                const Part* found = m.find(part);
                return found ? std::optional(found->position) : std::nullopt;
            }};
}

// The length of the part's loop: the reflector loop, a single-loop driven
// element, a director (its group's length).
inline Dimension LoopOf(std::string part)
{
    return {part + " loop", true, [part](const AntennaModel& m) -> std::optional<double> {
                const Part* found = m.find(part);
                return found ? found->loopLength : std::nullopt;
            }};
}

inline Dimension PlateSize(double AntennaModel::*size, std::string name)
{
    return {std::move(name), false,
            [size](const AntennaModel& m) -> std::optional<double> { return m.*size; }};
}

inline Dimension WideBand(double WideBandDrivenElement::*size, std::string name)
{
    return {std::move(name), false, [size](const AntennaModel& m) -> std::optional<double> {
                return m.wideBand ? std::optional((*m.wideBand).*size) : std::nullopt;
            }};
}

inline const Dimension kPlateWidth = PlateSize(&AntennaModel::RPWidth, "RP width");
inline const Dimension kPlateHeight = PlateSize(&AntennaModel::RPHeight, "RP height");
inline const Dimension kDE1Length = WideBand(&WideBandDrivenElement::DE1Length, "DE1 length");
inline const Dimension kDE2Length = WideBand(&WideBandDrivenElement::DE2Length, "DE2 length");
inline const Dimension kDE3Length = WideBand(&WideBandDrivenElement::DE3Length, "DE3 length");
inline const Dimension kEndtoDE1 = WideBand(&WideBandDrivenElement::EndtoDE1, "end to DE1");
inline const Dimension kDE1toDE2 = WideBand(&WideBandDrivenElement::DE1toDE2, "DE1 to DE2");
inline const Dimension kDE2toDE3 = WideBand(&WideBandDrivenElement::DE2toDE3, "DE2 to DE3");

// Every dimension the model has: the plate, the wide-band block where it has
// one, and each part's position and loop, in the order of the parts.
inline std::vector<Dimension> DimensionsOf(const AntennaModel& model)
{
    std::vector<Dimension> all{kPlateWidth, kPlateHeight};
    if (model.wideBand)
        all.insert(all.end(),
                   {kDE1Length, kDE2Length, kDE3Length, kEndtoDE1, kDE1toDE2, kDE2toDE3});
    for (const Part& part : model.parts) {
        all.push_back(PositionOf(part.name));
        if (part.loopLength)
            all.push_back(LoopOf(part.name));
    }
    return all;
}

}  // namespace halvane::testing
