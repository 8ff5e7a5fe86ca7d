// The Build window as it stands on the screen: a title that tells two open
// windows apart, tables whose every column shows at the default size, a
// problem line that never moves the tabs, and texts that read as sentences
// and keep a number with its unit.
#include "core/DesignRegistry.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/LengthSpinBox.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace halvane {
namespace {

using testing::Find;

struct Opened {
    std::unique_ptr<ResultsWindow> results;
    BuildWindow* build = nullptr;
};

// The design's results window at `frequency` and its Build window, shown.
Opened Open(Design design, double frequency, ModeFlags flags = {})
{
    FieldNumbers numbers;
    numbers.Frequency = frequency;
    Opened opened{testing::MakeResultsWindow(design)};
    opened.results->ShowResults(Calculate(numbers, flags), flags);
    if (auto* button = Find<QPushButton>(opened.results.get(), QStringLiteral("BuildButton")))
        QTest::mouseClick(button, Qt::LeftButton);
    opened.build = opened.results->buildWindow();
    if (opened.build) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(opened.build));
    }
    return opened;
}

void Show(BuildWindow* build, QSize size)
{
    build->resize(size);
    QApplication::processEvents();
}

TEST(BuildWindowTitle, NamesTheDesignAndFrequencyAndFollowsANewCalculation)
{
    const testing::ScopedSettings settings;
    const Opened wide = Open(Design::OldWide, 1.296);
    const Opened narrow = Open(Design::NewNarrow, 2.32, ModeFlags{.IsInches = true});
    ASSERT_TRUE(wide.build && narrow.build);
    EXPECT_EQ(wide.build->windowTitle().toStdString(),
              "Halvane Build \u2014 Old wide-band design, 1.2960 GHz");
    EXPECT_EQ(narrow.build->windowTitle().toStdString(),
              "Halvane Build \u2014 New narrow-band design, 2.3200 GHz");

    FieldNumbers numbers;
    numbers.Frequency = 10.368;
    wide.results->ShowResults(Calculate(numbers, {}), {});
    EXPECT_EQ(wide.build->windowTitle().toStdString(),
              "Halvane Build \u2014 Old wide-band design, 10.3680 GHz");
    // A screen reader names the window as its title does.
    EXPECT_EQ(wide.build->accessibleName(), wide.build->windowTitle());
}

// The width that `view`'s cells of `column` ask for, and the widest word of
// its heading: neither may be cut.
int LeastColumnWidth(const QTableView* view, int column)
{
    int least = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
    const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        least = std::max(least, metrics.horizontalAdvance(word));
    return least;
}

// Every column of `view` at least as wide as its cells and its heading's widest
// word; with `inView`, all of them side by side in the view.
void ExpectEveryColumnWhole(const QTableView* view, bool inView)
{
    const QHeaderView* header = view->horizontalHeader();
    int right = 0;
    for (int column = 0; column < header->count(); ++column) {
        SCOPED_TRACE(view->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_GE(header->sectionSize(column), LeastColumnWidth(view, column));
        right =
            std::max(right, header->sectionViewportPosition(column) + header->sectionSize(column));
    }
    if (inView) {
        EXPECT_LE(right, view->viewport()->width()) << "a column is cut";
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    } else {
        EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    }
}

TEST(BuildWindowTables, EveryColumnShowsAtTheDefaultSizeAndScrollsSidewaysOnlyWhenNarrower)
{
    const testing::ScopedSettings settings;
    // Inches: the parts table's most columns, the fraction and its error included.
    for (const Design design : {Design::OldWide, Design::NewNarrow}) {
        SCOPED_TRACE(DesignInfo(design).name.data());
        const Opened opened = Open(design, 10.368, ModeFlags{.IsInches = true});
        ASSERT_TRUE(opened.build);
        auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
        auto* elements = Find<QTableView>(opened.build, QStringLiteral("ElementsTable"));
        ASSERT_TRUE(parts && elements);
        Show(opened.build, BuildWindow::defaultSize());
        ExpectEveryColumnWhole(parts, true);
        ExpectEveryColumnWhole(elements, true);
        // Sorted by a column, which then shows its arrow.
        parts->sortByColumn(parts->model()->columnCount() - 2, Qt::AscendingOrder);
        QApplication::processEvents();
        ExpectEveryColumnWhole(parts, true);

        // Narrower: every column still whole, the table scrolls sideways.
        Show(opened.build, {720, BuildWindow::defaultSize().height()});
        ExpectEveryColumnWhole(parts, false);
    }
}

// Types `text` over what the field holds and presses Enter.
void TypeLength(BuildWindow* build, const char* name, const QString& text)
{
    auto* box = Find<platform::LengthSpinBox>(build, QString::fromLatin1(name));
    if (!box)
        return;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST(BuildWindowProblems, OneLineSaysTheLatestProblemAndNeverMovesTheTabs)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(Design::OldWide, 1.296);
    ASSERT_TRUE(opened.build);
    Show(opened.build, BuildWindow::defaultSize());
    auto* problem = Find<QLabel>(opened.build, QStringLiteral("ProblemLabel"));
    auto* tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    ASSERT_TRUE(problem && tabs);
    const QRect place = tabs->geometry();
    const auto joint = [&] {
        return Find<platform::LengthSpinBox>(opened.build, QStringLiteral("JointAllowanceSpin"))
            ->problem();
    };
    const auto start = [&] {
        return Find<platform::LengthSpinBox>(opened.build, QStringLiteral("OverhangStartSpin"))
            ->problem();
    };
    // clang-format off
    const struct { const char* field; const char* text; std::function<QString()> says; } rows[]{
        {"JointAllowanceSpin", "1,5",  joint},
        {"OverhangStartSpin",  "lots", start},  // the latest, though both are refused
        {"OverhangStartSpin",  "30",   joint},  // mended: the one left
        {"JointAllowanceSpin", "2",    {}},     // none left
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.text);
        TypeLength(opened.build, row.field, QString::fromLatin1(row.text));
        QApplication::processEvents();
        const QString says = row.says ? row.says() : QString();
        EXPECT_EQ(problem->text(), says);
        EXPECT_EQ(problem->isHidden(), says.isEmpty());
        EXPECT_EQ(problem->toolTip(), says) << "the whole of it, however narrow the line";
        EXPECT_LT(problem->height(), 2 * problem->fontMetrics().lineSpacing()) << "one line";
        EXPECT_EQ(tabs->geometry(), place) << "the tabs moved";
    }
}

TEST(BuildWindowTexts, ANumberNeverPartsFromItsUnitAtAnyWidth)
{
    const testing::ScopedSettings settings;
    // The start sizes at 10.368 GHz: corrections of 35.5 %.
    const Opened opened = Open(Design::OldWide, 10.368);
    ASSERT_TRUE(opened.build);
    for (const char* name : {"WarningLabel", "CutListNotes"}) {
        SCOPED_TRACE(name);
        auto* label = Find<QLabel>(opened.build, QString::fromLatin1(name));
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->text().contains(QStringLiteral("35.5\u00a0%")))
            << label->text().toStdString();
        // Wrapped at every width a window may give it, no line starts with a
        // unit or a fraction's "!".
        QTextLayout layout(label->text(), label->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        for (int width = 200; width <= 1200; width += 3) {
            layout.beginLayout();
            while (true) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                const QString text = label->text().mid(line.textStart(), line.textLength());
                for (const char* unit : {"%", "mm", "in", "MHz", "GHz", "!"})
                    EXPECT_FALSE(text.startsWith(QString::fromLatin1(unit) + QLatin1Char(' ')) ||
                                 text == QString::fromLatin1(unit))
                        << width << ": " << text.toStdString();
            }
            layout.endLayout();
        }
    }
}

TEST(BuildWindowTexts, ACutListThatCannotBeMadeIsSaidInOneSentence)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(Design::OldWide, -1.296);
    ASSERT_TRUE(opened.build);
    const QString expected = QStringLiteral(
        "Cannot make the cut list: the frequency must be above 0 GHz, not -1.2960 GHz");
    EXPECT_EQ(Find<QLabel>(opened.build, QStringLiteral("ProblemLabel"))->text(), expected);
    EXPECT_EQ(Find<QLabel>(opened.build, QStringLiteral("CutListNotes"))->text(), expected);
    EXPECT_EQ(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton"))->toolTip(),
              expected);
}

}  // namespace
}  // namespace halvane
