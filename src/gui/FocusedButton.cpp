/*
 * Turns Return or Enter into a click on the window's focused push button; false leaves the event
 * to the caller's own key handling.
 */
#include "gui/FocusedButton.hpp"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace halvane::platform {

bool PressFocusedButton(QWidget* window, QKeyEvent* event)
{
    // Return is the main keyboard's key, Enter the keypad's; both count.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    if (button == nullptr)
        return false;
    button->click();
    event->accept();
    return true;
}

}  // namespace halvane::platform
