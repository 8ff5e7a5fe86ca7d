// The program's start as a whole: the same start sequence as halvane (the
// application, the input window, the event loop, the results windows built
// once the input window has painted), quitting as soon as the input window
// has been exposed.
#include "app/Application.hpp"
#include "gui/LocaleWatcher.hpp"

#include "QuitWhenExposed.hpp"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    halvane::SetUpApplication();
    halvane::platform::LocaleWatcher localeWatcher;
    halvane::HalvaneApplication windows;
    QuitWhenExposed quitter;
    windows.inputWindow().installEventFilter(&quitter);
    windows.inputWindow().show();
    windows.buildResultsWindowsLater();
    return QApplication::exec();
}
