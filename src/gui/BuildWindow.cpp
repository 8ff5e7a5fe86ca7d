#include "gui/BuildWindow.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"
#include "core/paper/FileOutput.hpp"
#include "core/paper/Paper.hpp"
#include "core/workshop/BoomTemplate.hpp"
#include "gui/ErrorBox.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/NamedComboBox.hpp"
#include "gui/PageView.hpp"
#include "gui/ScreenFit.hpp"
#include "gui/TextTableModel.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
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
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace halvane {

using platform::PageView;
using platform::TextTableModel;

namespace {

const QString kCaption = QStringLiteral("Halvane Build");
constexpr QSize kDefaultSize{1040, 700};

// Lengths are kept in millimetres; the spin boxes show them in the results'
// unit. The limit keeps a slip of the finger from asking for a kilometre of
// boom; the template refuses what it cannot print anyway.
constexpr double kMaxLengthMillimetres = 10000;

// Where the settings are kept. Lengths in millimetres, so that a change of
// unit never rounds them.
namespace key {
const QString kJointAllowance = QStringLiteral("Build/jointAllowance");
const QString kOverhangStart = QStringLiteral("Build/overhangStart");
const QString kOverhangEnd = QStringLiteral("Build/overhangEnd");
const QString kFraction = QStringLiteral("Build/fraction");
const QString kDatum = QStringLiteral("Build/datum");
const QString kPaper = QStringLiteral("Build/paper");
const QString kSize = QStringLiteral("Build/size");
const QString kExportFolder = QStringLiteral("Build/exportFolder");
}  // namespace key

struct PaperChoice {
    const char* caption;
    paper::Paper paper;
};
constexpr PaperChoice kPapers[]{
    {"A4", paper::Paper::A4},
    {"Letter", paper::Paper::Letter},
    {"A3", paper::Paper::A3},
    {"Legal", paper::Paper::Legal},
};
constexpr int kFractions[]{16, 32, 64};

struct DocumentFile {
    BuildWindow::Document document;
    const char* caption;   // of the file dialog
    const char* fileName;  // suggested
    const char* filters;
    const char* jobTitle;
};
// clang-format off
constexpr DocumentFile kDocumentFiles[]{
    {BuildWindow::Document::BuildSheet, "Export build sheet", "build-sheet.pdf",
     "PDF (*.pdf)", "build sheet"},
    {BuildWindow::Document::Drawing,    "Export drawing",     "drawing.pdf",
     "PDF (*.pdf);;SVG image (*.svg)", "drawing"},
    {BuildWindow::Document::Template,   "Export template",    "boom-template.pdf",
     "PDF (*.pdf)", "boom template"},
};
// clang-format on

const DocumentFile& FileOf(BuildWindow::Document document)
{
    for (const DocumentFile& file : kDocumentFiles)
        if (file.document == document)
            return file;
    return kDocumentFiles[0];
}

// A length read back from the settings: a number from 0 up to the limit, else
// the default, so a hand-edited file can never put a negative overhang in.
double StoredLength(const QSettings& settings, const QString& name)
{
    bool ok = false;
    const double value = settings.value(name).toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 && value <= kMaxLengthMillimetres ? value : 0;
}

QString Capitalised(const std::string& text)
{
    QString result = QString::fromStdString(text);
    if (!result.isEmpty())
        result[0] = result[0].toUpper();
    return result;
}

QTableView* MakeTableView(QWidget* parent, const QString& name, TextTableModel* model)
{
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(TextTableModel::kSortRole);
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setAlternatingRowColors(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows as high as their text: a cut list is read as a list, not as cards.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSortIndicatorClearable(true);
    // The core's order, along the boom, until a column is chosen.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// Header and rows as tab-separated lines, in the order shown: the selected
// rows, or all of them when none is selected.
QString TableText(const QTableView* view, bool selectedOnly)
{
    const QAbstractItemModel* model = view->model();
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < model->rowCount(); ++row)
            rows << row;
    }
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->headerData(column, Qt::Horizontal).toString();
    lines << cells.join(QLatin1Char('\t'));
    for (int row : rows) {
        cells.clear();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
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
        const int whole = notes->heightForWidth(viewport()->width());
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

QDoubleSpinBox* MakeLengthBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // Negative lengths are refused here, where they are typed.
    box->setMinimum(0);
    box->setAccelerated(true);
    return box;
}

}  // namespace

BuildWindow::BuildWindow(Design design, QWidget* parent) : QWidget(parent), design_(design)
{
    setObjectName(QStringLiteral("BuildWindow"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);
    setAccessibleDescription(QString::fromUtf8(DesignInfo(design).name));
    // Its boxes say which window they come from: the results windows' say "halvane".
    platform::SetErrorBoxCaption(this, kCaption);
    // Only the input window keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    saveFileDialog_ = [](QWidget* parent, const QString& caption, const QString& path,
                         const QString& filters, QString* selected) {
        return QFileDialog::getSaveFileName(parent, caption, path, filters, selected);
    };
    printDialog_ = &platform::RunSystemPrintDialog;
    buildControls();
    loadSettings();
    showUnit();
    redraw();
    // Its frame on the screen, and no larger than the screen: a laptop at
    // 150 % has less room than the window's default size.
    platform::FitOnFirstShow(this, {}, platform::Overflow::Shrink);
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
    problem_ = MakeLabel(this, QStringLiteral("ProblemLabel"), {});
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    problem_->hide();

    // The cut list: parts, every element, and how to read them.
    auto* cutTab = new QWidget(tabs_);
    cutTab->setObjectName(QStringLiteral("CutListTab"));
    parts_ = new TextTableModel(this);
    elements_ = new TextTableModel(this);
    partsView_ = MakeTableView(cutTab, QStringLiteral("PartsTable"), parts_);
    elementsView_ = MakeTableView(cutTab, QStringLiteral("ElementsTable"), elements_);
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
    tabs_->addTab(cutTab, tr("Cut list"));

    drawingView_ = new PageView(tabs_);
    drawingView_->setObjectName(QStringLiteral("DrawingView"));
    tabs_->addTab(drawingView_, tr("Drawing"));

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
    tabs_->addTab(templateTab, tr("Template"));

    // The settings along the side.
    auto* settingsBox = new QGroupBox(tr("Workshop settings"), this);
    settingsBox->setObjectName(QStringLiteral("SettingsBox"));
    jointAllowance_ = MakeLengthBox(settingsBox, QStringLiteral("JointAllowanceSpin"));
    jointAllowance_->setToolTip(
        tr("Added to every loop's blank for the overlap where it is closed"));
    overhangStart_ = MakeLengthBox(settingsBox, QStringLiteral("OverhangStartSpin"));
    overhangStart_->setToolTip(tr("Boom before the reflector plate"));
    overhangEnd_ = MakeLengthBox(settingsBox, QStringLiteral("OverhangEndSpin"));
    overhangEnd_->setToolTip(tr("Boom after the last director"));
    fraction_ = new platform::NamedComboBox(settingsBox);
    fraction_->setObjectName(QStringLiteral("FractionCombo"));
    fraction_->setToolTip(tr("Blanks in inches to the nearest fraction"));
    for (int step : kFractions)
        fraction_->addItem(QStringLiteral("1/%1").arg(step), step);
    datum_ = new platform::NamedComboBox(settingsBox);
    datum_->setObjectName(QStringLiteral("DatumCombo"));
    datum_->setToolTip(tr("Where the template's positions are measured from"));
    datum_->addItem(tr("Reflector plate"), QVariant::fromValue(int(Datum::ReflectorPlate)));
    datum_->addItem(tr("Boom start"), QVariant::fromValue(int(Datum::BoomStart)));
    paper_ = new platform::NamedComboBox(settingsBox);
    paper_->setObjectName(QStringLiteral("PaperCombo"));
    for (const PaperChoice& choice : kPapers)
        paper_->addItem(QString::fromLatin1(choice.caption), int(choice.paper));
    auto* form = new QFormLayout(settingsBox);
    form->addRow(tr("&Joint allowance"), jointAllowance_);
    form->addRow(tr("Overhang &before"), overhangStart_);
    form->addRow(tr("Overhang &after"), overhangEnd_);
    form->addRow(tr("&Fraction"), fraction_);
    form->addRow(tr("&Datum"), datum_);
    form->addRow(tr("&Paper"), paper_);
    NameFieldsByTheirLabels(form);

    auto* exportSheet =
        MakeButton(this, QStringLiteral("ExportSheetButton"), tr("Export build sheet\u2026"));
    auto* exportDrawing =
        MakeButton(this, QStringLiteral("ExportDrawingButton"), tr("Export drawing\u2026"));
    auto* exportTemplate =
        MakeButton(this, QStringLiteral("ExportTemplateButton"), tr("Export template\u2026"));
    auto* print = MakeButton(this, QStringLiteral("PrintButton"), tr("Print\u2026"));
    print->setToolTip(tr("Prints the document of the tab shown (Ctrl+P)"));
    auto* closeButton = MakeButton(this, QStringLiteral("CloseButton"), tr("Close"));

    auto* side = new QVBoxLayout;
    side->addWidget(settingsBox);
    side->addStretch(1);
    for (QPushButton* button : {exportSheet, exportDrawing, exportTemplate, print})
        side->addWidget(button);
    side->addSpacing(12);
    side->addWidget(closeButton);
    auto* main = new QVBoxLayout;
    main->addWidget(problem_);
    main->addWidget(tabs_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(side);

    for (QDoubleSpinBox* box : {jointAllowance_, overhangStart_, overhangEnd_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &BuildWindow::settingChanged);
    for (QComboBox* box : {fraction_, datum_, paper_})
        connect(box, &QComboBox::currentIndexChanged, this, &BuildWindow::settingChanged);
    connect(copy, &QPushButton::clicked, this, &BuildWindow::CopyClick);
    connect(exportSheet, &QPushButton::clicked, this,
            [this] { ExportClick(Document::BuildSheet); });
    connect(exportDrawing, &QPushButton::clicked, this, [this] { ExportClick(Document::Drawing); });
    connect(exportTemplate, &QPushButton::clicked, this,
            [this] { ExportClick(Document::Template); });
    connect(print, &QPushButton::clicked, this, &BuildWindow::PrintClick);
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
}

void BuildWindow::loadSettings()
{
    const QSettings stored;
    settings_.cutList.jointAllowance = StoredLength(stored, key::kJointAllowance);
    settings_.cutList.overhangStart = StoredLength(stored, key::kOverhangStart);
    settings_.cutList.overhangEnd = StoredLength(stored, key::kOverhangEnd);
    const int fraction = stored.value(key::kFraction).toInt();
    if (std::find(std::begin(kFractions), std::end(kFractions), fraction) != std::end(kFractions))
        settings_.cutList.fractionStep = fraction;
    settings_.datum = stored.value(key::kDatum).toString() == QLatin1String("boom-start")
                          ? Datum::BoomStart
                          : Datum::ReflectorPlate;
    const auto paper = paper::ParsePaper(stored.value(key::kPaper).toString().toStdString());
    settings_.paper = paper ? *paper : paper::DefaultPaper();

    // Showing what is stored is no change of it.
    const QSignalBlocker blockFraction(fraction_);
    const QSignalBlocker blockDatum(datum_);
    const QSignalBlocker blockPaper(paper_);
    fraction_->setCurrentIndex(fraction_->findData(settings_.cutList.fractionStep));
    datum_->setCurrentIndex(datum_->findData(int(settings_.datum)));
    paper_->setCurrentIndex(paper_->findData(int(settings_.paper)));

    QSize size = stored.value(key::kSize).toSize();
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

void BuildWindow::hideEvent(QHideEvent* event)
{
    saveSize();
    QWidget::hideEvent(event);
}

void BuildWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void BuildWindow::showCase(const WorkshopCase& workshopCase)
{
    case_ = workshopCase;
    showUnit();
    redraw();
}

void BuildWindow::showUnit()
{
    // The boxes show the stored millimetres in the results' unit; only a box
    // the builder edits writes back, so showing never rounds a setting.
    showingInches_ = case_ && case_->flags.IsInches;
    const double unit = showingInches_ ? kMillimetresPerInch : 1.0;
    const std::pair<QDoubleSpinBox*, double> boxes[]{
        {jointAllowance_, settings_.cutList.jointAllowance},
        {overhangStart_, settings_.cutList.overhangStart},
        {overhangEnd_, settings_.cutList.overhangEnd},
    };
    for (const auto& [box, millimetres] : boxes) {
        const QSignalBlocker blocker(box);
        box->setDecimals(showingInches_ ? 3 : 1);
        box->setSingleStep(showingInches_ ? 0.125 : 1.0);
        box->setMaximum(kMaxLengthMillimetres / unit);
        box->setSuffix(showingInches_ ? QStringLiteral(" in") : QStringLiteral(" mm"));
        box->setValue(millimetres / unit);
    }
    // Fractions are for inches; millimetres have no use for them.
    fraction_->setEnabled(showingInches_);
}

void BuildWindow::settingChanged()
{
    const double unit = showingInches_ ? kMillimetresPerInch : 1.0;
    QSettings stored;
    const std::tuple<QDoubleSpinBox*, double*, const QString*> lengths[]{
        {jointAllowance_, &settings_.cutList.jointAllowance, &key::kJointAllowance},
        {overhangStart_, &settings_.cutList.overhangStart, &key::kOverhangStart},
        {overhangEnd_, &settings_.cutList.overhangEnd, &key::kOverhangEnd},
    };
    for (const auto& [box, millimetres, name] : lengths) {
        // Only the box whose shown value no longer says what is stored.
        if (box->value() != box->valueFromText(box->textFromValue(*millimetres / unit))) {
            *millimetres = box->value() * unit;
            stored.setValue(*name, *millimetres);
        }
    }
    const int fraction = fraction_->currentData().toInt();
    if (fraction != settings_.cutList.fractionStep) {
        settings_.cutList.fractionStep = fraction;
        stored.setValue(key::kFraction, fraction);
    }
    const auto datum = Datum(datum_->currentData().toInt());
    if (datum != settings_.datum) {
        settings_.datum = datum;
        stored.setValue(key::kDatum, datum == Datum::BoomStart ? QStringLiteral("boom-start")
                                                               : QStringLiteral("rp"));
    }
    const auto paper = paper::Paper(paper_->currentData().toInt());
    if (paper != settings_.paper) {
        settings_.paper = paper;
        stored.setValue(key::kPaper, QString::fromUtf8(paper::PaperName(paper)));
    }
    redraw();
}

void BuildWindow::redraw()
{
    const char separator = platform::DecimalSeparator();
    if (!case_) {
        parts_->setTable({}, separator);
        elements_->setTable({}, separator);
        notes_->clear();
        drawingView_->setPage(std::nullopt, tr("No results yet."));
        NameView(drawingView_, tr("Drawing"), 0, 0);
        templatePages_.clear();
        showTemplatePage(0);
        problem_->hide();
        return;
    }
    // Each view shows what can be made; what cannot is said, not thrown.
    QStringList problems;
    const auto failed = [&problems](const QString& what, const std::exception& error) {
        problems << what + QStringLiteral(": ") + QString::fromUtf8(error.what());
        return problems.back();
    };
    try {
        CutListTables tables = WorkshopCutListTables(*case_, settings_.cutList, separator);
        parts_->setTable(std::move(tables.parts), separator);
        elements_->setTable(std::move(tables.elements), separator);
        QStringList notes;
        for (const std::string& note : tables.notes)
            notes << QString::fromStdString(note);
        notes_->setText(notes.join(QLatin1Char('\n')));
    } catch (const std::exception& error) {
        parts_->setTable({}, separator);
        elements_->setTable({}, separator);
        notes_->setText(failed(tr("No cut list"), error));
    }
    const auto date = paper::DocumentDate();
    try {
        drawingView_->setPage(DrawingPageOf(*case_, settings_, date).page);
    } catch (const std::exception& error) {
        drawingView_->setPage(std::nullopt, failed(tr("No drawing"), error));
    }
    NameView(drawingView_, tr("Drawing"), 0, drawingView_->page() ? 1 : 0);
    try {
        // The shown page stays until the new one replaces it, so that a page
        // of the same size keeps the builder's zoom and place.
        templatePages_ = TemplateOf(*case_, settings_, date).document.pages;
    } catch (const std::exception& error) {
        templatePages_.clear();
        templateView_->setPage(std::nullopt, failed(tr("No template"), error));
    }
    showTemplatePage(std::min(templateIndex_, int(templatePages_.size()) - 1));
    problem_->setText(problems.join(QLatin1Char('\n')));
    problem_->setVisible(!problems.isEmpty());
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
        if (parts_->rowCount() == 0 && elements_->rowCount() == 0)
            return;
        QStringList texts;
        for (const QTableView* view : {partsView_, elementsView_})
            if (view->selectionModel()->hasSelection())
                texts << TableText(view, true);
        // Nothing selected: both tables, as a spreadsheet takes them.
        if (texts.isEmpty())
            texts << TableText(partsView_, false) << TableText(elementsView_, false);
        QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\n')));
    });
}

BuildWindow::Document BuildWindow::shownDocument() const
{
    switch (Tab(tabs_->currentIndex())) {
        case Tab::CutList: return Document::BuildSheet;
        case Tab::Drawing: return Document::Drawing;
        case Tab::Template: return Document::Template;
    }
    return Document::BuildSheet;
}

std::string BuildWindow::pdfBytes(Document document, std::chrono::sys_seconds date) const
{
    if (!case_)
        throw Error("There are no results to build from");
    switch (document) {
        case Document::BuildSheet: return BuildSheetBytes(*case_, settings_, date);
        case Document::Drawing: return DrawingBytes(*case_, settings_, date, DrawingFormat::Pdf);
        case Document::Template: return TemplateBytes(*case_, settings_, date);
    }
    return {};
}

void BuildWindow::ExportClick(Document document)
{
    platform::RunHandler(this, [this, document] {
        if (!case_)
            return;
        const DocumentFile& file = FileOf(document);
        QSettings stored;
        QString folder = stored.value(key::kExportFolder).toString();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString suggested = QDir(folder).filePath(QString::fromLatin1(file.fileName));
        QString filter;
        QString path = saveFileDialog_(this, tr(file.caption), suggested,
                                       QString::fromLatin1(file.filters), &filter);
        if (path.isEmpty())
            return;
        // A name typed without an extension takes the chosen filter's.
        if (QFileInfo(path).suffix().isEmpty())
            path += filter.contains(QLatin1String("*.svg")) ? QStringLiteral(".svg")
                                                            : QStringLiteral(".pdf");
        // The name goes to the file system as it is, never through a shell.
        const std::filesystem::path target(QFile::encodeName(path).toStdString());
        const std::string problem = document == Document::Drawing    ? DrawingNameProblem(target)
                                    : document == Document::Template ? TemplateNameProblem(target)
                                                                     : SheetNameProblem(target);
        if (!problem.empty())
            throw Error(Capitalised(problem).toStdString());
        const auto date = paper::DocumentDate();
        const std::string bytes =
            document == Document::Drawing
                ? DrawingBytes(*case_, settings_, date, *DrawingFormatOf(target))
                : pdfBytes(document, date);
        paper::WriteFileSafely(target, bytes);
        stored.setValue(key::kExportFolder, QFileInfo(path).absolutePath());
    });
}

void BuildWindow::setJobSender(std::unique_ptr<platform::PdfJobSender> sender)
{
    jobSender_ = std::move(sender);
}

void BuildWindow::PrintClick()
{
    platform::RunHandler(this, [this] {
        if (!case_)
            return;
        const Document document = shownDocument();
        // Laid out before the dialog: a case that cannot be printed says so at once.
        const std::string pdf = pdfBytes(document, paper::DocumentDate());
        const QString title = QStringLiteral("Halvane %1: %2")
                                  .arg(QString::fromLatin1(FileOf(document).jobTitle),
                                       QString::fromUtf8(DesignInfo(design_).name));
        const auto choice = printDialog_(this, title);
        if (!choice)
            return;
        if (!jobSender_)
            jobSender_ = platform::MakeCupsJobSender();
        jobSender_->send(*choice, pdf, title, settings_.paper);
    });
}

}  // namespace halvane
