// The windows on the screens they open on, run once per screen of the
// configuration files beside this one (CTest passes each to the offscreen
// platform): every window's frame lies on the screen's available area, where
// it fits at its laid-out place it stays there, and a window too tall for the
// screen scrolls over its contents at their full size, buttons included.
#include "app/Application.hpp"
#include "core/DesignRegistry.hpp"
#include "gui/ScreenFit.hpp"
#include "gui/WindowLayout.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using testing::Find;

QRect Frame(const QWidget& window)
{
    return {window.pos(), window.size() + platform::kFrameAllowance};
}

// A window's laid-out outer size and place, before it is first shown.
struct LaidOut {
    QRect frame;
    QSize client;
};

void ExpectFitsTheScreen(QWidget& window, const LaidOut& laidOut)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    SCOPED_TRACE(window.objectName().toStdString());
    EXPECT_TRUE(available.contains(Frame(window))) << "frame off the screen";
    QWidget* client = platform::ClientArea(&window);
    // The controls keep their laid-out place and size whether or not the
    // window scrolls.
    EXPECT_EQ(client->size(), laidOut.client);
    if (available.contains(laidOut.frame)) {
        EXPECT_EQ(Frame(window), laidOut.frame) << "moved although it fits where it was laid out";
    }
    const bool sizeFits =
        laidOut.frame.width() <= available.width() && laidOut.frame.height() <= available.height();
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
    const LaidOut inputLaidOut{Frame(input), input.size()};
    input.show();
    ExpectFitsTheScreen(input, inputLaidOut);

    for (const DesignEntry& entry : Designs()) {
        ResultsWindow& window = windows.resultsWindow(entry.design);
        const LaidOut laidOut{Frame(window), window.size()};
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

}  // namespace
}  // namespace halvane
