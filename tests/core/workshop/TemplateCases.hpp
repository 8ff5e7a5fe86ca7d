// What the template suites share: a design calculated at a frequency with
// the input window's start sizes, and the template made from it.
#pragma once

#include "core/DesignRegistry.hpp"
#include "core/ScalingData.hpp"
#include "core/workshop/BoomTemplate.hpp"

#include <chrono>

namespace halvane::testing {

inline AntennaModel ModelAt(Design design, double frequency)
{
    FieldNumbers numbers;
    numbers.Frequency = frequency;
    return ComputeModel(design, Calculate(numbers, {}), {});
}

inline TemplateInfo FixedInfo(double frequency)
{
    return {frequency, "9.9.9", std::chrono::sys_seconds{std::chrono::seconds{1700000000}}};
}

}  // namespace halvane::testing
