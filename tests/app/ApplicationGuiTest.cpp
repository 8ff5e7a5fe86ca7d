/*
 * GUI tests for the application's windows. They check that the input window and four hidden
 * results windows exist, each holding its own design, and that setup gives windows an icon at 16
 * and 32 pixels. They also check that one calculation per design, made from the input window,
 * fills that design's own window. Select and Type drive the form with mouse clicks and key
 * presses, so its handlers run as they would for a user.
 */
#include "app/Application.hpp"
#include "gui/RadioGroup.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using testing::Find;

// The order of the designs does not matter to the checks; each one is looked up separately.
constexpr Design kDesigns[] = {Design::OldWide, Design::OldNarrow, Design::NewWide,
                               Design::NewNarrow};

TEST(Application, CreatesTheInputWindowAndFourHiddenResultsWindows)
{
    HalvaneApplication windows;
    EXPECT_EQ(windows.inputWindow().objectName(), "HalvaneForm");
    for (Design design : kDesigns) {
        EXPECT_FALSE(windows.resultsWindow(design).isVisible());
        EXPECT_EQ(windows.resultsWindow(design).design(), design);
    }
}

// The windows' icon comes from the PNGs rendered at build time; a resource
// that the linker drops leaves every window with the window manager's blank.
TEST(Application, SetUpGivesEveryWindowTheIconAtTheSmallSizesTitleBarsUse)
{
    SetUpApplication();
    const QIcon icon = QApplication::windowIcon();
    // The size checks below mean nothing for a null icon, so the test stops here.
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32)})
        EXPECT_TRUE(sizes.contains(size)) << size.width() << " px is missing";
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    HalvaneApplication windows;
    // Equal cache keys show that the window uses the application's icon itself.
    EXPECT_EQ(windows.inputWindow().windowIcon().cacheKey(), icon.cacheKey());
}

void Select(QWidget* form, const char* group, int item)
{
    QRadioButton* button = Find<platform::RadioGroup>(form, group)->item(item);
    // The click lands near the left edge, on the indicator. The button's centre can fall past a
    // short caption, where a radio button ignores clicks.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Type(QWidget* form, const char* edit, const QString& text)
{
    auto* field = Find<QLineEdit>(form, edit);
    // Selecting all first makes the typed text replace the field's contents instead of being added
    // to them.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// One calculation per design from the input window, each with other types
// and another unit: all four windows stay open, each with its own results.
TEST(Application, EachDesignKeepsItsOwnWindowWithItsOwnLastCalculation)
{
    HalvaneApplication windows;
    QWidget* form = &windows.inputWindow();
    form->show();

    // aerial, element, boom and units are item indices within their radio groups; frequencyText is
    // the value the results window should show.
    struct Step {
        Design design;
        int aerial;
        bool twelveOrLess;
        const char* frequency;
        int element;
        int boom;
        int units;
        const char* frequencyText;
    };
    // clang-format off
    const Step steps[] = {
        {Design::OldWide,   0, false, "1.296",  0, 0, 0, "1.2960"},
        {Design::OldNarrow, 1, false, "2.32",   1, 0, 1, "2.3200"},
        {Design::NewWide,   0, true,  "10.368", 1, 1, 1, "10.3680"},
        {Design::NewNarrow, 1, true,  "5.76",   0, 1, 0, "5.7600"},
    };
    // clang-format on
    auto* twelveOrLess = Find<QCheckBox>(form, "OldNewCheckBox");
    for (const Step& step : steps) {
        Select(form, "AerialGroup", step.aerial);
        // The checkbox is set directly rather than clicked, since only its final state matters to
        // the calculation.
        twelveOrLess->setChecked(step.twelveOrLess);
        Select(form, "ElementTypeGroup", step.element);
        Select(form, "BoomTypeGroup", step.boom);
        Select(form, "MeasurementGroup", step.units);
        Type(form, "FrequencyEdit", QString::fromLatin1(step.frequency));
        const auto error = testing::RunClosingErrorBox(
            [&] { QTest::mouseClick(Find<QPushButton>(form, "CalculateButton"), Qt::LeftButton); });
        // An error from the click stops the test with its text before the next design is tried.
        ASSERT_FALSE(error) << error->text.toStdString();
    }

    // The checks run only after all four calculations, so they would catch a later calculation
    // overwriting an earlier design's window.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frequency);
        const ResultsWindow& window = windows.resultsWindow(step.design);
        EXPECT_TRUE(window.isVisible());
        // The frequency is shown with four decimals, for example "1.296" as "1.2960".
        EXPECT_EQ(Find<QLabel>(&window, "FrequencyValue")->text(), step.frequencyText);
        // Index 1 means strip elements, a square boom and inches, as set in the steps above.
        const bool strip = step.element == 1;
        const bool square = step.boom == 1;
        const bool inches = step.units == 1;
        // A value label shows only for the element shape chosen, and the unit labels only for the
        // units chosen.
        EXPECT_EQ(Find<QLabel>(&window, "ElementWidthValue")->isVisible(), strip);
        EXPECT_EQ(Find<QLabel>(&window, "ElementDiameterValue")->isVisible(), !strip);
        EXPECT_EQ(Find<QLabel>(&window, "BoomWidthValue")->isVisible(), square);
        EXPECT_EQ(Find<QLabel>(&window, "inchesLabel1")->isVisible(), inches);
        EXPECT_EQ(Find<QLabel>(&window, "mmLabel8")->isVisible(), !inches);
    }
}

}  // namespace
}  // namespace halvane
