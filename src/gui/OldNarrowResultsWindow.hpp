// The old narrow-band results window: the frame's rows, then the RP row, the
// reflector and driven-element loop lengths, the nine element-length groups
// and the positions of the reflector, the driven element and 90 directors.
#pragma once

#include "gui/ResultsWindow.hpp"

namespace halvane {

class TONResults final : public ResultsWindow {
    Q_OBJECT

public:
    TONResults();
};

}  // namespace halvane
