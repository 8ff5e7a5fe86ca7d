#include "app/Application.hpp"
#include "gui/LocaleWatcher.hpp"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts with a long report when it finds no display; say it plainly.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs(
            "halvane: no graphical display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
            "Run it from a desktop session, or under a virtual display: "
            "xvfb-run -a ./run\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    halvane::SetUpApplication();
    halvane::platform::LocaleWatcher localeWatcher;
    halvane::HalvaneApplication windows;
    windows.inputWindow().show();
    windows.buildResultsWindowsLater();
    return QApplication::exec();
}
