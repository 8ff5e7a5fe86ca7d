#include "app/Application.hpp"
#include "gui/LocaleWatcher.hpp"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// --help is also the source of the manual page (help2man, at build time):
// plain lines, sections headed "Name:" at the left margin.
constexpr const char* kHelp =
    "Usage: halvane [QT-OPTION]...\n"
    "Scales the four loop-Yagi reference designs for 1.296 GHz (old and new, wide-band and\n"
    "narrow-band) to the frequency you need, corrected for your boom and element material,\n"
    "and shows every dimension in millimetres or inches in a window that can be printed.\n"
    "\n"
    "Options:\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "The standard options of Qt programs are accepted too, among them:\n"
    "  -platform NAME    the display platform: xcb, wayland or offscreen\n"
    "  -style NAME       the widget style, such as fusion\n"
    "  -reverse          lay the windows out from right to left\n"
    "\n"
    "Numbers are typed with the decimal separator of your regional settings. The same\n"
    "calculation without a desktop, as text, CSV or JSON: halvane-calc.\n";

constexpr const char* kVersion = "halvane " HALVANE_VERSION "\n";

// Writes `text` to standard output; a full disk or a closed pipe is a
// failure, not a silent success.
int PrintAndExit(const char* text)
{
    const std::size_t size = std::strlen(text);
    if (std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0)
        return 0;
    std::fputs("halvane: cannot write to standard output\n", stderr);
    return 1;
}

// The text that --help or --version asks for, whichever comes first, or
// nullptr when the window is wanted. Everything else is left to Qt.
const char* InformationAskedFor(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
            return kHelp;
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0)
            return kVersion;
    }
    return nullptr;
}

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
    // Before QApplication, which needs a display.
    if (const char* text = InformationAskedFor(argc, argv))
        return PrintAndExit(text);
    if (!HasDisplay()) {
        std::fputs(
            "halvane: no graphical display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
            "Run it from a desktop session, or under a virtual display: "
            "xvfb-run -a halvane\n",
            stderr);
        return 1;
    }
    // The name is the window captions' and the error box's; no display name,
    // so that they stay "halvane" whatever the program file is called.
    QApplication::setApplicationName(QStringLiteral("halvane"));
    QApplication::setOrganizationName(QStringLiteral("Halvane"));
    QApplication::setApplicationVersion(QStringLiteral(HALVANE_VERSION));
    // Ties the windows to the menu entry and its icon under Wayland.
    QApplication::setDesktopFileName(QStringLiteral(HALVANE_APP_ID));
    QApplication app(argc, argv);
    halvane::SetUpApplication();
    halvane::platform::LocaleWatcher localeWatcher;
    halvane::HalvaneApplication windows;
    windows.inputWindow().show();
    windows.buildResultsWindowsLater();
    return QApplication::exec();
}
