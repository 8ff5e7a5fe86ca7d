// The windows for a keyboard and a screen reader: results come up without
// taking the keyboard from the input window, a key brings them to it, the
// results windows answer Enter, Esc, Ctrl+W and Ctrl+P, and every field and
// value is read out with what it is.
#include "app/Application.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "support/Widgets.hpp"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using testing::Find;

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        input_.show();
        input_.activateWindow();
        QApplication::setActiveWindow(&input_);
        frequency_->setFocus();
    }
    void calculate() { QTest::keyClick(frequency_, Qt::Key_Return); }
    ResultsWindow& oldWide() { return windows_.resultsWindow(Design::OldWide); }

    HalvaneApplication windows_;
    THalvaneForm& input_ = windows_.inputWindow();
    QLineEdit* frequency_ = Find<QLineEdit>(&input_, QStringLiteral("FrequencyEdit"));
};

TEST_F(Keyboard, ResultsShowWithoutTakingTheFocusFromTheField)
{
    calculate();
    // Let any activation the window system queued arrive.
    QCoreApplication::processEvents();
    ASSERT_TRUE(oldWide().isVisible());
    EXPECT_TRUE(oldWide().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &input_);
    EXPECT_EQ(QApplication::focusWidget(), frequency_);
    // Typing goes on where it was: into the field, not onto Print.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_EQ(frequency_->text(), QStringLiteral("1.2965"));
}

TEST_F(Keyboard, CtrlRBringsTheLatestResultsToTheKeyboard)
{
    calculate();
    QTest::keyClick(frequency_, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&oldWide()));
    // Closed with OK, the latest results come back on the same key.
    oldWide().close();
    QApplication::setActiveWindow(&input_);
    QTest::keyClick(frequency_, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(oldWide().isVisible());
}

TEST_F(Keyboard, EscAndCtrlWCloseAResultsWindowAndEnterPressesTheFocusedButton)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;  // a button, or none
    };
    // clang-format off
    const Case cases[]{
        {"Esc",          Qt::Key_Escape, {},                  nullptr},
        {"Ctrl+W",       Qt::Key_W,      Qt::ControlModifier, nullptr},
        {"Enter on OK",  Qt::Key_Return, {},                  "Button1"},
        {"Keypad Enter", Qt::Key_Enter,  {},                  "Button1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        calculate();
        ResultsWindow& window = oldWide();
        QApplication::setActiveWindow(&window);
        QWidget* target = &window;
        if (c.focus) {
            target = Find<QPushButton>(&window, QString::fromLatin1(c.focus));
            target->setFocus();
        }
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_FALSE(window.isVisible()) << c.name;
    }
}

TEST_F(Keyboard, CtrlPAndEnterOnPrintPrintAsPrintDoes)
{
    calculate();
    ResultsWindow& window = oldWide();
    QApplication::setActiveWindow(&window);
    auto* print = Find<QPushButton>(&window, QStringLiteral("PrintButton"));
    QSignalSpy pressed(print, &QPushButton::clicked);
    print->setFocus();
    // Without a printer each attempt ends in the error box; with one, a page.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}},
          std::pair{Qt::Key_P, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
        const auto box = testing::RunClosingErrorBox(
            [&, key = key, modifiers = modifiers] { QTest::keyClick(print, key, modifiers); });
        if (box) {
            EXPECT_EQ(box->text, QStringLiteral("There is no default printer currently selected."));
        }
    }
    EXPECT_EQ(pressed.count(), 1);  // Enter pressed the button; Ctrl+P printed directly
    EXPECT_TRUE(window.isVisible());
}

TEST(ScreenReader, FieldsAreReadWithTheirCaptionAndUnit)
{
    HalvaneApplication windows;
    THalvaneForm& input = windows.inputWindow();
    input.show();
    // clang-format off
    const struct { const char* edit; const char* name; } rows[]{
        {"FrequencyEdit",    "Required Frequency, GHz"},
        {"BoomDiameterEdit", "Boom diameter, mm"},
        {"RodDiameterEdit",  "Rod Diameter, mm"},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(AccessibleName(Find<QLineEdit>(&input, QString::fromLatin1(row.edit))),
                  QString::fromLatin1(row.name));
}

TEST(ScreenReader, ValuesAreReadAsCaptionTextAndUnitAndFollowTheText)
{
    HalvaneApplication windows;
    ResultsWindow& window = windows.resultsWindow(Design::OldWide);
    window.ShowResults(Calculate(FieldNumbers{}, {}), {});
    EXPECT_EQ(window.accessibleDescription(), QStringLiteral("Old wide-band design"));
    const auto name = [&](const char* label) {
        return AccessibleName(Find<platform::AutoSizeLabel>(&window, QString::fromLatin1(label)));
    };
    EXPECT_EQ(name("BoomCFValue"), QStringLiteral("Boom CF: 0.0000"));
    EXPECT_EQ(name("BoomCFPercentValue"), QStringLiteral("Boom CF percent: 0.0000 %"));
    EXPECT_EQ(name("D03SpacingValue"), QStringLiteral("D03 position: 196.8 mm"));
    EXPECT_EQ(name("D01toD12Value"), QStringLiteral("D01 to D12: 212.5 mm"));

    window.ShowResults(Calculate(FieldNumbers{.Frequency = 2.32L}, {}), {.IsInches = true});
    const QString d03 = name("D03SpacingValue");
    EXPECT_TRUE(d03.startsWith(QStringLiteral("D03 position: "))) << d03.toStdString();
    EXPECT_TRUE(d03.endsWith(QStringLiteral(" inches"))) << d03.toStdString();
    // The shown text is the word after the last ": ".
    EXPECT_EQ(d03.section(QStringLiteral(": "), -1).section(QLatin1Char(' '), 0, 0),
              Find<platform::AutoSizeLabel>(&window, QStringLiteral("D03SpacingValue"))->text());
}

}  // namespace
}  // namespace halvane
