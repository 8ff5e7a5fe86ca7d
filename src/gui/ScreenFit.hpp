// Keeps a window on the screen it opens on. The windows are laid out at fixed
// places for a large screen; on a small one, or at a high scale, part of a
// window would open beyond the screen's edge with its buttons out of reach.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace halvane::platform {

// Where a window whose frame is `frame` should go so that all of it lies on
// `available`: where it is when it fits, else moved the least distance that
// brings it onto the area (its top left corner first when it is larger).
QPoint FittedPosition(const QRect& frame, const QRect& available);

// On the window's first show only, fits its frame onto the available area of
// the screen `screen` names (the window's own when it names none). A window
// taller or wider than that area is cut to it and scrolls over its contents,
// which keep their size, so none of its controls is lost. Later shows leave
// the window where the user put it.
void FitOnFirstShow(QWidget* window, std::function<QScreen*()> screen = {});

// The widget holding a window's controls at their laid-out size: the window
// itself, or the scrolled contents of a window that had to be cut.
QWidget* ClientArea(QWidget* window);

}  // namespace halvane::platform
