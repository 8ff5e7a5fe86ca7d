// Geometry the page checks share, the tests' and the workshop fuzz target's.
#pragma once

#include "core/paper/Page.hpp"
#include "core/paper/TextMetrics.hpp"

#include <algorithm>
#include <utility>

namespace halvane::testing {

// Whether the segment from a to b passes through the inside of the box.
inline bool Crosses(paper::Point a, paper::Point b, const paper::Box& box)
{
    double low = 0;
    double high = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double p[2] = {a.x, a.y};
    const double min[2] = {box.left, box.top};
    const double max[2] = {box.right, box.bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (p[axis] <= min[axis] || p[axis] >= max[axis])
                return false;
            continue;
        }
        double t0 = (min[axis] - p[axis]) / d[axis];
        double t1 = (max[axis] - p[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
    }
    return low < high;
}

}  // namespace halvane::testing
