/*
 * Drives the input window, THalvaneForm, with real mouse and key events and checks its layout,
 * focus order, unit conversion, error boxes and the calls it makes to its result sink. The fixture
 * builds a fresh form for each test, and that form's sink appends every call to `calls`. A
 * zero-interval timer fails the test and closes any modal box that no test asked for, and
 * expectBox pauses that timer while an expected box is captured. The state helpers read edit
 * texts, the visible alternative controls, the unit selection and the inch flag, so a test can
 * compare them before and after an action.
 */
#include "gui/InputWindow.hpp"

#include "gui/LocaleWatcher.hpp"
#include "gui/RadioGroup.hpp"
#include "support/ScopedLocale.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvane {
namespace {

using platform::RadioGroup;
using testing::Find;
using testing::RunClosingErrorBox;
using testing::SeenBox;

// Qt values as readable text for the failure messages.
std::string Text(const QString& text)
{
    return text.toStdString();
}
// Joined with " | " so a whole list compares as one string and a mismatch prints every item.
std::string Text(const QStringList& list)
{
    return list.join(" | ").toStdString();
}
std::string Text(QPoint point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString();
}
std::string Text(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
}
std::string Text(const QRect& box)
{
    // Top-left corner then size, e.g. QRect(16, 8, 322, 23) gives "16,8 322 x 23".
    return Text(box.topLeft()) + " " + Text(box.size());
}
std::string Text(const QColor& colour)
{
    return colour.name().toStdString();
}

// One recorded call to the form's result sink, kept in the order the form made the calls.
struct SinkCall {
    Design design;
    TScalingData data;
    ModeFlags flags;
};

// The controls that are shown or hidden as alternatives.
const QStringList kSwitchedControls = {
    "BoomDiameterLabel", "BoomWidthLabel",   "BoomDiameterEdit", "BoomWidthEdit",
    "DiameterLabel",     "ThicknessLabel",   "RodDiameterEdit",  "ElementThicknessEdit",
    "WidthLabel",        "ElementWidthEdit", "mmLabel2",         "inchesLabel2",
    "mmLabel3",          "inchesLabel3",     "mmLabel4",         "inchesLabel4"};

// This order fixes the order of FormState::texts, so two states compare field by field.
const QStringList kEdits = {"FrequencyEdit",   "BoomDiameterEdit",     "BoomWidthEdit",
                            "RodDiameterEdit", "ElementThicknessEdit", "ElementWidthEdit"};

// Everything a unit change may touch.
struct FormState {
    // Edit texts, in kEdits order.
    QStringList texts;
    QStringList visible;
    // Index of the selected MeasurementGroup item: 0 for "mm", 1 for "inches".
    int unit;
    // Read from form->flags(), apart from the radio selection above, so the two can be checked
    // against each other.
    bool isInches;

    // The defaulted comparison covers every member, so one EXPECT_EQ on two states checks texts,
    // visibility, unit and flag together.
    friend bool operator==(const FormState&, const FormState&) = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a FormState when a
// comparison of states fails.
void PrintTo(const FormState& state, std::ostream* out)
{
    *out << "texts [" << state.texts.join(", ").toStdString() << "] visible ["
         << state.visible.join(", ").toStdString() << "] unit " << state.unit << " IsInches "
         << state.isInches;
}

// The box must carry the application's caption and the critical icon, and its only button must be
// OK. The ASSERT returns from this helper only, so the calling test goes on after a missing box.
void ExpectErrorBox(const std::optional<SeenBox>& box, const char* text)
{
    ASSERT_TRUE(box.has_value()) << "no error box for " << text;
    EXPECT_EQ(Text(box->caption), "halvane");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(Text(box->buttons), Text(QStringList{"OK"}));
    EXPECT_EQ(Text(box->text), text);
}

class HalvaneFormGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A box that no test expects would block the run for ever: fail and close it.
        unexpectedBox_.setInterval(0);
        // A zero-interval timer fires each time the event loop runs, including the nested loop of
        // a modal box. An unwanted box is therefore found soon after it opens, instead of blocking
        // the run.
        QObject::connect(&unexpectedBox_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
                // A box without buttons is rejected; otherwise its first button is clicked. Either
                // way the modal loop that holds up the test ends.
                box->buttons().isEmpty() ? box->reject() : box->buttons().front()->click();
            }
        });
        // Started before Open, so a box raised while the window is being built is caught too.
        unexpectedBox_.start();
        Open();
    }

    // The guard timer is stopped while the action runs so it cannot close the expected box first.
    // RunClosingErrorBox returns the box it saw, or nothing when none opened. The timer then
    // restarts for the rest of the test.
    std::optional<SeenBox> expectBox(const std::function<void()>& action)
    {
        unexpectedBox_.stop();
        auto seen = RunClosingErrorBox(action);
        unexpectedBox_.start();
        return seen;
    }

    // A fresh window, shown and active, as at start.
    void Open()
    {
        // Each call replaces the window and empties the list of sink calls, so a test that loops
        // over rows starts every row from the start state.
        form.reset();
        calls.clear();
        form = std::make_unique<THalvaneForm>(
            [this](Design design, const TScalingData& data, ModeFlags flags) {
                calls.push_back({design, data, flags});
            });
        form->show();
        form->activateWindow();
        // Focus and key tests need the window to be active; the assertion records a failure if it
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks up a child of the current form by object name, cast to T; T defaults to QWidget where
    // no particular type is needed.
    template <class T = QWidget>
    T* find(const QString& name)
    {
        return Find<T>(form.get(), name);
    }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    RadioGroup* group(const QString& name) { return find<RadioGroup>(name); }

    // Clicks on the item's indicator, which is inside its click area however
    // short the item's text.
    void choose(const QString& groupName, int item)
    {
        // A missing item ends only this helper; the choice is then not made and the test's own
        // checks fail.
        QRadioButton* button = group(groupName)->item(item);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    void type(const QString& editName, const QString& text)
    {
        QLineEdit* field = edit(editName);
        field->setFocus();
        // Selecting everything and then pressing Delete empties the field, so the typed text
        // replaces the start text rather than joining it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Types into a field that the start state hides, by showing it first.
    void typeHidden(const QString& editName, const QString& text)
    {
        // Only the two strip edits sit behind the element type; any other name is treated as a
        // boom edit, shown by item 1 of BoomTypeGroup, e.g. BoomWidthEdit.
        const bool strip = editName == "ElementThicknessEdit" || editName == "ElementWidthEdit";
        const QString modeGroup = strip ? "ElementTypeGroup" : "BoomTypeGroup";
        choose(modeGroup, 1);
        type(editName, text);
        // Going back to item 0 restores the start mode, so the typed field is hidden again while
        // the test goes on.
        choose(modeGroup, 0);
    }

    void clickCalculate()
    {
        QTest::mouseClick(find<QPushButton>("CalculateButton"), Qt::LeftButton);
    }

    // Names come out in kSwitchedControls order, so the expected lists must follow that order, not
    // the order on screen.
    QStringList visibleSwitched()
    {
        QStringList names;
        for (const QString& name : kSwitchedControls)
            if (find(name)->isVisible())
                names << name;
        return names;
    }

    // Reads from the widgets at call time, so two calls around an action show exactly what that
    // action changed.
    FormState state()
    {
        FormState s;
        for (const QString& name : kEdits)
            s.texts << edit(name)->text();
        s.visible = visibleSwitched();
        s.unit = group("MeasurementGroup")->itemIndex();
        s.isInches = form->flags().IsInches;
        return s;
    }

    std::unique_ptr<THalvaneForm> form;
    std::vector<SinkCall> calls;

private:
    QTimer unexpectedBox_;
};

// The control (a radio group for its buttons) that holds the focus widget.
QString ControlOf(const QWidget* widget)
{
    if (!widget)
        return "(none)";
    // A radio button is reported by its group's name, so several buttons of one group count as one
    // control; a null widget gives "(none)".
    if (auto* owner = qobject_cast<RadioGroup*>(widget->parentWidget()))
        return owner->objectName();
    return widget->objectName();
}

TEST_F(HalvaneFormGuiTest, OpensAsTheHalvaneWindowAtItsPlaceAndSize)
{
    EXPECT_EQ(Text(form->objectName()), "HalvaneForm");
    EXPECT_EQ(Text(form->windowTitle()), "Halvane");
    EXPECT_EQ(Text(form->pos()), Text(QPoint(194, 105)));
    EXPECT_EQ(Text(form->size() + platform::kFrameAllowance), Text(QSize(371, 477)));
    EXPECT_EQ(form->font().pixelSize(), 11);
    // Window and button backgrounds must be one colour, compared by colour name.
    EXPECT_EQ(Text(form->palette().color(QPalette::Window)),
              Text(form->palette().color(QPalette::Button)));
    EXPECT_TRUE(form->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(HalvaneFormGuiTest, StartsWithEveryLabelCaptionedPlacedAndShownAsLaidOut)
{
    // Hidden alternatives share the place of the shown ones, e.g. BoomWidthLabel and
    // BoomDiameterLabel both sit at 32,76, and each inches label sits over its mm label at left
    // 200.
    struct Row {
        const char* name;
        const char* caption;
        int left;
        int top;
        bool visible;
    };
    // clang-format off
    const Row rows[] = {
        {"FrequencyLabel",    "Required Frequency", 32,  48,  true},
        {"GHzLabel",          "GHz",                200, 48,  true},
        {"BoomDiameterLabel", "Boom diameter",      32,  76,  true},
        {"BoomWidthLabel",    "Boom width",         32,  76,  false},
        {"mmLabel2",          "mm",                 200, 76,  true},
        {"inchesLabel2",      "inches",             200, 76,  false},
        {"DiameterLabel",     "Rod Diameter",       32,  104, true},
        {"ThicknessLabel",    "Element Thickness",  32,  104, false},
        {"mmLabel3",          "mm",                 200, 104, true},
        {"inchesLabel3",      "inches",             200, 104, false},
        {"WidthLabel",        "Element Width",      32,  128, false},
        {"mmLabel4",          "mm",                 200, 128, false},
        {"inchesLabel4",      "inches",             200, 128, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Tags each failure with the row's control name.
        SCOPED_TRACE(row.name);
        auto* label = find<QLabel>(row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Text(label->text()), row.caption);
        EXPECT_EQ(Text(label->pos()), Text(QPoint(row.left, row.top)));
        EXPECT_EQ(label->isVisible(), row.visible);
    }
}

TEST_F(HalvaneFormGuiTest, CentresTheUnderlinedTitleInItsBox)
{
    auto* title = find<QLabel>("Label1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Text(title->text()), "Brask Halvane Dimension Scaling Program");
    EXPECT_EQ(Text(title->geometry()), Text(QRect(16, 8, 322, 23)));
    // The alignment is a set of flags, so only the horizontal-centre bit is tested.
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_TRUE(title->font().underline());
    EXPECT_TRUE(title->isVisible());
}

TEST_F(HalvaneFormGuiTest, StartsWithEveryEditHoldingItsStartTextInPlace)
{
    struct Row {
        const char* name;
        const char* text;
        QRect box;
        bool visible;
    };
    // clang-format off
    const Row rows[] = {
        {"FrequencyEdit",        "1.296", {144, 44,  49, 21}, true},
        {"BoomDiameterEdit",     "12.7",  {144, 72,  49, 21}, true},
        {"BoomWidthEdit",        "12.7",  {144, 72,  49, 21}, false},
        {"RodDiameterEdit",      "2.4",   {144, 102, 49, 21}, true},
        {"ElementThicknessEdit", "0.5",   {144, 102, 49, 21}, false},
        {"ElementWidthEdit",     "5.0",   {144, 126, 49, 21}, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit* field = edit(row.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(Text(field->text()), row.text);
        EXPECT_EQ(Text(field->geometry()), Text(row.box));
        EXPECT_EQ(field->isVisible(), row.visible);
    }
}

TEST_F(HalvaneFormGuiTest, StartsWithTheFirstItemOfEveryGroupSelected)
{
    struct Row {
        const char* name;
        const char* caption;
        QStringList items;
        QRect box;
    };
    // clang-format off
    const Row rows[] = {
        {"AerialGroup",      "Aerial Type",       {"Wide-band", "Narrow-band"}, {32,  160, 97,  57}},
        {"ElementTypeGroup", "Element Type",      {"Rod", "Strip"},             {152, 160, 81,  57}},
        {"BoomTypeGroup",    "Boom Type",         {"Round", "Square"},          {248, 160, 73,  57}},
        {"MeasurementGroup", "Measurement Units", {"mm", "inches"},             {32,  312, 105, 57}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RadioGroup* radio = group(row.name);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(Text(radio->title()), row.caption);
        // ASSERT_EQ stops the test before the loop below can index row.items past its end.
        ASSERT_EQ(radio->count(), row.items.size());
        for (int i = 0; i < radio->count(); ++i) {
            EXPECT_EQ(Text(radio->item(i)->text()), Text(row.items[i]));
            // Inside the frame, clear of the caption.
            EXPECT_TRUE(radio->contentsRect().contains(radio->item(i)->geometry())) << i;
        }
        EXPECT_EQ(Text(radio->geometry()), Text(row.box));
        EXPECT_EQ(radio->itemIndex(), 0);
        EXPECT_TRUE(radio->isVisible());
    }
    // Each flag follows the second item of its group, so with every first item selected all three
    // flags start false.
    const ModeFlags flags = form->flags();
    EXPECT_FALSE(flags.IsStrip);
    EXPECT_FALSE(flags.IsSquareBoom);
    EXPECT_FALSE(flags.IsInches);
}

TEST_F(HalvaneFormGuiTest, StartsWithCalculateAsTheDefaultButtonAndTheBoxUnchecked)
{
    auto* calculate = find<QPushButton>("CalculateButton");
    auto* cancel = find<QPushButton>("CancelButton");
    auto* check = find<QCheckBox>("OldNewCheckBox");
    // All three controls are checked before any is used, so a missing one stops the test instead
    // of dereferencing null.
    ASSERT_TRUE(calculate && cancel && check);
    EXPECT_EQ(Text(calculate->text()), "Calculate");
    EXPECT_EQ(Text(calculate->geometry()), Text(QRect(64, 248, 73, 33)));
    EXPECT_TRUE(calculate->isDefault());
    EXPECT_EQ(Text(cancel->text()), "Exit");
    EXPECT_EQ(Text(cancel->geometry()), Text(QRect(184, 248, 73, 33)));
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_EQ(Text(check->text()), "12 Elements or less");
    EXPECT_EQ(Text(check->geometry()), Text(QRect(32, 376, 121, 17)));
    EXPECT_FALSE(check->isChecked());
    for (QWidget* widget : {static_cast<QWidget*>(calculate), static_cast<QWidget*>(cancel),
                            static_cast<QWidget*>(check)})
        EXPECT_TRUE(widget->isVisible());
}

TEST_F(HalvaneFormGuiTest, ChainsTheFocusThroughEveryControlInTabOrder)
{
    // The chain includes the hidden alternatives such as ElementThicknessEdit and BoomWidthEdit;
    // Tab passes over them while they are hidden, as the next test shows.
    const QStringList expected = {"ElementTypeGroup", "AerialGroup",          "FrequencyEdit",
                                  "BoomDiameterEdit", "ElementThicknessEdit", "RodDiameterEdit",
                                  "ElementWidthEdit", "BoomWidthEdit",        "BoomTypeGroup",
                                  "CalculateButton",  "MeasurementGroup",     "CancelButton",
                                  "OldNewCheckBox"};
    QStringList chain;
    // Starts at the first element-type button and follows nextInFocusChain until it comes back
    // round, so the list covers exactly one full cycle.
    QWidget* first = group("ElementTypeGroup")->item(0);
    QWidget* widget = first;
    do {
        // Only widgets that accept focus from Tab count; labels and frames in the chain are
        // skipped.
        if (widget->focusPolicy() & Qt::TabFocus) {
            const QString control = ControlOf(widget);
            // Consecutive buttons of one radio group map to the same name through ControlOf and
            // are kept once.
            if (chain.isEmpty() || chain.back() != control)
                chain << control;
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    EXPECT_EQ(Text(chain), Text(expected));
}

TEST_F(HalvaneFormGuiTest, TabVisitsTheShownControlsInOrderStartingWithTheElementType)
{
    // Eleven entries: the ten controls shown at start, then the element type again, which shows
    // that Tab wraps round; the hidden edits are never visited.
    const QStringList expected = {"ElementTypeGroup", "AerialGroup",      "FrequencyEdit",
                                  "BoomDiameterEdit", "RodDiameterEdit",  "BoomTypeGroup",
                                  "CalculateButton",  "MeasurementGroup", "CancelButton",
                                  "OldNewCheckBox",   "ElementTypeGroup"};
    // The focus right after opening must already be in the element type group, since its name is
    // the first entry expected.
    QStringList visited{ControlOf(QApplication::focusWidget())};
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << ControlOf(QApplication::focusWidget());
    }
    EXPECT_EQ(Text(visited), Text(expected));
}

TEST_F(HalvaneFormGuiTest, ShowsTheRowsAndUnitLabelsThatTheChoicesCallFor)
{
    // Each step acts on the state the previous one left, so the table is one path: strip, inches,
    // rod, mm, strip again, square boom, round boom. Strip mode adds the width row and its fourth
    // unit label; rod mode drops them again.
    struct Step {
        const char* group;
        int item;
        QStringList visible;
    };
    // clang-format off
    const Step steps[] = {
        {"ElementTypeGroup", 1, {"BoomDiameterLabel", "BoomDiameterEdit", "ThicknessLabel", "ElementThicknessEdit", "WidthLabel", "ElementWidthEdit", "mmLabel2", "mmLabel3", "mmLabel4"}},
        {"MeasurementGroup", 1, {"BoomDiameterLabel", "BoomDiameterEdit", "ThicknessLabel", "ElementThicknessEdit", "WidthLabel", "ElementWidthEdit", "inchesLabel2", "inchesLabel3", "inchesLabel4"}},
        {"ElementTypeGroup", 0, {"BoomDiameterLabel", "BoomDiameterEdit", "DiameterLabel", "RodDiameterEdit", "inchesLabel2", "inchesLabel3"}},
        {"MeasurementGroup", 0, {"BoomDiameterLabel", "BoomDiameterEdit", "DiameterLabel", "RodDiameterEdit", "mmLabel2", "mmLabel3"}},
        {"ElementTypeGroup", 1, {"BoomDiameterLabel", "BoomDiameterEdit", "ThicknessLabel", "ElementThicknessEdit", "WidthLabel", "ElementWidthEdit", "mmLabel2", "mmLabel3", "mmLabel4"}},
        {"BoomTypeGroup",    1, {"BoomWidthLabel", "BoomWidthEdit", "ThicknessLabel", "ElementThicknessEdit", "WidthLabel", "ElementWidthEdit", "mmLabel2", "mmLabel3", "mmLabel4"}},
        {"BoomTypeGroup",    0, {"BoomDiameterLabel", "BoomDiameterEdit", "ThicknessLabel", "ElementThicknessEdit", "WidthLabel", "ElementWidthEdit", "mmLabel2", "mmLabel3", "mmLabel4"}},
    };
    // clang-format on
    for (const Step& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 item %2").arg(step.group).arg(step.item).toStdString());
        choose(step.group, step.item);
        EXPECT_EQ(Text(visibleSwitched()), Text(step.visible));
    }
}

TEST_F(HalvaneFormGuiTest, EachModeFlagFollowsTheSecondItemOfItsGroup)
{
    choose("ElementTypeGroup", 1);
    choose("BoomTypeGroup", 1);
    choose("MeasurementGroup", 1);
    EXPECT_TRUE(form->flags().IsStrip);
    EXPECT_TRUE(form->flags().IsSquareBoom);
    EXPECT_TRUE(form->flags().IsInches);
    choose("ElementTypeGroup", 0);
    choose("BoomTypeGroup", 0);
    choose("MeasurementGroup", 0);
    EXPECT_FALSE(form->flags().IsStrip);
    EXPECT_FALSE(form->flags().IsSquareBoom);
    EXPECT_FALSE(form->flags().IsInches);
}

TEST_F(HalvaneFormGuiTest, ConvertsEverySizeFieldToInchesAndBackRoundedToFourDecimals)
{
    // Each row converts to inches and back. The round trip shows the rounding, e.g. 2.4 mm gives
    // 0.0945 in, and 0.0945 x 25.4 = 2.4003 mm. 1234567 mm gives 48605.0000 in and comes back as
    // 1.23457E6. 0.001 rounds to 0.0000 and stays zero.
    struct Row {
        const char* edit;
        const char* typed;  // nullptr: the start text
        const char* inches;
        const char* millimetres;
    };
    // clang-format off
    const Row rows[] = {
        {"RodDiameterEdit",      nullptr,   "0.0945",      "2.4003"},
        {"ElementThicknessEdit", nullptr,   "0.0197",      "0.5004"},
        {"ElementWidthEdit",     nullptr,   "0.1969",      "5.0013"},
        {"BoomDiameterEdit",     nullptr,   "0.5000",      "12.7000"},
        {"BoomWidthEdit",        nullptr,   "0.5000",      "12.7000"},
        {"RodDiameterEdit",      "1234567", "48605.0000",  "1.23457E6"},
        {"RodDiameterEdit",      "0.001",   "0.0000",      "0.0000"},
        {"RodDiameterEdit",      "-3",      "-0.1181",     "-2.9997"},
        {"BoomDiameterEdit",     "1e300",   "3.93701E298", "1E300"},
        {"BoomDiameterEdit",     " +.5e1 ", "0.1969",      "5.0013"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row.edit, row.typed).toStdString());
        // A fresh window for each row, so an earlier conversion cannot feed into this one.
        Open();
        // With no typed text the start text is converted, so the first five rows cover the start
        // value of every size field.
        if (row.typed)
            type(row.edit, row.typed);
        choose("MeasurementGroup", 1);
        EXPECT_EQ(Text(edit(row.edit)->text()), row.inches);
        choose("MeasurementGroup", 0);
        EXPECT_EQ(Text(edit(row.edit)->text()), row.millimetres);
    }
}

TEST_F(HalvaneFormGuiTest, UnitChangeLeavesTheFrequencyAsTyped)
{
    choose("MeasurementGroup", 1);
    EXPECT_EQ(Text(edit("FrequencyEdit")->text()), "1.296");
    choose("MeasurementGroup", 0);
    EXPECT_EQ(Text(edit("FrequencyEdit")->text()), "1.296");
}

TEST_F(HalvaneFormGuiTest, ChoosingTheSelectedUnitOrClickingAUnitLabelChangesNothing)
{
    for (const int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        Open();
        choose("ElementTypeGroup", 1);  // shows the third unit label
        choose("MeasurementGroup", unit);
        const FormState before = state();
        // Choosing the item that is already selected is checked against the whole state, texts
        // included.
        choose("MeasurementGroup", unit);
        EXPECT_EQ(state(), before);
        const QString unitWord = unit == 0 ? "mm" : "inches";
        // The current unit's three labels are clicked as well; none of them may change the unit or
        // any text.
        for (const QString& label :
             {unitWord + "Label2", unitWord + "Label3", unitWord + "Label4"}) {
            QTest::mouseClick(find(label), Qt::LeftButton);
            EXPECT_EQ(state(), before) << label.toStdString();
        }
    }
}

TEST_F(HalvaneFormGuiTest, UnitChangeLeavesEverythingAsItWasWhenAFieldCannotConvert)
{
    // fromUnit 0 starts in mm and converts to inches; 1 starts in inches and converts back to mm.
    // The last two rows fail with an overflow rather than a parse error.
    struct Row {
        const char* edit;
        const char* text;
        int fromUnit;
        const char* message;
    };
    // clang-format off
    const Row rows[] = {
        {"BoomWidthEdit",    "abc",    0, "'abc' is not a valid floating point value."},
        {"ElementWidthEdit", "abc",    0, "'abc' is not a valid floating point value."},
        {"ElementWidthEdit", "abc",    1, "'abc' is not a valid floating point value."},
        {"BoomWidthEdit",    "",       1, "'' is not a valid floating point value."},
        {"BoomWidthEdit",    "1e4932", 1, "Floating point overflow."},
        {"BoomWidthEdit",    "1e9999", 1, "Floating point overflow."},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 '%2' from unit %3")
                         .arg(row.edit, row.text)
                         .arg(row.fromUnit)
                         .toStdString());
        Open();
        if (row.fromUnit == 1)
            choose("MeasurementGroup", 1);
        // The bad text goes into a field that is hidden at the moment of the unit change.
        typeHidden(row.edit, row.text);
        // Taken after typing, so the comparison shows the failed change altered no text,
        // visibility, selection or flag.
        const FormState before = state();

        // 1 - fromUnit picks the other unit: 0 becomes 1 and 1 becomes 0.
        const auto box = expectBox([&] { choose("MeasurementGroup", 1 - row.fromUnit); });

        ExpectErrorBox(box, row.message);
        EXPECT_EQ(state(), before);
        // The flag stays with the unit the row started in.
        EXPECT_EQ(form->flags().IsInches, row.fromUnit == 1);
    }
}

TEST_F(HalvaneFormGuiTest, UnitChangeSucceedsOnceTheBadFieldIsMended)
{
    typeHidden("BoomWidthEdit", "abc");
    expectBox([&] { choose("MeasurementGroup", 1); });
    typeHidden("BoomWidthEdit", "25.4");
    choose("MeasurementGroup", 1);
    EXPECT_TRUE(form->flags().IsInches);
    // 25.4 mm is exactly one inch, so the mended field shows 1.0000. RodDiameterEdit converting as
    // well shows that the whole form converted on this attempt.
    EXPECT_EQ(Text(edit("BoomWidthEdit")->text()), "1.0000");
    EXPECT_EQ(Text(edit("RodDiameterEdit")->text()), "0.0945");
}

TEST_F(HalvaneFormGuiTest, CalculatesTheStartStateIntoTheOldWideBandDesign)
{
    clickCalculate();
    ASSERT_EQ(calls.size(), 1u);
    const SinkCall& call = calls.front();
    EXPECT_EQ(call.design, Design::OldWide);
    EXPECT_FALSE(call.flags.IsStrip);
    EXPECT_FALSE(call.flags.IsSquareBoom);
    EXPECT_FALSE(call.flags.IsInches);
    // The sink receives the same data that the form keeps as its record.
    EXPECT_EQ(call.data, form->record());
    // At the start frequency of 1.296 the scale factor is 1.0; with 10.368 typed further down it
    // is 0.125, which equals 1.296 / 10.368.
    EXPECT_EQ(call.data.Frequency, 1.296);
    EXPECT_EQ(call.data.FrequencySF, 1.0);
    EXPECT_EQ(call.data.RodDiameter, 2.4);
    // 1.968 is 0.82 times the 2.4 rod diameter; with a rod of 3 in a later test it is 2.46, the
    // same ratio.
    EXPECT_DOUBLE_EQ(call.data.ElementWidth, 1.968);
    EXPECT_EQ(call.data.BoomDiameter, 12.7);
    EXPECT_DOUBLE_EQ(call.data.WidthCF, 0.46);
}

TEST_F(HalvaneFormGuiTest, ChoosesTheDesignFromTheAerialTypeAndTheTwelveElementsBox)
{
    struct Row {
        int aerial;
        bool twelveOrLess;
        Design design;
    };
    const Row rows[] = {{0, false, Design::OldWide},
                        {0, true, Design::NewWide},
                        {1, false, Design::OldNarrow},
                        {1, true, Design::NewNarrow}};
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("aerial %1 checked %2")
                         .arg(row.aerial)
                         .arg(row.twelveOrLess)
                         .toStdString());
        Open();
        choose("AerialGroup", row.aerial);
        if (row.twelveOrLess)
            QTest::mouseClick(find<QCheckBox>("OldNewCheckBox"), Qt::LeftButton);
        clickCalculate();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().design, row.design);
    }
}

TEST_F(HalvaneFormGuiTest, CalculatesFromTheFieldsOfTheChosenModesAndPassesTheFlags)
{
    clickCalculate();  // writes RodDiameter, which strip mode then leaves alone
    type("FrequencyEdit", "10.368");
    type("RodDiameterEdit", "7");  // not read in strip mode
    choose("ElementTypeGroup", 1);
    choose("BoomTypeGroup", 1);
    clickCalculate();
    ASSERT_EQ(calls.size(), 2u);
    const SinkCall& strip = calls.back();
    EXPECT_TRUE(strip.flags.IsStrip);
    EXPECT_TRUE(strip.flags.IsSquareBoom);
    EXPECT_FALSE(strip.flags.IsInches);
    // 1.296 / 10.368 = 0.125, so the typed frequency was read in strip mode.
    EXPECT_EQ(strip.data.FrequencySF, 0.125);
    EXPECT_EQ(strip.data.ElementWidth, 5.0);
    EXPECT_EQ(strip.data.ElementThickness, 0.5);
    EXPECT_EQ(strip.data.BoomWidth, 12.7);
    // With a square boom the diameter is derived from the 12.7 width: 12.7 x 1.18 = 14.986.
    EXPECT_DOUBLE_EQ(strip.data.BoomDiameter, 14.986);
    EXPECT_EQ(strip.data.RodDiameter, 2.4);
    EXPECT_DOUBLE_EQ(strip.data.WidthCF, -8.51);

    choose("MeasurementGroup", 1);
    clickCalculate();
    ASSERT_EQ(calls.size(), 3u);
    const SinkCall& inches = calls.back();
    EXPECT_TRUE(inches.flags.IsInches);
    EXPECT_EQ(inches.data.BoomWidth, 0.5);
    EXPECT_DOUBLE_EQ(inches.data.BoomDiameter, 14.986);
    // In inches the record keeps the typed BoomWidth of 0.5. BoomDiameter and ElementWidth stay in
    // millimetres, e.g. the rounded 0.1969 in times 25.4.
    EXPECT_DOUBLE_EQ(inches.data.ElementWidth, 0.1969 * 25.4);
}

TEST_F(HalvaneFormGuiTest, CalculateWithABadShownFieldShowsTheErrorAndNoResults)
{
    // "2,4" is refused under the locale used here, unlike the comma texts in the German locale
    // test below. The markup row shows the message repeats the typed text literally.
    struct Row {
        const char* edit;
        const char* text;
        const char* message;
    };
    // clang-format off
    const Row rows[] = {
        {"FrequencyEdit",    "abc",      "'abc' is not a valid floating point value."},
        {"RodDiameterEdit",  "2,4",      "'2,4' is not a valid floating point value."},
        {"BoomDiameterEdit", "",         "'' is not a valid floating point value."},
        {"FrequencyEdit",    "<b>x</b>", "'<b>x</b>' is not a valid floating point value."},
        {"FrequencyEdit",    "0",        "Floating point division by zero."},
        {"BoomDiameterEdit", "1e400",    "Floating point overflow."},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(row.edit, row.text).toStdString());
        Open();
        type(row.edit, row.text);
        const auto box = expectBox([&] { clickCalculate(); });
        ExpectErrorBox(box, row.message);
        // No sink call means no results are asked for when any shown field fails.
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(HalvaneFormGuiTest, FailedCalculationKeepsTheFieldsWrittenBeforeTheFailure)
{
    clickCalculate();
    type("RodDiameterEdit", "3");
    type("BoomDiameterEdit", "abc");
    expectBox([&] { clickCalculate(); });
    // The rod value 3, and its width 2.46, were stored before BoomDiameterEdit failed.
    // BoomDiameter keeps the 12.7 of the first Calculate, so fields are written one by one until
    // the failing one.
    EXPECT_EQ(form->record().RodDiameter, 3.0);
    EXPECT_DOUBLE_EQ(form->record().ElementWidth, 2.46);
    EXPECT_EQ(form->record().BoomDiameter, 12.7);

    type("BoomDiameterEdit", "12.7");
    type("FrequencyEdit", "0");
    const auto box = expectBox([&] { clickCalculate(); });
    ExpectErrorBox(box, "Floating point division by zero.");
    // Frequency 0 is stored, but FrequencySF keeps the 1.0 of the first run, so the division fails
    // before its result is written.
    EXPECT_EQ(form->record().Frequency, 0.0);
    EXPECT_EQ(form->record().FrequencySF, 1.0);
    // Only the first, successful Calculate reached the sink.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HalvaneFormGuiTest, HiddenFieldsThatAreNoNumberDoNotBlockCalculate)
{
    // The fields are filled only while shown and are hidden again; in rod and round mode Calculate
    // does not read them.
    for (const char* hidden : {"BoomWidthEdit", "ElementThicknessEdit", "ElementWidthEdit"})
        typeHidden(hidden, "abc");
    const auto box = expectBox([&] { clickCalculate(); });
    EXPECT_FALSE(box.has_value());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HalvaneFormGuiTest, EnterInEveryEditRunsCalculate)
{
    struct Row {
        const char* edit;
        Qt::Key key;
        const char* showingGroup;  // the group whose second item shows the edit
    };
    // clang-format off
    const Row rows[] = {
        {"FrequencyEdit",        Qt::Key_Return, nullptr},
        {"FrequencyEdit",        Qt::Key_Enter,  nullptr},
        {"BoomDiameterEdit",     Qt::Key_Return, nullptr},
        {"BoomWidthEdit",        Qt::Key_Return, "BoomTypeGroup"},
        {"RodDiameterEdit",      Qt::Key_Return, nullptr},
        {"ElementThicknessEdit", Qt::Key_Return, "ElementTypeGroup"},
        {"ElementWidthEdit",     Qt::Key_Enter,  "ElementTypeGroup"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        Open();
        if (row.showingGroup)
            choose(row.showingGroup, 1);
        QLineEdit* field = edit(row.edit);
        // An edit hidden at start must first be shown by its group, or the key would go to a
        // hidden widget.
        ASSERT_TRUE(field->isVisible());
        field->setFocus();
        // Some rows send Return and others the keypad Enter, so both keys are covered.
        QTest::keyClick(field, row.key);
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(HalvaneFormGuiTest, EnterOnAChoiceRunsCalculateAndOnAButtonClicksThatButton)
{
    // Return on a radio item or on the check box runs Calculate. On a push button it clicks that
    // button, so Exit closes the window and makes no call.
    struct Row {
        const char* control;
        std::size_t calls;
        bool stillOpen;
    };
    // clang-format off
    const Row rows[] = {
        {"ElementTypeGroupItem0", 1, true},
        {"AerialGroupItem0",      1, true},
        {"OldNewCheckBox",        1, true},
        {"CalculateButton",       1, true},
        {"CancelButton",          0, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        Open();
        // Radio items are found by names such as ElementTypeGroupItem0, searched below the form.
        QWidget* control = find(row.control);
        control->setFocus();
        // Confirms the control took the focus, so the key reaches the control the row names.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(calls.size(), row.calls);
        EXPECT_EQ(form->isVisible(), row.stillOpen);
    }
}

TEST_F(HalvaneFormGuiTest, EscapeDoesNothing)
{
    const FormState before = state();
    const auto box = expectBox([&] {
        // Escape goes both to the control focused at start and to an edit; neither may open a box,
        // close the window, call the sink or change the state.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(edit("FrequencyEdit"), Qt::Key_Escape);
    });
    EXPECT_FALSE(box.has_value());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(state(), before);
}

TEST_F(HalvaneFormGuiTest, ExitClosesTheWindow)
{
    QTest::mouseClick(find<QPushButton>("CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(calls.empty());
}

// The start texts follow the locale's decimal separator, so the window
// calculates as it opens wherever it runs.
TEST(HalvaneFormCommaLocaleGuiTest, ShowsStartTextsWithACommaAndCalculatesThem)
{
    const testing::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Stops early if the locale change did not give a comma, since every check below depends on
    // it.
    ASSERT_EQ(platform::DecimalSeparator(), ',');

    std::vector<SinkCall> calls;
    // Built directly rather than by the fixture, so it is created after the locale change and
    // takes its start texts from that locale.
    THalvaneForm form([&calls](Design design, const TScalingData& data, ModeFlags flags) {
        calls.push_back({design, data, flags});
    });
    form.show();
    struct Row {
        const char* edit;
        const char* text;
    };
    const Row rows[] = {{"FrequencyEdit", "1,296"},      {"BoomDiameterEdit", "12,7"},
                        {"BoomWidthEdit", "12,7"},       {"RodDiameterEdit", "2,4"},
                        {"ElementThicknessEdit", "0,5"}, {"ElementWidthEdit", "5,0"}};
    for (const Row& row : rows) {
        QLineEdit* field = Find<QLineEdit>(&form, row.edit);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(Text(field->text()), row.text) << row.edit;
    }

    // RunClosingErrorBox is called directly because this test has no guard timer; any error box
    // would be closed and returned.
    const auto box = RunClosingErrorBox(
        [&] { QTest::mouseClick(Find<QPushButton>(&form, "CalculateButton"), Qt::LeftButton); });
    EXPECT_FALSE(box.has_value());
    ASSERT_EQ(calls.size(), 1u);
    // "1,296" parses to the same 1.296 that the dot text gives elsewhere.
    EXPECT_EQ(calls.front().data.Frequency, 1.296);
    EXPECT_EQ(calls.front().data.RodDiameter, 2.4);

    auto* inches = Find<RadioGroup>(&form, "MeasurementGroup")->item(1);
    // The same indicator click as choose(); the converted text uses the comma too.
    QTest::mouseClick(inches, Qt::LeftButton, {}, QPoint(6, inches->height() / 2));
    EXPECT_EQ(Text(Find<QLineEdit>(&form, "RodDiameterEdit")->text()), "0,0945");
}

}  // namespace
}  // namespace halvane
