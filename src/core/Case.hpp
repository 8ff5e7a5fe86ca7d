// One calculation as a results window shows it: the scaled antenna, the
// scaling record it came from and the input window's modes. Every output of a
// case, the workshop's documents and the NEC-2 model alike, starts here.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"

namespace halvane {

struct WorkshopCase {
    AntennaModel model;
    TScalingData data;
    ModeFlags flags;
};

}  // namespace halvane
