// A monkey at the windows: seeded random sessions of a user on the real
// application, who types valid, odd and hostile texts into every field
// (hidden ones too), switches every choice, ticks the box, calculates with
// the button and with Enter, closes and prints results windows and changes
// the unit. After every action the windows are held against a model of what
// they must show: the texts as typed or as a completed unit change left them,
// the choices and the flags that follow them, the rows those call for, the
// one error box an action may raise, and in every results window what a
// fresh calculation of its last inputs shows.
//
// HALVANE_MONKEY_SEED and HALVANE_MONKEY_STEPS choose the session (a short
// fixed one by default, for CI); HALVANE_MONKEY_VERBOSE=1 prints every
// action. A failure names the seed, the step and the action, so that the same
// variables replay it. scripts/monkey.sh runs long sessions.
#include "app/Application.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/ResultRows.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/RadioGroup.hpp"
#include "support/ResultsWindows.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using platform::AutoSizeLabel;
using platform::RadioGroup;
using testing::Find;

// Used when HALVANE_MONKEY_SEED is unset. A fixed seed makes the default session the same sequence
// of actions on every run.
constexpr std::uint64_t kDefaultSeed = 1;
// Used when HALVANE_MONKEY_STEPS is unset: the number of actions in the default session.
constexpr std::uint64_t kDefaultSteps = 300;

// A number from the environment, or the fallback when the variable is unset;
// nullopt when it is set to something that is not a number.
std::optional<std::uint64_t> EnvironmentNumber(const char* name, std::uint64_t fallback)
{
    // An unset variable gives the fallback. A variable that is set but blank trims to an empty
    // string, which toULongLong rejects, so that case gives nullopt rather than the fallback.
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    bool ok = false;
    // Trimming lets " 42 " through as 42; the conversion is in base 10.
    const qulonglong value = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// mt19937_64 is the same sequence on every standard library; the choices are
// taken from it by modulo so that they are too (the distributions are not).
class Rng {
public:
    // The engine is seeded directly with the session's seed, so one seed replays the same choices
    // as long as the windows ask for the same draws.
    explicit Rng(std::uint64_t seed) : engine_(seed) {}

    // Precondition: n is nonzero, because a modulo by zero is undefined. Example: Below(6) yields
    // 0 to 5. The slight bias of the modulo is accepted in exchange for a sequence that is the
    // same on every library.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    // Percent(30) is true when Below(100) yields 0 to 29, so about 30 draws in 100.
    bool Percent(std::size_t p) { return Below(100) < p; }
    // In [0, 1).
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    // Precondition: items is not empty, since Below(0) divides by zero. Every caller checks for
    // emptiness before picking.
    template <class T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

private:
    // The only source of randomness in the session. Every draw advances it, so the order of the
    // draws is part of what a seed replays.
    std::mt19937_64 engine_;
};

// Short, printable and unambiguous, for the failure messages and the log.
std::string Describe(const QString& text, qsizetype shown = 40)
{
    // The output is wrapped in quotes so that leading or trailing spaces are visible in messages.
    std::string out = "\"";
    // Works on UTF-16 code units, so a character outside the Basic Multilingual Plane appears as
    // two escapes.
    for (qsizetype i = 0; i < text.size() && i < shown; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\')
            out += static_cast<char>(c);
        else
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')).toStdString();
    }
    out += "\"";
    // A 5000-character text shows its first 40 units, followed by "... (5000 characters)".
    if (text.size() > shown)
        out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

// The numbers are written with "."; the fields take the locale's separator.
QString Local(QString text)
{
    // Replaces every point, so "1.5e3" becomes "1,5e3" when the locale's separator is a comma.
    return text.replace(QLatin1Char('.'), QLatin1Char(platform::DecimalSeparator()));
}

// Texts a builder might type: the sizes of real aerials, in the spellings
// that ParseFloat accepts.
QString PlausibleNumber(Rng& rng, double low, double high)
{
    // Log-uniform between low and high: a Unit() of 0 gives low and values near 1 approach high.
    // With low 0.1, high 50 and a draw of 0.5, the value is 0.1·√500 ≈ 2.236.
    const double value = low * std::pow(high / low, rng.Unit());
    QString text;
    // Six spellings, chosen with equal weight: fixed with 0 to 4 decimals, exponent form, a
    // leading plus, surrounding spaces, a capital E with the exponent's plus removed, and fixed
    // with 1 to 3 decimals.
    switch (rng.Below(6)) {
        case 0: text = QString::number(value, 'f', int(rng.Below(5))); break;
        case 1: text = QString::number(value, 'e', int(rng.Below(4))); break;
        case 2: text = QStringLiteral("+") + QString::number(value, 'f', 2); break;
        case 3:
            // Two leading spaces and one trailing space: the field is expected to keep them, and
            // ParseFloat must accept them.
            text = QStringLiteral("  ") + QString::number(value, 'f', 3) + QStringLiteral(" ");
            break;
        // QString::number gives a form such as "1.25E+01"; removing the plus leaves "1.25E01".
        case 4: text = QString::number(value, 'E', 2).remove(QLatin1Char('+')); break;
        default: text = QString::number(value, 'f', 1 + int(rng.Below(3))); break;
    }
    // Localised last, so that all six spellings use the field's separator.
    return Local(text);
}

// Accepted by ParseFloat, but at or beyond the edges of the ranges.
const std::vector<QString> kEdgeNumbers = {
    "1e308",
    "-1e308",
    "1.7976931348623157e308",
    "1.8e308",
    "-0",
    "0",
    "0.0",
    "1e-320",
    "4.9e-324",
    "1e-4951",
    "1e-5000",
    "1e4932",
    "1e4933",
    "-1e4933",
    "1e9999",
    "-3",
    "-12.7",
    "1E",
    "1e+",
    ".5",
    "5.",
    "+.5e1",
    " 2.4 ",
    "000012.7000",
    "1e-3",
    "-1e-320",
    "1e99999999999999999999",
    "99999999999999999999",
    "0.00000000000000000001",
    "1234567",
};

// Rejected by ParseFloat.
const std::vector<QString> kOddTexts = {
    "",        " ",       ".",       "+",        "-",      "e5",           "E",
    "1.2.3",   "1,5",     "1 2",     "\t1",      "1\n",    "0x1A",         "inf",
    "-inf",    "nan",     "NaN",     "Infinity", "1e5.5",  "--1",          "+-1",
    "1d5",     "1e--5",   "12,7",    "12.7mm",   "\u00bd", "\uff11\uff12", "\u0661\u0662\u0663",
    "1\u00a0", "\u200f1", "1\u2028", "\ufeff1",
};

// Texts that must stay plain text. They include markup, format directives, quotes, shell
// expansions, an emoji, a right-to-left override, a combining accent and CR LF. Each must end up
// in the field exactly as given and, in an error box, inside the quoted text.
const std::vector<QString> kHostileTexts = {
    "<b>x</b>",   "<img src=x onerror=alert(1)>",
    "%s%n%p%x",   "%1 %2",
    "'",          "''",
    "\"",         "\\",
    "&amp;",      "' OR '1'='1",
    "$(id)",      "${HOME}",
    "\U0001F600", "\u202eevil",
    "e\u0301",    "<html><i>",
    "\r\n",
};

// Random characters without NUL: Latin-1 bytes, or any of Unicode's (lone
// surrogates, which no keyboard gives, left out).
QString Junk(Rng& rng)
{
    // Between 1 and 64 characters are requested; a final supplementary character can overshoot the
    // count by one code unit.
    const qsizetype length = 1 + qsizetype(rng.Below(64));
    // Half of the junk texts stay in the Latin-1 range and the other half span all of Unicode.
    const bool latin1 = rng.Percent(50);
    QString text;
    while (text.size() < length) {
        if (latin1) {
            // 1 + Below(255) spans 1 to 255, so NUL never appears.
            text += QChar(char16_t(1 + rng.Below(255)));
            continue;
        }
        // Spans 1 to 0x10FFFF. A draw in the surrogate range is thrown away and another one is
        // drawn.
        const char32_t c = char32_t(1 + rng.Below(0x10FFFF));
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // A code point above 0xFFFF adds two UTF-16 units. So a target length of 1 can still end
        // with a text of size 2.
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Very long texts: each of the five forms is chosen with equal weight.
QString LongText(Rng& rng)
{
    switch (rng.Below(5)) {
        // 300 letters, which fit the field but are not a number.
        case 0: return QString(300, QLatin1Char('x'));
        // 5000 nines: a single integer with far too many digits.
        case 1: return QString(5000, QLatin1Char('9'));
        // Longer than a line edit holds: it keeps the first 32767 characters.
        case 2: return QString(40000, QLatin1Char('7'));
        // A 401-digit integer, valid in form but enormous in size.
        case 3: return QStringLiteral("1") + QString(400, QLatin1Char('0'));
        // A tiny positive number with 4000 zeros after the separator.
        default: return Local(QStringLiteral("0.") + QString(4000, QLatin1Char('0')) + "1");
    }
}

// Each value's position is used as its index into Model::items, through static_cast.
enum class Group { Aerial, ElementType, BoomType, Measurement };
constexpr std::array kGroups{Group::Aerial, Group::ElementType, Group::BoomType,
                             Group::Measurement};
// Returns the objectName of the input window's RadioGroup for each group. Controls looks the
// groups up by these names, and messages use them.
const char* GroupName(Group group)
{
    switch (group) {
        case Group::Aerial: return "AerialGroup";
        case Group::ElementType: return "ElementTypeGroup";
        case Group::BoomType: return "BoomTypeGroup";
        case Group::Measurement: return "MeasurementGroup";
    }
    return "";
}

// The order in which type and mend draw fields and in which the checks walk them. The texts and
// edits arrays are indexed with Index(field).
constexpr std::array kFields{Field::Frequency,        Field::RodDiameter,  Field::ElementWidth,
                             Field::ElementThickness, Field::BoomDiameter, Field::BoomWidth};
// Returns the objectName of each edit. Controls finds the edits by these names, and failure
// messages quote them.
const char* EditName(Field field)
{
    switch (field) {
        case Field::Frequency: return "FrequencyEdit";
        case Field::RodDiameter: return "RodDiameterEdit";
        case Field::ElementWidth: return "ElementWidthEdit";
        case Field::ElementThickness: return "ElementThicknessEdit";
        case Field::BoomDiameter: return "BoomDiameterEdit";
        case Field::BoomWidth: return "BoomWidthEdit";
    }
    return "";
}
// Assumes the Field values run from 0 to 5, because the arrays indexed with it hold six entries.
std::size_t Index(Field field)
{
    return static_cast<std::size_t>(field);
}

// The order in which a unit change converts the size fields.
constexpr std::array kSizeFields{Field::RodDiameter, Field::ElementThickness, Field::ElementWidth,
                                 Field::BoomDiameter, Field::BoomWidth};

// Indexed with Index(design) into arrays of four in the model and the controls.
constexpr std::array kDesigns{Design::OldWide, Design::OldNarrow, Design::NewWide,
                              Design::NewNarrow};
std::size_t Index(Design design)
{
    return static_cast<std::size_t>(design);
}
// Returns short names for messages and action descriptions only; nothing is looked up by them.
const char* DesignName(Design design)
{
    switch (design) {
        case Design::OldWide: return "OWResults";
        case Design::OldNarrow: return "ONResults";
        case Design::NewWide: return "NWResults";
        case Design::NewNarrow: return "NNResults";
    }
    return "";
}

// A frequency is drawn from 0.1 to 50; a size is drawn from 0.05 to 60 in whichever unit is
// selected.
QString Plausible(Rng& rng, Field field)
{
    return field == Field::Frequency ? PlausibleNumber(rng, 0.1, 50.0)
                                     : PlausibleNumber(rng, 0.05, 60.0);
}

// Out of 100 draws: 60 plausible, 12 edge numbers, 10 odd texts, 7 hostile texts, 8 junk and 3
// long texts.
QString AnyText(Rng& rng, Field field)
{
    const std::size_t roll = rng.Below(100);
    if (roll < 60)
        return Plausible(rng, field);
    if (roll < 72)
        return Local(rng.Pick(kEdgeNumbers));
    if (roll < 82)
        return rng.Pick(kOddTexts);
    if (roll < 89)
        return rng.Pick(kHostileTexts);
    if (roll < 97)
        return Junk(rng);
    return LongText(rng);
}

// When a control is shown, by the mode flags.
enum class When { Always, Rod, Strip, RoundBoom, SquareBoom, Mm, Inches, StripInMm, StripInInches };

// Evaluates a condition against the flags. StripInMm and StripInInches need both the strip flag
// and the unit.
bool Holds(When when, ModeFlags flags)
{
    switch (when) {
        case When::Always: return true;
        case When::Rod: return !flags.IsStrip;
        case When::Strip: return flags.IsStrip;
        case When::RoundBoom: return !flags.IsSquareBoom;
        case When::SquareBoom: return flags.IsSquareBoom;
        case When::Mm: return !flags.IsInches;
        case When::Inches: return flags.IsInches;
        case When::StripInMm: return flags.IsStrip && !flags.IsInches;
        case When::StripInInches: return flags.IsStrip && flags.IsInches;
    }
    return true;
}

// Links an objectName to the condition under which that widget must be visible. The input rules
// and the results rules share this form.
struct Rule {
    const char* name;
    When when;
};

// clang-format off
const Rule kInputRules[] = {
    {"Label1",               When::Always},
    {"FrequencyLabel",       When::Always},
    {"FrequencyEdit",        When::Always},
    {"GHzLabel",             When::Always},
    {"BoomDiameterLabel",    When::RoundBoom},
    {"BoomDiameterEdit",     When::RoundBoom},
    {"BoomWidthLabel",       When::SquareBoom},
    {"BoomWidthEdit",        When::SquareBoom},
    {"mmLabel2",             When::Mm},
    {"inchesLabel2",         When::Inches},
    {"DiameterLabel",        When::Rod},
    {"RodDiameterEdit",      When::Rod},
    {"ThicknessLabel",       When::Strip},
    {"ElementThicknessEdit", When::Strip},
    {"mmLabel3",             When::Mm},
    {"inchesLabel3",         When::Inches},
    {"WidthLabel",           When::Strip},
    {"ElementWidthEdit",     When::Strip},
    {"mmLabel4",             When::StripInMm},
    {"inchesLabel4",         When::StripInInches},
    {"AerialGroup",          When::Always},
    {"ElementTypeGroup",     When::Always},
    {"BoomTypeGroup",        When::Always},
    {"MeasurementGroup",     When::Always},
    {"CalculateButton",      When::Always},
    {"CancelButton",         When::Always},
    {"OldNewCheckBox",       When::Always},
};

// The labels of a results window that the flags switch; every other label
// of the window is always shown.
const Rule kResultsRules[] = {
    {"ElementLabel1",         When::Strip},
    {"ElementWidthValue",     When::Strip},
    {"ElementLabel2",         When::Strip},
    {"ElementThicknessValue", When::Strip},
    {"ElementLabel3",         When::Rod},
    {"ElementDiameterValue",  When::Rod},
    {"mmLabel2",              When::Mm},
    {"inchesLabel2",          When::Inches},
    {"mmLabel3",              When::StripInMm},
    {"inchesLabel3",          When::StripInInches},
    {"BoomLabel1",            When::RoundBoom},
    {"BoomDiameterValue",     When::RoundBoom},
    {"BoomLabel2",            When::SquareBoom},
    {"BoomWidthValue",        When::SquareBoom},
    {"mmLabel1",              When::Mm},
    {"inchesLabel1",          When::Inches},
    {"mmLabel4",              When::Mm},
    {"inchesLabel4",          When::Inches},
    {"mmLabel5",              When::Mm},
    {"inchesLabel5",          When::Inches},
    {"mmLabel6",              When::Mm},
    {"inchesLabel6",          When::Inches},
    {"mmLabel7",              When::Mm},
    {"inchesLabel7",          When::Inches},
    {"mmLabel8",              When::Mm},
    {"inchesLabel8",          When::Inches},
    {"mmLabel9",              When::Mm},  // the old narrow-band window only
    {"inchesLabel9",          When::Inches},
};
// clang-format on

const QString kErrorCaption = QStringLiteral("halvane");
// The last entry is the printer message. print and keyInResults expect it through back(), so it
// must stay last.
const QStringList kFixedMessages = {
    QStringLiteral("Floating point division by zero."),
    QStringLiteral("Floating point overflow."),
    QStringLiteral("Invalid floating point operation."),
    QStringLiteral("There is no default printer currently selected."),
};

// \A and \z anchor the whole text, and DotMatchesEverything lets the quoted part hold line breaks.
// For example, "'1\n' is not a valid floating point value." matches.
bool IsKnownMessage(const QString& text)
{
    static const QRegularExpression conversion(
        QStringLiteral("\\A'.*' is not a valid floating point value\\.\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    // Either one of the four fixed texts or a conversion message. Any other box text counts as
    // unknown.
    return kFixedMessages.contains(text) || conversion.match(text).hasMatch();
}

QString BoxText(const Error& error)
{
    // Builds the expected text from the error's message through ErrorBoxText, so the model and the
    // window are compared on text made the same way.
    return QString::fromStdString(ErrorBoxText(error.message()));
}

// What the windows must show: the model the monkey keeps beside them.
struct Model {
    // What one calculation put into a window: the flags it used and the text of each value label.
    struct Shown {
        ModeFlags flags;
        std::vector<ResultRow> rows;  // every value label the window writes
    };
    // The model's view of a results window. A window that was never shown has no last calculation.
    struct Window {
        bool visible = false;
        bool minimized = false;
        // Kept when the window is closed, so that a hidden window's labels are still held against
        // its last results.
        std::optional<Shown> last;  // of the last calculation that showed it
    };

    // The expected text of each edit, indexed with Index(field), including the hidden ones.
    std::array<QString, 6> texts;  // by Field
    // Every group starts at item 0 and the box starts unticked. The first ExpectInputWindow holds
    // this against the form.
    std::array<int, 4> items{};    // selected item, by Group
    bool twelveOrLess = false;
    // Calculate writes into the record as it goes. It is compared with the form's record after
    // every step.
    TScalingData record;  // as the last calculation left it, failed ones included
    std::array<Window, 4> windows;
    // For the session's summary.
    std::array<int, 4> calculations{};  // that showed each design's window
    int unitChanges = 0;

    int& item(Group group) { return items[static_cast<std::size_t>(group)]; }
    int item(Group group) const { return items[static_cast<std::size_t>(group)]; }
    // In each group, the second item (index 1) selects strip, square boom or inches.
    ModeFlags flags() const
    {
        return {.IsStrip = item(Group::ElementType) == 1,
                .IsSquareBoom = item(Group::BoomType) == 1,
                .IsInches = item(Group::Measurement) == 1};
    }
    // Mirrors the When rules for the edits in kInputRules. Only a shown edit is typed into or
    // given focus.
    bool editShown(Field field) const
    {
        const ModeFlags f = flags();
        switch (field) {
            case Field::Frequency: return true;
            case Field::RodDiameter: return !f.IsStrip;
            case Field::ElementWidth:
            case Field::ElementThickness: return f.IsStrip;
            case Field::BoomDiameter: return !f.IsSquareBoom;
            case Field::BoomWidth: return f.IsSquareBoom;
        }
        return true;
    }

    // Parses the expected text as the form would. A rejected text throws an Error, which mend,
    // calculate and changeUnit catch.
    long double number(Field field) const
    {
        const QByteArray utf8 = texts[Index(field)].toUtf8();
        return ParseFloat(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                          platform::DecimalSeparator());
    }

    // Calculate on the model; the text of the error box it must raise, if any.
    std::optional<QString> calculate()
    {
        const ModeFlags f = flags();
        try {
            // The lambda reads each field only when Calculate asks for it. A failure part of the
            // way through can therefore leave the record partly updated, as the form's record
            // should be.
            Calculate(
                record, [this](Field field) { return number(field); }, f);
            // The design depends on the second item of Aerial and on the box.
            const Design design = ChooseDesign(item(Group::Aerial) == 1, twelveOrLess);
            std::vector<ResultRow> shown =
                testing::WrittenRows(design, record, f, platform::DecimalSeparator());
            // Showing a window also restores it in the model: it becomes visible and not
            // minimised, with the new rows replacing the old ones.
            windows[Index(design)] = {true, false, Shown{f, std::move(shown)}};
            ++calculations[Index(design)];
        } catch (const Error& error) {
            // On failure only the record may have changed. Windows, texts and counts stay as they
            // were, and the box text is returned.
            return BoxText(error);
        }
        return std::nullopt;
    }

    // A change to the unit `to`: every size field converted, or, when one
    // cannot be, nothing changed at all.
    std::optional<QString> changeUnit(int to)
    {
        // Selecting the unit that is already selected converts nothing and raises no box.
        if (to == item(Group::Measurement))
            return std::nullopt;
        constexpr long double kPerInch = 25.4L;
        // The conversion works on a copy. When any field fails, texts and the unit are left
        // exactly as they were.
        std::array<QString, 6> converted = texts;
        try {
            // Converts hidden size fields too, in kSizeFields order. The first field that fails
            // decides the box text, even if a later field would also fail.
            for (Field field : kSizeFields) {
                const long double value = number(field);
                // Moving to inches divides, so 12.7 becomes 0.5; moving to mm multiplies, so 0.5
                // becomes 12.7.
                const long double product = to == 1 ? value / kPerInch : value * kPerInch;
                // A parsed value near the top of long double's range can become infinite when
                // multiplied by 25.4. That case raises the overflow error instead of being
                // written.
                if (!std::isfinite(product))
                    throw MathError(MathError::Kind::Overflow);
                // The converted value replaces the text in the copy, formatted with the locale's
                // separator.
                converted[Index(field)] = QString::fromStdString(
                    FormatFixed(product, 6, 4, platform::DecimalSeparator()));
            }
        } catch (const Error& error) {
            return BoxText(error);
        }
        // Commits every field and the unit together, and only after all five conversions have
        // succeeded.
        texts = converted;
        item(Group::Measurement) = to;
        ++unitChanges;
        return std::nullopt;
    }
};

// The controls the monkey works, found once.
struct Controls {
    THalvaneForm* form = nullptr;
    std::array<QLineEdit*, 6> edits{};  // by Field
    std::array<RadioGroup*, 4> groups{};
    QPushButton* calculate = nullptr;
    QCheckBox* twelveOrLess = nullptr;
    // The mm and inch labels of the input window. A click on a shown one is an action that expects
    // neither a box nor any change in the model.
    std::vector<QLabel*> unitLabels;  // the input window's, that run the unit change
    std::array<ResultsWindow*, 4> results{};
    // Maps each AutoSizeLabel of a window by objectName, so that a result row can find its label
    // by name.
    std::array<std::map<std::string, AutoSizeLabel*>, 4> labels;  // by objectName

    RadioGroup* group(Group g) const { return groups[static_cast<std::size_t>(g)]; }
    QLineEdit* edit(Field field) const { return edits[Index(field)]; }
};

// One user action: the window it is done in, what it does, and what the
// model says it must raise.
struct Action {
    // An expected box of nullopt means the action must raise no box at all.
    Action(QWidget* in, std::string what, std::function<void()> action,
           std::optional<QString> box = std::nullopt)
        : window(in),
          description(std::move(what)),
          perform(std::move(action)),
          expectedBox(std::move(box))
    {
    }

    // Activated before perform, so that keys and focus land in the window the user would be
    // looking at.
    QWidget* window;
    std::string description;
    std::function<void()> perform;
    // Filled in when the action is built, by the same call that updated the model.
    std::optional<QString> expectedBox;
};

// Clicks on the item's indicator, which is inside its click area however
// short the item's text.
void ClickItem(QRadioButton* button)
{
    // Six pixels from the left edge, at half the height, falls on the indicator whatever the
    // text's width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Commit(QLineEdit* edit, const QString& text)
{
    // Sends a commit as an input method would. It inserts the text at the cursor, which lets
    // characters in that no key click can produce.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// Only printable ASCII of at most 64 characters goes through key clicks. Everything else is
// committed, and an empty text counts as typeable.
bool Typeable(const QString& text)
{
    if (text.size() > 64)
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

class Monkey {
public:
    Monkey(Controls& controls, Model& model, std::uint64_t seed, bool canPrint)
        : c_(controls), m_(model), rng_(seed), canPrint_(canPrint)
    {
    }

    // Rolls again whenever the chosen kind of action cannot happen now. type always returns an
    // action, so the loop ends.
    Action next()
    {
        for (;;) {
            // Out of 100: 24 type, 16 mend, 20 choose, 2 unit label, 7 tick, 16 calculate, 5
            // close, 2 minimise, 4 keys in results, and 4 print.
            const std::size_t roll = rng_.Below(100);
            std::optional<Action> action;
            if (roll < 24)
                action = type();
            else if (roll < 40)
                action = mend();
            else if (roll < 60)
                action = choose();
            else if (roll < 62)
                action = clickUnitLabel();
            else if (roll < 69)
                action = tick();
            else if (roll < 85)
                action = calculate();
            else if (roll < 90)
                action = closeResults();
            else if (roll < 92)
                action = minimise();
            else if (roll < 96)
                action = keyInResults();
            else
                action = print();
            if (action)
                return *action;
        }
    }

private:
    std::optional<Action> type()
    {
        // Any field can be drawn, hidden ones included; those are set directly.
        const Field field = kFields[rng_.Below(kFields.size())];
        return type(field, AnyText(rng_, field));
    }

    // A user who has read an error box puts a sensible number into a field
    // that holds none.
    std::optional<Action> mend()
    {
        // A field counts as broken when ParseFloat rejects its text or its value lies outside 0.01
        // to 100. Hidden fields count too. The negated test also catches a NaN.
        std::vector<Field> broken;
        for (Field field : kFields) {
            try {
                const long double value = m_.number(field);
                if (!(value >= 0.01L && value <= 100.0L))
                    broken.push_back(field);
            } catch (const Error&) {
                broken.push_back(field);
            }
        }
        // When every field holds a sensible number there is nothing to mend, and next draws again.
        if (broken.empty())
            return std::nullopt;
        const Field field = rng_.Pick(broken);
        return type(field, Plausible(rng_, field));
    }

    std::optional<Action> type(Field field, const QString& text)
    {
        QLineEdit* edit = c_.edit(field);
        // A line edit's maxLength, 32767 unless it was set otherwise. Set, committed and appended
        // texts are cut to this length, as the edit cuts them.
        const qsizetype room = edit->maxLength();
        // The model is updated now, when the action is chosen. The windows are checked against it
        // after perform has run.
        QString& expected = m_.texts[Index(field)];
        const std::string name = EditName(field);

        if (!m_.editShown(field)) {
            // setText on a hidden edit, with no focus and no keys: it is the only way to reach a
            // field the user cannot see.
            expected = text.left(room);
            return Action{c_.form, "set hidden " + name + " to " + Describe(text),
                          [edit, text] { edit->setText(text); }};
        }
        // Draws from 0 to 9: 0 and 1 press Backspace, 2 and 3 append, and 4 to 9 overwrite. A
        // Backspace that is not possible falls through to appending.
        const std::size_t how = rng_.Below(10);
        // A last code unit below 0x80 is one whole character, so one Backspace removes exactly
        // that unit. A unit above it could be half of a surrogate pair.
        if (how < 2 && !expected.isEmpty() && expected.back().unicode() < 0x80) {
            expected.chop(1);
            return Action{c_.form, "backspace at the end of " + name, [edit] {
                              edit->setFocus();
                              // Moves the cursor to the end without selecting, so that Backspace
                              // deletes the last character rather than a selection.
                              edit->end(false);
                              QTest::keyClick(edit, Qt::Key_Backspace);
                          }};
        }
        if (!Typeable(text)) {
            // Beyond the keyboard: what an input method commits.
            expected = text.left(room);
            return Action{c_.form, "commit " + Describe(text) + " into " + name, [edit, text] {
                              edit->setFocus();
                              // Ctrl+A and Delete empty the field first, so that the commit
                              // becomes its whole text.
                              QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                              QTest::keyClick(edit, Qt::Key_Delete);
                              Commit(edit, text);
                          }};
        }
        if (how < 4) {
            // The append is cut to room, since the edit accepts no more than maxLength.
            expected = (expected + text).left(room);
            return Action{c_.form, "type " + Describe(text) + " after the text of " + name,
                          [edit, text] {
                              edit->setFocus();
                              edit->end(false);
                              QTest::keyClicks(edit, text);
                          }};
        }
        expected = text;
        return Action{c_.form, "type " + Describe(text) + " over the text of " + name,
                      [edit, text] {
                          edit->setFocus();
                          // Ctrl+A selects everything, and the first typed key replaces the
                          // selection. An empty text types nothing, so Delete has to clear the
                          // field.
                          QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                          if (text.isEmpty())
                              QTest::keyClick(edit, Qt::Key_Delete);
                          QTest::keyClicks(edit, text);
                      }};
    }

    std::optional<Action> choose()
    {
        // The unit change, the one choice that can fail, comes up most.
        constexpr std::array kWeighted{Group::Aerial,      Group::Aerial,      Group::ElementType,
                                       Group::ElementType, Group::BoomType,    Group::BoomType,
                                       Group::Measurement, Group::Measurement, Group::Measurement,
                                       Group::Measurement};
        // Out of 10 draws: Measurement 4, and Aerial, ElementType and BoomType 2 each.
        const Group group = kWeighted[rng_.Below(kWeighted.size())];
        // The drawn item may already be selected. Choosing it again changes nothing.
        const int item = int(rng_.Below(2));
        const int from = m_.item(group);
        RadioGroup* radio = c_.group(group);
        std::optional<QString> box;
        // A failed unit change leaves Measurement at its old item. The form must then stay on the
        // old unit and raise the box.
        if (group == Group::Measurement)
            box = m_.changeUnit(item);
        else
            m_.item(group) = item;

        const std::string what = std::string(GroupName(group)) + " item " + std::to_string(item);
        const std::size_t how = rng_.Below(4);
        // An arrow key moves from the selected item: Down from item 0 reaches item 1, and Up from
        // item 1 reaches item 0. This applies only when the item changes.
        if (how == 0 && item != from) {
            // The arrow keys move the selection from the selected item.
            return Action{c_.form, "arrow key to " + what,
                          [radio, from, item] {
                              QRadioButton* button = radio->item(from);
                              button->setFocus();
                              QTest::keyClick(button, item == 1 ? Qt::Key_Down : Qt::Key_Up);
                          },
                          box};
        }
        // Space on an item selects it, whether or not it is already selected.
        if (how == 1) {
            return Action{c_.form, "space on " + what,
                          [radio, item] {
                              QRadioButton* button = radio->item(item);
                              button->setFocus();
                              QTest::keyClick(button, Qt::Key_Space);
                          },
                          box};
        }
        // Reached for how values 2 and 3, and for how 0 when the item is unchanged.
        return Action{c_.form, "click " + what, [radio, item] { ClickItem(radio->item(item)); },
                      box};
    }

    std::optional<Action> clickUnitLabel()
    {
        // Only the labels that are visible now can be clicked; which ones depends on the unit and
        // the element type.
        std::vector<QLabel*> shown;
        for (QLabel* label : c_.unitLabels)
            if (label->isVisible())
                shown.push_back(label);
        if (shown.empty())
            return std::nullopt;
        QLabel* label = rng_.Pick(shown);
        return Action{c_.form, "click the unit label " + label->objectName().toStdString(),
                      [label] { QTest::mouseClick(label, Qt::LeftButton); }};
    }

    std::optional<Action> tick()
    {
        // Both a click and Space toggle a check box, so the model flips before either is chosen.
        m_.twelveOrLess = !m_.twelveOrLess;
        QCheckBox* box = c_.twelveOrLess;
        if (rng_.Percent(50))
            return Action{c_.form, "click OldNewCheckBox",
                          [box] { QTest::mouseClick(box, Qt::LeftButton); }};
        return Action{c_.form, "space on OldNewCheckBox", [box] {
                          box->setFocus();
                          QTest::keyClick(box, Qt::Key_Space);
                      }};
    }

    std::optional<Action> calculate()
    {
        // Calculates on the model before the action exists, so the action carries the box text the
        // model expects.
        const std::optional<QString> box = m_.calculate();
        if (rng_.Percent(50)) {
            QPushButton* button = c_.calculate;
            return Action{c_.form, "click CalculateButton",
                          [button] { QTest::mouseClick(button, Qt::LeftButton); }, box};
        }
        // Enter wherever the focus is, except on Exit.
        std::vector<QWidget*> targets{c_.calculate, c_.twelveOrLess};
        // Only shown edits can take focus. A hidden edit would leave the focus somewhere else.
        for (Field field : kFields)
            if (m_.editShown(field))
                targets.push_back(c_.edit(field));
        // One random item from each group, to check that Enter on a radio button also calculates.
        for (RadioGroup* group : c_.groups)
            targets.push_back(group->item(int(rng_.Below(2))));
        QWidget* target = rng_.Pick(targets);
        // Return and keypad Enter are drawn with equal weight.
        const Qt::Key key = rng_.Percent(50) ? Qt::Key_Return : Qt::Key_Enter;
        return Action{c_.form, "Enter on " + target->objectName().toStdString(),
                      [target, key] {
                          target->setFocus();
                          QTest::keyClick(target, key);
                      },
                      box};
    }

    std::optional<Action> closeResults()
    {
        const auto open = openWindow();
        if (!open)
            return std::nullopt;
        // The model marks the window closed whether OK or the close box is used.
        m_.windows[Index(open->design)].visible = false;
        ResultsWindow* window = open->window;
        if (rng_.Percent(50)) {
            auto* ok = window->findChild<QPushButton*>(QStringLiteral("Button1"));
            return open->action("OK in ", [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        }
        return open->action("close box of ", [window] { window->close(); });
    }

    std::optional<Action> minimise()
    {
        const auto open = openWindow();
        if (!open)
            return std::nullopt;
        // The model expects the minimised state until an action restores it or a calculation shows
        // it again.
        m_.windows[Index(open->design)].minimized = true;
        ResultsWindow* window = open->window;
        return open->action("minimise ", [window] { window->showMinimized(); });
    }

    // Keys in a results window: Space and Enter press the button that has
    // the focus; Esc and Ctrl+W close the window as OK does, Ctrl+P prints as
    // Print does; Ctrl+C copies, which changes nothing that shows.
    std::optional<Action> keyInResults()
    {
        const auto open = openWindow();
        if (!open)
            return std::nullopt;
        ResultsWindow* window = open->window;
        auto* print = window->findChild<QPushButton*>(QStringLiteral("PrintButton"));
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("Button1"));
        // Print, OK or the window itself, each with equal weight.
        QWidget* target = rng_.Pick(std::vector<QWidget*>{print, ok, window});
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        const std::vector<Key> keys{{Qt::Key_Return, {}, "Return"},
                                    {Qt::Key_Enter, {}, "Enter"},
                                    {Qt::Key_Escape, {}, "Escape"},
                                    {Qt::Key_Space, {}, "Space"},
                                    {Qt::Key_Tab, {}, "Tab"},
                                    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                                    {Qt::Key_W, Qt::ControlModifier, "Ctrl+W"},
                                    {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"}};
        const auto [key, modifiers, keyName] = rng_.Pick(keys);
        // Space and the two Enter keys press the button that has the focus. On the window itself
        // they press nothing.
        const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        // Print is reached by pressing the Print button or by Ctrl+P from any of the targets.
        const bool prints = (press && target == print) || key == Qt::Key_P;
        // OK pressed, Esc or Ctrl+W close the window. Tab and Ctrl+C are expected to change
        // nothing that the model tracks.
        const bool closes = (press && target == ok) || key == Qt::Key_Escape || key == Qt::Key_W;
        std::optional<QString> box;
        if (prints) {
            // With a default printer present, the action is dropped and next draws again.
            if (!canPrint_)
                return std::nullopt;
            // The only outcome expected when there is no default printer.
            box = kFixedMessages.back();
        }
        if (closes)
            m_.windows[Index(open->design)].visible = false;
        return open->action(
            std::string(keyName) + " on " + target->objectName().toStdString() + " in ",
            [target, key, modifiers] {
                target->setFocus();
                QTest::keyClick(target, key, modifiers);
            },
            box);
    }

    // A results window to work in. A minimised one is restored first, as a
    // user would have to.
    struct OpenWindow {
        // The design the window shows, used to update its entry in the model.
        Design design;
        ResultsWindow* window;
        // True when the model had the window minimised, so the action restores it before acting.
        bool restore;

        Action action(const std::string& what, std::function<void()> perform,
                      std::optional<QString> box = std::nullopt) const
        {
            // Copies the fields, because the OpenWindow is a temporary that is gone before the
            // action runs.
            ResultsWindow* w = window;
            const bool r = restore;
            return Action{w, what + DesignName(design) + (r ? " (restored first)" : ""),
                          [w, r, perform] {
                              // Clears only the minimised bit, so any other window-state bits are
                              // kept.
                              if (r)
                                  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                              perform();
                          },
                          std::move(box)};
        }
    };
    // Picks from the windows the model has visible. A minimised one is included and, in the model,
    // restored at once.
    std::optional<OpenWindow> openWindow()
    {
        std::vector<Design> open;
        for (Design design : kDesigns)
            if (m_.windows[Index(design)].visible)
                open.push_back(design);
        if (open.empty())
            return std::nullopt;
        const Design design = rng_.Pick(open);
        Model::Window& model = m_.windows[Index(design)];
        const bool restore = model.minimized;
        // The model clears the minimised state now, since the action built from this window
        // restores it first.
        model.minimized = false;
        return OpenWindow{design, c_.results[Index(design)], restore};
    }

    std::optional<Action> print()
    {
        // Printing is tried only where there is no default printer, so that a
        // session never sends paper to a real one.
        if (!canPrint_)
            return std::nullopt;
        const auto open = openWindow();
        if (!open)
            return std::nullopt;
        // The lookup happens now, and the click happens later in perform.
        auto* button = open->window->findChild<QPushButton*>(QStringLiteral("PrintButton"));
        return open->action(
            "Print in ", [button] { QTest::mouseClick(button, Qt::LeftButton); },
            kFixedMessages.back());
    }

    // The same controls and model that the test checks after each step. Monkey changes the model
    // as it builds actions.
    Controls& c_;
    Model& m_;
    Rng rng_;
    bool canPrint_;
};

// Counts the message boxes an action opens and closes any beyond the first,
// which RunClosingErrorBox leaves open; any other modal window is closed and
// reported too, so that nothing can block the session.
class BoxGuard : public QObject {
public:
    BoxGuard()
    {
        // Application-wide, so that every widget's Show event passes through eventFilter.
        qApp->installEventFilter(this);
        // An interval of 0 fires whenever the event loop is idle, including inside a modal box's
        // own loop, so an extra window is closed while the action is still running.
        closer_.setInterval(0);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The first message box is left for RunClosingErrorBox. Only a second box, or any
            // modal that is not a message box, is recorded and closed.
            if (box && shown_ < 2)
                return;
            others << (box ? box->text() : modal->metaObject()->className());
            if (box)
                box->done(QMessageBox::Ok);
            else
                modal->close();
        });
    }
    // Removes the filter, so no event is delivered to a destroyed object.
    ~BoxGuard() override { qApp->removeEventFilter(this); }
    BoxGuard(const BoxGuard&) = delete;
    BoxGuard& operator=(const BoxGuard&) = delete;

    void start()
    {
        // Resets the count and the list for each action, so they describe that action only.
        shown_ = 0;
        others.clear();
        closer_.start();
    }
    void stop() { closer_.stop(); }

    // The texts or class names of the windows that were closed because nothing expected them.
    // ExpectBox requires it to be empty.
    QStringList others;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            ++shown_;
        // Returns false, so every event still reaches its target.
        return false;
    }

private:
    QTimer closer_;
    int shown_ = 0;
};

// The offscreen platform says, at every show, what it cannot do (raise a
// window, pass on size hints); a long session would drown in it. Everything
// else passes through.
class QuietPlatform {
public:
    // Keeps the previous handler so that all other messages are passed on to it.
    QuietPlatform() { previous_ = qInstallMessageHandler(&QuietPlatform::Handle); }
    ~QuietPlatform() { qInstallMessageHandler(previous_); }
    QuietPlatform(const QuietPlatform&) = delete;
    QuietPlatform& operator=(const QuietPlatform&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Drops only warnings that start with this prefix.
        if (type == QtWarningMsg &&
            message.startsWith(QStringLiteral("This plugin does not support")))
            return;
        if (previous_)
            previous_(type, context, message);
    }

    // Static, because a message handler is a plain function pointer that cannot carry state.
    static inline QtMessageHandler previous_ = nullptr;
};

void ExpectBox(const std::optional<testing::SeenBox>& seen, const std::optional<QString>& expected,
               const QStringList& others)
{
    // Any window closed by BoxGuard fails the step, even when the expected box appeared.
    EXPECT_TRUE(others.isEmpty()) << "further windows opened: "
                                  << others.join(QStringLiteral(" | ")).toStdString();
    if (!expected) {
        // The text is streamed only when the expectation fails, which happens only when a box
        // exists.
        EXPECT_FALSE(seen.has_value()) << "unexpected error box " << Describe(seen->text, 200);
        return;
    }
    // Returns from this function only, because the checks below read the seen box.
    ASSERT_TRUE(seen.has_value()) << "no error box; expected " << Describe(*expected, 200);
    EXPECT_EQ(seen->caption, kErrorCaption);
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    // The single button must be OK.
    EXPECT_EQ(seen->buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(IsKnownMessage(seen->text)) << Describe(seen->text, 200);
    // Compared whole, so that a change of spacing or quoting inside the box fails the step.
    EXPECT_TRUE(seen->text == *expected)
        << "box reads " << Describe(seen->text, 200) << ", expected " << Describe(*expected, 200);
}

void ExpectInputWindow(const Controls& c, const Model& m)
{
    EXPECT_TRUE(c.form->isVisible()) << "the input window closed";
    for (Field field : kFields) {
        const QString text = c.edit(field)->text();
        // Compared against the model as unit changes, truncation and typing have left it.
        EXPECT_TRUE(text == m.texts[Index(field)])
            << EditName(field) << " reads " << Describe(text) << ", expected "
            << Describe(m.texts[Index(field)]);
    }
    for (Group group : kGroups)
        EXPECT_EQ(c.group(group)->itemIndex(), m.item(group)) << GroupName(group);
    // The box's state must match the model's.
    EXPECT_EQ(c.twelveOrLess->isChecked(), m.twelveOrLess);

    // Each flag is true exactly when the second item of its group is selected.
    const ModeFlags flags = c.form->flags();
    // The form's flags are compared with its own groups. The groups are compared with the model
    // above.
    EXPECT_EQ(flags.IsStrip, c.group(Group::ElementType)->itemIndex() == 1);
    EXPECT_EQ(flags.IsSquareBoom, c.group(Group::BoomType)->itemIndex() == 1);
    EXPECT_EQ(flags.IsInches, c.group(Group::Measurement)->itemIndex() == 1);

    // Visibility is judged by the model's flags, so the model and the form must agree on it as
    // well.
    for (const Rule& rule : kInputRules) {
        const auto* widget = c.form->findChild<QWidget*>(QString::fromLatin1(rule.name));
        // A missing control ends these checks, because the rest would dereference null.
        ASSERT_NE(widget, nullptr) << rule.name;
        EXPECT_EQ(widget->isVisible(), Holds(rule.when, m.flags())) << rule.name;
    }
}

void ExpectResultsWindow(const Controls& c, const Model& m, Design design)
{
    const Model::Window& expected = m.windows[Index(design)];
    const ResultsWindow* window = c.results[Index(design)];
    const auto& labels = c.labels[Index(design)];
    const char* name = DesignName(design);
    // A window the model has closed must also be hidden.
    EXPECT_EQ(window->isVisible(), expected.visible) << name;
    if (expected.visible) {
        // The minimised state is checked only for a visible window, because a closed one has no
        // state to show.
        EXPECT_EQ(bool(window->windowState() & Qt::WindowMinimized), expected.minimized) << name;
    }
    // A window that was never shown by a successful calculation has no rows to check.
    if (!expected.last) {
        return;
    }
    const ModeFlags flags = expected.last->flags;
    // Rows are checked even on a hidden window, since its labels keep the last results.
    for (const ResultRow& row : expected.last->rows) {
        const auto found = labels.find(row.objectName);
        ASSERT_NE(found, labels.end()) << name << " has no " << row.objectName;
        const AutoSizeLabel* label = found->second;
        EXPECT_EQ(label->text().toStdString(), row.text) << name << " " << row.objectName;
        // A right-aligned value keeps its column and is wide enough for its
        // text: a clipped number would be misread.
        if (window->isVisible() && !label->isHidden() &&
            label->anchor() == platform::Align::Right) {
            // The right edge must sit on the anchor, so that values line up in their column.
            EXPECT_EQ(label->x() + label->width(), label->anchorRight())
                << name << " " << row.objectName;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << name << " " << row.objectName << " " << row.text;
        }
    }
    // A label switched by the flags of the window's last calculation, not by the current ones.
    std::map<std::string, bool> switched;
    for (const Rule& rule : kResultsRules)
        switched[rule.name] = Holds(rule.when, flags);
    for (const auto& [labelName, label] : labels) {
        const auto rule = switched.find(labelName);
        // A label that is not in kResultsRules must be shown. isHidden reflects only the label's
        // own hide state, so this holds inside a closed window too.
        const bool shown = rule == switched.end() || rule->second;
        EXPECT_EQ(!label->isHidden(), shown) << name << " " << labelName;
    }
}

TEST(MonkeyGuiTest, RandomUserActionsLeaveEveryWindowAsAFreshCalculationWould)
{
    const auto seed = EnvironmentNumber("HALVANE_MONKEY_SEED", kDefaultSeed);
    const auto steps = EnvironmentNumber("HALVANE_MONKEY_STEPS", kDefaultSteps);
    // A set variable that is not a number stops the test at once instead of running a different
    // session.
    ASSERT_TRUE(seed && steps) << "HALVANE_MONKEY_SEED and HALVANE_MONKEY_STEPS take numbers";
    const bool verbose = qEnvironmentVariable("HALVANE_MONKEY_VERBOSE") == QStringLiteral("1");
    // Printing is allowed only when there is no default printer, so every print ends in the error
    // box.
    const bool canPrint = QPrinterInfo::defaultPrinter().isNull();

    // Installed before the application exists, so that the warnings from the first show are
    // filtered too.
    const QuietPlatform quiet;
    HalvaneApplication app;
    Controls c;
    c.form = &app.inputWindow();
    for (Field field : kFields)
        ASSERT_NE(c.edits[Index(field)] = Find<QLineEdit>(c.form, EditName(field)), nullptr);
    for (Group group : kGroups)
        ASSERT_NE(
            c.groups[static_cast<std::size_t>(group)] = Find<RadioGroup>(c.form, GroupName(group)),
            nullptr);
    ASSERT_NE(c.calculate = Find<QPushButton>(c.form, "CalculateButton"), nullptr);
    ASSERT_NE(c.twelveOrLess = Find<QCheckBox>(c.form, "OldNewCheckBox"), nullptr);
    for (const char* name :
         {"mmLabel2", "mmLabel3", "mmLabel4", "inchesLabel2", "inchesLabel3", "inchesLabel4"})
        c.unitLabels.push_back(Find<QLabel>(c.form, name));
    for (Design design : kDesigns) {
        c.results[Index(design)] = &app.resultsWindow(design);
        // Collects every AutoSizeLabel of each results window, so that ExpectResultsWindow can
        // find rows and switched labels by name.
        for (auto* label : c.results[Index(design)]->findChildren<AutoSizeLabel*>())
            c.labels[Index(design)][label->objectName().toStdString()] = label;
    }

    Model m;
    // The model starts from the texts the form shows at startup, whatever they are.
    for (Field field : kFields)
        m.texts[Index(field)] = c.edit(field)->text();
    c.form->show();
    c.form->activateWindow();
    // Checks the starting state before any action, against the model's defaults.
    ExpectInputWindow(c, m);

    Monkey monkey(c, m, *seed, canPrint);
    BoxGuard guard;
    // The last 12 action descriptions, for the replay message.
    std::deque<std::string> recent;
    // The count of each box text for the summary. All conversion messages are counted under one
    // key.
    std::map<QString, int> boxes;  // by message
    for (std::uint64_t step = 0; step < *steps; ++step) {
        const Action action = monkey.next();
        const std::string where = "seed " + std::to_string(*seed) + " step " +
                                  std::to_string(step) + ": " + action.description;
        if (verbose) {
            // Flushed, so that the last action stands in the log after a crash.
            std::printf("%s\n", where.c_str());
            std::fflush(stdout);
        }
        recent.push_back(where);
        // Only the 12 most recent actions are kept.
        if (recent.size() > 12)
            recent.pop_front();

        // Attaches the seed, the step and the action to every failure that follows.
        SCOPED_TRACE(where);
        // The user turns to the window first; the platform activates it
        // once its events are delivered.
        action.window->activateWindow();
        // Delivers the activation before the action, so the check below sees it.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), action.window) << "the window did not activate";
        // Started just before perform and stopped just after, so BoxGuard handles only this
        // action's windows.
        guard.start();
        std::optional<testing::SeenBox> seen;
        try {
            // Runs the action and reports the first message box it raised, closing that box.
            seen = testing::RunClosingErrorBox([&action] {
                action.perform();
                // What a real event loop does between two user actions.
                QCoreApplication::processEvents();
            });
        } catch (const std::exception& error) {
            ADD_FAILURE() << "an exception escaped the windows: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "an exception escaped the windows";
        }
        guard.stop();

        ExpectBox(seen, action.expectedBox, guard.others);
        // A conversion message starts with a quote, and its quoted text varies.
        if (seen)
            ++boxes[seen->text.startsWith(QLatin1Char('\''))
                        ? QStringLiteral("'...' is not a valid floating point value.")
                        : seen->text];
        // A modal that is still open would block every later step.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window stayed open";
        ExpectInputWindow(c, m);
        // The form's record must equal the model's, failed calculations included.
        EXPECT_TRUE(c.form->record() == m.record) << "the record differs from a fresh calculation";
        for (Design design : kDesigns)
            ExpectResultsWindow(c, m, design);

        // The first failing step ends the session. Running the same seed for step + 1 steps
        // replays up to it.
        if (::testing::Test::HasFailure()) {
            std::string replay = "the last actions:\n";
            for (const std::string& line : recent)
                replay += "  " + line + "\n";
            replay += "replay: HALVANE_MONKEY_SEED=" + std::to_string(*seed) +
                      " HALVANE_MONKEY_STEPS=" + std::to_string(step + 1) +
                      " HALVANE_MONKEY_VERBOSE=1 halvane_gui_tests --gtest_filter='Monkey*'";
            ADD_FAILURE() << replay;
            return;
        }
    }

    // The summary counts calculations by index 0 to 3, in the order the labels give, plus the
    // number of completed unit changes.
    std::printf(
        "monkey: seed %llu, %llu steps: windows shown by calculations OW %d ON %d NW %d NN %d, %d "
        "unit changes\n",
        static_cast<unsigned long long>(*seed), static_cast<unsigned long long>(*steps),
        m.calculations[0], m.calculations[1], m.calculations[2], m.calculations[3], m.unitChanges);
    // One line per box text, with the text cut to 60 characters.
    for (const auto& [text, count] : boxes)
        std::printf("monkey: %5d x %s\n", count, Describe(text, 60).c_str());
}

}  // namespace
}  // namespace halvane
