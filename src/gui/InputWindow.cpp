/*
 * Builds the input window from constant tables of labels, fields, radio groups and buttons, and
 * turns its clicks into a calculation. Widgets whose row is not ShownWhen::Always go into
 * switched_, and showAlternatives shows or hides each of them from flags_, which the element, boom
 * and unit handlers update before calling it. A unit change rewrites the size fields all at once
 * or not at all. Calculate reads the fields into record_, picks a design from the aerial group and
 * the check box, and passes them to the results sink.
 */
#include "gui/InputWindow.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/Program.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/ErrorBox.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/RadioGroup.hpp"
#include "gui/WindowLayout.hpp"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <string>
#include <string_view>

namespace halvane {

namespace {

using platform::Align;
using platform::LabelSpec;
using platform::Place;
using ShownWhen = THalvaneForm::ShownWhen;

constexpr QPoint kScreenPosition{194, 105};
constexpr QSize kOuterSize{371, 477};
constexpr int kFontPixels = 11;

// Pairs a label's place with the condition under which it shows; the constructor keeps every row
// not shown Always in switched_.
struct LabelRow {
    LabelSpec layout;
    ShownWhen shown;
};

constexpr LabelSpec kTitle{"Label1", kProgramTitle, {16, 8, 322, 23}, Align::Centre};

// Labels on the same spot are alternatives; exactly one of each set shows.
constexpr LabelRow kLabels[] = {
    // clang-format off
    {{"FrequencyLabel",    "Required Frequency", {32,  48, 96, 13}}, ShownWhen::Always},
    {{"GHzLabel",          "GHz",                {200, 48, 21, 13}}, ShownWhen::Always},
    {{"BoomDiameterLabel", "Boom diameter",      {32,  76, 70, 13}}, ShownWhen::RoundBoom},
    {{"BoomWidthLabel",    "Boom width",         {32,  76, 55, 13}}, ShownWhen::SquareBoom},
    {{"mmLabel2",          "mm",                 {200, 76, 16, 13}}, ShownWhen::Millimetres},
    {{"inchesLabel2",      "inches",             {200, 76, 31, 13}}, ShownWhen::Inches},
    {{"DiameterLabel",     "Rod Diameter",       {32, 104, 65, 13}}, ShownWhen::Rod},
    {{"ThicknessLabel",    "Element Thickness",  {32, 104, 90, 13}}, ShownWhen::Strip},
    {{"mmLabel3",          "mm",                 {200, 104, 16, 13}}, ShownWhen::Millimetres},
    {{"inchesLabel3",      "inches",             {200, 104, 31, 13}}, ShownWhen::Inches},
    {{"WidthLabel",        "Element Width",      {32, 128, 69, 13}}, ShownWhen::Strip},
    {{"mmLabel4",          "mm",                 {200, 128, 16, 13}}, ShownWhen::StripInMillimetres},
    {{"inchesLabel4",      "inches",             {200, 128, 31, 13}}, ShownWhen::StripInInches},
    // clang-format on
};

// One entry field; the field's enum value is also its index in edits_, so edits_ must hold a slot
// for the largest Field listed here.
struct EditRow {
    Field field;
    const char* name;
    Place box;
    ShownWhen shown;
    const char* caption;  // of the label beside it, for a screen reader
};

// Fields sharing a box are alternatives, as the labels are: BoomDiameter and BoomWidth at 144,72,
// RodDiameter and ElementThickness at 144,102.
constexpr EditRow kEdits[] = {
    // clang-format off
    {Field::Frequency,        "FrequencyEdit",        {144,  44, 49, 21}, ShownWhen::Always,     "Required Frequency"},
    {Field::BoomDiameter,     "BoomDiameterEdit",     {144,  72, 49, 21}, ShownWhen::RoundBoom,  "Boom diameter"},
    {Field::BoomWidth,        "BoomWidthEdit",        {144,  72, 49, 21}, ShownWhen::SquareBoom, "Boom width"},
    {Field::RodDiameter,      "RodDiameterEdit",      {144, 102, 49, 21}, ShownWhen::Rod,        "Rod Diameter"},
    {Field::ElementThickness, "ElementThicknessEdit", {144, 102, 49, 21}, ShownWhen::Strip,      "Element Thickness"},
    {Field::ElementWidth,     "ElementWidthEdit",     {144, 126, 49, 21}, ShownWhen::Strip,      "Element Width"},
    // clang-format on
};

// Every group has exactly two items, so itemIndex is 0 or 1; the handlers take index 1 as the
// second item (Narrow-band, Strip, Square, inches).
struct GroupSpec {
    const char* name;
    const char* caption;
    const char* items[2];
    Place box;
};

// clang-format off
constexpr GroupSpec kAerialGroup      {"AerialGroup",      "Aerial Type",       {"Wide-band", "Narrow-band"}, {32,  160,  97, 57}};
constexpr GroupSpec kElementTypeGroup {"ElementTypeGroup", "Element Type",      {"Rod", "Strip"},             {152, 160,  81, 57}};
constexpr GroupSpec kBoomTypeGroup    {"BoomTypeGroup",    "Boom Type",         {"Round", "Square"},          {248, 160,  73, 57}};
constexpr GroupSpec kMeasurementGroup {"MeasurementGroup", "Measurement Units", {"mm", "inches"},             {32,  312, 105, 57}};
// clang-format on

struct ButtonSpec {
    const char* name;
    const char* caption;
    Place box;
};

// clang-format off
constexpr ButtonSpec kCalculateButton{"CalculateButton", "Calculate",           {64,  248, 73, 33}};
constexpr ButtonSpec kCancelButton   {"CancelButton",    "Exit",                {184, 248, 73, 33}};
// Made through AddButton as a QCheckBox; only its checked state is read, by ChooseDesign when
// Calculate is clicked.
constexpr ButtonSpec kOldNewCheckBox {"OldNewCheckBox",  "12 Elements or less", {32,  376, 121, 17}};
// clang-format on

// A unit change converts these, hidden ones included, so that each keeps its
// value when it is shown later.
constexpr Field kSizeFields[] = {Field::RodDiameter, Field::ElementThickness, Field::ElementWidth,
                                 Field::BoomDiameter, Field::BoomWidth};
// Sizes the array of converted texts so it always matches kSizeFields.
constexpr std::size_t kSizeFieldCount = std::size(kSizeFields);

// Each condition tests only the flags it names: StripInInches is true only when IsStrip and
// IsInches are both set, and Rod whenever IsStrip is clear, whatever the unit.
bool IsShown(ShownWhen shown, ModeFlags flags)
{
    switch (shown) {
        case ShownWhen::Always: return true;
        case ShownWhen::Rod: return !flags.IsStrip;
        case ShownWhen::Strip: return flags.IsStrip;
        case ShownWhen::RoundBoom: return !flags.IsSquareBoom;
        case ShownWhen::SquareBoom: return flags.IsSquareBoom;
        case ShownWhen::Millimetres: return !flags.IsInches;
        case ShownWhen::Inches: return flags.IsInches;
        case ShownWhen::StripInMillimetres: return flags.IsStrip && !flags.IsInches;
        case ShownWhen::StripInInches: return flags.IsStrip && flags.IsInches;
    }
    // Reached only for a value outside the enum; such a widget stays shown.
    return true;
}

// The start texts are written with "."; shown with the locale's separator
// they calculate as typed wherever the program runs.
QString LocalText(std::string_view text)
{
    // Each '.' becomes the locale's separator: with ',' as separator, "12.5" is shown as "12,5",
    // which ReadNumber then parses back with the same separator.
    std::string local(text);
    for (char& c : local)
        if (c == '.')
            c = platform::DecimalSeparator();
    return QString::fromStdString(local);
}

long double ReadNumber(const QLineEdit* edit)
{
    // The text goes to ParseFloat as UTF-8 bytes with the current separator; if ParseFloat throws
    // on bad text, the exception reaches the calling handler's RunHandler and shows as an error
    // box.
    const QByteArray utf8 = edit->text().toUtf8();
    return ParseFloat(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                      platform::DecimalSeparator());
}

// The group is parented to the window, which owns and deletes it.
platform::RadioGroup* AddGroup(QWidget* parent, const GroupSpec& layout)
{
    return new platform::RadioGroup(
        parent, layout.name, QString::fromUtf8(layout.caption),
        {QString::fromUtf8(layout.items[0]), QString::fromUtf8(layout.items[1])}, layout.box);
}

// Serves both QPushButton and QCheckBox, as each is made from a caption and a parent.
template <class Button>
Button* AddButton(QWidget* parent, const ButtonSpec& layout)
{
    auto* button = new Button(QString::fromUtf8(layout.caption), parent);
    button->setObjectName(QString::fromLatin1(layout.name));
    platform::SetPlace(button, layout.box);
    return button;
}

}  // namespace

THalvaneForm::THalvaneForm(ResultsSink showResults) : showResults_(std::move(showResults))
{
    setObjectName(QStringLiteral("HalvaneForm"));
    platform::PlaceWindow(this, QStringLiteral("Halvane"), kScreenPosition, kOuterSize);
    setFont(platform::SansFont(kFontPixels));
    // The window's background takes the button colour of the palette and fills it, so the form
    // shows in the button face colour.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    // The element-type group comes first so that it is first in the focus
    // chain too: it takes the focus when the window opens.
    elementTypeGroup_ = AddGroup(this, kElementTypeGroup);
    aerialGroup_ = AddGroup(this, kAerialGroup);
    boomTypeGroup_ = AddGroup(this, kBoomTypeGroup);
    measurementGroup_ = AddGroup(this, kMeasurementGroup);

    // Only the title gets TitleFont; every other label keeps the window's sans font.
    platform::AddLabel(this, kTitle)->setFont(platform::TitleFont());
    for (const LabelRow& row : kLabels) {
        platform::AutoSizeLabel* label = platform::AddLabel(this, row.layout);
        // Rows shown Always are never hidden, so they are left out of switched_.
        if (row.shown != ShownWhen::Always)
            switched_.emplace_back(label, row.shown);
    }
    for (const EditRow& row : kEdits) {
        // Start texts are localised before display; Frequency is shown Always and so never joins
        // switched_.
        auto* edit = new QLineEdit(LocalText(StartText(row.field)), this);
        edit->setObjectName(QString::fromLatin1(row.name));
        platform::SetPlace(edit, row.box);
        edits_[static_cast<std::size_t>(row.field)] = edit;
        if (row.shown != ShownWhen::Always)
            switched_.emplace_back(edit, row.shown);
    }

    calculateButton_ = AddButton<QPushButton>(this, kCalculateButton);
    // The default button answers Enter itself; keyPressEvent sends Enter from other places to it
    // too.
    calculateButton_->setDefault(true);
    cancelButton_ = AddButton<QPushButton>(this, kCancelButton);
    oldNewCheckBox_ = AddButton<QCheckBox>(this, kOldNewCheckBox);

    // The chain lists both members of each pair of alternatives; Qt skips hidden widgets when
    // tabbing, so only the ones shown take the focus.
    platform::SetTabOrder({elementTypeGroup_, aerialGroup_, edit(Field::Frequency),
                           edit(Field::BoomDiameter), edit(Field::ElementThickness),
                           edit(Field::RodDiameter), edit(Field::ElementWidth),
                           edit(Field::BoomWidth), boomTypeGroup_, calculateButton_,
                           measurementGroup_, cancelButton_, oldNewCheckBox_});

    // The aerial group and the check box have no handler: they change no layout and are read only
    // at Calculate.
    connect(elementTypeGroup_, &platform::RadioGroup::clicked, this,
            &THalvaneForm::ElementTypeGroupClick);
    connect(boomTypeGroup_, &platform::RadioGroup::clicked, this,
            &THalvaneForm::BoomTypeGroupClick);
    connect(measurementGroup_, &platform::RadioGroup::clicked, this,
            &THalvaneForm::MeasurementTypeGroupClick);
    connect(calculateButton_, &QPushButton::clicked, this, &THalvaneForm::CalculateButtonClick);
    connect(cancelButton_, &QPushButton::clicked, this, &THalvaneForm::CancelButtonClick);

    // Applies the starting flags_, so the first showing already hides the alternatives that do not
    // apply.
    showAlternatives();
}

QLineEdit* THalvaneForm::edit(Field field) const
{
    return edits_[static_cast<std::size_t>(field)];
}

void THalvaneForm::showAlternatives()
{
    for (const auto& [widget, shown] : switched_)
        widget->setVisible(IsShown(shown, flags_));
    // A field is read out with its caption and unit: "Required Frequency, GHz".
    for (const EditRow& row : kEdits) {
        // Frequency is always in GHz; every other field follows the measurement unit.
        const char* unit = row.field == Field::Frequency ? "GHz"
                           : flags_.IsInches             ? "inches"
                                                         : "mm";
        edit(row.field)->setAccessibleName(QString::fromUtf8(row.caption) + QStringLiteral(", ") +
                                           QString::fromUtf8(unit));
    }
}

void THalvaneForm::ElementTypeGroupClick()
{
    platform::RunHandler(this, [this] {
        // Index 1 is Strip, which shows the thickness and width fields in place of the rod
        // diameter.
        flags_.IsStrip = elementTypeGroup_->itemIndex() == 1;
        showAlternatives();
    });
}

void THalvaneForm::BoomTypeGroupClick()
{
    platform::RunHandler(this, [this] {
        flags_.IsSquareBoom = boomTypeGroup_->itemIndex() == 1;
        showAlternatives();
    });
}

void THalvaneForm::MeasurementTypeGroupClick()
{
    platform::RunHandler(this, [this] {
        const bool inches = measurementGroup_->itemIndex() == 1;
        // Clicking the unit already chosen does nothing; converting again would rescale values
        // already in that unit.
        if (inches == flags_.IsInches)
            return;

        // All or nothing: a field that cannot convert leaves the unit, the
        // labels and every text as they were, and the selection goes back, so
        // no field is ever left in the other unit.
        auto restoreSelection =
            qScopeGuard([this] { measurementGroup_->setItemIndex(flags_.IsInches ? 1 : 0); });
        // Every text is converted before anything changes, so a failure leaves flags_, labels and
        // fields untouched.
        std::array<QString, kSizeFieldCount> converted;
        for (std::size_t i = 0; i < kSizeFieldCount; ++i)
            converted[i] = QString::fromStdString(ConvertedSizeText(
                ReadNumber(edit(kSizeFields[i])), inches, platform::DecimalSeparator()));
        // Reached only when every field converted; the new selection then stands.
        restoreSelection.dismiss();

        flags_.IsInches = inches;
        showAlternatives();
        // Hidden fields are rewritten too, so a field shown later already holds its value in the
        // new unit.
        for (std::size_t i = 0; i < kSizeFieldCount; ++i)
            edit(kSizeFields[i])->setText(converted[i]);
    });
}

void THalvaneForm::CancelButtonClick()
{
    platform::RunHandler(this, [this] { close(); });
}

void THalvaneForm::CalculateButtonClick()
{
    // No validation happens before this; a field that fails to parse stops the calculation inside
    // RunHandler.
    platform::RunHandler(this, [this] {
        // Fields are read as the steps need them, so only the selected ones
        // are parsed and a failure leaves the earlier fields of the record new.
        Calculate(
            record_, [this](Field field) { return ReadNumber(edit(field)); }, flags_);
        // The design follows the aerial type, index 1 being narrow-band, and whether the
        // 12-elements-or-less box is checked.
        const Design design =
            ChooseDesign(aerialGroup_->itemIndex() == 1, oldNewCheckBox_->isChecked());
        // With no sink set, record_ is still filled but nothing is shown.
        if (showResults_)
            showResults_(design, record_, flags_);
    });
}

void THalvaneForm::keyPressEvent(QKeyEvent* event)
{
    // Enter reaching the window from a field or a group runs Calculate; with a push button in the
    // focus, that button is clicked instead, so Exit closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The default button answers Enter itself; another button that has
        // the focus passes it on to here.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            calculateButton_->click();
        event->accept();
        return;
    }
    // Every other key goes to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

}  // namespace halvane
