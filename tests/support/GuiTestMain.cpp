// Runs the GUI suites under Qt's offscreen platform (unless QT_QPA_PLATFORM
// says otherwise) in a fixed locale, so results don't depend on the machine.
#include "gui/LocaleWatcher.hpp"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Settings and files go to the test mode's folders, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("halvane"));
    QApplication::setOrganizationName(QStringLiteral("Halvane"));
    halvane::platform::LocaleWatcher::Refresh();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
