// The new wide-band results window: the frame's rows, then the RP row, the
// wide-band driven-element block, the one director length and the positions
// of the driven element and twelve directors.
#pragma once

#include "gui/ResultsWindow.hpp"

namespace halvane {

class TNWResults final : public ResultsWindow {
    Q_OBJECT

public:
    TNWResults();
};

}  // namespace halvane
