#include "app/Application.hpp"
#include "support/Widgets.hpp"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(Application, CreatesTheInputWindowAndFourHiddenResultsWindows)
{
    HalvaneApplication windows;
    EXPECT_EQ(windows.inputWindow().objectName(), "HalvaneForm");
    for (Design design : {Design::OldWide, Design::OldNarrow, Design::NewWide, Design::NewNarrow}) {
        EXPECT_FALSE(windows.resultsWindow(design).isVisible());
        EXPECT_EQ(windows.resultsWindow(design).design(), design);
    }
}

}  // namespace
}  // namespace halvane
