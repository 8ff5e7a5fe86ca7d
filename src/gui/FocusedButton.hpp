// Enter on a focused push button presses it, as Space does. Qt leaves Enter
// to a dialog's default button; these windows are no dialogs, and a builder
// who tabs to a button expects Enter to press it.
#pragma once

class QKeyEvent;
class QWidget;

namespace halvane::platform {

// True when `event` is Enter with a push button of `window` in the focus: the
// button is clicked and the event taken.
bool PressFocusedButton(QWidget* window, QKeyEvent* event);

}  // namespace halvane::platform
