// The antennas the NEC-2 suites model: a design at a frequency with the input
// window's start sizes, or with sizes of the builder's.
#pragma once

#include "core/Case.hpp"
#include "core/DesignRegistry.hpp"
#include "core/ScalingData.hpp"

namespace halvane::testing {

struct NecCase : WorkshopCase {
    double frequencyGHz = 0;
};

inline NecCase ModelAt(Design design, double frequencyGHz, FieldNumbers numbers = {},
                       ModeFlags flags = {})
{
    numbers.Frequency = frequencyGHz;
    const TScalingData data = Calculate(numbers, flags);
    return {{ComputeModel(design, data, flags), data, flags}, data.Frequency};
}

}  // namespace halvane::testing
