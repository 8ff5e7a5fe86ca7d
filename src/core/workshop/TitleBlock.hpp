// What every workshop page says about itself: the design, the frequency,
// every input the builder gave, the program and the date. Built once from
// the calculation and set on the drawing and on the build sheet alike, so the
// two can never describe different antennas.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"
#include "core/Wording.hpp"
#include "core/paper/Page.hpp"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

struct TitleField {
    std::string caption;
    std::string value;
};

struct TitleBlock {
    std::string design;     // the registry's name
    std::string frequency;  // "1.2960 GHz", as the results window writes it
    std::vector<TitleField> fields;
};

// The program's version, as the build sets it.
std::string_view ProgramVersion();

// Sizes are written as the results window writes them, with `separator`.
TitleBlock MakeTitleBlock(const AntennaModel& model, const TScalingData& data, ModeFlags flags,
                          std::chrono::sys_seconds date, char separator = '.');

// Draws the block in a frame `width` wide with its top left at `topLeft`,
// headed by `heading`; returns the height it takes.
double LayOutTitleBlock(std::vector<paper::Primitive>& out, const TitleBlock& block,
                        std::string_view heading, paper::Point topLeft, double width);
// The height LayOutTitleBlock will take, to reserve room before drawing.
double TitleBlockHeight(const TitleBlock& block, double width);

}  // namespace halvane
