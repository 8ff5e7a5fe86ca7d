#include "gui/ResultsWindow.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Program.hpp"
#include "core/Wording.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/ErrorBox.hpp"
#include "gui/FocusedButton.hpp"
#include "gui/FormPrint.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/NewNarrowResultsWindow.hpp"
#include "gui/NewWideResultsWindow.hpp"
#include "gui/OldNarrowResultsWindow.hpp"
#include "gui/OldWideResultsWindow.hpp"
#include "gui/ScreenFit.hpp"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace halvane {

using platform::Align;
using platform::AutoSizeLabel;
using platform::LabelSpec;

namespace {

const QString kCaption = QStringLiteral("Halvane Results");
constexpr int kWindowFontHeight = 11;
constexpr int kPrintFontHeight = 13;
constexpr QSize kButtonSize{49, 25};
constexpr int kLabelHeight = 13;
constexpr QSize kSpacingCellSize{20, kLabelHeight};
constexpr QSize kGroupCaptionSize{55, kLabelHeight};
constexpr QSize kGroupValueSize{49, kLabelHeight};

// clang-format off
constexpr LabelSpec kTitle{"Label5", kProgramTitle, {49, 0, 322, 23}, Align::Centre};

constexpr LabelSpec kCommonRows[]{
    {"TitleLabel1",           "Details for the scaling to :", { 24,  32, 119, 13}},
    {"FrequencyValue",        "Freq",                         {179,  32,  21, 13}, Align::Right},
    {"TitleLabel2",           "GHz",                          {208,  32,  21, 13}},
    {"BoomCFLabel",           "Boom CF",                      { 24,  48,  43, 13}},
    {"BoomCFValue",           "BoomCF",                       {160,  48,  40, 13}, Align::Right},
    {"BoomCFPercentValue",    "BoomCF%",                      {232,  48,  48, 13}, Align::Right},
    {"Label1",                "%",                            {288,  48,   8, 13}},
    {"ThicknessCFLabel",      "Thickness CF",                 { 24,  64,  65, 13}},
    {"ThicknessCFValue",      "ThickCF",                      {160,  64,  40, 13}, Align::Right},
    {"ThickCFPercentValue",   "ThickCF%",                     {232,  64,  48, 13}, Align::Right},
    {"Label2",                "%",                            {288,  64,   8, 13}},
    {"WidthCFLabel",          "Width CF",                     { 24,  80,  44, 13}},
    {"WidthCFValue",          "WidthCF",                      {160,  80,  41, 13}, Align::Right},
    {"WidthCFPercentValue",   "WidthCF%",                     {232,  80,  49, 13}, Align::Right},
    {"Label3",                "%",                            {288,  80,   8, 13}},
    {"TotalCFLabel",          "The total CF therefore is",    { 24,  96, 113, 13}},
    {"TotalCFValue",          "TotCF",                        {252,  96,  29, 13}, Align::Right},
    {"Label4",                "%",                            {288,  96,   8, 13}},
    // The two scaling factors are plain ratios, yet followed by "%" captions:
    // the window was drawn so.
    {"ResultsLabel1",         "Frequency Scaling Factor",     { 24, 112, 121, 13}},
    {"FrequencySFValue",      "FreqSF",                       {167, 112,  34, 13}, Align::Right},
    {"PercentLabel1",         "%",                            {208, 112,   8, 13}},
    {"CorrectedFreqSFValue",  "CorrSF",                       {249, 112,  32, 13}, Align::Right},
    {"PercentLabel2",         "% (corrected)",                {288, 112,  62, 13}},
    // Round and square boom, rod and strip share their spots; SetUnitLabels
    // shows the ones that apply.
    {"BoomLabel1",            "Boom Diameter",                { 24, 136,  72, 13}},
    {"BoomLabel2",            "Boom Width",                   { 24, 136,  58, 13}},
    {"BoomDiameterValue",     "BoomDia",                      {118, 136,  43, 13}, Align::Right},
    {"BoomWidthValue",        "BoomWidth",                    {106, 136,  55, 13}, Align::Right},
    {"ElementLabel1",         "Element width",                { 24, 152,  66, 13}},
    {"ElementLabel3",         "Element Diameter",             { 24, 152,  83, 13}},
    {"ElementWidthValue",     "ElWidth",                      {124, 152,  37, 13}, Align::Right},
    {"ElementDiameterValue",  "ElDiam",                       {128, 152,  33, 13}, Align::Right},
    {"ElementLabel2",         "Element thickness",            {208, 152,  86, 13}},
    {"ElementThicknessValue", "ElThick",                      {309, 152,  36, 13}, Align::Right},
};

// The units of the boom size, the element width or diameter, the thickness.
constexpr ResultsWindow::UnitPair kCommonUnitPairs[]{
    {1, {168, 136}, ResultsWindow::UnitStyle::Plain},
    {2, {168, 152}, ResultsWindow::UnitStyle::Plain},
    {3, {352, 152}, ResultsWindow::UnitStyle::Plain},
};

struct UnitCaptions {
    const char* mm;
    int mmWidth;
    const char* inches;
    int inchesWidth;
};
constexpr UnitCaptions kPlainUnits{"mm", 16, "inches", 31};
constexpr UnitCaptions kBracketedUnits{"(mm)", 22, "(inches)", 37};

// The caption of the group D13 to D20 is named DE13toDE20Label, out of step
// with its neighbours; the name is kept, since controls are found by it.
constexpr const char* kOddGroupCaptionName = "DE13toDE20Label";
constexpr int kOddGroupFirstDirector = 13;
constexpr int kGroupsPerColumn = 3;

// The element and boom sizes that have alternatives on the same spot, each
// with its caption: the element row first, then the boom row.
struct SizeAlternative {
    const char* caption;
    const char* value;
};
constexpr SizeAlternative kSizeAlternatives[]{
    {"ElementLabel1", "ElementWidthValue"},
    {"ElementLabel2", "ElementThicknessValue"},
    {"ElementLabel3", "ElementDiameterValue"},
    {"BoomLabel1",    "BoomDiameterValue"},
    {"BoomLabel2",    "BoomWidthValue"},
};
// clang-format on

}  // namespace

ResultsWindow::ResultsWindow(Design design, const Layout& layout) : design_(design)
{
    const FrameLayout& frame = layout.frame;
    platform::PlaceWindow(this, kCaption, frame.screenPosition, frame.outerSize);
    setAccessibleDescription(QString::fromUtf8(DesignInfo(design).name));
    // Results come up beside the input window without taking the keyboard
    // from it: a keystroke meant for a field must never press Print.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(platform::SansFont(kWindowFontHeight));

    platform::AddLabel(this, kTitle)->setFont(platform::TitleFont());
    platform::AddLabels(this, kCommonRows);
    addUnitPairs(kCommonUnitPairs);

    const auto addButton = [this](const char* name, const QString& caption, QPoint at) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(QRect(at, kButtonSize));
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    QPushButton* print = addButton("PrintButton", QStringLiteral("Print"), frame.printButton);
    print->setFont(platform::SansFont(kPrintFontHeight));
    QPushButton* ok = addButton("Button1", QStringLiteral("OK"), frame.okButton);
    // As far right of OK as OK is of Print; nothing to build from until results show.
    buildButton_ = addButton("BuildButton", QStringLiteral("Build\u2026"),
                             frame.okButton + (frame.okButton - frame.printButton));
    buildButton_->setEnabled(false);
    QWidget::setTabOrder(print, ok);
    QWidget::setTabOrder(ok, buildButton_);
    connect(print, &QPushButton::clicked, this, &ResultsWindow::PrintButtonClick);
    connect(ok, &QPushButton::clicked, this, &ResultsWindow::Button1Click);
    connect(buildButton_, &QPushButton::clicked, this, &ResultsWindow::BuildButtonClick);
    for (QWidget* watched : std::initializer_list<QWidget*>{this, print, ok, buildButton_})
        watched->installEventFilter(this);

    auto* copy = new QAction(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("CopyAction"));
    copy->setShortcut(QKeySequence::Copy);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &ResultsWindow::CopyActionClick);
    buildAction_ = new QAction(QStringLiteral("Build\u2026"), this);
    buildAction_->setObjectName(QStringLiteral("BuildAction"));
    buildAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    buildAction_->setEnabled(false);
    addAction(buildAction_);
    connect(buildAction_, &QAction::triggered, this, &ResultsWindow::BuildButtonClick);

    // Keys for the buttons, which themselves stay neither default nor cancel.
    const auto addShortcut = [this](const QKeySequence& keys, void (ResultsWindow::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    addShortcut(QKeySequence(Qt::Key_Escape), &ResultsWindow::Button1Click);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &ResultsWindow::Button1Click);
    addShortcut(QKeySequence::Print, &ResultsWindow::PrintButtonClick);

    setObjectName(QString::fromLatin1(layout.objectName));
    platform::AddLabels(this, layout.rows);
    addUnitPairs(layout.unitPairs);
    if (layout.elementGroups)
        addElementLengthGroups(*layout.elementGroups);
    addSpacingGrid(layout.spacings);
}

ResultsWindow::~ResultsWindow()
{
    // The Build window's last hide is no return to this window.
    if (build_)
        build_->removeEventFilter(this);
}

void ResultsWindow::addUnitPairs(std::span<const UnitPair> pairs)
{
    for (const UnitPair& pair : pairs)
        addUnitPair(pair);
}

void ResultsWindow::addUnitPair(const UnitPair& pair)
{
    const UnitCaptions& units = pair.style == UnitStyle::Plain ? kPlainUnits : kBracketedUnits;
    const QPoint at = pair.at;
    const QByteArray suffix = QByteArray::number(pair.number);
    const QByteArray mmName = "mmLabel" + suffix;
    const QByteArray inchesName = "inchesLabel" + suffix;
    auto* mm = platform::AddLabel(
        this, {mmName.constData(), units.mm, {at.x(), at.y(), units.mmWidth, kLabelHeight}});
    auto* inches = platform::AddLabel(
        this,
        {inchesName.constData(), units.inches, {at.x(), at.y(), units.inchesWidth, kLabelHeight}});
    // Pairs 2 and 3 belong to the element row, which has rules of its own.
    if (pair.number != 2 && pair.number != 3)
        unitPairs_.emplace_back(mm, inches);
}

void ResultsWindow::addSpacingGrid(const GridRule& cells)
{
    const DesignEntry& entry = DesignInfo(design_);
    const int columns = entry.positionsPerRow;
    for (int i = 0; i < entry.reference.directors(); ++i) {
        const std::string code = DirectorCode(i + 1);
        const std::string name = code + "SpacingValue";
        const QPoint at =
            cells.first + QPoint(cells.step.x() * (i % columns), cells.step.y() * (i / columns));
        platform::AddLabel(this,
                           {name.c_str(),
                            code.c_str(),
                            {at.x(), at.y(), kSpacingCellSize.width(), kSpacingCellSize.height()},
                            Align::Right});
    }
    int top = cells.first.y();
    int first = 1;
    for (const RowCaption& row : cells.rowCaptions) {
        const int last = std::min(first + columns - 1, entry.reference.directors());
        const std::string caption = DirectorRange(first, last, DirectorNumbering::Counted);
        platform::AddLabel(
            this, {row.name, caption.c_str(), {cells.captionLeft, top, row.width, kLabelHeight}});
        top += cells.step.y();
        first += columns;
    }
}

void ResultsWindow::addElementLengthGroups(const ElementGroupRule& rule)
{
    const std::span<const DirectorGroup> groups = DesignInfo(design_).reference.groups;
    for (int k = 0; k < static_cast<int>(groups.size()); ++k) {
        const DirectorGroup& group = groups[static_cast<std::size_t>(k)];
        const QPoint offset(rule.step.x() * (k / kGroupsPerColumn),
                            rule.step.y() * (k % kGroupsPerColumn));
        const QPoint caption = rule.firstCaption + offset;
        const QPoint value = rule.firstValue + offset;
        const std::string code = GroupCode(group);
        const std::string captionText = GroupName(group);
        const std::string captionName =
            group.first == kOddGroupFirstDirector ? kOddGroupCaptionName : code + "Label";
        const std::string valueName = code + "Value";
        platform::AddLabel(this, {captionName.c_str(),
                                  captionText.c_str(),
                                  {caption.x(), caption.y(), kGroupCaptionSize.width(),
                                   kGroupCaptionSize.height()}});
        platform::AddLabel(
            this, {valueName.c_str(),
                   code.c_str(),
                   {value.x(), value.y(), kGroupValueSize.width(), kGroupValueSize.height()},
                   Align::Right});
    }
}

void ResultsWindow::ShowResults(TScalingData data, ModeFlags flags)
{
    // Every text is worked out before the first one is written, so a failure
    // leaves the window exactly as it was rather than half updated.
    const char separator = platform::DecimalSeparator();
    AntennaModel model = ComputeModel(design_, data, flags);
    std::vector<ResultRow> rows = CommonRows(data, flags.IsInches, separator);
    for (ResultRow& row : DesignRows(model, flags.IsInches, separator))
        rows.push_back(std::move(row));
    FillResults(rows);
    std::erase_if(rows,
                  [flags](const ResultRow& row) { return !IsValueShown(row.objectName, flags); });
    shownRows_ = std::move(rows);
    model_ = WorkshopCase{std::move(model), data, flags};
    buildButton_->setEnabled(true);
    buildAction_->setEnabled(true);
    // An open Build window follows; a hidden one catches up when opened.
    if (build_ && build_->isVisible())
        build_->showCase(*model_);
    // A minimised window would take the new results out of sight.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // The keyboard stays where it was. Some window systems activate a window
    // they show whatever it asks, so the window that was active asks back.
    QWidget* active = QApplication::activeWindow();
    show();
    raise();
    if (active && active != this)
        active->activateWindow();
    SetUnitLabels(flags);
}

void ResultsWindow::FillResults(const std::vector<ResultRow>& rows)
{
    // A design's rows come with the same names in the same order every time,
    // so the labels are looked up once. Hidden alternatives are written too.
    if (valueLabels_.size() != rows.size()) {
        valueLabels_.clear();
        for (const ResultRow& row : rows) {
            valueLabels_.push_back(label(row.objectName.c_str()));
            Q_ASSERT_X(valueLabels_.back(), "ResultsWindow::FillResults", row.objectName.c_str());
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (valueLabels_[i])
            valueLabels_[i]->setText(QString::fromStdString(rows[i].text));
    // What a screen reader says beside each value changes only with the unit.
    const std::string& unit = rows.back().unit;
    if (unit != spokenUnit_) {
        spokenUnit_ = unit;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (valueLabels_[i])
                valueLabels_[i]->setSpokenCaption(QString::fromStdString(SpokenCaption(rows[i])),
                                                  QString::fromStdString(rows[i].unit));
    }
}

void ResultsWindow::keyPressEvent(QKeyEvent* event)
{
    if (!platform::PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == build_.get()) {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            buildWindowClosed();
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress: showFocusFrame(true); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: showFocusFrame(false); break;
        default: break;
    }
    return false;
}

void ResultsWindow::showFocusFrame(bool shown)
{
    if (testAttribute(Qt::WA_KeyboardFocusChange) == shown)
        return;
    setAttribute(Qt::WA_KeyboardFocusChange, shown);
    if (QWidget* focus = focusWidget())
        focus->update();
}

void ResultsWindow::buildWindowClosed()
{
    // A results window closed meanwhile stays closed.
    if (!isVisible())
        return;
    buildButton_->setFocus(Qt::OtherFocusReason);
    showFocusFrame(true);
    // On a small screen the button may lie scrolled out of sight.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("ClientScrollArea")))
        scroll->ensureWidgetVisible(buildButton_);
    raise();
    activateWindow();
}

void ResultsWindow::SetUnitLabels(ModeFlags flags)
{
    // Which size values show is decided once, in the core, for the windows,
    // their Copy and the text front end alike; each caption follows its value.
    for (const SizeAlternative& size : kSizeAlternatives) {
        const bool shown = IsValueShown(size.value, flags);
        label(size.caption)->setVisible(shown);
        label(size.value)->setVisible(shown);
    }
    label("mmLabel2")->setVisible(!flags.IsInches);
    label("inchesLabel2")->setVisible(flags.IsInches);
    const bool thickness = IsValueShown("ElementThicknessValue", flags);
    label("mmLabel3")->setVisible(thickness && !flags.IsInches);
    label("inchesLabel3")->setVisible(thickness && flags.IsInches);

    for (const auto& [mm, inches] : unitPairs_) {
        mm->setVisible(!flags.IsInches);
        inches->setVisible(flags.IsInches);
    }
}

void ResultsWindow::PrintButtonClick()
{
    platform::RunHandler(this, [this] { platform::PrintForm(this); });
}

void ResultsWindow::CopyActionClick()
{
    platform::RunHandler(this, [this] {
        // Nothing shown yet, nothing to copy: the clipboard keeps what it has.
        if (shownRows_.empty())
            return;
        QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedRows(shownRows_)));
    });
}

void ResultsWindow::Button1Click()
{
    // A secondary window only hides when closed; the next ShowResults brings
    // it back with its content.
    close();
}

void ResultsWindow::BuildButtonClick()
{
    platform::RunHandler(this, [this] {
        if (!model_)
            return;
        if (!build_) {
            build_ = std::make_unique<BuildWindow>(design_);
            build_->installEventFilter(this);
        }
        build_->showCase(*model_);
        build_->setWindowState(build_->windowState() & ~Qt::WindowMinimized);
        build_->show();
        build_->raise();
        build_->activateWindow();
    });
}

AutoSizeLabel* ResultsWindow::label(const char* name) const
{
    return platform::ClientArea(const_cast<ResultsWindow*>(this))
        ->findChild<AutoSizeLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

std::unique_ptr<ResultsWindow> MakeResultsWindow(Design design)
{
    // Each design's window is of its own class, with its own layout table.
    switch (design) {
        case Design::OldWide: return std::make_unique<TOWResults>();
        case Design::OldNarrow: return std::make_unique<TONResults>();
        case Design::NewWide: return std::make_unique<TNWResults>();
        case Design::NewNarrow: return std::make_unique<TNNResults>();
    }
    return nullptr;
}

}  // namespace halvane
