// The old wide-band results window: the frame's rows, then the RP row, the
// wide-band driven-element block, the nine element-length groups and the
// positions of the 90 directors.
#pragma once

#include "gui/ResultsWindow.hpp"

namespace halvane {

class TOWResults final : public ResultsWindow {
    Q_OBJECT

public:
    TOWResults();
};

}  // namespace halvane
