// The windows on the screens they open on, run once per screen of the
// configuration files beside this one (CTest passes each to the offscreen
// platform): every window's frame lies on the screen's available area, where
// it fits at its laid-out place it stays there, and a window too tall for the
// screen scrolls over its contents at their full size, buttons included. The
// Build window, whose layout gives way, is made to fit with every control.
#include "app/Application.hpp"
#include "core/DesignRegistry.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/ScreenFit.hpp"
#include "gui/WindowLayout.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using testing::Find;

// A window's laid-out place (its frame's top left) and size, before it is
// first shown.
struct LaidOut {
    QPoint at;
    QSize client;
};

LaidOut LaidOutPlace(const QWidget& window)
{
    return {window.pos(), window.size()};
}

void ExpectFitsTheScreen(QWidget& window, const LaidOut& laidOut)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    SCOPED_TRACE(window.objectName().toStdString());
    // The frame, title bar included, as the window system framed it.
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "frame off the screen";
    QWidget* client = platform::ClientArea(&window);
    // The controls keep their laid-out place and size whether or not the
    // window scrolls.
    EXPECT_EQ(client->size(), laidOut.client);
    const QRect laidOutFrame(laidOut.at, laidOut.client + (frame.size() - window.size()));
    if (available.contains(laidOutFrame)) {
        EXPECT_EQ(frame.topLeft(), laidOut.at) << "moved although it fits where it was laid out";
    }
    const bool sizeFits =
        laidOutFrame.width() <= available.width() && laidOutFrame.height() <= available.height();
    if (sizeFits) {
        EXPECT_EQ(client, &window) << "scrolls although it fits";
        EXPECT_EQ(window.size(), laidOut.client);
    } else {
        EXPECT_NE(client, &window) << "cut without scroll bars";
        EXPECT_NE(window.findChild<QScrollArea*>(QStringLiteral("ClientScrollArea")), nullptr);
    }
}

TEST(ScreenFit, EveryWindowOpensOnTheScreenWithItsControlsWithinReach)
{
    HalvaneApplication windows;
    THalvaneForm& input = windows.inputWindow();
    const LaidOut inputLaidOut = LaidOutPlace(input);
    input.show();
    ExpectFitsTheScreen(input, inputLaidOut);

    for (const DesignEntry& entry : Designs()) {
        ResultsWindow& window = windows.resultsWindow(entry.design);
        const LaidOut laidOut = LaidOutPlace(window);
        window.ShowResults(Calculate(FieldNumbers{}, {}), {});
        ExpectFitsTheScreen(window, laidOut);
        // Print and OK are there to scroll to, at their laid-out places.
        auto* print = Find<QPushButton>(&window, QStringLiteral("PrintButton"));
        auto* ok = Find<QPushButton>(&window, QStringLiteral("Button1"));
        ASSERT_TRUE(print && ok);
        EXPECT_EQ(print->parentWidget(), platform::ClientArea(&window));
        EXPECT_TRUE(platform::ClientArea(&window)->rect().contains(ok->geometry()));
    }
}

TEST(ScreenFit, AWindowTheUserMovedStaysWhereItWasPut)
{
    HalvaneApplication windows;
    ResultsWindow& window = windows.resultsWindow(Design::NewNarrow);
    const TScalingData data = Calculate(FieldNumbers{}, {});
    window.ShowResults(data, {});
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint put = available.topLeft() + QPoint(3, 5);
    window.move(put);
    window.hide();
    window.ShowResults(data, {});
    EXPECT_EQ(window.pos(), put);
}

TEST(ScreenFit, TheBuildWindowOpensOnTheScreenWithEveryControlWithinReach)
{
    const testing::ScopedSettings settings;
    HalvaneApplication windows;
    ResultsWindow& results = windows.resultsWindow(Design::OldWide);
    results.ShowResults(Calculate(FieldNumbers{}, {}), {});
    QTest::mouseClick(Find<QPushButton>(&results, QStringLiteral("BuildButton")), Qt::LeftButton);
    BuildWindow* build = results.buildWindow();
    ASSERT_TRUE(build);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(build));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(build->frameGeometry())) << "frame off the screen";

    // Every control of every tab lies inside the window at no less than the
    // size it asks for.
    auto* tabs = Find<QTabWidget>(build, QStringLiteral("BuildTabs"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        for (QWidget* control : build->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(build) || control->objectName().isEmpty() ||
                control->objectName().startsWith(QLatin1String("qt_")) ||
                !(control->inherits("QAbstractButton") || control->inherits("QAbstractSpinBox") ||
                  control->inherits("QComboBox")))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect place(control->mapTo(build, QPoint(0, 0)), control->size());
            EXPECT_TRUE(build->rect().contains(place));
            EXPECT_GE(control->height(), control->minimumSizeHint().height());
        }
    }
    // The tables share the height, each with rows enough to read it as a list.
    tabs->setCurrentIndex(int(BuildWindow::Tab::CutList));
    QApplication::processEvents();
    for (const char* name : {"PartsTable", "ElementsTable"}) {
        auto* table = Find<QTableView>(build, QString::fromLatin1(name));
        ASSERT_TRUE(table);
        EXPECT_GE(table->viewport()->height(), 5 * table->verticalHeader()->defaultSectionSize())
            << name;
    }
}

}  // namespace
}  // namespace halvane
