// The Build window without a mouse and through a screen reader: Tab moves
// between controls and not through table cells, Enter presses the focused
// button, a zoomed page scrolls with scroll bars and keys and zooms about the
// pointer, the template keeps its zoom while its page size stays, and every
// control and view is read out by name.
#include "core/DesignRegistry.hpp"
#include "core/workshop/Documents.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/LengthSpinBox.hpp"
#include "gui/PageView.hpp"
#include "gui/PerformanceTab.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace halvane {
namespace {

using testing::Find;

// A results window of the old wide-band design (90 directors, the longest
// tables and a template of several pages) and its Build window, shown and
// active.
struct Opened {
    // The test owns the results window through results, and build is only borrowed from it through
    // buildWindow(); build stays null when no Build window came up, which each test checks with
    // ASSERT_TRUE before using it.
    std::unique_ptr<ResultsWindow> results;
    BuildWindow* build = nullptr;
};

// Sets only the frequency, here in GHz, and leaves every other field number at its default. It
// shows those results and clicks the Build button to open the Build window.
Opened Open(double frequency = 1.296, ModeFlags flags = {})
{
    FieldNumbers numbers;
    numbers.Frequency = frequency;
    Opened opened{testing::MakeResultsWindow(Design::OldWide)};
    opened.results->ShowResults(Calculate(numbers, flags), flags);
    if (auto* button = Find<QPushButton>(opened.results.get(), QStringLiteral("BuildButton")))
        QTest::mouseClick(button, Qt::LeftButton);
    opened.build = opened.results->buildWindow();
    // Key clicks and QApplication::focusWidget() follow the active window, so the keyboard tests
    // wait until the Build window is active. EXPECT rather than ASSERT lets Open still return what
    // it has.
    if (opened.build) {
        opened.build->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened.build));
    }
    return opened;
}

// An empty name when there is no accessible interface, so a missing interface fails the comparison
// instead of dereferencing null.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(BuildWindowKeys, TabMovesBetweenControlsAndTheArrowsInsideATable)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
    auto* elements = Find<QTableView>(opened.build, QStringLiteral("ElementsTable"));
    ASSERT_TRUE(parts && elements);

    // TabFocusReason makes the focus look as if it came from the keyboard; the current cell starts
    // at row 0 so that Down has a row to go to.
    parts->setFocus(Qt::TabFocusReason);
    parts->setCurrentIndex(parts->model()->index(0, 0));
    QTest::keyClick(parts, Qt::Key_Down);
    EXPECT_EQ(parts->currentIndex().row(), 1) << "Down moves to the next row";
    EXPECT_EQ(QApplication::focusWidget(), parts);

    // A single Tab leaving the table shows that Tab does not walk the cells. With 90 directors, a
    // Tab that stepped through cells would stay inside the elements table.
    QTest::keyClick(parts, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), elements) << "one Tab from table to table";
    QTest::keyClick(elements, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), elements) << "one Tab out of 90 elements";
    // Backtab is sent to whatever widget took the focus, since the test does not name the control
    // that follows the elements table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), elements);
    QTest::keyClick(elements, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), parts);
}

TEST(BuildWindowKeys, EnterPressesTheFocusedButton)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    int exports = 0;
    // The dialogs are replaced by counters, so no real dialog blocks the test. The save dialog
    // returns an empty path and the print dialog returns no choice, which lets each press count
    // once and do nothing more.
    opened.build->setSaveFileDialog(
        [&exports](QWidget*, const QString&, const QString&, const QString&, QString*) {
            ++exports;
            return QString();
        });
    int prints = 0;
    opened.build->setPrintDialog([&prints](QWidget*, const QString&) {
        ++prints;
        return std::optional<platform::PrintChoice>();
    });
    // Return on the main keys and Enter on the keypad are tried in turn. The counters are reset
    // for each key, so each one must give exactly one export and one print.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        exports = prints = 0;
        auto* exportSheet = Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton"));
        exportSheet->setFocus(Qt::TabFocusReason);
        QTest::keyClick(exportSheet, key);
        EXPECT_EQ(exports, 1);
        auto* print = Find<QPushButton>(opened.build, QStringLiteral("PrintButton"));
        print->setFocus(Qt::TabFocusReason);
        QTest::keyClick(print, key);
        EXPECT_EQ(prints, 1);
    }
    // Enter in a field presses nothing.
    exports = prints = 0;
    auto* overhang =
        Find<platform::LengthSpinBox>(opened.build, QStringLiteral("OverhangStartSpin"));
    // A focused length field with Return must press neither button, and the window must stay open.
    overhang->setFocus(Qt::TabFocusReason);
    QTest::keyClick(overhang, Qt::Key_Return);
    EXPECT_EQ(exports + prints, 0);
    EXPECT_TRUE(opened.build->isVisible());

    // Return on Close hides the window rather than only closing some popup.
    auto* close = Find<QPushButton>(opened.build, QStringLiteral("CloseButton"));
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(opened.build->isVisible());
}

TEST(BuildWindowKeys, EscapeOnAnOpenListClosesTheListOnlyAndThenTheWindow)
{
    const testing::ScopedSettings settings;
    // In inches, so that the fraction's list is offered too.
    const Opened opened = Open(1.296, ModeFlags{.IsInches = true});
    ASSERT_TRUE(opened.build);
    // No engine: the Performance tab's lists without a prediction running.
    opened.build->performance()->setEngine("/nonexistent/nec2c");
    auto* tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    int lists = 0;
    // Each tab is made current and events are run, so that its combo boxes become visible and are
    // counted; boxes on hidden tabs are skipped.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        for (QComboBox* box : opened.build->findChildren<QComboBox*>()) {
            if (!box->isVisible())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ASSERT_TRUE(box->isEnabled());
            box->setFocus(Qt::TabFocusReason);
            // The popup is opened directly and Escape goes to its list view. The first check
            // catches a list that stays open, and the second catches Esc also closing the window.
            box->showPopup();
            ASSERT_TRUE(box->view()->isVisible());
            QTest::keyClick(box->view(), Qt::Key_Escape);
            EXPECT_FALSE(box->view()->isVisible()) << "the list stays open";
            ASSERT_TRUE(opened.build->isVisible()) << "Esc closed the window";
            ++lists;
        }
    }
    EXPECT_GE(lists, 7) << "three settings and the Performance tab's four";

    // No list open: Esc closes the window.
    opened.build->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened.build));
    QTest::keyClick(opened.build, Qt::Key_Escape);
    EXPECT_FALSE(opened.build->isVisible());
}

// The template tab shown and its view, with the keyboard.
platform::PageView* ShowTemplate(BuildWindow* build)
{
    // Returns null when either widget is missing. The tab index comes from the Tab enum's value,
    // so the enum's order must match the order of the tabs.
    auto* tabs = Find<QTabWidget>(build, QStringLiteral("BuildTabs"));
    auto* view = Find<platform::PageView>(build, QStringLiteral("TemplateView"));
    if (!tabs || !view)
        return nullptr;
    tabs->setCurrentIndex(int(BuildWindow::Tab::Template));
    view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return view;
}

QPointF Centre(const platform::PageView* view)
{
    // The centre of the viewport in viewport coordinates, which paperPointAt maps to a point on
    // the paper.
    return QRectF(view->viewport()->rect()).center();
}

void ExpectSamePoint(QPointF a, QPointF b)
{
    // A tolerance of 1e-6 allows for rounding in the floating-point mapping between view and
    // paper.
    EXPECT_NEAR(a.x(), b.x(), 1e-6);
    EXPECT_NEAR(a.y(), b.y(), 1e-6);
}

TEST(BuildWindowPages, AZoomedPageScrollsWithScrollBarsAndKeys)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    platform::PageView* view = ShowTemplate(opened.build);
    ASSERT_TRUE(view && view->page());
    // A freshly shown template is fitted to the view, so neither scroll bar shows. Four ZoomIn
    // steps then make the page larger than the view in both directions.
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << "a fitted page needs none";
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());

    for (int i = 0; i < 4; ++i)
        QTest::keySequence(opened.build, QKeySequence::ZoomIn);
    QApplication::processEvents();
    ASSERT_TRUE(view->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());

    // clang-format off
    const struct { Qt::Key key; double right; double down; } rows[]{
        {Qt::Key_Down,     0,  1},
        {Qt::Key_PageDown, 0,  1},
        {Qt::Key_Up,       0, -1},
        {Qt::Key_PageUp,   0, -1},
        {Qt::Key_Right,    1,  0},
        {Qt::Key_Left,    -1,  0},
    };
    // clang-format on
    // From the middle of the page, so that every key has room to move.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    // Half of each maximum, so that both directions have room to scroll.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // The paired checks pin the sign of each move exactly. For Down, right is 0, so moved.x must
    // be neither above nor below 0; down is 1, so moved.y must be above 0 and not below it.
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        const QPointF before = view->paperPointAt(Centre(view));
        QTest::keyClick(view, row.key);
        const QPointF moved = view->paperPointAt(Centre(view)) - before;
        EXPECT_EQ(moved.x() > 0, row.right > 0);
        EXPECT_EQ(moved.x() < 0, row.right < 0);
        EXPECT_EQ(moved.y() > 0, row.down > 0);
        EXPECT_EQ(moved.y() < 0, row.down < 0);
    }
    // Page Down moves by about a view's height, an arrow by much less.
    const QPointF top = view->paperPointAt(Centre(view));
    QTest::keyClick(view, Qt::Key_Down);
    // The step of one Down key and of one Page Down, both measured on the paper under the centre;
    // a page must be more than five arrow steps.
    const double arrow = view->paperPointAt(Centre(view)).y() - top.y();
    const QPointF before = view->paperPointAt(Centre(view));
    QTest::keyClick(view, Qt::Key_PageDown);
    const double page = view->paperPointAt(Centre(view)).y() - before.y();
    EXPECT_GT(page, 5 * arrow);
}

TEST(BuildWindowPages, ZoomKeysKeepThePaperUnderThePointerOrElseAtTheCentre)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    platform::PageView* view = ShowTemplate(opened.build);
    ASSERT_TRUE(view && view->page());

    // The pointer elsewhere: the centre stays.
    QTest::mouseMove(Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"))->tabBar());
    // Two zooms in and one out. Each must change the zoom yet leave the same paper point under the
    // centre.
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(QKeySequence::ZoomIn),
          QKeySequence(QKeySequence::ZoomOut)}) {
        const QPointF before = view->paperPointAt(Centre(view));
        const double zoom = view->zoom();
        QTest::keySequence(opened.build, keys);
        EXPECT_NE(view->zoom(), zoom);
        ExpectSamePoint(view->paperPointAt(Centre(view)), before);
    }

    // The pointer over the view, off its centre: the paper under it stays.
    const QPoint pointer = view->viewport()->rect().center() + QPoint(-60, 40);
    QTest::mouseMove(view->viewport(), pointer);
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(QKeySequence::ZoomOut)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        const QPointF before = view->paperPointAt(pointer);
        QTest::keySequence(opened.build, keys);
        ExpectSamePoint(view->paperPointAt(pointer), before);
    }
}

TEST(BuildWindowPages, TheTemplateKeepsItsZoomAndPlaceWhileItsPageSizeStays)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    platform::PageView* view = ShowTemplate(opened.build);
    ASSERT_TRUE(view && view->page());
    // Three zooms and a Page Down leave the page neither fitted nor at its top.
    for (int i = 0; i < 3; ++i)
        QTest::keySequence(opened.build, QKeySequence::ZoomIn);
    QTest::keyClick(view, Qt::Key_PageDown);
    const double zoom = view->zoom();
    const QPointF place = view->paperPointAt(Centre(view));

    // A setting changed, then a new calculation of the design.
    auto* overhang =
        Find<platform::LengthSpinBox>(opened.build, QStringLiteral("OverhangStartSpin"));
    // selectAll makes the typed 25 replace the old value, and Return commits it. The ASSERT
    // confirms that the setting took before zoom and place are compared.
    overhang->selectAll();
    QTest::keyClicks(overhang, QStringLiteral("25"));
    QTest::keyClick(overhang, Qt::Key_Return);
    ASSERT_EQ(opened.build->settings().cutList.overhangStart, 25.0);
    EXPECT_EQ(view->zoom(), zoom);
    ExpectSamePoint(view->paperPointAt(Centre(view)), place);
    FieldNumbers numbers;
    numbers.Frequency = 1.3;
    // A new calculation at 1.3 GHz with the same paper must still keep the zoom and the place.
    opened.results->ShowResults(Calculate(numbers, {}), {});
    EXPECT_EQ(view->zoom(), zoom);
    ExpectSamePoint(view->paperPointAt(Centre(view)), place);

    // Another paper is another page: fitted anew.
    auto* paper = Find<QComboBox>(opened.build, QStringLiteral("PaperCombo"));
    // The paper is chosen by its item data, the A3 enum's int value, and a page of another size
    // must be fitted again.
    paper->setCurrentIndex(paper->findData(int(paper::Paper::A3)));
    EXPECT_TRUE(view->isFitted());
}

TEST(BuildWindowAccess, EveryControlIsNamedByItsLabelAndTheViewsByWhatTheyShow)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    // clang-format off
    const struct { const char* control; const char* name; } rows[]{
        {"PartsTable",         "Parts to make"},
        {"ElementsTable",      "Every element in order"},
        {"JointAllowanceSpin", "Joint allowance"},
        {"OverhangStartSpin",  "Overhang before"},
        {"OverhangEndSpin",    "Overhang after"},
        {"FractionCombo",      "Fraction"},
        {"DatumCombo",         "Datum"},
        {"PaperCombo",         "Paper"},
        {"DrawingView",        "Drawing, page 1 of 1"},
        {"TemplateView",       "Template, page 1 of %1"},
    };
    // clang-format on
    const int pages = int(
        TemplateOf(*opened.build->shownCase(), opened.build->settings(), {}).document.pages.size());
    ASSERT_GT(pages, 2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        auto* control = Find(opened.build, QString::fromLatin1(row.control));
        ASSERT_TRUE(control);
        QString name = QString::fromLatin1(row.name);
        // Only names that hold %1 get the page count; the others are compared as written.
        if (name.contains(QLatin1String("%1")))
            name = name.arg(pages);
        EXPECT_EQ(AccessibleName(control).toStdString(), name.toStdString());
    }

    // A combo box's choice is its value.
    auto* paper = Find<QComboBox>(opened.build, QStringLiteral("PaperCombo"));
    // A screen reader reads a combo box's current choice as its value, not as its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(paper)->text(QAccessible::Value),
              paper->currentText());

    // Kept current as the pages turn.
    auto* view = Find(opened.build, QStringLiteral("TemplateView"));
    // Turning the page must update the template view's accessible name, not only its picture.
    QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("NextPageButton")),
                      Qt::LeftButton);
    EXPECT_EQ(AccessibleName(view).toStdString(),
              QStringLiteral("Template, page 2 of %1").arg(pages).toStdString());
}

TEST(BuildWindowAccess, WhatTabReachesShowsItHasTheKeysWithoutMovingAndIsNamed)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    opened.build->performance()->setEngine("/nonexistent/nec2c");
    auto* tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    // clang-format off
    const struct { const char* name; BuildWindow::Tab tab; } rows[]{
        {"CutListNotesArea",    BuildWindow::Tab::CutList},
        {"DrawingView",         BuildWindow::Tab::Drawing},
        {"TemplateView",        BuildWindow::Tab::Template},
        {"PredictionView",      BuildWindow::Tab::Performance},
        {"PredictionNotesArea", BuildWindow::Tab::Performance},
    };
    // clang-format on
    auto* close = Find<QPushButton>(opened.build, QStringLiteral("CloseButton"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tabs->setCurrentIndex(int(row.tab));
        auto* area = Find<QAbstractScrollArea>(opened.build, QString::fromLatin1(row.name));
        ASSERT_TRUE(area);
        // Each scroll area must take focus from Tab and carry a non-empty name. Several areas sit
        // on the Performance tab.
        EXPECT_TRUE(area->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(AccessibleName(area).isEmpty());
        // The focus ring is looked for as the palette's Highlight colour at the middle of the
        // area's left edge.
        const QColor ring = area->palette().color(QPalette::Highlight);
        const QPoint edge(0, area->height() / 2);

        // Focus moves to Close first, so the area starts unfocused; without the ring, its edge
        // pixel must not be the highlight colour.
        close->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect shown = area->viewport()->geometry();
        EXPECT_NE(area->grab().toImage().pixelColor(edge), ring);

        area->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(area->hasFocus());
        // With focus, the edge turns the highlight colour, while the viewport's geometry stays as
        // it was, so drawing the ring moves nothing the area shows.
        EXPECT_EQ(area->grab().toImage().pixelColor(edge), ring) << "no focus shown";
        EXPECT_EQ(area->viewport()->geometry(), shown) << "the focus moved what it shows";
    }
    EXPECT_EQ(AccessibleName(Find(opened.build, QStringLiteral("CutListNotesArea"))).toStdString(),
              "Notes of the cut list");
}

TEST(BuildWindowAccess, ItsErrorBoxesSayWhichWindowTheyComeFrom)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open();
    ASSERT_TRUE(opened.build);
    // The save dialog answers with a file under /nowhere, so the export fails and an error box
    // appears. RunClosingErrorBox captures that box and closes it.
    opened.build->setSaveFileDialog([](QWidget*, const QString&, const QString&, const QString&,
                                       QString*) { return QStringLiteral("/nowhere/sheet.svg"); });
    const auto box = testing::RunClosingErrorBox([&] {
        QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton")),
                          Qt::LeftButton);
    });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption.toStdString(), "Halvane Build");
}

}  // namespace
}  // namespace halvane
