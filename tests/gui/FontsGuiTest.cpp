#include "app/Application.hpp"
#include "gui/AutoSizeLabel.hpp"

#include <gtest/gtest.h>

namespace halvane {
namespace {

// Every fixed caption (not a value, whose text changes) stays inside the
// width the layout gives it, in whichever face the desktop supplies, give or
// take the two pixels of a short unit word's last letter.
TEST(Fonts, EveryCaptionFitsItsLaidOutWidth)
{
    HalvaneApplication windows;
    std::vector<QWidget*> all{&windows.inputWindow()};
    for (Design design : {Design::OldWide, Design::OldNarrow, Design::NewWide, Design::NewNarrow})
        all.push_back(&windows.resultsWindow(design));
    constexpr int kSlack = 2;
    int checked = 0;
    for (QWidget* window : all) {
        window->show();  // labels take their size when first shown
        for (const auto* label : window->findChildren<platform::AutoSizeLabel*>()) {
            if (label->objectName().endsWith(QStringLiteral("Value")) ||
                label->anchor() != platform::Align::Left)
                continue;
            ++checked;
            EXPECT_LE(label->width(), label->laidOut().width + kSlack)
                << window->objectName().toStdString() << "." << label->objectName().toStdString()
                << " \"" << label->text().toStdString() << "\"";
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace halvane
