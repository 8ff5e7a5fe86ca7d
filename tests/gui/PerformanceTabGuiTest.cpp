// The Build window's Performance tab as a builder meets it, with stand-ins
// for nec2c so that the window's side is tested without the engine's time:
// one that answers at once from a captured output, one that never ends. It
// runs only while shown, stops on Cancel or when left, runs again for a new
// antenna or setting, shows a case seen before at once, and its plot goes to
// the printer and onto the build sheet.
#include "cli/Report.hpp"
#include "core/nec/NecRun.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "core/paper/PdfWriter.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/PerformanceTab.hpp"
#include "gui/PredictionPlotWidget.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace halvane {
namespace {

using testing::Find;

// A folder of stand-in engines, removed with the test.
class Engines {
public:
    // Answers every frequency at once with a captured nec2c output.
    std::filesystem::path answering() const
    {
        // The script ignores its arguments and only writes deck.out in whatever directory it is
        // started in, so the answer comes from the captured fixture and not from any deck the tab
        // passes.
        return write("answering",
                     "cp '" + std::string(HALVANE_NEC_FIXTURES) + "/small.out' deck.out");
    }
    // Answers as `answering` does and writes its nice value into `file`.
    std::filesystem::path telling(const std::filesystem::path& file) const
    {
        // `nice` with no arguments prints the niceness the script runs at; it is appended, so the
        // file gains one line per run and the test reads only the first number.
        return write("telling", "nice >> '" + file.string() + "'\ncp '" +
                                    std::string(HALVANE_NEC_FIXTURES) + "/small.out' deck.out");
    }
    // Answers as `answering` does, with an average gain that fails NEC-2's
    // test.
    std::filesystem::path unsound() const
    {
        // sed rewrites the average gain line of the fixture from 9.6798E-01 to 1.2000E+00 and
        // passes every other line through; the pattern's spacing must match the fixture exactly,
        // or nothing changes and the model check passes.
        return write("unsound", "sed 's/GAIN:  9.6798E-01/GAIN:  1.2000E+00/' '" +
                                    std::string(HALVANE_NEC_FIXTURES) +
                                    "/averaged.out' > deck.out");
    }
    // Never ends: only Cancel or leaving the tab stops it.
    std::filesystem::path endless() const { return write("endless", "exec sleep 600"); }

private:
    // Writes a named shell script into the folder and makes it runnable; writing the same name
    // twice overwrites the earlier script.
    std::filesystem::path write(const std::string& name, const std::string& script) const
    {
        const std::filesystem::path path =
            folder_.filePath(QString::fromStdString(name)).toStdString();
        // The shebang comes first so the file runs with /bin/sh when started directly; the
        // temporary stream closes at the end of this statement, before the permissions change.
        std::ofstream(path) << "#!/bin/sh\n" << script << '\n';
        // owner_all replaces the permissions with read, write and execute for the owner alone;
        // without execute the tab could not start the script.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // Removes the folder and its scripts when Engines is destroyed; tests declare Engines before
    // Opened, so the window that runs the scripts goes first.
    QTemporaryDir folder_;
};

// What Open gives back: the results window it owns, and plain pointers into it that stay null when
// no Build window opened, which is why each test asserts `build && tab` first.
struct Opened {
    std::unique_ptr<ResultsWindow> results;
    BuildWindow* build = nullptr;
    PerformanceTab* tab = nullptr;
    QTabWidget* tabs = nullptr;
};

// The Build window of a 12-director design at 2.32 GHz, showing the cut list.
Opened Open(const std::filesystem::path& engine)
{
    cli::Request request;
    // Fields are indexed by the Field enum cast to a size_t and hold text as typed, here a
    // frequency in GHz.
    request.fields[static_cast<std::size_t>(Field::Frequency)] = "2.32";
    request.narrowBand = true;
    request.twelveOrLess = true;
    const cli::Calculation calculation = cli::Calculate(request);
    // Only `results` is set here; the pointers stay null until the Build click below succeeds.
    Opened opened{testing::MakeResultsWindow(calculation.design)};
    // Results are shown first, so that the Build click that follows opens a Build window for this
    // calculation.
    opened.results->ShowResults(calculation.data, request.flags);
    QTest::mouseClick(Find<QPushButton>(opened.results.get(), QStringLiteral("BuildButton")),
                      Qt::LeftButton);
    // May be null; the if below leaves the other pointers null then.
    opened.build = opened.results->buildWindow();
    if (opened.build) {
        opened.tab = opened.build->performance();
        // The engine is set while the cut list is still shown, so nothing has run yet and the
        // first run uses this script.
        opened.tab->setEngine(engine);
        opened.tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    }
    return opened;
}

void ShowTab(const Opened& opened, BuildWindow::Tab tab)
{
    // Relies on BuildWindow::Tab's values matching the tab indexes.
    opened.tabs->setCurrentIndex(int(tab));
    // Lets the tab's show or hide handling run before the caller checks running().
    QApplication::processEvents();
}

bool Finished(const Opened& opened)
{
    // Polls while processing events for up to 20 s and gives false on timeout, so callers can
    // print the status line that says why.
    return QTest::qWaitFor([&] { return opened.tab->prediction() != nullptr; }, 20000);
}

QString Status(const Opened& opened)
{
    return Find<QLabel>(opened.build, QStringLiteral("PredictionStatus"))->text();
}

int PdfPages(const std::string& pdf)
{
    // Counts page objects: `[^s]` keeps the page tree's "/Type /Pages" out, so "/Type /Page\n"
    // counts and "/Type /Pages" does not.
    const std::regex page(R"(/Type\s*/Page[^s])");
    // The distance between the first match iterator and the end iterator is the number of matches.
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(PerformanceTab, RunsWhenShownAndGivesThePlotTheTableThePrintAndASheetPage)
{
    // Declared first so it outlives every window the test opens.
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.answering());
    ASSERT_TRUE(opened.build && opened.tab);
    // One date for every document, so byte comparisons below cannot differ by the day they were
    // made.
    const auto date = paper::DocumentDate();
    // Taken before any prediction, so the page count can be compared once the plot page joins the
    // sheet.
    const std::string sheetBefore = opened.build->pdfBytes(BuildWindow::Document::BuildSheet, date);

    // Nothing runs while another tab is shown.
    QTest::qWait(400);
    EXPECT_FALSE(opened.tab->running());
    EXPECT_FALSE(opened.tab->prediction());

    ShowTab(opened, BuildWindow::Tab::Performance);
    // On timeout the status line is printed, which names what went wrong.
    ASSERT_TRUE(Finished(opened)) << Status(opened).toStdString();
    const nec::Prediction& prediction = *opened.tab->prediction();
    // One point per frequency in the deck settings; the status below expects 21.
    EXPECT_EQ(prediction.points.size(), std::size_t(opened.tab->deckSettings().points));
    EXPECT_EQ(Status(opened), "Predicted with nec2c at 21 frequencies");
    auto* view = Find<platform::PredictionPlot>(opened.build, QStringLiteral("PredictionView"));
    // The same pointer: the view shows the tab's prediction object itself.
    ASSERT_EQ(view->prediction(), opened.tab->prediction());
    EXPECT_FALSE(view->accessibleDescription().isEmpty()) << "the peak, band and cliff read out";
    EXPECT_EQ(Find<QLabel>(opened.build, QStringLiteral("PredictionModelLabel"))->text(),
              "NEC-2 model: free space, lossless, thin wires; a prediction, not a measurement.");

    // The table holds every frequency; Ctrl+C on this tab copies it.
    auto* table = Find<QAbstractItemView>(opened.build, QStringLiteral("PredictionTable"));
    EXPECT_EQ(table->model()->rowCount(), 21);
    // Cleared first, so text left from an earlier copy cannot pass the check.
    QApplication::clipboard()->clear();
    opened.build->activateWindow();
    // The key sequence goes to the active window, so the test waits until the Build window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened.build));
    QTest::keySequence(opened.build, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // 22 lines are the header plus one row for each of the 21 frequencies; SkipEmptyParts drops
    // the empty piece after a trailing newline.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_TRUE(lines.front().startsWith("f (GHz)\tf0 ±\tdBi\tF/B dB"));

    // Print sends the plot's page; the sheet has it as its last page.
    auto* print = Find<QPushButton>(opened.build, QStringLiteral("PrintButton"));
    // The tooltip is printed on failure because it says why printing is disabled.
    EXPECT_TRUE(print->isEnabled()) << print->toolTip().toStdString();
    const std::string plot = opened.build->pdfBytes(BuildWindow::Document::Prediction, date);
    EXPECT_EQ(PdfPages(plot), 1);
    // Printing must give exactly the bytes of the plot document rendered with the same heading,
    // paper and date.
    EXPECT_EQ(plot, paper::RenderPdf(nec::PlotDocument(prediction, opened.tab->heading(),
                                                       opened.build->settings().paper, date)));
    const std::string sheetAfter = opened.build->pdfBytes(BuildWindow::Document::BuildSheet, date);
    // The prediction adds exactly one page to the build sheet.
    EXPECT_EQ(PdfPages(sheetAfter), PdfPages(sheetBefore) + 1);
}

TEST(PerformanceTab, TheNotesSayWhatTheRunFoundOfTheModelItself)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    // This script reports an average gain of 1.20, which the notes must flag.
    const Opened opened = Open(engines.unsound());
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    ASSERT_TRUE(Finished(opened)) << Status(opened).toStdString();
    const QString notes = Find<QLabel>(opened.build, QStringLiteral("PredictionNotes"))->text();
    EXPECT_TRUE(
        notes.startsWith("The figures are the model's, not a prediction: NEC-2 cannot "
                         "predict this build"))
        << notes.toStdString();
    // The model check shows the gain to two decimals and the warning below shows it to three.
    EXPECT_TRUE(notes.contains("Model check: average gain 1.20 (ideal 1.00)"));
    EXPECT_TRUE(notes.contains("Gain peak: "));
    EXPECT_TRUE(
        notes.contains("Warning: NEC-2 cannot predict this build: its average gain is "
                       "1.200"))
        << notes.toStdString();
}

TEST(PerformanceTab, StopsOnCancelOrWhenLeftAndRunsAgainWhenShownOrAsked)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.endless());
    ASSERT_TRUE(opened.build && opened.tab);
    auto* print = Find<QPushButton>(opened.build, QStringLiteral("PrintButton"));
    auto* predict = Find<QPushButton>(opened.build, QStringLiteral("PredictButton"));
    auto* cancel = Find<QPushButton>(opened.build, QStringLiteral("CancelPredictionButton"));

    ShowTab(opened, BuildWindow::Tab::Performance);
    // The script sleeps, so the run stays live for as long as the test needs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.tab->running(); }, 5000));
    // No frequency has answered yet, hence 0 of 21.
    EXPECT_TRUE(Status(opened).startsWith("Predicting with nec2c: 0 of 21 frequencies"));
    EXPECT_TRUE(cancel->isEnabled());
    // Nothing can be printed until a prediction exists, and the tooltip says so.
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(print->toolTip(), "There is no prediction to print yet");

    // Leaving the tab stops the run at once; it is checked without waiting.
    ShowTab(opened, BuildWindow::Tab::Drawing);
    EXPECT_FALSE(opened.tab->running());
    EXPECT_EQ(Status(opened), "Stopped: the prediction runs while this tab is shown.");
    ShowTab(opened, BuildWindow::Tab::Performance);
    // Showing the tab again restarts the run without a click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.tab->running(); }, 5000));

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(opened.tab->running());
    EXPECT_EQ(Status(opened), "Cancelled. Predict runs it again.");
    // After 400 ms a cancelled run must still not have restarted.
    QTest::qWait(400);
    EXPECT_FALSE(opened.tab->running()) << "a cancelled prediction waits to be asked";
    ASSERT_TRUE(predict->isEnabled());
    // Predict starts the run before the click returns, so it is checked with no wait.
    QTest::mouseClick(predict, Qt::LeftButton);
    EXPECT_TRUE(opened.tab->running());

    // Closing the window stops it; nothing is left waiting.
    opened.build->close();
    // Checked at once after closing, with no events processed.
    EXPECT_FALSE(opened.tab->running());
}

TEST(PerformanceTab, ANewSettingRunsAgainAndIsKeptAndACaseSeenBeforeShowsAtOnce)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.answering());
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    ASSERT_TRUE(Finished(opened));
    const auto first = opened.tab->prediction();

    auto* sides = Find<QComboBox>(opened.build, QStringLiteral("NecSidesCombo"));
    // findData selects the item whose data is 16 sides; the change clears the old prediction and
    // starts a new run.
    sides->setCurrentIndex(sides->findData(16));
    EXPECT_EQ(opened.tab->deckSettings().sides, 16);
    // Cleared the moment the setting changes, before the new run answers.
    EXPECT_FALSE(opened.tab->prediction()) << "the old figures are not the new model's";
    ASSERT_TRUE(Finished(opened));
    // A new prediction object, not the earlier one shown again.
    EXPECT_NE(opened.tab->prediction(), first);

    // Back to the sides the design started with: the earlier result is shown as the same object,
    // with no run.
    sides->setCurrentIndex(sides->findData(nec::kShortDesignSides));
    EXPECT_EQ(opened.tab->prediction(), first) << "seen before: shown without a run";
    EXPECT_FALSE(opened.tab->running());

    // Kept with the Build window's settings: a new window starts with them.
    sides->setCurrentIndex(sides->findData(12));
    // None is chosen here and must carry over to a new window once it shows a case.
    auto* boom = Find<QComboBox>(opened.build, QStringLiteral("NecBoomCombo"));
    boom->setCurrentIndex(boom->findData(int(nec::BoomModel::None)));
    // A second window for the same design reads the kept settings when it is made.
    BuildWindow again(opened.build->design());
    EXPECT_EQ(again.performance()->deckSettings().sides, 12);
    // The boom is checked only after the case is shown to the new window.
    again.showCase(*opened.build->shownCase());
    EXPECT_EQ(again.performance()->deckSettings().boom, nec::BoomModel::None);
}

TEST(PerformanceTab, WithoutNec2cSaysHowToInstallIt)
{
    const testing::ScopedSettings settings;
    // A path with no file, so starting the engine fails.
    const Opened opened = Open("/nonexistent/nec2c");
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    // kInstallHint's data() is compared as a C string with the status text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status(opened) == nec::kInstallHint.data(); }, 5000))
        << Status(opened).toStdString();
    // A missing engine leaves nothing running.
    EXPECT_FALSE(opened.tab->running());
    // The deck needs no engine.
    EXPECT_TRUE(Find<QPushButton>(opened.build, QStringLiteral("ExportDeckButton"))->isEnabled());
}

TEST(PerformanceTab, ExportDeckWritesWhatTheCommandLineWritesForTheSameSettings)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.answering());
    ASSERT_TRUE(opened.build && opened.tab);
    auto* sides = Find<QComboBox>(opened.build, QStringLiteral("NecSidesCombo"));
    // 8 sides, so the settings differ from what the tab starts with.
    sides->setCurrentIndex(sides->findData(8));
    const QTemporaryDir folder;
    QString proposed;
    // Replaces the save dialog: it records the proposed path, picks the deck filter and returns a
    // name with no extension.
    opened.build->setSaveFileDialog(
        [&](QWidget*, const QString&, const QString& path, const QString&, QString* selected) {
            proposed = path;
            *selected = QStringLiteral("NEC-2 deck (*.nec)");
            return folder.filePath(QStringLiteral("mine"));
        });
    QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportDeckButton")),
                      Qt::LeftButton);
    // The proposed name is built from the design, the band and the frequency.
    EXPECT_TRUE(proposed.endsWith("/new-narrow-band-2.32GHz-model.nec")) << proposed.toStdString();
    // The window adds .nec to the chosen name, since the dialog returned "mine".
    QFile written(folder.filePath(QStringLiteral("mine.nec")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));

    const nec::DeckSettings& deck = opened.tab->deckSettings();
    // The command-line tool is run with the same design request and the tab's deck settings,
    // mapped option by option.
    QProcess calc;
    calc.start(
        QStringLiteral(HALVANE_CALC),
        {"--frequency", "2.32", "--aerial", "narrow-band", "--twelve-or-less", "--nec",
         folder.filePath(QStringLiteral("calc.nec")), "--nec-sides", QString::number(deck.sides),
         "--nec-boom", deck.boom == nec::BoomModel::Tube ? "tube" : "none", "--nec-span",
         QString::number(deck.spanPercent), "--nec-points", QString::number(deck.points)});
    // Waits up to 30 s; a nonzero exit prints the tool's error output.
    ASSERT_TRUE(calc.waitForFinished(30000));
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
    QFile fromCalc(folder.filePath(QStringLiteral("calc.nec")));
    ASSERT_TRUE(fromCalc.open(QIODevice::ReadOnly));
    // Both decks must match byte for byte.
    EXPECT_EQ(written.readAll(), fromCalc.readAll());
}

TEST(PerformanceTab, OffersTheTubeOfALongDesignAsASlowChoiceWithItsTime)
{
    const testing::ScopedSettings settings;
    // OldNarrow is the long design whose boom defaults to None.
    BuildWindow window(Design::OldNarrow);
    cli::Request request;
    request.fields[static_cast<std::size_t>(Field::Frequency)] = "2.32";
    request.narrowBand = true;
    const cli::Calculation calculation = cli::Calculate(request);
    // Without twelveOrLess the calculation must pick OldNarrow, or the window and the case would
    // disagree.
    ASSERT_EQ(calculation.design, Design::OldNarrow);
    window.showCase({calculation.model, calculation.data, request.flags});
    auto* boom = Find<QComboBox>(&window, QStringLiteral("NecBoomCombo"));
    // The long design starts without the tube.
    EXPECT_EQ(window.performance()->deckSettings().boom, nec::BoomModel::None);
    EXPECT_EQ(boom->currentText(), "None");
    const QString tube = boom->itemText(boom->findData(int(nec::BoomModel::Tube)));
    // The tube choice names its cost in its label.
    EXPECT_TRUE(tube.startsWith("Tube (slow: about ")) << tube.toStdString();
}

// Tab from the tab bar goes through every control of the tab and of the
// window and comes back round; Shift+Tab goes the same way back; each control
// reached has a name to be read out.
TEST(PerformanceTab, TabReachesEveryControlAndBackEachWithASpokenName)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open("/nonexistent/nec2c");
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    opened.build->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened.build));
    QWidget* start = opened.tabs->tabBar();
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> forward;
    // At most 60 steps, so a focus chain that never returns to the tab bar still ends.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // Stops on reaching the tab bar again, which is not added to the list.
        if (focused == start)
            break;
        forward << focused;
    }
    ASSERT_EQ(QApplication::focusWidget(), start) << "Tab comes back round";
    // Each of these controls must be reachable by Tab.
    for (const char* name : {"NecSidesCombo", "NecBoomCombo", "NecSpanCombo", "NecPointsCombo",
                             "PredictionView", "PredictionTable", "ExportDeckButton"})
        EXPECT_TRUE(forward.contains(opened.build->findChild<QWidget*>(QString::fromLatin1(name))))
            << name;
    for (QWidget* control : forward) {
        // Every control reached must have an accessible interface with a non-empty name.
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(accessible);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << control->objectName().toStdString();
    }
    QList<QWidget*> backward;
    // Backtab as many times as Tab reached controls; prepending undoes the order, so from the tab
    // bar A, B, C read back as C, B, A and end as A, B, C.
    for (qsizetype step = 0; step < forward.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.prepend(QApplication::focusWidget());
    }
    EXPECT_EQ(backward, forward);
}

// The line under the plot that reads the cursor's point.
QString Readout(const Opened& opened)
{
    return Find<QLabel>(opened.build, QStringLiteral("PlotReadout"))->text();
}

// The cursor stands on a computed point and the line under the plot reads it
// as the table writes it; the keys and the pointer move it.
TEST(PerformanceTab, TheCursorReadsEachComputedPointsFigures)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.answering());
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    ASSERT_TRUE(Finished(opened));
    auto* plot = Find<platform::PredictionPlot>(opened.build, QStringLiteral("PredictionView"));
    EXPECT_EQ(plot->accessibleName(), "Prediction plot");
    // One readout line for each of the 21 computed points.
    const std::vector<std::string> lines = nec::PointReadouts(*opened.tab->prediction());
    ASSERT_EQ(lines.size(), 21u);
    // With 21 points, index 10 is the middle one, f0.
    EXPECT_EQ(Readout(opened).toStdString(), lines[10]) << "it starts at f0";
    const auto* table = Find<QAbstractItemView>(opened.build, QStringLiteral("PredictionTable"));
    // The readout begins with the table's first column for the same row.
    EXPECT_TRUE(Readout(opened).startsWith(table->model()->index(10, 0).data().toString()));

    plot->setFocus();
    // clang-format off
    const struct { Qt::Key key; int index; } keys[]{
        {Qt::Key_Right, 11}, {Qt::Key_Left, 10}, {Qt::Key_Home, 0}, {Qt::Key_Left, 0},
        {Qt::Key_End, 20},   {Qt::Key_Right, 20},
    };
    // clang-format on
    for (const auto& row : keys) {
        QTest::keyClick(plot, row.key);
        EXPECT_EQ(plot->cursorIndex(), row.index);
        EXPECT_EQ(Readout(opened).toStdString(), lines[std::size_t(row.index)]);
    }
    // pointX holds each point's x position in viewport pixels.
    const nec::PlotLayout layout = plot->layout();
    ASSERT_EQ(layout.pointX.size(), 21u);
    // The pointer goes over point 4, 5 px above the frame's bottom so it is inside the plot.
    QTest::mouseMove(plot->viewport(),
                     QPoint(int(std::lround(layout.pointX[4])), int(layout.frame.bottom) - 5));
    EXPECT_EQ(plot->cursorIndex(), 4);
    EXPECT_EQ(Readout(opened).toStdString(), lines[4]);
}

// While a new prediction runs the last plot stays, dimmed; without nec2c the
// plot's own area says how to install it.
TEST(PerformanceTab, TheLastPlotStaysWhileANewOneRunsAndAMissingEngineIsSaidInThePlot)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.answering());
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    ASSERT_TRUE(Finished(opened));
    const auto first = opened.tab->prediction();
    auto* plot = Find<platform::PredictionPlot>(opened.build, QStringLiteral("PredictionView"));

    // A new engine while the tab is shown starts a new run at once.
    opened.tab->setEngine(engines.endless());
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.tab->running(); }, 5000));
    // The last plot stays up, marked stale, while the run goes on.
    EXPECT_EQ(plot->prediction(), first);
    EXPECT_TRUE(plot->stale());
    EXPECT_TRUE(plot->accessibleDescription().startsWith("Updating"))
        << plot->accessibleDescription().toStdString();

    // With no engine the old plot is dropped and the plot's area shows the install hint.
    opened.tab->setEngine("/nonexistent/nec2c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status(opened) == nec::kInstallHint.data(); }, 5000));
    EXPECT_FALSE(plot->prediction());
    EXPECT_EQ(plot->message(), nec::kInstallHint.data());
    EXPECT_EQ(plot->accessibleDescription(), nec::kInstallHint.data());
}

TEST(PerformanceTab, ChoosingASlowBoomAsksFirstWithItsTimeAndMemory)
{
    const testing::ScopedSettings settings;
    BuildWindow window(Design::OldNarrow);
    cli::Request request;
    request.fields[static_cast<std::size_t>(Field::Frequency)] = "2.32";
    request.narrowBand = true;
    const cli::Calculation calculation = cli::Calculate(request);
    window.showCase({calculation.model, calculation.data, request.flags});
    auto* boom = Find<QComboBox>(&window, QStringLiteral("NecBoomCombo"));
    ASSERT_EQ(window.performance()->deckSettings().boom, nec::BoomModel::None);

    // Each answer is tried from None: declining keeps None, accepting turns the tube on.
    for (const auto& [answer, chosen] : {std::pair{"Keep it without", nec::BoomModel::None},
                                         std::pair{"Model the tube", nec::BoomModel::Tube}}) {
        SCOPED_TRACE(answer);
        QString asked;
        // The zero timer fires inside the modal box's own event loop, which keyClick's change
        // opens; a failed ASSERT only leaves this lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box) << "no question";
            asked = box->text() + '\n' + box->informativeText();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromLatin1(answer))
                    b->click();
        });
        // Down moves from None to the next boom choice, which asks first.
        QTest::keyClick(boom, Qt::Key_Down);
        EXPECT_TRUE(asked.contains(" min")) << asked.toStdString();
        EXPECT_TRUE(asked.contains(" MB")) << asked.toStdString();
        // The setting and the combo both end on the choice the answer made.
        EXPECT_EQ(window.performance()->deckSettings().boom, chosen);
        EXPECT_EQ(boom->currentData().toInt(), int(chosen));
    }
}

TEST(PerformanceTab, TwoWindowsShowAndUseTheSameModelSettings)
{
    const testing::ScopedSettings settings;
    // Two windows for different designs share one set of model settings.
    auto a = std::make_unique<BuildWindow>(Design::NewNarrow);
    auto b = std::make_unique<BuildWindow>(Design::OldNarrow);
    for (const char* name : {"NecSidesCombo", "NecSpanCombo", "NecPointsCombo"}) {
        SCOPED_TRACE(name);
        auto* mine = Find<QComboBox>(a.get(), QString::fromLatin1(name));
        auto* theirs = Find<QComboBox>(b.get(), QString::fromLatin1(name));
        // Toggling between the first two items always makes a change, whichever is current.
        mine->setCurrentIndex(mine->currentIndex() == 0 ? 1 : 0);
        // The other window's combo follows at once, with no events processed.
        EXPECT_EQ(theirs->currentIndex(), mine->currentIndex());
    }
    EXPECT_EQ(a->performance()->deckSettings().sides, b->performance()->deckSettings().sides);
    EXPECT_EQ(a->performance()->deckSettings().spanPercent,
              b->performance()->deckSettings().spanPercent);
    EXPECT_EQ(a->performance()->deckSettings().points, b->performance()->deckSettings().points);
}

TEST(PerformanceTab, EnterOnPredictOrCancelGivesTheFocusToTheButtonItEnables)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const Opened opened = Open(engines.endless());
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    opened.build->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened.build));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.tab->running(); }, 5000));
    auto* predict = Find<QPushButton>(opened.build, QStringLiteral("PredictButton"));
    auto* cancel = Find<QPushButton>(opened.build, QStringLiteral("CancelPredictionButton"));
    // Focus on Cancel as Tab would leave it, so Return presses it.
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(opened.tab->running());
    // Cancel enabled Predict, and focus moved there.
    EXPECT_EQ(QApplication::focusWidget(), predict);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(opened.tab->running());
    // Predict enabled Cancel, and focus moved back.
    EXPECT_EQ(QApplication::focusWidget(), cancel);
}

TEST(PerformanceTab, RunsNec2cBelowTheWindowsPriority)
{
    const testing::ScopedSettings settings;
    const Engines engines;
    const QTemporaryDir folder;
    // The script appends its niceness to this file in the test's own temporary folder.
    const std::filesystem::path seen = folder.filePath(QStringLiteral("niceness")).toStdString();
    const Opened opened = Open(engines.telling(seen));
    ASSERT_TRUE(opened.build && opened.tab);
    ShowTab(opened, BuildWindow::Tab::Performance);
    ASSERT_TRUE(Finished(opened));
    std::ifstream in(seen);
    // -100 is no niceness a process can have, so a failed read cannot pass the check.
    int niceness = -100;
    ASSERT_TRUE(in >> niceness);
    // nec2c must run 10 steps nicer than the test, capped at 19: at niceness 0 it gives 10, at 12
    // it gives 19.
    EXPECT_EQ(niceness, std::min(19, ::getpriority(PRIO_PROCESS, 0) + 10));
}

}  // namespace
}  // namespace halvane
