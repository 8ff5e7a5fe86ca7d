// Keeps a window on the screen it opens on. The windows are laid out at fixed
// places for a large screen; on a small one, or at a high scale, part of a
// window would open beyond the screen's edge with its buttons out of reach.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace halvane::platform {

// What becomes of a window taller or wider than the screen's available area.
enum class Overflow {
    // Cut to the area, it scrolls over its contents, which keep their laid-out
    // size, so none of its controls is lost: for windows laid out at fixed places.
    Scroll,
    // Made smaller to fit, for windows whose layout gives way.
    Shrink,
};

// On the window's first show only, fits its frame, title bar and borders
// included, onto the available area of the screen `screen` names (the
// window's own when it names none): a window that fits stays at its place,
// one that does not is moved the least distance that brings it on. The
// frame is known only once the window system has framed the window, so it is
// estimated at first and put right as soon as it is known. Later shows leave
// the window where the user put it.
void FitOnFirstShow(QWidget* window, std::function<QScreen*()> screen = {},
                    Overflow overflow = Overflow::Scroll);

// The widget holding a window's controls at their laid-out size: the window
// itself, or the scrolled contents of a window that had to be cut.
QWidget* ClientArea(QWidget* window);

}  // namespace halvane::platform
