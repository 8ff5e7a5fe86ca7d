// The new narrow-band results window: the frame's rows, then the RP row, the
// driven-element length, the one director length and the positions of the
// driven element and twelve directors.
#pragma once

#include "gui/ResultsWindow.hpp"

namespace halvane {

class TNNResults final : public ResultsWindow {
    Q_OBJECT

public:
    TNNResults();
};

}  // namespace halvane
