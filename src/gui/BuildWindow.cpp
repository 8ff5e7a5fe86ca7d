#include "gui/BuildWindow.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/ResultRows.hpp"
#include "core/Wording.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/paper/FileOutput.hpp"
#include "core/paper/Paper.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/workshop/BoomTemplate.hpp"
#include "core/workshop/BuildSheet.hpp"
#include "core/workshop/SettingLimits.hpp"
#include "core/workshop/WorkshopChoices.hpp"
#include "gui/BuildSettings.hpp"
#include "gui/ErrorBox.hpp"
#include "gui/FocusRing.hpp"
#include "gui/FocusedButton.hpp"
#include "gui/LengthSpinBox.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/NamedComboBox.hpp"
#include "gui/PageView.hpp"
#include "gui/PerformanceTab.hpp"
#include "gui/ScreenFit.hpp"
#include "gui/TextTableModel.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <span>

namespace halvane {

using platform::BuildSettings;
using platform::LengthSpinBox;
using platform::PageView;
using platform::TextTableModel;

namespace {

const QString kCaption = QStringLiteral("Halvane Build");
constexpr QSize kDefaultSize{1260, 700};

// Where this window's own state is kept; the workshop settings are shared
// (BuildSettings).
namespace key {
const QString kSize = QStringLiteral("Build/size");
const QString kExportFolder = QStringLiteral("Build/exportFolder");
}  // namespace key

// The document each tab prints, in the tabs' order.
constexpr BuildWindow::Document kTabDocuments[]{
    BuildWindow::Document::BuildSheet,
    BuildWindow::Document::Drawing,
    BuildWindow::Document::Template,
    BuildWindow::Document::Prediction,
};

// The frequency in GHz with the fewest digits that say it ("10.368"), always
// with ".": it goes into file names and job titles, not into the windows.
std::string FrequencyText(double gigahertz)
{
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), gigahertz).ptr;
    return std::string(buffer.data(), end);
}

// The settings every open Build window shows: those of a window already
// open, else as stored. No window open, no state held but QSettings.
std::shared_ptr<BuildSettings> SharedSettings()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* other = qobject_cast<BuildWindow*>(widget); other && other->sharedSettings())
            return other->sharedSettings();
    return std::make_shared<BuildSettings>();
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Notes and warnings for a label that wraps them: a number never parts from
// its unit ("35.5 %"), as on the sheet, so their pieces are held together by
// no-break spaces.
QString KeptTogether(const std::string& text)
{
    QStringList pieces;
    for (const std::string& piece : Unbreakable(text))
        pieces << QString::fromStdString(piece).replace(QLatin1Char(' '), QChar(0x00a0));
    return pieces.join(QLatin1Char(' '));
}

QString KeptTogether(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << KeptTogether(line);
    return texts.join(QLatin1Char('\n'));
}

// One line for the latest problem, in the tab bar's row beside the tabs: room
// that is there anyway, so that a problem coming or going never moves the
// tabs nor takes a row from the tables. A problem longer than the line ends in
// "\u2026"; its tooltip and what a screen reader reads are the whole of it.
class ProblemLine : public QLabel {
public:
    explicit ProblemLine(QTabWidget* tabs) : QLabel(tabs), tabs_(tabs)
    {
        setObjectName(QStringLiteral("ProblemLabel"));
        setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
        setContentsMargins(kGap, 0, 0, 0);
    }

    // The room right of the tabs; the tab widget asks again as it resizes.
    QSize sizeHint() const override
    {
        ensurePolished();
        return {std::max(0, tabs_->width() - tabs_->tabBar()->sizeHint().width()),
                fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect line = contentsRect();
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, line.width()));
    }

private:
    static constexpr int kGap = 12;  // between the last tab and the text
    QTabWidget* tabs_;
};

// Whether the document is made with the workshop settings: while one of
// them holds a refused text it would be made with a value no longer shown.
bool UsesWorkshopSettings(BuildWindow::Document document)
{
    switch (document) {
        case BuildWindow::Document::BuildSheet:
        case BuildWindow::Document::Drawing:
        case BuildWindow::Document::Template: return true;
        case BuildWindow::Document::Prediction:
        case BuildWindow::Document::Deck: return false;
    }
    return true;
}

// The notes under the tables, whole where there is room. In a short window
// they take no more than a sixth of its height, at least three lines, and
// scroll, so that the tables keep rows enough to read.
class NotesArea : public QScrollArea {
public:
    NotesArea(QLabel* notes, QWidget* parent) : QScrollArea(parent)
    {
        parent->window()->installEventFilter(this);
        setObjectName(QStringLiteral("CutListNotesArea"));
        // Reached by Tab to scroll it: read out by what it holds.
        setAccessibleName(BuildWindow::tr("Notes of the cut list"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(notes);
        viewport()->setAutoFillBackground(false);
        notes->setAutoFillBackground(false);
        setMinimumHeight(3 * notes->fontMetrics().lineSpacing());
    }

    QSize sizeHint() const override
    {
        const QWidget* notes = widget();
        const QMargins margins = contentsMargins();
        const int whole =
            notes->heightForWidth(viewport()->width()) + margins.top() + margins.bottom();
        return {notes->sizeHint().width(),
                std::min(whole, std::max(minimumHeight(), window()->height() / 6))};
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window() && event->type() == QEvent::Resize)
            updateGeometry();
        return false;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        const bool widthChanged = event->size().width() != event->oldSize().width();
        QScrollArea::resizeEvent(event);
        // The text's height follows the width it wraps at.
        if (widthChanged)
            updateGeometry();
    }
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Every field is read out by the caption in front of it, whatever it holds.
void NameFieldsByTheirLabels(const QFormLayout* form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        const QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
        const QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
        const auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        QWidget* field = fieldItem ? fieldItem->widget() : nullptr;
        if (label && field)
            field->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    }
}

// A page view is read out with what it shows and where in the document it is.
void NameView(PageView* view, const QString& what, int index, int count)
{
    view->setAccessibleName(
        count > 0 ? BuildWindow::tr("%1, page %2 of %3").arg(what).arg(index + 1).arg(count)
                  : what);
    view->setAccessibleDescription(view->page() ? QString() : view->message());
}

LengthSpinBox* MakeLengthBox(QWidget* parent, const QString& name, const LengthSetting& setting)
{
    auto* box = new LengthSpinBox(setting, parent);
    box->setObjectName(name);
    return box;
}

// Enabled when `problem` is empty; else disabled, saying why.
void Offer(QPushButton* button, const QString& problem, const QString& toolTip)
{
    button->setEnabled(problem.isEmpty());
    button->setToolTip(problem.isEmpty() ? toolTip : problem);
}

}  // namespace

BuildWindow::BuildWindow(Design design, QWidget* parent) : QWidget(parent), design_(design)
{
    setObjectName(QStringLiteral("BuildWindow"));
    showTitle();
    setAccessibleDescription(QString::fromUtf8(DesignInfo(design).name));
    // Its boxes say which window they come from: the results windows' say "halvane".
    platform::SetErrorBoxCaption(this, kCaption);
    // Only the input window keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window asks before replacing a file, once it knows the file can be
    // written and the name it gets.
    saveFileDialog_ = [](QWidget* parent, const QString& caption, const QString& path,
                         const QString& filters, QString* selected) {
        return QFileDialog::getSaveFileName(parent, caption, path, filters, selected,
                                            QFileDialog::DontConfirmOverwrite);
    };
    replaceQuestion_ = [](QWidget* parent, const QString& path) {
        return QMessageBox::question(parent, kCaption,
                                     tr("%1 already exists.\nDo you want to replace it?")
                                         .arg(QDir::toNativeSeparators(path)),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    printDialog_ = &platform::RunSystemPrintDialog;
    shared_ = SharedSettings();
    buildControls();
    connect(shared_.get(), &BuildSettings::changed, this, [this] {
        showSettings();
        redraw();
    });
    loadSize();
    showSettings();
    redraw();
    // Its frame on the screen, and no larger than the screen: a laptop at
    // 150 % has less room than the window's default size.
    platform::FitOnFirstShow(this, {}, platform::Overflow::Shrink);
}

QSize BuildWindow::defaultSize()
{
    return kDefaultSize;
}

BuildWindow::~BuildWindow()
{
    if (isVisible())
        saveSize();
}

void BuildWindow::buildControls()
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("BuildTabs"));
    problem_ = new ProblemLine(tabs_);
    tabs_->setCornerWidget(problem_, Qt::TopRightCorner);
    problem_->hide();
    // Where the last export went.
    status_ = MakeLabel(this, QStringLiteral("StatusLabel"), {});
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->hide();
    warning_ = MakeLabel(this, QStringLiteral("WarningLabel"), {});
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    warning_->hide();

    tabs_->addTab(buildCutListTab(), tr("Cut list"));

    drawingView_ = new PageView(tabs_);
    drawingView_->setObjectName(QStringLiteral("DrawingView"));
    tabs_->addTab(drawingView_, tr("Drawing"));

    tabs_->addTab(buildTemplateTab(), tr("Template"));

    performance_ = new PerformanceTab(design_, tabs_);
    tabs_->addTab(performance_, tr("Performance"));

    QWidget* settingsBox = buildSettingsPanel();

    exportSheet_ =
        MakeButton(this, QStringLiteral("ExportSheetButton"), tr("Export build sheet\u2026"));
    exportDrawing_ =
        MakeButton(this, QStringLiteral("ExportDrawingButton"), tr("Export drawing\u2026"));
    exportTemplate_ =
        MakeButton(this, QStringLiteral("ExportTemplateButton"), tr("Export template\u2026"));
    exportDeck_ = MakeButton(this, QStringLiteral("ExportDeckButton"), tr("Export deck\u2026"));
    print_ = MakeButton(this, QStringLiteral("PrintButton"), tr("Print\u2026"));
    auto* closeButton = MakeButton(this, QStringLiteral("CloseButton"), tr("Close"));

    auto* side = new QVBoxLayout;
    side->addWidget(settingsBox);
    side->addStretch(1);
    for (QPushButton* button : {exportSheet_, exportDrawing_, exportTemplate_, exportDeck_, print_})
        side->addWidget(button);
    side->addSpacing(12);
    side->addWidget(closeButton);
    auto* main = new QVBoxLayout;
    main->addWidget(warning_);
    main->addWidget(tabs_, 1);
    main->addWidget(status_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(side);

    for (LengthSpinBox* box : {jointAllowance_, overhangStart_, overhangEnd_}) {
        connect(box, &LengthSpinBox::valueEdited, this, &BuildWindow::settingChanged);
        connect(box, &LengthSpinBox::problemChanged, this, [this, box] {
            std::erase(refused_, box);
            if (!box->problem().isEmpty())
                refused_.push_back(box);
            showProblems();
            offerDocuments();
        });
    }
    for (QComboBox* box : {fraction_, datum_, paper_})
        connect(box, &QComboBox::currentIndexChanged, this, &BuildWindow::settingChanged);
    for (auto [button, document] :
         {std::pair{exportSheet_, Document::BuildSheet},
          std::pair{exportDrawing_, Document::Drawing},
          std::pair{exportTemplate_, Document::Template}, std::pair{exportDeck_, Document::Deck}})
        connect(button, &QPushButton::clicked, this, [this, document] { ExportClick(document); });
    connect(print_, &QPushButton::clicked, this, &BuildWindow::PrintClick);
    connect(tabs_, &QTabWidget::currentChanged, this, &BuildWindow::offerDocuments);
    connect(tabs_, &QTabWidget::currentChanged, this, &BuildWindow::followShownTab);
    connect(performance_, &PerformanceTab::predictionChanged, this, &BuildWindow::offerDocuments);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(previousPage_, &QPushButton::clicked, this,
            [this] { showTemplatePage(templateIndex_ - 1); });
    connect(nextPage_, &QPushButton::clicked, this,
            [this] { showTemplatePage(templateIndex_ + 1); });

    const auto addShortcut = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    addShortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    addShortcut(QKeySequence::Print, [this] { PrintClick(); });
    addShortcut(QKeySequence::Copy, [this] { CopyClick(); });
    addShortcut(QKeySequence::ZoomIn, [this] { zoom(1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoom(1); });
    addShortcut(QKeySequence::ZoomOut, [this] { zoom(-1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoom(0); });

    // The notes that Tab reaches to scroll them show when they have the keys,
    // in room they keep so that the ring covers no text.
    for (QScrollArea* area : findChildren<QScrollArea*>()) {
        if (!(area->focusPolicy() & Qt::TabFocus))
            continue;
        area->setContentsMargins(platform::kFocusRingWidth, platform::kFocusRingWidth,
                                 platform::kFocusRingWidth, platform::kFocusRingWidth);
        platform::ShowFocusRing(area);
    }
}

// The cut list: parts, every element, and how to read them.
QWidget* BuildWindow::buildCutListTab()
{
    auto* cutTab = new QWidget(tabs_);
    cutTab->setObjectName(QStringLiteral("CutListTab"));
    parts_ = new TextTableModel(this);
    elements_ = new TextTableModel(this);
    partsView_ = platform::MakeTableView(cutTab, QStringLiteral("PartsTable"), parts_);
    elementsView_ = platform::MakeTableView(cutTab, QStringLiteral("ElementsTable"), elements_);
    notes_ = MakeLabel(cutTab, QStringLiteral("CutListNotes"), {});
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = MakeButton(cutTab, QStringLiteral("CopyButton"), tr("Copy"));
    copy->setToolTip(tr("The selected rows, or both tables, tab-separated (Ctrl+C)"));
    auto* splitter = new QSplitter(Qt::Vertical, cutTab);
    splitter->setObjectName(QStringLiteral("CutListSplitter"));
    splitter->setChildrenCollapsible(false);
    for (auto [view, caption, name] :
         {std::tuple{partsView_, tr("Parts to make"), QStringLiteral("PartsLabel")},
          std::tuple{elementsView_, tr("Every element in order"),
                     QStringLiteral("ElementsLabel")}}) {
        auto* pane = new QWidget(splitter);
        auto* layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = MakeLabel(pane, name, caption);
        label->setBuddy(view);
        view->setAccessibleName(caption);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        layout->addWidget(label);
        view->setParent(pane);
        layout->addWidget(view);
        splitter->addWidget(pane);
    }
    // The tables share the height: a short parts list, a long one of elements.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* cutLayout = new QVBoxLayout(cutTab);
    cutLayout->addWidget(splitter, 1);
    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(new NotesArea(notes_, cutTab), 1);
    notesRow->addWidget(copy, 0, Qt::AlignTop);
    cutLayout->addLayout(notesRow);
    connect(copy, &QPushButton::clicked, this, &BuildWindow::CopyClick);
    return cutTab;
}

// The template's page and the buttons that turn it.
QWidget* BuildWindow::buildTemplateTab()
{
    auto* templateTab = new QWidget(tabs_);
    templateTab->setObjectName(QStringLiteral("TemplateTab"));
    templateView_ = new PageView(templateTab);
    templateView_->setObjectName(QStringLiteral("TemplateView"));
    previousPage_ = MakeButton(templateTab, QStringLiteral("PreviousPageButton"), tr("< Previous"));
    nextPage_ = MakeButton(templateTab, QStringLiteral("NextPageButton"), tr("Next >"));
    templatePage_ = MakeLabel(templateTab, QStringLiteral("TemplatePageLabel"), {});
    templatePageCount_ = MakeLabel(templateTab, QStringLiteral("TemplatePageCountLabel"), {});
    auto* pageRow = new QHBoxLayout;
    pageRow->setContentsMargins(6, 4, 6, 6);
    pageRow->addWidget(previousPage_);
    pageRow->addWidget(templatePage_);
    pageRow->addWidget(nextPage_);
    pageRow->addStretch(1);
    pageRow->addWidget(templatePageCount_);
    auto* templateLayout = new QVBoxLayout(templateTab);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->addWidget(templateView_, 1);
    templateLayout->addLayout(pageRow);
    return templateTab;
}

// The workshop settings along the side.
QWidget* BuildWindow::buildSettingsPanel()
{
    auto* settingsBox = new QGroupBox(tr("Workshop settings"), this);
    settingsBox->setObjectName(QStringLiteral("SettingsBox"));
    jointAllowance_ =
        MakeLengthBox(settingsBox, QStringLiteral("JointAllowanceSpin"), kJointAllowanceSetting);
    jointAllowance_->setToolTip(
        tr("Added to every loop's blank for the overlap where it is closed"));
    overhangStart_ =
        MakeLengthBox(settingsBox, QStringLiteral("OverhangStartSpin"), kOverhangStartSetting);
    overhangStart_->setToolTip(tr("Boom before the reflector plate"));
    overhangEnd_ =
        MakeLengthBox(settingsBox, QStringLiteral("OverhangEndSpin"), kOverhangEndSetting);
    overhangEnd_->setToolTip(tr("Boom after the last director"));
    jointAllowanceUnit_ = MakeLabel(settingsBox, QStringLiteral("JointAllowanceUnit"), {});
    overhangStartUnit_ = MakeLabel(settingsBox, QStringLiteral("OverhangStartUnit"), {});
    overhangEndUnit_ = MakeLabel(settingsBox, QStringLiteral("OverhangEndUnit"), {});
    fraction_ = new platform::NamedComboBox(settingsBox);
    fraction_->setObjectName(QStringLiteral("FractionCombo"));
    fraction_->setToolTip(tr("Blanks in inches to the nearest fraction"));
    for (int step : kFractionSteps)
        fraction_->addItem(QStringLiteral("1/%1").arg(step), step);
    datum_ = new platform::NamedComboBox(settingsBox);
    datum_->setObjectName(QStringLiteral("DatumCombo"));
    datum_->setToolTip(tr("Where the template's positions are measured from"));
    for (const DatumChoice& choice : kDatums)
        datum_->addItem(QString::fromUtf8(choice.caption), int(choice.datum));
    paper_ = new platform::NamedComboBox(settingsBox);
    paper_->setObjectName(QStringLiteral("PaperCombo"));
    for (const paper::PaperInfo& choice : paper::kPapers)
        paper_->addItem(QString::fromUtf8(choice.caption), int(choice.paper));
    auto* form = new QFormLayout(settingsBox);
    // Each length with its unit beside it: the field holds the number alone.
    for (auto [caption, box, unit] :
         {std::tuple{tr("&Joint allowance"), jointAllowance_, jointAllowanceUnit_},
          std::tuple{tr("Overhang &before"), overhangStart_, overhangStartUnit_},
          std::tuple{tr("Overhang &after"), overhangEnd_, overhangEndUnit_}}) {
        auto* label = new QLabel(caption, settingsBox);
        label->setBuddy(box);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(unit);
        form->addRow(label, row);
    }
    form->addRow(tr("&Fraction"), fraction_);
    form->addRow(tr("&Datum"), datum_);
    form->addRow(tr("&Paper"), paper_);
    NameFieldsByTheirLabels(form);

    return settingsBox;
}

void BuildWindow::loadSize()
{
    QSize size = QSettings().value(key::kSize).toSize();
    if (!size.isValid() || size.width() < 400 || size.height() < 300)
        size = kDefaultSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

void BuildWindow::saveSize() const
{
    QSettings().setValue(key::kSize, size());
}

void BuildWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followShownTab();
}

void BuildWindow::hideEvent(QHideEvent* event)
{
    saveSize();
    QWidget::hideEvent(event);
    followShownTab();
}

void BuildWindow::followShownTab()
{
    performance_->setActive(isVisible() && tabs_->currentWidget() == performance_);
}

const WorkshopSettings& BuildWindow::settings() const
{
    return shared_->settings();
}

void BuildWindow::keyPressEvent(QKeyEvent* event)
{
    if (!platform::PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

void BuildWindow::showCase(const WorkshopCase& workshopCase)
{
    case_ = workshopCase;
    showTitle();
    showSettings();
    redraw();
}

void BuildWindow::showTitle()
{
    // Two open windows told apart in the task bar as the documents name their case.
    QString title =
        kCaption + QStringLiteral(" \u2014 ") + QString::fromUtf8(DesignInfo(design_).name);
    if (case_)
        title += QStringLiteral(", ") + QString::fromStdString(FrequencyText(case_->data, '.'));
    setWindowTitle(title);
    setAccessibleName(title);
}

void BuildWindow::showSettings()
{
    // The boxes show the stored millimetres in the results' unit; only a box
    // the builder edits writes back, so showing never rounds a setting.
    const WorkshopSettings& current = settings();
    showingInches_ = case_ && case_->flags.IsInches;
    const double unit = showingInches_ ? kMillimetresPerInch : 1.0;
    const std::tuple<LengthSpinBox*, QLabel*, double> lengths[]{
        {jointAllowance_, jointAllowanceUnit_, current.cutList.jointAllowance},
        {overhangStart_, overhangStartUnit_, current.cutList.overhangStart},
        {overhangEnd_, overhangEndUnit_, current.cutList.overhangEnd},
    };
    for (const auto& [box, unitLabel, millimetres] : lengths) {
        unitLabel->setText(showingInches_ ? tr("in") : tr("mm"));
        // What the builder typed stays as typed, and a refused text stays
        // until it is mended, unless the unit or the setting itself changed
        // (in another Build window, say).
        const double shown = box->value() * unit;
        if (box->inches() != showingInches_ ||
            std::fabs(shown - millimetres) > 1e-9 * std::max(1.0, millimetres))
            box->showValue(millimetres / unit, showingInches_);
    }
    // Showing what is stored is no change of it.
    const QSignalBlocker blockFraction(fraction_);
    const QSignalBlocker blockDatum(datum_);
    const QSignalBlocker blockPaper(paper_);
    fraction_->setCurrentIndex(fraction_->findData(current.cutList.fractionStep));
    datum_->setCurrentIndex(datum_->findData(int(current.datum)));
    paper_->setCurrentIndex(paper_->findData(int(current.paper)));
    // Fractions are for inches; millimetres have no use for them.
    fraction_->setEnabled(showingInches_);
}

void BuildWindow::settingChanged()
{
    const double unit = showingInches_ ? kMillimetresPerInch : 1.0;
    WorkshopSettings next = settings();
    const std::pair<LengthSpinBox*, double*> lengths[]{
        {jointAllowance_, &next.cutList.jointAllowance},
        {overhangStart_, &next.cutList.overhangStart},
        {overhangEnd_, &next.cutList.overhangEnd},
    };
    for (const auto& [box, millimetres] : lengths) {
        // Only the box whose value no longer says what is stored.
        const double shown = box->value() * unit;
        if (std::fabs(shown - *millimetres) > 1e-9 * std::max(1.0, *millimetres))
            *millimetres = shown;
    }
    next.cutList.fractionStep = fraction_->currentData().toInt();
    next.datum = Datum(datum_->currentData().toInt());
    next.paper = paper::Paper(paper_->currentData().toInt());
    // Every open Build window, this one too, shows and redraws on the change.
    shared_->set(next);
}

void BuildWindow::redraw()
{
    const char separator = platform::DecimalSeparator();
    documentProblems_.clear();
    if (!case_) {
        parts_->setTable({});
        elements_->setTable({});
        notes_->clear();
        drawingView_->setPage(std::nullopt, tr("No results yet."));
        NameView(drawingView_, tr("Drawing"), 0, 0);
        templatePages_.clear();
        showTemplatePage(0);
        performance_->showCase(std::nullopt, settings().paper);
        const QString none = tr("No results yet.");
        sheetProblem_ = drawingProblem_ = templateProblem_ = none;
        showProblems();
        offerDocuments();
        warning_->hide();
        return;
    }
    const std::vector<std::string> warnings = WorkshopWarningNotes(*case_, separator);
    warning_->setText(KeptTogether(warnings));
    warning_->setVisible(!warnings.empty());
    // Each view shows what can be made; what cannot is said, not thrown.
    const auto failed = [this](const QString& what, const std::exception& error) {
        documentProblems_ << what + QStringLiteral(": ") + QString::fromUtf8(error.what());
        return documentProblems_.back();
    };
    const WorkshopSettings& current = settings();
    QString cutListProblem;
    try {
        CutListTables tables = WorkshopCutListTables(*case_, current.cutList, separator);
        parts_->setTable(std::move(tables.parts));
        elements_->setTable(std::move(tables.elements));
        notes_->setText(KeptTogether(tables.notes));
    } catch (const Error& error) {
        parts_->setTable({});
        elements_->setTable({});
        // The cut list's refusals say themselves that it cannot be made.
        documentProblems_ << QString::fromUtf8(error.what());
        cutListProblem = documentProblems_.back();
        notes_->setText(cutListProblem);
    } catch (const std::exception& error) {
        parts_->setTable({});
        elements_->setTable({});
        cutListProblem = failed(tr("No cut list"), error);
        notes_->setText(cutListProblem);
    }
    const auto date = paper::DocumentDate();
    drawingProblem_.clear();
    try {
        drawingView_->setPage(DrawingPageOf(*case_, current, date).page);
    } catch (const std::exception& error) {
        drawingProblem_ = failed(tr("No drawing"), error);
        drawingView_->setPage(std::nullopt, drawingProblem_);
    }
    NameView(drawingView_, tr("Drawing"), 0, drawingView_->page() ? 1 : 0);
    templateProblem_.clear();
    try {
        // The shown page stays until the new one replaces it, so that a page
        // of the same size keeps the builder's zoom and place.
        templatePages_ = TemplateOf(*case_, current, date).document.pages;
    } catch (const std::exception& error) {
        templatePages_.clear();
        templateProblem_ = failed(tr("No template"), error);
        templateView_->setPage(std::nullopt, templateProblem_);
    }
    // The sheet is the results, the cut list and the drawing: it can be made
    // when they can (were it still refused, its export says why).
    sheetProblem_ = !cutListProblem.isEmpty() ? cutListProblem : drawingProblem_;
    performance_->showCase(case_, current.paper);
    showTemplatePage(std::min(templateIndex_, int(templatePages_.size()) - 1));
    showProblems();
    offerDocuments();
}

void BuildWindow::commitLengths()
{
    // A length still being typed is read as if Enter had been pressed: typed
    // and printed at once, it is what is printed, not the value before it.
    for (LengthSpinBox* box : {jointAllowance_, overhangStart_, overhangEnd_})
        box->commitText();
}

void BuildWindow::showProblems()
{
    // The latest refused setting first: it is what the builder just did.
    const QString problem = !refused_.empty()              ? refused_.back()->problem()
                            : !documentProblems_.isEmpty() ? documentProblems_.front()
                                                           : QString();
    problem_->setText(problem);
    problem_->setToolTip(problem);
    problem_->setVisible(!problem.isEmpty());
}

QString BuildWindow::refusedSettings() const
{
    QStringList problems;
    for (const LengthSpinBox* box : refused_)
        problems << box->problem();
    return problems.join(QLatin1Char('\n'));
}

void BuildWindow::offerDocuments()
{
    Offer(exportSheet_, problemOf(Document::BuildSheet), {});
    Offer(exportDrawing_, problemOf(Document::Drawing), {});
    Offer(exportTemplate_, problemOf(Document::Template), {});
    Offer(exportDeck_, performance_->deckProblem(),
          tr("The antenna as a NEC-2 card deck, with the Performance tab's settings"));
    Offer(print_, problemOf(shownDocument()), tr("Prints the document of the tab shown (Ctrl+P)"));
}

QString BuildWindow::problemOf(Document document) const
{
    // Made now, it would carry a value the field no longer shows.
    if (UsesWorkshopSettings(document) && !refused_.empty())
        return refusedSettings();
    // No default: a document added to the table must say here what stops it.
    switch (document) {
        case Document::BuildSheet: return sheetProblem_;
        case Document::Drawing: return drawingProblem_;
        case Document::Template: return templateProblem_;
        case Document::Prediction: return performance_->printProblem();
        case Document::Deck: return performance_->deckProblem();
    }
    return {};
}

void BuildWindow::showTemplatePage(int index)
{
    const int count = int(templatePages_.size());
    templateIndex_ = std::clamp(index, 0, std::max(0, count - 1));
    if (count > 0)
        templateView_->setPage(templatePages_[std::size_t(templateIndex_)]);
    else if (templateView_->page())
        templateView_->setPage(std::nullopt, templateView_->message());
    NameView(templateView_, tr("Template"), templateIndex_, count);
    templatePage_->setText(count > 0 ? tr("Page %1 of %2").arg(templateIndex_ + 1).arg(count)
                                     : QString());
    templatePageCount_->setText(count == 1 ? tr("1 page") : tr("%1 pages").arg(count));
    previousPage_->setEnabled(templateIndex_ > 0);
    nextPage_->setEnabled(templateIndex_ + 1 < count);
}

void BuildWindow::zoom(int direction)
{
    // The plot fits its view at any size: only the pages zoom.
    PageView* view = tabs_->currentIndex() == int(Tab::Drawing)    ? drawingView_
                     : tabs_->currentIndex() == int(Tab::Template) ? templateView_
                                                                   : nullptr;
    if (!view)
        return;
    if (direction > 0)
        view->zoomIn();
    else if (direction < 0)
        view->zoomOut();
    else
        view->zoomToFit();
}

void BuildWindow::CopyClick()
{
    platform::RunHandler(this, [this] {
        if (tabs_->currentIndex() == int(Tab::Performance)) {
            if (const QString text = performance_->copyText(); !text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
            return;
        }
        if (parts_->rowCount() == 0 && elements_->rowCount() == 0)
            return;
        QStringList texts;
        for (const QTableView* view : {partsView_, elementsView_})
            if (view->selectionModel()->hasSelection())
                texts << platform::TableText(view, true);
        // Nothing selected: both tables, as a spreadsheet takes them.
        if (texts.isEmpty())
            texts << platform::TableText(partsView_, false)
                  << platform::TableText(elementsView_, false);
        QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\n')));
    });
}

BuildWindow::Document BuildWindow::shownDocument() const
{
    const int tab = tabs_->currentIndex();
    return tab >= 0 && tab < int(std::size(kTabDocuments)) ? kTabDocuments[tab]
                                                           : Document::BuildSheet;
}

DocumentSources BuildWindow::sources(std::chrono::sys_seconds date) const
{
    // A finished prediction of the antenna shown is a page of its sheet.
    DocumentSources sources{.workshopCase = *case_,
                            .settings = settings(),
                            .date = date,
                            .prediction = performance_->prediction().get()};
    if (const auto& deck = performance_->deck())
        sources.deck = &*deck;
    return sources;
}

std::string BuildWindow::pdfBytes(Document document, std::chrono::sys_seconds date) const
{
    if (!case_)
        throw Error("There are no results to build from");
    const DocumentType& type = DocumentTypeOf(document);
    const auto pdf = std::find_if(type.formats.begin(), type.formats.end(),
                                  [](const FileFormat& f) { return f.extension == ".pdf"; });
    if (pdf == type.formats.end())
        throw Error(Capitalised(type.refusal) + ", not a PDF");
    if (document == Document::Prediction && !performance_->prediction())
        throw Error(problemOf(document).toStdString());
    return type.bytes(sources(date), *pdf);
}

QString BuildWindow::proposedFileName(Document document) const
{
    // "old-wide-band-10.368GHz-boom-template.pdf": files of several designs
    // and bands can share a folder without one replacing another.
    QString name = QString::fromUtf8(DesignInfo(design_).id);
    if (case_)
        name += QLatin1Char('-') + QString::fromStdString(FrequencyText(case_->data.Frequency)) +
                QStringLiteral("GHz");
    const DocumentType& type = DocumentTypeOf(document);
    return name + QLatin1Char('-') + Text(type.fileName) + Text(type.formats.front().extension);
}

QString BuildWindow::jobTitle(Document document) const
{
    QString title =
        QStringLiteral("Halvane %1: %2")
            .arg(Text(DocumentTypeOf(document).title), QString::fromUtf8(DesignInfo(design_).name));
    if (case_)
        title += QStringLiteral(", %1 GHz")
                     .arg(QString::fromStdString(FrequencyText(case_->data.Frequency)));
    return title;
}

void BuildWindow::ExportClick(Document document)
{
    commitLengths();
    platform::RunHandler(this, [this, document] {
        if (!case_)
            return;
        if (UsesWorkshopSettings(document) && !refused_.empty())
            throw Error(refusedSettings().toStdString());
        const DocumentType& type = DocumentTypeOf(document);
        QSettings stored;
        QString folder = stored.value(key::kExportFolder).toString();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(folder).filePath(proposedFileName(document));
        QString filter;
        const QString chosen =
            saveFileDialog_(this, Text(type.exportCaption), suggested,
                            QString::fromStdString(FileFilters(document)), &filter);
        if (chosen.isEmpty())
            return;
        QString path = chosen;
        // A name typed without an extension takes the chosen filter's.
        if (QFileInfo(path).suffix().isEmpty()) {
            const auto chosenFormat =
                std::find_if(type.formats.begin(), type.formats.end(),
                             [&filter](const FileFormat& f) { return Text(f.filter) == filter; });
            path += Text(chosenFormat != type.formats.end() ? chosenFormat->extension
                                                            : type.formats.front().extension);
        }
        // The name goes to the file system as it is, never through a shell.
        const std::filesystem::path target(QFile::encodeName(path).toStdString());
        if (const std::string problem = FileNameProblem(document, target); !problem.empty())
            throw Error(Capitalised(problem));
        // A file that cannot be written is said at once; one that can is
        // replaced only when the builder says so, asked about the name it gets.
        paper::CheckWritable(target);
        if (QFileInfo::exists(path) && !replaceQuestion_(this, path))
            return;
        if ((document == Document::Deck && !performance_->deck()) ||
            (document == Document::Prediction && !performance_->prediction()))
            throw Error(problemOf(document).toStdString());
        const std::string bytes = DocumentBytes(document, sources(paper::DocumentDate()), target);
        paper::WriteFileSafely(target, bytes);
        stored.setValue(key::kExportFolder, QFileInfo(path).absolutePath());
        status_->setText(tr("%1 written to %2")
                             .arg(Text(Capitalised(type.title)),
                                  QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        status_->show();
    });
}

void BuildWindow::setJobSender(std::unique_ptr<platform::PdfJobSender> sender)
{
    jobSender_ = std::move(sender);
}

void BuildWindow::PrintClick()
{
    commitLengths();
    platform::RunHandler(this, [this] {
        if (!case_)
            return;
        const Document document = shownDocument();
        if (UsesWorkshopSettings(document) && !refused_.empty())
            throw Error(refusedSettings().toStdString());
        // Laid out before the dialog: a case that cannot be printed says so at once.
        const std::string pdf = pdfBytes(document, paper::DocumentDate());
        const QString title = jobTitle(document);
        const auto choice = printDialog_(this, title);
        if (!choice)
            return;
        if (!jobSender_)
            jobSender_ = platform::MakeCupsJobSender();
        jobSender_->send(*choice, pdf, title, settings().paper);
    });
}

}  // namespace halvane
