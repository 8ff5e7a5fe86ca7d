// Copy in the results windows, read back from the clipboard: every shown row
// as caption, value and unit, ready to paste into a spreadsheet.
#include "gui/AutoSizeLabel.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedLocale.hpp"
#include "support/Widgets.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace halvane {
namespace {

using platform::AutoSizeLabel;
using testing::MakeResultsWindow;

// Returns the first of the window's own actions whose text is Copy. When there is none, it records
// a non-fatal failure and returns null.
QAction* CopyAction(const QWidget& window)
{
    for (QAction* action : window.actions())
        if (action->text() == QStringLiteral("Copy"))
            return action;
    ADD_FAILURE() << "the window has no Copy action";
    return nullptr;
}

QStringList ClipboardLines()
{
    // Each copied line ends with a line break, so the split leaves an empty last piece. For
    // example, "Frequency\t1.2960\tGHz\n" splits into that line and "". On an empty clipboard, the
    // one empty piece is dropped and no lines are returned.
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.last(), QString()) << "the last line has no line break";
    lines.removeLast();
    return lines;
}

// The texts of the value labels the window shows, in any order.
QStringList ShownValueTexts(const QWidget& window)
{
    // Only AutoSizeLabel children whose names end in Value and that are visible relative to the
    // window are kept. The list is sorted so it can be compared with the copied values in any
    // order.
    QStringList texts;
    for (const AutoSizeLabel* label : window.findChildren<AutoSizeLabel*>())
        if (label->objectName().endsWith(QStringLiteral("Value")) && label->isVisibleTo(&window))
            texts << label->text();
    texts.sort();
    return texts;
}

TEST(ResultsCopy, CtrlCPutsEveryShownRowOnTheClipboardAsCaptionValueAndUnit)
{
    // clang-format off
    struct Row {
        // someLines are exact lines that must appear, and absentCaptions are captions that must
        // not appear for that design and its modes.
        Design design; FieldNumbers numbers; ModeFlags flags;
        QStringList someLines; QStringList absentCaptions;
    };
    // One round-boom design in millimetres and one strip-element, square-boom design in inches.
    // Each must leave out the captions that belong to the other shape.
    const Row rows[] = {
        {Design::OldWide, FieldNumbers{}, ModeFlags{},
         {"Frequency\t1.2960\tGHz", "Boom CF\t0.0000\t", "Boom CF percent\t0.0000\t%",
          "The total CF therefore is\t1.2984\t%", "Frequency Scaling Factor (corrected)\t1.0130\t",
          "Boom Diameter\t12.7\tmm", "Element Diameter\t2.4\tmm", "DE1 Length\t250.0\tmm",
          "D01 to D12\t212.5\tmm", "Driven Element\t112.0\tmm", "D90\t7928.1\tmm"},
         {"Element width", "Element thickness", "Boom Width"}},
        {Design::NewNarrow,
         FieldNumbers{.Frequency = 10.368L, .ElementWidth = 0.2L, .ElementThickness = 0.02L,
                      .BoomWidth = 0.5L},
         ModeFlags{.IsStrip = true, .IsSquareBoom = true, .IsInches = true},
         {"Frequency\t10.3680\tGHz", "Boom Width\t0.50\tinches", "Element width\t0.20\tinches",
          "Element thickness\t0.02\tinches", "DE Length\t1.52\tinches", "D12\t4.74\tinches"},
         {"Element Diameter", "Boom Diameter", "Reflector Loop"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(row.design);
        window->ShowResults(Calculate(row.numbers, row.flags), row.flags);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The clipboard is cleared so that text left by an earlier copy cannot pass the test.
        QGuiApplication::clipboard()->clear();

        QTest::keySequence(window.get(), QKeySequence::Copy);

        const QStringList lines = ClipboardLines();
        QStringList values;
        // Every line must have exactly three tab-separated fields with a caption. The unit may be
        // empty, as in "Boom CF\t0.0000\t".
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), 3) << line.toStdString();
            EXPECT_FALSE(fields[0].isEmpty()) << line.toStdString();
            EXPECT_FALSE(row.absentCaptions.contains(fields[0])) << line.toStdString();
            values << fields[1];
        }
        // Sorted values equal to the shown labels mean one copied line for each shown value, with
        // none missing and none extra.
        values.sort();
        EXPECT_EQ(values, ShownValueTexts(*window));
        for (const QString& line : row.someLines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    }
}

TEST(ResultsCopy, ContextMenuCopyCopiesTheLatestResultsOfItsOwnWindow)
{
    const std::unique_ptr<ResultsWindow> wide = MakeResultsWindow(Design::OldWide);
    const std::unique_ptr<ResultsWindow> narrow = MakeResultsWindow(Design::OldNarrow);
    // With ActionsContextMenu, a right-click lists the window's own actions, Copy among them.
    EXPECT_EQ(wide->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copyWide = CopyAction(*wide);
    QAction* copyNarrow = CopyAction(*narrow);
    ASSERT_TRUE(copyWide && copyNarrow);
    EXPECT_EQ(copyWide->shortcut(), QKeySequence(QKeySequence::Copy));

    // Wide is shown twice, with narrow's results in between. Each Copy must give its own window's
    // latest results: 5.76 GHz for wide and 2.32 GHz for narrow.
    wide->ShowResults(Calculate(FieldNumbers{}, ModeFlags{}), ModeFlags{});
    narrow->ShowResults(Calculate(FieldNumbers{.Frequency = 2.32L}, ModeFlags{}), ModeFlags{});
    wide->ShowResults(Calculate(FieldNumbers{.Frequency = 5.76L}, ModeFlags{}), ModeFlags{});

    copyWide->trigger();
    EXPECT_EQ(ClipboardLines().first(), QStringLiteral("Frequency\t5.7600\tGHz"));
    copyNarrow->trigger();
    const QStringList lines = ClipboardLines();
    EXPECT_EQ(lines.first(), QStringLiteral("Frequency\t2.3200\tGHz"));
    EXPECT_TRUE(lines.contains(QStringLiteral("RL Length\t142.9\tmm")));
}

TEST(ResultsCopy, RightClickOnAValueOffersCopy)
{
    const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(Design::NewWide);
    window->ShowResults(Calculate(FieldNumbers{.Frequency = 2.32L}, ModeFlags{}), ModeFlags{});
    QGuiApplication::clipboard()->clear();
    auto* value = testing::Find<AutoSizeLabel>(window.get(), QStringLiteral("RPWidthValue"));
    ASSERT_TRUE(value);

    // The menu runs its own loop: choose Copy in it as soon as it is up.
    QStringList offered;
    // sendEvent blocks in the menu's own event loop. A zero-delay single-shot timer fires inside
    // that loop, records what is offered, triggers Copy and closes the menu, which ends the loop.
    QTimer chooser;
    chooser.setSingleShot(true);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            offered << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Copy"))
                action->trigger();
        menu->close();
    });
    chooser.start(0);
    const QPoint at = value->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, value->mapToGlobal(at));
    QApplication::sendEvent(value, &event);

    // Exactly two items, in this order: Copy, then Build with its ellipsis.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Copy"), QStringLiteral("Build\u2026")}));
    EXPECT_TRUE(ClipboardLines().contains(QStringLiteral("RP Width\t64.4\tmm")));
}

TEST(ResultsCopy, CopiesTheTextsAsShownWithTheRegionalDecimalSeparator)
{
    // A German locale, so the copied numbers must use a comma as the decimal separator, as the
    // shown texts do.
    const testing::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));

    const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(Design::NewWide);
    window->ShowResults(Calculate(FieldNumbers{}, ModeFlags{}), ModeFlags{});
    CopyAction(*window)->trigger();
    const QStringList lines = ClipboardLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Frequency\t1,2960\tGHz")));
    EXPECT_TRUE(lines.contains(QStringLiteral("D12\t997,7\tmm")));
}

TEST(ResultsCopy, AfterAFailedCalculationCopiesTheResultsStillShown)
{
    const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(Design::OldWide);
    window->ShowResults(Calculate(FieldNumbers{}, ModeFlags{}), ModeFlags{});
    TScalingData absurd = Calculate(FieldNumbers{}, ModeFlags{});
    // A scaling factor of 1e307 makes ShowResults throw. The copy that follows must give the
    // earlier results in millimetres, not the failed inches.
    absurd.FrequencySF = 1e307;
    EXPECT_ANY_THROW(window->ShowResults(absurd, ModeFlags{.IsInches = true}));

    CopyAction(*window)->trigger();
    const QStringList lines = ClipboardLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("RP Width\t139.7\tmm")));
    EXPECT_TRUE(lines.contains(QStringLiteral("D90\t7928.1\tmm")));
}

TEST(ResultsCopy, BeforeAnyResultsLeavesTheClipboardAlone)
{
    const std::unique_ptr<ResultsWindow> window = MakeResultsWindow(Design::NewNarrow);
    // No results were ever shown, so Copy must leave this text on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    CopyAction(*window)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace halvane
