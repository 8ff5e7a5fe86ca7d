// The Build window as a builder meets it: opened from a results window for
// the results shown, its tables holding the core's rows, following every new
// calculation, remembering its settings, copying, exporting the very bytes the
// command line writes, printing through a print system that a test stands in
// for, and its keys.
#include "cli/Report.hpp"
#include "core/BuilderWarnings.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/workshop/Documents.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/LengthSpinBox.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/PageView.hpp"
#include "gui/TextTableModel.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedLocale.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace halvane {
namespace {

using testing::Find;

// The one text behind every fixed date here: exported to the window's process and to each
// halvane-calc run as SOURCE_DATE_EPOCH, and parsed with std::stoll into the date handed to
// pdfBytes in the print test. Both ends then stamp the same time, which the byte-for-byte
// comparisons of exports and print jobs need.
constexpr const char* kEpoch = "1700000000";

// An environment variable set for the guard's lifetime.
class ScopedVariable {
public:
    // Reads the old value and whether the variable was set at all before overwriting it. qgetenv
    // gives an empty array both for an unset variable and for one set to empty, so had_ is what
    // lets the destructor tell the two apart.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        // The new value is visible from here on to this process and to any child started with the
        // system environment, such as the halvane-calc runs.
        qputenv(name, value);
    }
    // Puts the environment back as the guard found it, whether the test body ended normally or
    // left early through a failed ASSERT.
    ~ScopedVariable()
    {
        // A variable that existed, even holding an empty value, gets its old bytes back; one that
        // did not exist is removed instead of being left set to empty.
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    // Copying is refused so that exactly one guard restores the variable; two copies would each
    // restore on destruction.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; every use here passes a string
    // literal.
    const char* name_;
    QByteArray saved_;
    // Whether the variable existed before the constructor ran, decided independently of the saved
    // value.
    bool had_;
};

// A case as the command line calculates it from its options.
struct Case {
    // Label for SCOPED_TRACE, so a failing row names its case.
    const char* name;
    // An empty list leaves halvane-calc on its own defaults; the export test treats those runs as
    // calculating the same case as request.
    QStringList arguments;  // the calculation's options for halvane-calc
    // The same case as the command line's own parsed request, passed to cli::Calculate so window
    // and command line start from one calculation.
    cli::Request request;
};

// Builds a request with only the frequency field set, as text as it would come from the command
// line, plus the three flags; every other field keeps the Request's defaults.
cli::Request MakeRequest(const char* frequency, bool inches, bool narrow, bool twelve)
{
    cli::Request request;
    // The fields array is indexed by the Field value, so the Frequency entry is reached through a
    // cast to std::size_t.
    request.fields[static_cast<std::size_t>(Field::Frequency)] = frequency;
    request.flags.IsInches = inches;
    request.narrowBand = narrow;
    request.twelveOrLess = twelve;
    return request;
}

// No command-line options: 1.296 GHz, millimetres, wide-band, without the twelve-or-less choice.
const Case kMillimetres{"OldWideInMillimetres", {}, MakeRequest("1.296", false, false, false)};
// Each option mirrors one part of the request: --frequency 2.32 ↔ "2.32", --units inches ↔
// IsInches, --aerial narrow-band ↔ narrowBand, --twelve-or-less ↔ twelveOrLess.
const Case kInches{
    "NewNarrowInInches",
    {"--frequency", "2.32", "--units", "inches", "--aerial", "narrow-band", "--twelve-or-less"},
    MakeRequest("2.32", true, true, true)};

// A results window showing the case, and its Build window opened with Build.
struct Opened {
    // Owns the results window; the Build window is reached only through it.
    std::unique_ptr<ResultsWindow> results;
    // Taken from results->buildWindow() and not owned here, so it is used only while results
    // lives; it stays null when no Build window opened, which every test checks with ASSERT_TRUE.
    BuildWindow* build = nullptr;
};

// Calculates the case as the command line does, opens a results window for that design, shows the
// results in the request's units and then clicks Build as a user would. Results must be shown
// first: before that the Build entry opens nothing.
Opened Open(const Case& c)
{
    const cli::Calculation calculation = cli::Calculate(c.request);
    // Brace-initialises only results; build keeps its null default until the click has had its
    // chance to open the window.
    Opened opened{testing::MakeResultsWindow(calculation.design)};
    opened.results->ShowResults(calculation.data, c.request.flags);
    // A missing button means no click; the caller then sees whatever buildWindow() holds, normally
    // null, and its ASSERT fails there.
    auto* button = Find<QPushButton>(opened.results.get(), QStringLiteral("BuildButton"));
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    // Read after the click, since the click is what creates the window.
    opened.build = opened.results->buildWindow();
    return opened;
}

// The workshop case the window should be building from, computed directly from the core so the
// tests compare the window against the core rather than against itself.
WorkshopCase CaseOf(const Case& c)
{
    const cli::Calculation calculation = cli::Calculate(c.request);
    return {calculation.model, calculation.data, c.request.flags};
}

// Every column's display text for one row, left to right, as a view shows it.
QStringList Row(const QAbstractItemModel* model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells;
}

// Each row's cells joined with '|', so two models compare as plain lists of lines and a mismatch
// prints readably.
QStringList Rows(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << Row(model, row).join(QLatin1Char('|'));
    return rows;
}

// Renders a core table the way Rows renders a model. A row with fewer cells than headers is padded
// with empty texts, so it lines up with a view that shows one column per header.
QStringList Rows(const paper::TextTable& table)
{
    QStringList rows;
    for (const auto& cells : table.rows) {
        QStringList texts;
        for (std::size_t i = 0; i < table.headers.size(); ++i)
            texts << (i < cells.size() ? QString::fromStdString(cells[i]) : QString());
        rows << texts.join(QLatin1Char('|'));
    }
    return rows;
}

using platform::LengthSpinBox;

// Types `text` over what the field holds and presses Enter, as a builder does.
void TypeLength(LengthSpinBox* box, const QString& text)
{
    // Selecting all and pressing Backspace empties the field first, so the typed text replaces the
    // old value instead of being inserted into it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    // Enter is what commits the text; without it or a loss of focus the window has not read it
    // yet, as the focus test shows.
    QTest::keyClick(box, Qt::Key_Return);
}

// Does nothing when no field has that name; a test relying on the value then fails at its own
// later check of the settings.
void SetLength(BuildWindow* window, const char* name, const QString& text)
{
    if (auto* box = Find<LengthSpinBox>(window, QString::fromLatin1(name)))
        TypeLength(box, text);
}

// Picks by item data rather than by index or label, so the test holds however the items are
// ordered or worded in the locale.
void Choose(BuildWindow* window, const char* name, const QVariant& data)
{
    if (auto* box = Find<QComboBox>(window, QString::fromLatin1(name))) {
        const int index = box->findData(data);
        // A failed ASSERT here returns from Choose only; the failure is recorded and the test goes
        // on.
        ASSERT_GE(index, 0) << name;
        // setCurrentIndex emits the combo's change signal just as a user's choice does, so the
        // window reacts the same way.
        box->setCurrentIndex(index);
    }
}

// Key sequences sent through QTest reach shortcuts only in an active window; returns false when
// the window system never activates it, and callers ASSERT on that.
bool Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// For each of the four designs: the Build action exists, answers Ctrl+B and sits in the
// right-click menu; it opens nothing before results are shown, then opens a window for that design
// and reuses it.
TEST(BuildWindowEntry, OpensOnlyOnceResultsShowAndForTheirDesign)
{
    for (const Design design :
         {Design::OldWide, Design::OldNarrow, Design::NewWide, Design::NewNarrow}) {
        // The design's name travels with any failure in this pass.
        SCOPED_TRACE(DesignInfo(design).name.data());
        // Declared inside the loop, so each design starts from fresh settings and leaves none
        // behind.
        const testing::ScopedSettings settings;
        const auto results = testing::MakeResultsWindow(design);
        auto* action = Find<QAction>(results.get(), QStringLiteral("BuildAction"));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        EXPECT_TRUE(results->actions().contains(action)) << "in the right-click menu";
        // Triggered while nothing has been calculated: there is no case to build from, so no
        // window appears.
        action->trigger();
        EXPECT_EQ(results->buildWindow(), nullptr) << "nothing to build from yet";

        // Default field numbers and flags are enough to give the window a case.
        results->ShowResults(Calculate(FieldNumbers{}, {}), {});
        ASSERT_TRUE(Activate(results.get()));
        // The shortcut this time, not the action, to prove Ctrl+B reaches it from the keyboard.
        QTest::keySequence(results.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
        BuildWindow* build = results->buildWindow();
        ASSERT_NE(build, nullptr);
        EXPECT_TRUE(build->isVisible());
        // The prefix ends in an em dash and a space; the rest of the title is not checked.
        EXPECT_TRUE(build->windowTitle().startsWith(QStringLiteral("Halvane Build \u2014 ")));
        // Screen readers hear the design's name through the accessible description.
        EXPECT_EQ(build->accessibleDescription(), QString::fromUtf8(DesignInfo(design).name));
        EXPECT_EQ(build->design(), design);
        ASSERT_TRUE(build->shownCase());
        EXPECT_EQ(build->shownCase()->model.design, design);

        // The menu entry again: the same window, not a second one.
        build->close();
        action->trigger();
        EXPECT_EQ(results->buildWindow(), build);
        EXPECT_TRUE(build->isVisible());
    }
}

// Every control a user or an assistive tool can reach must carry an object name; the tests find
// controls by those names.
TEST(BuildWindowEntry, EveryControlHasAName)
{
    const testing::ScopedSettings settings;
    BuildWindow window(Design::NewWide);
    // Checks every descendant widget, but only of the kinds listed next.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Qt's own inner parts (a tab bar, a spin box's line edit) are named by Qt or not at all.
        if (!child->inherits("QAbstractButton") && !child->inherits("QAbstractSpinBox") &&
            !child->inherits("QComboBox") && !child->inherits("QAbstractItemView") &&
            !child->inherits("halvane::platform::PageView"))
            continue;
        // Skips children of item views, the combo box's popup container, tab bars and anything
        // whose name starts with "qt_", none of which the window creates itself.
        if (child->parent()->inherits("QAbstractItemView") ||
            child->parent()->inherits("QComboBoxPrivateContainer") || child->inherits("QTabBar") ||
            child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The class name tells which control went unnamed.
        EXPECT_FALSE(child->objectName().isEmpty()) << child->metaObject()->className();
    }
}

// For both cases the window's two tables hold exactly the core's rows, and its loop column sorts
// by number rather than by text.
TEST(BuildWindowTables, HoldTheCoreRowsInTheirOrderAndSortNumbersByValue)
{
    const testing::ScopedSettings settings;
    for (const Case* c : {&kMillimetres, &kInches}) {
        SCOPED_TRACE(c->name);
        const Opened opened = Open(*c);
        ASSERT_TRUE(opened.build);
        // Computed with the window's own cut-list settings, so any difference can only come from
        // how the window shows the rows.
        const CutListTables tables =
            WorkshopCutListTables(CaseOf(*c), opened.build->settings().cutList);
        auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
        auto* elements = Find<QTableView>(opened.build, QStringLiteral("ElementsTable"));
        ASSERT_TRUE(parts && elements);
        // Compared before any sorting, so the row order is the core's own.
        EXPECT_EQ(Rows(parts->model()), Rows(tables.parts));
        EXPECT_EQ(Rows(elements->model()), Rows(tables.elements));

        // The loop lengths in descending order, by value: "98.50" after "102.30".
        int column = -1;
        // Keeps overwriting, so the last column whose header starts with "Loop" is the one used.
        for (int i = 0; i < elements->model()->columnCount(); ++i)
            if (elements->model()->headerData(i, Qt::Horizontal).toString().startsWith("Loop"))
                column = i;
        ASSERT_GE(column, 0);
        // As text, "98.50" would sort above "102.30" in descending order since '9' follows '1'; by
        // value it must come after.
        elements->sortByColumn(column, Qt::DescendingOrder);
        // Starts at infinity so the first numeric row always passes.
        double previous = std::numeric_limits<double>::infinity();
        for (int row = 0; row < elements->model()->rowCount(); ++row) {
            bool number = false;
            const double value =
                elements->model()->index(row, column).data().toString().toDouble(&number);
            if (!number)
                continue;  // the parts without a loop sort to the end
            // Each number is at most the one before it, giving a non-increasing column.
            EXPECT_LE(value, previous) << "row " << row;
            previous = value;
        }
    }
}

// Through a sort proxy using the model's sort role, cells order by the number paired with each
// text, not by the text itself.
TEST(BuildWindowTables, NumberColumnsSortByTheCoresNumbersNotByTheirTexts)
{
    // Fractions, a flag and an empty cell: the texts' own order is another.
    paper::TextTable table{{"Blank (1/32 in)"}, {}, {true}, {}, {}};
    // Each text comes with the number it stands for: 10 1/2 is 10.5, 9 3/4 is 9.75, 3/32 is
    // 0.09375, "1.250 !" is 1.25, and the empty cell has none.
    for (const auto& [text, number] :
         {std::pair<const char*, std::optional<double>>{"10 1/2", 10.5},
          {"9 3/4", 9.75},
          {"3/32", 3.0 / 32},
          {"1.250 !", 1.25},
          {"", std::nullopt}})
        table.addRow({{text, number}});
    // The model under test turns the table into rows; the proxy below sorts them.
    platform::TextTableModel model;
    model.setTable(table);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    // Without this role the proxy would sort by display text, giving "", "1.250 !", "10 1/2",
    // "3/32", "9 3/4".
    sorted.setSortRole(platform::TextTableModel::kSortRole);
    sorted.sort(0, Qt::AscendingOrder);
    // By number the ascending order is none, 0.09375, 1.25, 9.75, 10.5; the cell without a number
    // comes first.
    EXPECT_EQ(Rows(&sorted), QStringList({"", "3/32", "1.250 !", "9 3/4", "10 1/2"}));
}

// A Build window follows each new calculation of its results window, and keeps its last state when
// a calculation throws.
TEST(BuildWindowFollows, ANewCalculationUpdatesItAndAFailedOneLeavesItAsItWas)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
    // Taken before the new calculation, for comparison.
    const QStringList before = Rows(parts->model());

    // The same design at 2.32 GHz, still in millimetres, which has to change the parts rows.
    const cli::Calculation next = cli::Calculate(MakeRequest("2.32", false, false, false));
    opened.results->ShowResults(next.data, {});
    ASSERT_TRUE(opened.build->shownCase());
    EXPECT_EQ(opened.build->shownCase()->data.Frequency, next.data.Frequency);
    const QStringList after = Rows(parts->model());
    // Proves the table was rebuilt, not just the case pointer replaced.
    EXPECT_NE(after, before);

    // Scale factors large enough that showing them throws MathError, which the next check asserts.
    TScalingData absurd;
    absurd.FrequencySF = 1e307;
    absurd.CorrectedSF = 1e307;
    // Asked for in inches on purpose: had any of the failed call reached the Build window, its
    // fields would now show inches, which the suffix check below rules out.
    EXPECT_THROW(opened.results->ShowResults(absurd, {.IsInches = true}), MathError);
    // Frequency and rows are still those of the 2.32 GHz case.
    EXPECT_EQ(opened.build->shownCase()->data.Frequency, next.data.Frequency);
    EXPECT_EQ(Rows(parts->model()), after);
    EXPECT_EQ(Find<LengthSpinBox>(opened.build, QStringLiteral("OverhangStartSpin"))->suffix(),
              " mm");
}

// Lengths, datum, paper and window size survive from one window to the next, even across designs
// and units, because they are stored in millimetres.
TEST(BuildWindowSettings, SurviveARestartInMillimetresWhateverTheUnitShown)
{
    const testing::ScopedSettings settings;
    {
        // Closed and destroyed at the end of this block, so its settings are stored before the
        // next window reads them.
        BuildWindow window(Design::OldWide);
        window.showCase(CaseOf(kMillimetres));
        SetLength(&window, "JointAllowanceSpin", "2.5");
        SetLength(&window, "OverhangStartSpin", "30");
        SetLength(&window, "OverhangEndSpin", "45");
        // The combo's item data holds the enum value as an int.
        Choose(&window, "DatumCombo", int(Datum::BoomStart));
        Choose(&window, "PaperCombo", int(paper::Paper::Letter));
        window.show();
        // Resized after show, so the stored size is the one a user would leave.
        window.resize(700, 500);
        window.close();
    }
    // Another design and a case in inches; the stored settings still apply.
    BuildWindow again(Design::NewNarrow);
    again.showCase(CaseOf(kInches));
    const WorkshopSettings& kept = again.settings();
    // Stored in millimetres, whatever unit the reading window shows.
    EXPECT_DOUBLE_EQ(kept.cutList.jointAllowance, 2.5);
    EXPECT_DOUBLE_EQ(kept.cutList.overhangStart, 30);
    EXPECT_DOUBLE_EQ(kept.cutList.overhangEnd, 45);
    EXPECT_EQ(kept.datum, Datum::BoomStart);
    EXPECT_EQ(kept.paper, paper::Paper::Letter);
    // The window also comes back at the stored size.
    EXPECT_EQ(again.size(), QSize(700, 500));
    auto* start = Find<LengthSpinBox>(&again, QStringLiteral("OverhangStartSpin"));
    EXPECT_EQ(start->suffix(), " in");
    EXPECT_EQ(Find<QLabel>(&again, QStringLiteral("OverhangStartUnit"))->text(), "in");
    // 30 / 25.4 = 1.18110, so the field shows three decimals: "1.181".
    EXPECT_EQ(start->text(), "1.181");  // 30 mm, to the thousandth of an inch

    // The fraction only counts in inches, and is kept like the rest.
    Choose(&again, "FractionCombo", 64);
    // A window that has shown no case reads the stored settings in its constructor.
    BuildWindow third(Design::NewNarrow);
    EXPECT_EQ(third.settings().cutList.fractionStep, 64);
    // Still exactly 30, not 1.181 × 25.4 = 29.9974: storing the fraction did not re-read the
    // rounded inch text from the field.
    EXPECT_DOUBLE_EQ(third.settings().cutList.overhangStart, 30) << "showing rounded nothing";
}

TEST(BuildWindowSettings, AStoredValueOutOfRangeFallsBackAndTheFieldsRefuseNegatives)
{
    const testing::ScopedSettings settings;
    {
        // Its own block, so this QSettings object is destroyed and its values written before the
        // window reads them.
        QSettings stored;
        // A negative length, a non-number, a fraction of 17 and an unknown paper: one bad stored
        // value of each kind.
        stored.setValue("Build/jointAllowance", -3);
        stored.setValue("Build/overhangEnd", "lots");
        stored.setValue("Build/fraction", 17);
        stored.setValue("Build/paper", "a0");
    }
    BuildWindow window(Design::OldWide);
    // Each bad value falls back on its own: lengths to 0, the fraction to 32 and the paper to the
    // library's default.
    EXPECT_EQ(window.settings().cutList.jointAllowance, 0);
    EXPECT_EQ(window.settings().cutList.overhangEnd, 0);
    EXPECT_EQ(window.settings().cutList.fractionStep, 32);
    EXPECT_EQ(window.settings().paper, paper::DefaultPaper());
    for (const char* name : {"JointAllowanceSpin", "OverhangStartSpin", "OverhangEndSpin"}) {
        auto* box = Find<LengthSpinBox>(&window, QString::fromLatin1(name));
        // Typing a negative number leaves the value at 0 and marks the field with a problem text.
        TypeLength(box, "-5");
        EXPECT_EQ(box->value(), 0) << name;
        EXPECT_FALSE(box->problem().isEmpty()) << name;
        // Stepping down from nothing stays at nothing.
        TypeLength(box, "0");
        // The field's own step down goes no lower than 0.
        box->stepDown();
        EXPECT_EQ(box->value(), 0) << name;
    }
    // The refused -5 left the stored overhang at 0.
    EXPECT_EQ(window.settings().cutList.overhangStart, 0);
}

// What each field accepts in each locale, the value kept in millimetres, and the part of the
// message a refusal must show.
TEST(BuildWindowSettings, TakeOnlyPlainDecimalsWithTheInputWindowsMarkAndSayWhyNot)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // clang-format off
    const struct {
        // millimetres is empty when the text must be refused; says is then a piece of the message
        // that must appear, and null when nothing may.
        const char* name; const QLocale* locale; const Case* c; const char* text;
        std::optional<double> millimetres; const char* says;
    } rows[]{
        {"Decimal",               &english, &kMillimetres, "1.5",       1.5,          nullptr},
        {"CommaInEnglish",        &english, &kMillimetres, "1,5",       std::nullopt, "with '.' as the decimal mark, not '1,5'"},
        {"Exponent",              &english, &kMillimetres, "1e3",       std::nullopt, "with '.' as the decimal mark, not '1e3'"},
        {"Negative",              &english, &kMillimetres, "-1",        std::nullopt, "plain decimal number of 0 or more"},
        {"Words",                 &english, &kMillimetres, "lots",      std::nullopt, "not 'lots'"},
        {"Empty",                 &english, &kMillimetres, "",          std::nullopt, "not ''"},
        {"AtTheLimit",            &english, &kMillimetres, "10000",     10000.0,      nullptr},
        {"AboveTheLimit",         &english, &kMillimetres, "99999999",  std::nullopt, "must be at most 10000 mm, not '99999999'"},
        {"CommaInGerman",         &german,  &kMillimetres, "1,5",       1.5,          nullptr},
        {"PointInGerman",         &german,  &kMillimetres, "1.5",       std::nullopt, "with ',' as the decimal mark, not '1.5'"},
        {"InchesAboveTheLimit",   &english, &kInches,      "393.8",     std::nullopt, "must be at most 393.7 in, not '393.8'"},
        {"InchesInGerman",        &german,  &kInches,      "393,8",     std::nullopt, "must be at most 393,7 in, not '393,8'"},
        {"Inches",                &english, &kInches,      "0.0625",    1.5875,       nullptr},
    };
    // clang-format on
    for (const auto& row : rows) {
        // In inches, the limit of 10000 mm is 10000 / 25.4 = 393.7008 in, said as 393.7 in; an
        // accepted 0.0625 in is kept as 0.0625 × 25.4 = 1.5875 mm.
        SCOPED_TRACE(row.name);
        // Fresh settings per row, so a value kept by one row cannot be mistaken for the next row's
        // result.
        const testing::ScopedSettings fresh;
        // The locale decides which decimal mark the fields accept and the messages use.
        const testing::ScopedLocale locale(*row.locale);
        const Opened opened = Open(*row.c);
        ASSERT_TRUE(opened.build);
        auto* problem = Find<QLabel>(opened.build, QStringLiteral("ProblemLabel"));
        auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
        // Taken once per row; a refused text must never change these rows.
        const QStringList partsBefore = Rows(parts->model());
        // All three length fields follow the same rules.
        for (const char* name : {"JointAllowanceSpin", "OverhangStartSpin", "OverhangEndSpin"}) {
            SCOPED_TRACE(name);
            auto* box = Find<LengthSpinBox>(opened.build, QString::fromLatin1(name));
            // The whole settings state before typing, compared with == after a refusal.
            const WorkshopSettings before = opened.build->settings();
            // Typing must never raise an error box, only mark the field; a box would be recorded
            // and closed by the helper.
            const auto seen =
                testing::RunClosingErrorBox([&] { TypeLength(box, QString::fromUtf8(row.text)); });
            EXPECT_FALSE(seen.has_value()) << "no error box";
            const CutListSettings& after = opened.build->settings().cutList;
            // Picks the setting behind the field from its name: a Joint prefix, then an
            // OverhangStart prefix, otherwise the end overhang.
            const double kept = QString::fromLatin1(name).startsWith("Joint") ? after.jointAllowance
                                : QString::fromLatin1(name).startsWith("OverhangStart")
                                    ? after.overhangStart
                                    : after.overhangEnd;
            // An accepted row: the stored value matches to within 1e-9 mm, the field has no
            // problem and the label shows no limit message.
            if (row.millimetres) {
                EXPECT_NEAR(kept, *row.millimetres, 1e-9);
                EXPECT_TRUE(box->problem().isEmpty());
                EXPECT_FALSE(problem->text().contains("must be")) << problem->text().toStdString();
                // Back to 0 before the next field, so the window is left as this row found it.
                TypeLength(box, "0");
                continue;
            }
            // Refused: the text stays, marked and said, and nothing else moves.
            EXPECT_EQ(box->text(), QString::fromUtf8(row.text));
            // Nothing of the refused text reached the settings.
            EXPECT_TRUE(opened.build->settings() == before);
            EXPECT_EQ(Rows(parts->model()), partsBefore);
            // The window's problem line is shown and carries the same sentence as the field.
            EXPECT_FALSE(problem->isHidden());
            EXPECT_TRUE(problem->text().contains(QString::fromUtf8(row.says)))
                << problem->text().toStdString();
            // The field's accessible description carries the sentence too, for screen readers.
            EXPECT_TRUE(box->accessibleDescription().contains(QString::fromUtf8(row.says)));
            // Mended, the mark and the line go.
            TypeLength(box, "2");
            EXPECT_TRUE(box->problem().isEmpty());
            EXPECT_TRUE(problem->isHidden()) << problem->text().toStdString();
            // The accepted 2 has changed the settings, showing the field took input again after
            // the refusal.
            EXPECT_NE(opened.build->settings(), before);
            TypeLength(box, "0");
        }
    }
}

// A typed text is read when the field loses focus, not while typing, and an export reads it first.
TEST(BuildWindowSettings, ATextIsReadWhenTheFieldLosesTheFocus)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    ASSERT_TRUE(Activate(opened.build));
    auto* joint = Find<LengthSpinBox>(opened.build, QStringLiteral("JointAllowanceSpin"));
    auto* start = Find<LengthSpinBox>(opened.build, QStringLiteral("OverhangStartSpin"));
    // Typed without Enter, so the field still holds the text unread.
    joint->setFocus();
    joint->selectAll();
    QTest::keyClicks(joint, "1,5");
    EXPECT_TRUE(joint->problem().isEmpty()) << "nothing is judged while typing";
    // Moving focus to another field is what makes the window read and judge the text.
    start->setFocus();
    EXPECT_FALSE(joint->problem().isEmpty());
    EXPECT_EQ(joint->text(), "1,5");
    // The refused "1,5" left the joint allowance at its starting 0.
    EXPECT_EQ(opened.build->settings().cutList.jointAllowance, 0);

    joint->setFocus();
    joint->selectAll();
    QTest::keyClicks(joint, "1.5");
    start->setFocus();
    EXPECT_TRUE(joint->problem().isEmpty());
    EXPECT_EQ(opened.build->settings().cutList.jointAllowance, 1.5);
    // Shown as typed, not rewritten in another format.
    EXPECT_EQ(joint->text(), "1.5") << "as typed";

    // Typed and exported at once, without Enter or a change of focus.
    joint->setFocus();
    joint->selectAll();
    QTest::keyClicks(joint, "3");
    // A dialog that returns an empty path, as a cancelled one does, so the export writes nothing.
    opened.build->setSaveFileDialog([](QWidget*, const QString&, const QString&, const QString&,
                                       QString*) { return QString(); });
    Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton"))->click();
    // The export read the typed "3" before asking for a file name.
    EXPECT_EQ(opened.build->settings().cutList.jointAllowance, 3);
}

// Settings changed in one Build window show in every other open one and in any window opened
// later.
TEST(BuildWindowSettings, AreOneStateForEveryOpenBuildWindow)
{
    const testing::ScopedSettings settings;
    // Two results windows, each with its own Build window, in different units.
    const Opened first = Open(kMillimetres);
    const Opened second = Open(kInches);
    ASSERT_TRUE(first.build && second.build);
    // Changes made through both windows, to check they meet in one state.
    SetLength(first.build, "OverhangStartSpin", "30");
    Choose(first.build, "PaperCombo", int(paper::Paper::A3));
    Choose(second.build, "DatumCombo", int(Datum::BoomStart));

    // Each window shows all three changes, in its fields and in its combos.
    for (const BuildWindow* build : {first.build, second.build}) {
        EXPECT_EQ(build->settings().cutList.overhangStart, 30);
        EXPECT_EQ(build->settings().paper, paper::Paper::A3);
        EXPECT_EQ(build->settings().datum, Datum::BoomStart);
        EXPECT_EQ(Find<QComboBox>(build, QStringLiteral("PaperCombo"))->currentText(), "A3");
        EXPECT_EQ(Find<QComboBox>(build, QStringLiteral("DatumCombo"))->currentData(),
                  int(Datum::BoomStart));
        // What it shows is what it makes.
        auto* drawing = Find<platform::PageView>(build, QStringLiteral("DrawingView"));
        ASSERT_TRUE(drawing->page());
        EXPECT_EQ(drawing->page()->paper, paper::Paper::A3);
    }
    // In each window's unit: 30 mm as the second shows inches.
    EXPECT_EQ(Find<LengthSpinBox>(first.build, QStringLiteral("OverhangStartSpin"))->text(), "30");
    EXPECT_EQ(Find<LengthSpinBox>(second.build, QStringLiteral("OverhangStartSpin"))->text(),
              "1.181");
    // The inches window's parts rows match the core's computed with the shared settings.
    const CutListTables tables =
        WorkshopCutListTables(CaseOf(kInches), second.build->settings().cutList);
    EXPECT_EQ(Rows(Find<QTableView>(second.build, QStringLiteral("PartsTable"))->model()),
              Rows(tables.parts));

    // A window opened now starts from the same state.
    BuildWindow third(Design::NewWide);
    EXPECT_EQ(third.settings(), first.build->settings());
}

// halvane-calc's exit status for the arguments.
int CalcStatus(const QStringList& arguments)
{
    QProcess calc;
    calc.start(QStringLiteral(HALVANE_CALC), arguments);
    if (!calc.waitForFinished(-1))
        return -1;
    return calc.exitCode();
}

// A length kept in millimetres and shown in inches keeps its exact value, and the window and
// halvane-calc accept or refuse the same inch texts.
TEST(BuildWindowSettings, ALengthShownInTheOtherUnitKeepsItsValueAndBothFrontEndsAgree)
{
    const testing::ScopedSettings settings;
    // Only the unit changes: the same frequency, given to halvane-calc as --units inches.
    const Case inches{
        "OldWideInInches", {"--units", "inches"}, MakeRequest("1.296", true, false, false)};
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    auto* joint = Find<LengthSpinBox>(opened.build, QStringLiteral("JointAllowanceSpin"));
    auto* problem = Find<QLabel>(opened.build, QStringLiteral("ProblemLabel"));
    // Exactly the limit of 10000 mm, which is accepted.
    TypeLength(joint, "10000");
    ASSERT_EQ(opened.build->settings().cutList.jointAllowance, 10000.0);

    // The limit in millimetres, shown in inches and left as it is: accepted,
    // and still exactly the limit.
    const cli::Calculation calculation = cli::Calculate(inches.request);
    opened.results->ShowResults(calculation.data, inches.request.flags);
    // 10000 / 25.4 = 393.70079 in, shown rounded up as "393.701".
    EXPECT_EQ(joint->text(), "393.701");
    joint->setFocus();
    // Enter on the unchanged text keeps the exact length. Re-reading "393.701" would give 393.701
    // × 25.4 = 10000.0054 mm, over the limit.
    QTest::keyClick(joint, Qt::Key_Return);
    EXPECT_TRUE(joint->problem().isEmpty()) << joint->problem().toStdString();
    EXPECT_TRUE(problem->isHidden()) << problem->text().toStdString();
    EXPECT_EQ(opened.build->settings().cutList.jointAllowance, 10000.0);
    // Nothing is refused, so export stays offered.
    EXPECT_TRUE(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton"))->isEnabled());
    // The command line takes that very length in inches.
    EXPECT_EQ(CalcStatus({"--cut-list", "--units", "inches", "--joint-allowance",
                          QString::number(joint->value(), 'g', 17)}),
              0);

    // Typed, the window and the command line take and refuse the same texts.
    // clang-format off
    const struct { const char* text; bool accepted; } rows[]{
        {"393.7",             true},
        {"393.7007874015748", true},
        {"393.7008",          false},
        {"393.701",           false},
    };
    // clang-format on
    for (const auto& row : rows) {
        // 393.7 gives 9999.98 mm and 393.7007874015748 gives the limit to the last digit, both
        // accepted; 393.7008 gives 10000.0003 mm and 393.701 gives 10000.0054 mm, both refused.
        SCOPED_TRACE(row.text);
        TypeLength(joint, QString::fromLatin1(row.text));
        EXPECT_EQ(joint->problem().isEmpty(), row.accepted) << joint->problem().toStdString();
        EXPECT_EQ(CalcStatus({"--cut-list", "--units", "inches", "--joint-allowance",
                              QString::fromLatin1(row.text)}) == 0,
                  row.accepted);
        // Whatever was refused, the stored length never passes the limit.
        EXPECT_LE(opened.build->settings().cutList.jointAllowance, 10000.0);
    }
}

// While a field holds a refused text, export and print are disabled with the reason in their tool
// tips, and the Print key shows it in a box instead of printing.
TEST(BuildWindowSettings, WhileAFieldHoldsARefusedTextExportAndPrintSayWhichAndMakeNothing)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    // Counts every save or print dialog shown; a refused field must keep both away.
    int dialogs = 0;
    opened.build->setSaveFileDialog(
        [&dialogs](QWidget*, const QString&, const QString&, const QString&, QString*) {
            ++dialogs;
            return QString();
        });
    // Returns no choice, as a cancelled print dialog does.
    opened.build->setPrintDialog([&dialogs](QWidget*, const QString&) {
        ++dialogs;
        return std::optional<platform::PrintChoice>();
    });
    auto* tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    auto* joint = Find<LengthSpinBox>(opened.build, QStringLiteral("JointAllowanceSpin"));
    auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
    // An accepted value first, so the rows below are those of a good state.
    TypeLength(joint, "2");
    const QStringList shown = Rows(parts->model());

    // Refused with the default locale's decimal mark, as the tool tips' "not '1,5'" below shows.
    TypeLength(joint, "1,5");
    const QString says = "Joint allowance must be a plain decimal number";
    for (const char* name :
         {"ExportSheetButton", "ExportDrawingButton", "ExportTemplateButton", "PrintButton"}) {
        SCOPED_TRACE(name);
        // Every tab in turn, since which document Print makes depends on the tab shown.
        for (int tab : {0, 1, 2}) {
            tabs->setCurrentIndex(tab);
            auto* button = Find<QPushButton>(opened.build, QString::fromLatin1(name));
            EXPECT_FALSE(button->isEnabled());
            // Each tool tip starts with the field's sentence and quotes the refused text.
            EXPECT_TRUE(button->toolTip().startsWith(says)) << button->toolTip().toStdString();
            EXPECT_TRUE(button->toolTip().contains("not '1,5'"));
        }
    }
    // The documents on screen keep the last good value.
    EXPECT_EQ(Rows(parts->model()), shown);

    // Ctrl+P, with the refused text still being typed: said, nothing printed.
    joint->setFocus();
    joint->selectAll();
    QTest::keyClicks(joint, "2,5");
    ASSERT_TRUE(Activate(opened.build));
    // Ctrl+P reads the pending text first; refused, it opens the error box in place of the print
    // dialog.
    const auto box =
        testing::RunClosingErrorBox([&] { QTest::keySequence(opened.build, QKeySequence::Print); });
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->text.startsWith(says)) << box->text.toStdString();
    EXPECT_TRUE(box->text.contains("not '2,5'"));
    // Neither the save nor the print dialog was opened.
    EXPECT_EQ(dialogs, 0);

    // Mended, everything is offered again.
    TypeLength(joint, "2.5");
    for (const char* name :
         {"ExportSheetButton", "ExportDrawingButton", "ExportTemplateButton", "PrintButton"}) {
        auto* button = Find<QPushButton>(opened.build, QString::fromLatin1(name));
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_FALSE(button->toolTip().contains(says)) << name;
    }
    // Export is live again: exactly one save dialog opens.
    Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton"))->click();
    EXPECT_EQ(dialogs, 1);
}

// Copy puts tab-separated text on the clipboard: both tables under their headers with nothing
// selected, or only the selected rows in the order shown.
TEST(BuildWindowCopy, PutsTheSelectedRowsOrBothTablesOnTheClipboardWithHeaders)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    auto* parts = Find<QTableView>(opened.build, QStringLiteral("PartsTable"));
    auto* elements = Find<QTableView>(opened.build, QStringLiteral("ElementsTable"));
    // The table's headers as one tab-separated line.
    const auto header = [](const QTableView* view) {
        QStringList cells;
        for (int i = 0; i < view->model()->columnCount(); ++i)
            cells << view->model()->headerData(i, Qt::Horizontal).toString();
        return cells.join(QLatin1Char('\t'));
    };
    // One model row as a tab-separated line.
    const auto line = [](const QTableView* view, int row) {
        return Row(view->model(), row).join(QLatin1Char('\t'));
    };

    // Nothing selected: both tables, each under its headers.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("CopyButton")),
                      Qt::LeftButton);
    const QStringList all = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Two headers, the rows, the empty line between the tables and after the last.
    EXPECT_EQ(all.size(), parts->model()->rowCount() + elements->model()->rowCount() + 4);
    EXPECT_EQ(all.front(), header(parts));
    EXPECT_TRUE(all.contains(header(elements)));
    EXPECT_TRUE(all.contains(line(elements, elements->model()->rowCount() - 1)));

    // Two rows of the elements, by Ctrl+C, in the order shown.
    elements->selectionModel()->select(elements->model()->index(4, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    elements->selectionModel()->select(elements->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(Activate(opened.build));
    // Focus on the elements table, so the standard copy key acts on its selection.
    elements->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(elements, QKeySequence::Copy);
    // The selected table's headers, then the two rows, each line ending in a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              header(elements) + "\n" + line(elements, 1) + "\n" + line(elements, 4) + "\n");
}

// Escape and Ctrl+W each close the Build window.
TEST(BuildWindowKeys, EscapeAndCtrlWCloseIt)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    // The window is shown and activated again for each key, since the previous key closed it.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        ASSERT_TRUE(Activate(opened.build));
        QTest::keySequence(opened.build, keys);
        EXPECT_FALSE(opened.build->isVisible()) << keys.toString().toStdString();
    }
}

// The template's page count and paging, the drawing in landscape with zoom keys, and a redraw when
// the paper changes.
TEST(BuildWindowViews, ShowTheDrawingAndEveryTemplatePageAndZoomFromTheKeys)
{
    const testing::ScopedSettings settings;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    // The template made straight from the core with the window's settings, to count its pages
    // independently of the window.
    const BoomTemplate boom = TemplateOf(CaseOf(kMillimetres), opened.build->settings(), {});
    const int pages = int(boom.document.pages.size());
    // At least two pages, so the Next button has somewhere to go.
    ASSERT_GT(pages, 1);
    EXPECT_EQ(Find<QLabel>(opened.build, QStringLiteral("TemplatePageCountLabel"))->text(),
              QStringLiteral("%1 pages").arg(pages));
    auto* next = Find<QPushButton>(opened.build, QStringLiteral("NextPageButton"));
    // pages − 1 clicks reach the last page, where Next is disabled.
    for (int i = 1; i < pages; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_FALSE(next->isEnabled());
    // Both %1 markers take the same argument, giving for example "Page 3 of 3".
    EXPECT_EQ(Find<QLabel>(opened.build, QStringLiteral("TemplatePageLabel"))->text(),
              QStringLiteral("Page %1 of %1").arg(pages));

    auto* drawing = Find<platform::PageView>(opened.build, QStringLiteral("DrawingView"));
    ASSERT_TRUE(drawing && drawing->page());
    EXPECT_EQ(drawing->page()->orientation, paper::Orientation::Landscape);
    // The drawing's tab is shown, so the zoom keys act on it.
    Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"))->setCurrentWidget(drawing);
    ASSERT_TRUE(Activate(opened.build));
    // Freshly shown, the drawing is fitted to the view; that zoom is the reference.
    EXPECT_TRUE(drawing->isFitted());
    const double fitted = drawing->zoom();
    QTest::keySequence(opened.build, QKeySequence::ZoomIn);
    EXPECT_GT(drawing->zoom(), fitted);
    // Ctrl+0 returns to exactly the fitted zoom.
    QTest::keySequence(opened.build, QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_DOUBLE_EQ(drawing->zoom(), fitted);

    // A new paper redraws at once.
    Choose(opened.build, "PaperCombo", int(paper::Paper::A3));
    EXPECT_EQ(drawing->page()->paper, paper::Paper::A3);
}

// Runs halvane-calc with SOURCE_DATE_EPOCH set; fails the test when it fails.
void RunCalc(const QStringList& arguments)
{
    // The child gets the system environment plus a fixed SOURCE_DATE_EPOCH, so its documents carry
    // the same date as the window's.
    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(kEpoch));
    calc.setProcessEnvironment(environment);
    calc.start(QStringLiteral(HALVANE_CALC), arguments);
    ASSERT_TRUE(calc.waitForFinished(-1));
    // On a nonzero exit the child's error output is printed with the failure; an ASSERT here ends
    // only this helper.
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
}

// An empty array when the file cannot be opened; callers check for emptiness before comparing.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// At 10.368 GHz the start sizes give a boom wider than the small loops and
// corrections of 35.5 %; every tab shows it above, in the locale's numbers.
TEST(BuildWindowWarning, SaysAboveEveryTabWhenTheBuildCannotWork)
{
    // A single fresh settings state for the whole test.
    const testing::ScopedSettings settings;
    // 10.368 GHz in millimetres, with the remaining choices at their defaults.
    const Case high{"High", {}, MakeRequest("10.368", false, false, false)};
    const Opened opened = Open(high);
    ASSERT_TRUE(opened.build);
    auto* warning = Find<QLabel>(opened.build, QStringLiteral("WarningLabel"));
    ASSERT_TRUE(warning);
    EXPECT_FALSE(warning->isHidden());
    QStringList expected;
    // The core's own warning sentences for the case, using the platform's decimal separator, as
    // the label is expected to show them.
    for (const std::string& note : WorkshopWarningNotes(CaseOf(high), platform::DecimalSeparator()))
        expected << QString::fromStdString(note);
    // Exactly two warnings at this frequency.
    ASSERT_EQ(expected.size(), 2);
    // The same sentences, a number held to its unit by a no-break space.
    EXPECT_EQ(QString(warning->text()).replace(QChar(0x00a0), QLatin1Char(' ')),
              expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(warning->text().startsWith("Warning: the boom (round 12"))
        << warning->text().toStdString();

    // A case that needs no warning hides the label again.
    opened.results->ShowResults(cli::Calculate(kMillimetres.request).data, {});
    EXPECT_TRUE(warning->isHidden());
}

// Each export from the window equals, byte for byte, what halvane-calc writes for the same case
// and settings.
TEST(BuildWindowExport, WritesTheBytesTheCommandLineWritesForTheSameCase)
{
    // Fixes the date of the window's documents; RunCalc sets the same for each halvane-calc run.
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", kEpoch);
    QTemporaryDir folder;
    // clang-format off
    const struct {
        // filter is the save dialog choice the row makes; options begin with the document flag,
        // and the output path is inserted after it when halvane-calc runs.
        const char* name; const Case* c; const char* button; const char* file;
        const char* filter; QStringList options;
    } rows[]{
        {"SheetInMillimetres",   &kMillimetres, "ExportSheetButton",    "a.pdf", "PDF (*.pdf)",
         {"--sheet", "--paper", "a4", "--overhang-start", "30", "--overhang-end", "45"}},
        {"DrawingPdf",           &kMillimetres, "ExportDrawingButton",  "b.pdf", "PDF (*.pdf)",
         {"--drawing", "--paper", "a4", "--overhang-start", "30", "--overhang-end", "45"}},
        {"DrawingSvgByFilter",   &kMillimetres, "ExportDrawingButton",  "c",     "SVG image (*.svg)",
         {"--drawing", "--paper", "a4", "--overhang-start", "30", "--overhang-end", "45"}},
        {"TemplateInMillimetres",&kMillimetres, "ExportTemplateButton", "d.pdf", "PDF (*.pdf)",
         {"--template", "--paper", "a4", "--overhang-start", "30", "--overhang-end", "45",
          "--datum", "boom-start"}},
        {"SheetInInches",        &kInches,      "ExportSheetButton",    "e.pdf", "PDF (*.pdf)",
         {"--sheet", "--paper", "letter", "--joint-allowance", "0.125", "--overhang-start",
          "1.181", "--overhang-end", "1.772", "--fraction", "64"}},
        {"TemplateInInches",     &kInches,      "ExportTemplateButton", "f.pdf", "PDF (*.pdf)",
         {"--template", "--paper", "letter", "--overhang-start", "1.181", "--overhang-end",
          "1.772", "--datum", "boom-start", "--fraction", "64"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row from nothing: a length kept in millimetres from the row before
        // would show as the same thousandth of an inch and not be typed again.
        const testing::ScopedSettings fresh;
        // The mm rows set joint allowance 0 and overhangs of 30 and 45; the inches rows use 0.125
        // and 1.181 and 1.772, the latter two being 30 mm and 45 mm as thousandths of an inch.
        const Opened opened = Open(*row.c);
        ASSERT_TRUE(opened.build);
        const bool inches = row.c->request.flags.IsInches;
        Choose(opened.build, "PaperCombo", int(inches ? paper::Paper::Letter : paper::Paper::A4));
        SetLength(opened.build, "JointAllowanceSpin", inches ? "0.125" : "0");
        SetLength(opened.build, "OverhangStartSpin", inches ? "1.181" : "30");
        SetLength(opened.build, "OverhangEndSpin", inches ? "1.772" : "45");
        // 64 is chosen in every row, but only the inch rows pass --fraction to halvane-calc, since
        // the fraction counts only in inches.
        Choose(opened.build, "FractionCombo", 64);
        Choose(opened.build, "DatumCombo", int(Datum::BoomStart));
        const QString path = folder.filePath(QString::fromLatin1(row.file));
        // The stub checks the row's filter is offered, picks it as the user's choice and returns
        // the row's path.
        opened.build->setSaveFileDialog(
            [&](QWidget*, const QString&, const QString&, const QString& filters, QString* chosen) {
                EXPECT_TRUE(filters.contains(QString::fromLatin1(row.filter)));
                *chosen = QString::fromLatin1(row.filter);
                return path;
            });
        QTest::mouseClick(Find<QPushButton>(opened.build, QString::fromLatin1(row.button)),
                          Qt::LeftButton);
        // A name without a suffix, saved with the SVG filter, is written with ".svg" added, as in
        // the DrawingSvgByFilter row.
        const QString written = QFileInfo(path).suffix().isEmpty() ? path + ".svg" : path;
        // halvane-calc's output gets the same suffix as the window's file, in the same folder.
        const QString expected =
            folder.filePath(QStringLiteral("calc-") + row.name + "." + QFileInfo(written).suffix());
        QStringList arguments = row.c->arguments;
        // Case options, then the document flag, the output path and the rest of the row's options.
        arguments << row.options.front() << expected << row.options.mid(1);
        RunCalc(arguments);
        const QByteArray bytes = Contents(written);
        // Checked first, so two unreadable files cannot pass as equal empty arrays.
        EXPECT_FALSE(bytes.isEmpty());
        // Only the path is printed on a mismatch, not the bytes.
        EXPECT_TRUE(bytes == Contents(expected)) << written.toStdString();
    }
}

// A wrong suffix or an unwritable folder shows a critical error box and writes no file; a
// cancelled dialog shows nothing and writes nothing.
TEST(BuildWindowExport, RefusedNamesAndUnwritablePlacesShowTheErrorBoxAndWriteNothing)
{
    const testing::ScopedSettings settings;
    QTemporaryDir folder;
    // clang-format off
    const struct { const char* name; const char* button; QString path; QString message; } rows[]{
        {"SheetAsSvg",        "ExportSheetButton",    folder.filePath("s.svg"),
         "The build sheet is a PDF file"},
        {"DrawingAsPng",      "ExportDrawingButton",  folder.filePath("d.png"),
         "The drawing is written as PDF or SVG"},
        {"TemplateNowhere",   "ExportTemplateButton", folder.filePath("no/such/folder/t.pdf"),
         "cannot write"},
    };
    // clang-format on
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row's dialog returns its path, as if the user had typed it.
        opened.build->setSaveFileDialog([&](QWidget*, const QString&, const QString&,
                                            const QString&, QString*) { return row.path; });
        const auto box = testing::RunClosingErrorBox([&] {
            QTest::mouseClick(Find<QPushButton>(opened.build, QString::fromLatin1(row.button)),
                              Qt::LeftButton);
        });
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.contains(row.message)) << box->text.toStdString();
        // The box uses the critical icon, not a warning or information icon.
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        // No file of any kind was left at the refused path.
        EXPECT_FALSE(QFile::exists(row.path));
    }

    // Cancelled: nothing written, nothing said.
    opened.build->setSaveFileDialog([](QWidget*, const QString&, const QString&, const QString&,
                                       QString*) { return QString(); });
    const auto box = testing::RunClosingErrorBox([&] {
        QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton")),
                          Qt::LeftButton);
    });
    EXPECT_FALSE(box.has_value());
    // The folder is still empty, so neither the refused rows nor the cancel left anything.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A document the case cannot make has its export and print disabled with the reason in the tool
// tip; the other documents stay offered.
TEST(BuildWindowExport, ADocumentThatCannotBeMadeHasItsButtonsDisabledSayingWhy)
{
    const testing::ScopedSettings settings;
    // At 0.05 GHz the template cannot be made and the window says "at most 100 are made"; the
    // sheet and drawing can still be made.
    const Case low{"Low", {}, MakeRequest("0.05", false, false, false)};
    const Case negative{"Negative", {}, MakeRequest("-1.296", false, false, false)};
    const Opened tooLong = Open(low);
    ASSERT_TRUE(tooLong.build);
    auto* problem = Find<QLabel>(tooLong.build, QStringLiteral("ProblemLabel"));
    EXPECT_FALSE(problem->isHidden());
    EXPECT_TRUE(problem->text().contains("at most 100 are made")) << problem->text().toStdString();
    // The template's export is disabled, with the same reason in its tool tip.
    auto* exportTemplate = Find<QPushButton>(tooLong.build, QStringLiteral("ExportTemplateButton"));
    auto* print = Find<QPushButton>(tooLong.build, QStringLiteral("PrintButton"));
    auto* tabs = Find<QTabWidget>(tooLong.build, QStringLiteral("BuildTabs"));
    EXPECT_FALSE(exportTemplate->isEnabled());
    EXPECT_TRUE(exportTemplate->toolTip().contains("at most 100 are made"));
    EXPECT_TRUE(Find<QPushButton>(tooLong.build, QStringLiteral("ExportSheetButton"))->isEnabled());
    // Print follows the tab shown.
    tabs->setCurrentIndex(int(BuildWindow::Tab::CutList));
    EXPECT_TRUE(print->isEnabled());
    tabs->setCurrentIndex(int(BuildWindow::Tab::Template));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(print->toolTip().contains("at most 100 are made"));
    tabs->setCurrentIndex(int(BuildWindow::Tab::Drawing));
    EXPECT_TRUE(print->isEnabled());

    // A negative frequency: nothing can be made, and each button says why.
    const Opened refused = Open(negative);
    ASSERT_TRUE(refused.build);
    for (const char* name :
         {"ExportSheetButton", "ExportDrawingButton", "ExportTemplateButton", "PrintButton"}) {
        auto* button = Find<QPushButton>(refused.build, QString::fromLatin1(name));
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
    }
    // The sheet's tool tip names the reason for this case.
    EXPECT_TRUE(Find<QPushButton>(refused.build, QStringLiteral("ExportSheetButton"))
                    ->toolTip()
                    .contains("frequency must be above 0 GHz"));
}

// The save dialog proposes a name built from design and frequency in the stored export folder, and
// after writing the status line says where the file went.
TEST(BuildWindowExport, ProposesNamesWithTheDesignAndFrequencyAndSaysWhereItWent)
{
    const testing::ScopedSettings settings;
    QTemporaryDir folder;
    // Points the proposed names into the temporary folder, keeping the test's files there.
    QSettings().setValue("Build/exportFolder", folder.path());
    const Opened opened = Open(kInches);
    ASSERT_TRUE(opened.build);
    auto* status = Find<QLabel>(opened.build, QStringLiteral("StatusLabel"));
    // Hidden until something has been written.
    EXPECT_TRUE(status->isHidden());
    // clang-format off
    const struct { const char* button; const char* proposed; const char* written; } rows[]{
        {"ExportSheetButton",    "new-narrow-band-2.32GHz-build-sheet.pdf",   "Build sheet written to "},
        {"ExportDrawingButton",  "new-narrow-band-2.32GHz-drawing.pdf",       "Drawing written to "},
        {"ExportTemplateButton", "new-narrow-band-2.32GHz-boom-template.pdf", "Boom template written to "},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        QString proposed;
        // The stub records the proposed path (the dialog's third argument) and accepts it
        // unchanged.
        opened.build->setSaveFileDialog(
            [&](QWidget*, const QString&, const QString& path, const QString&, QString*) {
                proposed = path;
                return path;
            });
        QTest::mouseClick(Find<QPushButton>(opened.build, QString::fromLatin1(row.button)),
                          Qt::LeftButton);
        // For example new-narrow-band-2.32GHz-build-sheet.pdf for the NewNarrow case at 2.32 GHz.
        EXPECT_EQ(proposed, folder.filePath(QString::fromLatin1(row.proposed)));
        EXPECT_TRUE(QFile::exists(proposed));
        EXPECT_FALSE(status->isHidden());
        // The status line gives the document's kind and the full path written.
        EXPECT_EQ(status->text(), QString::fromLatin1(row.written) + proposed);
    }
}

// The window asks before replacing the file it will actually write, even when the typed name lacks
// the extension.
TEST(BuildWindowExport, AsksBeforeReplacingTheFileActuallyWritten)
{
    const testing::ScopedSettings settings;
    QTemporaryDir folder;
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    const QString sheet = folder.filePath(QStringLiteral("sheet.pdf"));
    // Writes "old" so a replacement can be told from a kept file; a failed ASSERT here returns
    // from the lambda only.
    const auto writeOld = [&] {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    };
    // clang-format off
    const struct { const char* name; const char* typed; bool answer; bool replaced; } rows[]{
        // The dialog saw "sheet", which does not exist; "sheet.pdf" does.
        {"TypedWithoutExtensionKept",     "sheet",     false, false},
        {"TypedWithoutExtensionReplaced", "sheet",     true,  true},
        // The dialog asks nothing: the window asks once, about "sheet.pdf".
        {"TypedWithExtensionKept",        "sheet.pdf", false, false},
        {"TypedWithExtensionReplaced",    "sheet.pdf", true,  true},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh "old" file each row, since the row before may have replaced it.
        writeOld();
        opened.build->setSaveFileDialog(
            [&](QWidget*, const QString&, const QString&, const QString&, QString* chosen) {
                *chosen = QStringLiteral("PDF (*.pdf)");
                return folder.filePath(QString::fromLatin1(row.typed));
            });
        QStringList asked;
        // Records each path it is asked about and answers as the row says.
        opened.build->setReplaceQuestion([&](QWidget*, const QString& path) {
            asked << path;
            return row.answer;
        });
        QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton")),
                          Qt::LeftButton);
        // Asked exactly once, and about sheet.pdf, whether "sheet" or "sheet.pdf" was typed.
        EXPECT_EQ(asked, QStringList{sheet});
        // The file changed only when the answer was yes.
        EXPECT_EQ(Contents(sheet) != "old", row.replaced);
    }
    // Nothing there yet: nothing to ask.
    QFile::remove(sheet);
    // No file exists now, so the stub must never be called.
    QStringList asked;
    opened.build->setReplaceQuestion([&](QWidget*, const QString& path) {
        asked << path;
        return false;
    });
    opened.build->setSaveFileDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, QString* chosen) {
            *chosen = QStringLiteral("PDF (*.pdf)");
            return folder.filePath(QStringLiteral("sheet"));
        });
    QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(asked.isEmpty());
    // The sheet was written without a question; a PDF file starts with "%PDF".
    EXPECT_TRUE(Contents(sheet).startsWith("%PDF"));
}

// A read-only file is refused with an error box straight away, before any question about replacing
// it, and stays as it was.
TEST(BuildWindowExport, AFileThatCannotBeWrittenIsSaidAtOnceWithoutAskingToReplaceIt)
{
    const testing::ScopedSettings settings;
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("sheet.pdf"));
    {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Read-only, as `chmod a-w` leaves it: refused by root too.
    ASSERT_TRUE(
        QFile::setPermissions(sheet, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    // With and without the extension; both name the same sheet.pdf.
    for (const char* typed : {"sheet.pdf", "sheet"}) {
        SCOPED_TRACE(typed);
        opened.build->setSaveFileDialog(
            [&](QWidget*, const QString&, const QString&, const QString&, QString* chosen) {
                *chosen = QStringLiteral("PDF (*.pdf)");
                return folder.filePath(QString::fromLatin1(typed));
            });
        QStringList asked;
        opened.build->setReplaceQuestion([&](QWidget*, const QString& path) {
            asked << path;
            // Answers yes, so any question asked would have let the window try to replace the
            // file.
            return true;
        });
        const auto box = testing::RunClosingErrorBox([&] {
            QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("ExportSheetButton")),
                              Qt::LeftButton);
        });
        EXPECT_TRUE(asked.isEmpty()) << "asked to replace a file it cannot write";
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.contains("cannot write")) << box->text.toStdString();
        // The box includes the system's own reason for the refusal.
        EXPECT_TRUE(box->text.contains("Permission denied")) << box->text.toStdString();
        // The read-only file still holds its old bytes.
        EXPECT_EQ(Contents(sheet), "old");
    }
}

// Stands in for the print system: keeps what it was sent.
class RecordingSender : public platform::PdfJobSender {
public:
    // One print job as the window handed it over, copied in full for later checks.
    struct Job {
        platform::PrintChoice choice;
        std::string pdf;
        QString title;
        paper::Paper paper;
    };
    // Keeps a reference to the caller's vector, which must stay alive for as long as the window
    // may send jobs.
    explicit RecordingSender(std::vector<Job>& jobs) : jobs_(jobs) {}
    // Appends one job per call and sends nothing to any printer.
    void send(const platform::PrintChoice& choice, const std::string& pdf, const QString& title,
              paper::Paper paper) override
    {
        jobs_.push_back({choice, pdf, title, paper});
    }

private:
    std::vector<Job>& jobs_;
};

// The Print key sends one job per press with the PDF of the tab shown, the dialog's printer and
// copies, and a title naming design and frequency; a cancelled dialog sends nothing.
TEST(BuildWindowPrint, SendsThePdfOfTheTabShownOnceAndNothingWhenCancelled)
{
    const testing::ScopedSettings settings;
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", kEpoch);
    const Opened opened = Open(kMillimetres);
    ASSERT_TRUE(opened.build);
    std::vector<RecordingSender::Job> jobs;
    // The window owns the recording sender from here, in place of the print system.
    opened.build->setJobSender(std::make_unique<RecordingSender>(jobs));
    bool cancel = false;
    // Returns the printer "Bench" with 2 copies, or no choice at all once cancel is set.
    opened.build->setPrintDialog([&](QWidget*, const QString&) {
        return cancel ? std::nullopt : std::optional(platform::PrintChoice{"Bench", 2});
    });
    auto* tabs = Find<QTabWidget>(opened.build, QStringLiteral("BuildTabs"));
    // The same moment as the SOURCE_DATE_EPOCH above, so pdfBytes with this date should match what
    // was sent.
    const std::chrono::sys_seconds date{std::chrono::seconds(std::stoll(kEpoch))};
    // clang-format off
    const struct { int tab; BuildWindow::Document document; } rows[]{
        {0, BuildWindow::Document::BuildSheet},
        {1, BuildWindow::Document::Drawing},
        {2, BuildWindow::Document::Template},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Tab 0 is the build sheet, 1 the drawing and 2 the template, matching the rows.
        tabs->setCurrentIndex(row.tab);
        ASSERT_TRUE(Activate(opened.build));
        // Cleared before each press, so a size of 1 means one job per press.
        jobs.clear();
        QTest::keySequence(opened.build, QKeySequence::Print);
        ASSERT_EQ(jobs.size(), 1u) << "tab " << row.tab;
        // The job's PDF is byte for byte the document of the tab shown.
        EXPECT_TRUE(jobs.front().pdf == opened.build->pdfBytes(row.document, date));
        EXPECT_EQ(jobs.front().choice.printer, "Bench");
        EXPECT_EQ(jobs.front().choice.copies, 2);
        EXPECT_TRUE(jobs.front().title.startsWith("Halvane "));
        EXPECT_TRUE(jobs.front().title.endsWith(": Old wide-band design, 1.296 GHz"))
            << jobs.front().title.toStdString();
    }
    // From now on the dialog is cancelled, this time through the Print button.
    cancel = true;
    jobs.clear();
    QTest::mouseClick(Find<QPushButton>(opened.build, QStringLiteral("PrintButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(jobs.empty());

    // What every job asks of the print system: the page as it is.
    const auto options = platform::JobOptions(3, paper::Paper::Letter);
    for (const platform::JobOption& option :
         {platform::JobOption{"print-scaling", "none"}, platform::JobOption{"fit-to-page", "false"},
          platform::JobOption{"copies", "3"}, platform::JobOption{"media", "na_letter_8.5x11in"}})
        EXPECT_NE(std::find(options.begin(), options.end(), option), options.end()) << option.name;
}

}  // namespace
}  // namespace halvane
