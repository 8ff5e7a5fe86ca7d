// The one place where failures are caught: every event handler runs inside
// RunHandler, which shows a failure's message in the error box and returns,
// leaving the windows usable. No exception crosses the event loop.
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace halvane::platform {

// A modal box captioned with the application's name (or with what
// SetErrorBoxCaption gave the parent's window), with an error icon, the
// message (a period added as the error texts expect) and one OK button.
void ShowErrorBox(QWidget* parent, const QString& message);

// The caption of the error boxes of `window` and of everything in it.
void SetErrorBoxCaption(QWidget* window, const QString& caption);

void ShowErrorBox(QWidget* parent, const std::exception& error);

template <class Handler>
void RunHandler(QWidget* window, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(window, error);
    } catch (...) {
        ShowErrorBox(window, QStringLiteral("Unexpected failure"));
    }
}

}  // namespace halvane::platform
