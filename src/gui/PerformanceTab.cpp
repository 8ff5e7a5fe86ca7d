#include "gui/PerformanceTab.hpp"

#include "core/nec/NecRun.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "gui/BuildSettings.hpp"
#include "gui/NamedComboBox.hpp"
#include "gui/PredictionPlotWidget.hpp"
#include "gui/TextTableModel.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <thread>
#include <utility>

namespace halvane {

namespace {

// Where the model's settings are kept, beside the Build window's own. The
// boom is kept for each design: a tube chosen for a short design must not
// start an hours-long run when a long one is opened.
namespace key {
QString Boom(Design design)
{
    return QStringLiteral("Build/prediction/boom/") + QString::fromUtf8(DesignInfo(design).id);
}
}  // namespace key

using platform::kPointsChoices;
using platform::kSidesChoices;
using platform::kSpanChoices;

// The priority nec2c runs at from a window: below the window's own, so that
// the window answers while it runs.
constexpr int kEngineNiceness = 10;

// Finished predictions by their deck's text: a deck says everything that
// makes its prediction, so the same text is the same prediction. Shared by
// every Build window; the oldest go first.
constexpr std::size_t kCacheSize = 24;
std::deque<std::pair<std::string, std::shared_ptr<const nec::Prediction>>>& Cache()
{
    static std::deque<std::pair<std::string, std::shared_ptr<const nec::Prediction>>> cache;
    return cache;
}

std::shared_ptr<const nec::Prediction> Cached(const std::string& deckKey)
{
    for (const auto& [key, prediction] : Cache())
        if (key == deckKey)
            return prediction;
    return nullptr;
}

void Keep(const std::string& deckKey, std::shared_ptr<const nec::Prediction> prediction)
{
    auto& cache = Cache();
    std::erase_if(cache, [&](const auto& entry) { return entry.first == deckKey; });
    cache.emplace_front(deckKey, std::move(prediction));
    if (cache.size() > kCacheSize)
        cache.pop_back();
}

QComboBox* MakeChoice(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* box = new platform::NamedComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

}  // namespace

// One prediction under way: nec2c runs from a thread of its own, and what it
// reports reaches the window through the job's events, so a job deleted
// (Cancel, a new antenna) says nothing more. Deleting it stops its nec2c and
// waits for them.
class PredictionJob : public QObject {
public:
    using Progress = std::function<void(int done, int total)>;
    using Done = std::function<void(std::shared_ptr<const nec::Prediction>, const QString&)>;

    // `parent` deletes a job that is still waiting for its deletion.
    PredictionJob(nec::Deck deck, nec::DeckSettings settings, std::filesystem::path engine,
                  Progress progress, Done done, QObject* parent)
        : QObject(parent),
          deck_(std::move(deck)),
          settings_(settings),
          progress_(std::move(progress)),
          done_(std::move(done))
    {
        nec::RunOptions options;
        options.program = std::move(engine);
        options.cancel = &cancel_;
        options.timeLimit = nec::TimeLimitOf(deck_);
        options.niceness = kEngineNiceness;
        options.progress = [this](int finished, int total) {
            QMetaObject::invokeMethod(
                this, [this, finished, total] { progress_(finished, total); },
                Qt::QueuedConnection);
        };
        thread_ = std::thread([this, options] { run(options); });
    }

    ~PredictionJob() override
    {
        cancel_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    PredictionJob(const PredictionJob&) = delete;
    PredictionJob& operator=(const PredictionJob&) = delete;

private:
    void run(const nec::RunOptions& options)
    {
        std::shared_ptr<const nec::Prediction> result;
        QString failure;
        try {
            const std::vector<nec::FrequencyRun> runs = nec::RunDeck(deck_, options);
            auto prediction = std::make_shared<nec::Prediction>(nec::Summarise(deck_, runs));
            prediction->settings = settings_;
            if (prediction->peak)
                result = std::move(prediction);
            else
                failure =
                    QStringLiteral("nec2c gave no results: ") +
                    QString::fromStdString(runs.empty() ? std::string() : runs.front().failure);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (cancel_)
            return;
        QMetaObject::invokeMethod(
            this, [this, result, failure] { done_(result, failure); }, Qt::QueuedConnection);
    }

    const nec::Deck deck_;
    const nec::DeckSettings settings_;
    Progress progress_;
    Done done_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;  // last: it starts once everything it reads is there
};

PerformanceTab::PerformanceTab(Design design, QWidget* parent)
    : QWidget(parent), design_(design), modelSettings_(platform::ModelSettings::shared())
{
    setObjectName(QStringLiteral("PerformanceTab"));
    buildControls();
    // A choice made in another Build window is this one's too.
    connect(modelSettings_.get(), &platform::ModelSettings::changed, this, [this] {
        loadSettings();
        refresh();
    });
    loadSettings();
    refresh();
}

PerformanceTab::~PerformanceTab() = default;

void PerformanceTab::buildControls()
{
    sides_ = MakeChoice(this, QStringLiteral("NecSidesCombo"),
                        tr("Each loop is modelled as a regular polygon of this many sides"));
    for (int sides : kSidesChoices)
        sides_->addItem(QString::number(sides), sides);
    boom_ = MakeChoice(this, QStringLiteral("NecBoomCombo"),
                       tr("A metal boom as a tube of wires moves the band upward; it costs time"));
    span_ = MakeChoice(this, QStringLiteral("NecSpanCombo"),
                       tr("The sweep runs from f0 minus this to f0 plus this"));
    for (int span : kSpanChoices)
        span_->addItem(QStringLiteral("\u00b1%1 %").arg(span), span);
    points_ = MakeChoice(this, QStringLiteral("NecPointsCombo"), tr("Frequencies in the sweep"));
    for (int points : kPointsChoices)
        points_->addItem(QString::number(points), points);
    // A long choice's text must not widen the window.
    for (QComboBox* box : {sides_, boom_, span_, points_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    // The model's settings in two short rows above what they give.
    auto* form = new QGridLayout;
    int place = 0;
    for (auto [caption, box] :
         {std::pair{tr("Loop &sides"), sides_}, std::pair{tr("Boo&m"), boom_},
          std::pair{tr("S&weep"), span_}, std::pair{tr("Freq&uencies"), points_}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        box->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        form->addWidget(label, place / 2, (place % 2) * 2);
        form->addWidget(box, place / 2, (place % 2) * 2 + 1);
        ++place;
        connect(box, &QComboBox::currentIndexChanged, this, &PerformanceTab::settingChanged);
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    form->setColumnMinimumWidth(2, 0);

    plot_ = new platform::PredictionPlot(this);
    plot_->setObjectName(QStringLiteral("PredictionView"));
    plot_->setAccessibleName(tr("Prediction plot"));
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("PlotReadout"));
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readout_->setWordWrap(true);
    connect(plot_, &platform::PredictionPlot::readoutChanged, readout_, &QLabel::setText);
    auto* plotArea = new QWidget(this);
    auto* plotLayout = new QVBoxLayout(plotArea);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->addWidget(plot_, 1);
    plotLayout->addWidget(readout_);
    table_ = new platform::TextTableModel(this);
    tableView_ = platform::MakeTableView(this, QStringLiteral("PredictionTable"), table_);
    tableView_->setAccessibleName(tr("Predicted figures"));
    // The landscape plot over its figures: side by side, neither would be
    // readable in a window of the Build window's size.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("PredictionSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(plotArea);
    splitter->addWidget(tableView_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // What the figures are, always in sight; the model's warnings and
    // assumptions under it, scrolling in a short window.
    model_ = new QLabel(QString::fromUtf8(nec::kModelLabel), this);
    model_->setObjectName(QStringLiteral("PredictionModelLabel"));
    model_->setWordWrap(true);
    model_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("PredictionNotes"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* notesArea = new QScrollArea(this);
    notesArea->setObjectName(QStringLiteral("PredictionNotesArea"));
    // Reached by Tab to scroll it: read out by what it holds.
    notesArea->setAccessibleName(tr("Warnings and assumptions of the model"));
    notesArea->setFrameShape(QFrame::NoFrame);
    notesArea->setWidgetResizable(true);
    notesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notesArea->setWidget(notes_);
    notesArea->setMaximumHeight(5 * notes_->fontMetrics().lineSpacing());
    notesArea->setMinimumHeight(2 * notes_->fontMetrics().lineSpacing());

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PredictionProgress"));
    progress_->setAccessibleName(tr("Prediction progress"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PredictionStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    predict_ = new QPushButton(tr("P&redict"), this);
    predict_->setObjectName(QStringLiteral("PredictButton"));
    predict_->setAutoDefault(false);
    predict_->setToolTip(tr("Runs the prediction again"));
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelPredictionButton"));
    cancel_->setAutoDefault(false);
    cancel_->setToolTip(tr("Stops the prediction under way"));
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(status_, 1);
    runRow->addWidget(progress_);
    runRow->addWidget(predict_);
    runRow->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(splitter, 1);
    layout->addWidget(model_);
    layout->addWidget(notesArea);
    layout->addLayout(runRow);

    startTimer_ = new QTimer(this);
    startTimer_->setSingleShot(true);
    // A few changes in a row (a sweep of the combo box by its arrow keys)
    // start one prediction, not one each.
    startTimer_->setInterval(250);
    connect(startTimer_, &QTimer::timeout, this, &PerformanceTab::start);
    connect(predict_, &QPushButton::clicked, this, [this] {
        stopped_ = Stop::None;
        failure_.clear();
        start();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { stop(Stop::Cancelled); });
}

void PerformanceTab::loadSettings()
{
    const platform::ModelChoices& choices = modelSettings_->choices();
    settings_.sides = choices.sides;
    settings_.spanPercent = choices.spanPercent;
    settings_.points = choices.points;
    const QString boom = QSettings().value(key::Boom(design_)).toString();
    boomChosen_ = boom == QLatin1String("none") || boom == QLatin1String("tube");
    if (boomChosen_)
        settings_.boom =
            boom == QLatin1String("tube") ? nec::BoomModel::Tube : nec::BoomModel::None;
    const QSignalBlocker blockSides(sides_);
    const QSignalBlocker blockSpan(span_);
    const QSignalBlocker blockPoints(points_);
    sides_->setCurrentIndex(sides_->findData(settings_.sides));
    span_->setCurrentIndex(span_->findData(static_cast<int>(settings_.spanPercent)));
    points_->setCurrentIndex(points_->findData(settings_.points));
}

bool PerformanceTab::confirmSlowBoom(nec::BoomModel boom)
{
    if (boom != nec::BoomModel::Tube || !case_ || boom == settings_.boom)
        return true;
    nec::DeckSettings withTube = settings_;
    withTube.boom = boom;
    try {
        const nec::Deck deck = nec::MakeDeck(*case_, withTube);
        const double seconds = nec::EstimatedSeconds(deck);
        if (seconds <= nec::kSlowSeconds)
            return true;
        const int processes = std::min<int>(
            nec::ProcessesFor(deck, 0), int(std::max<std::size_t>(deck.frequenciesMHz.size(), 1)));
        const int megabytes = static_cast<int>(std::ceil(nec::CostOf(deck).megabytes));
        QMessageBox box(QMessageBox::Question, tr("Halvane Build"), tr("Model the boom as a tube?"),
                        QMessageBox::NoButton, this);
        box.setInformativeText(
            tr("The prediction will take about %1 and %2 \u00d7 %3 MB of memory (%2 nec2c at a "
               "time). Without the boom it takes seconds.")
                .arg(QString::fromStdString(nec::DurationText(seconds)))
                .arg(processes)
                .arg(megabytes));
        QPushButton* start = box.addButton(tr("Model the tube"), QMessageBox::AcceptRole);
        QPushButton* keep = box.addButton(tr("Keep it without"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == start;
    } catch (const std::exception&) {
        return true;  // the deck's own problem is said where it is made
    }
}

void PerformanceTab::settingChanged()
{
    if (boom_->currentIndex() >= 0) {
        const auto boom = nec::BoomModel(boom_->currentData().toInt());
        if (!confirmSlowBoom(boom)) {
            const QSignalBlocker block(boom_);
            boom_->setCurrentIndex(boom_->findData(int(settings_.boom)));
            return;
        }
        if (boom != settings_.boom || boomChosen_) {
            boomChosen_ = true;
            settings_.boom = boom;
            QSettings().setValue(key::Boom(design_), boom == nec::BoomModel::Tube
                                                         ? QStringLiteral("tube")
                                                         : QStringLiteral("none"));
        }
    }
    settings_.sides = sides_->currentData().toInt();
    settings_.spanPercent = span_->currentData().toInt();
    settings_.points = points_->currentData().toInt();
    // Says so to every window, this one among them.
    modelSettings_->set({settings_.sides, int(settings_.spanPercent), settings_.points});
    refresh();
}

void PerformanceTab::showCase(const std::optional<WorkshopCase>& workshopCase,
                              paper::Paper paperSize)
{
    // The workshop's settings redraw the Build window but never change the
    // antenna: then only a new paper has anything to redraw.
    const bool sameAntenna = workshopCase.has_value() == case_.has_value() &&
                             (!workshopCase || (workshopCase->model == case_->model &&
                                                workshopCase->data == case_->data));
    case_ = workshopCase;
    if (sameAntenna) {
        if (paperSize != paper_) {
            paper_ = paperSize;
            showPrediction();
        }
        return;
    }
    paper_ = paperSize;
    refresh();
}

void PerformanceTab::setEngine(std::filesystem::path program)
{
    engine_ = std::move(program);
    refresh();
}

void PerformanceTab::refresh()
{
    std::optional<nec::Deck> deck;
    QString problem;
    std::string deckKey;
    if (!case_) {
        problem = tr("No results yet.");
    } else {
        try {
            if (!boomChosen_)
                settings_.boom = nec::DefaultDeckSettings(case_->model).boom;
            deck = nec::MakeDeck(*case_, settings_);
            // A prediction is made by the deck and the engine that ran it.
            deckKey = engine_.string() + '\n' + nec::DeckText(*deck);
        } catch (const std::exception& error) {
            problem = tr("No NEC-2 model: %1").arg(QString::fromUtf8(error.what()));
        }
    }
    offerBoom();
    deck_ = std::move(deck);
    deckProblem_ = problem;
    // Only a change of the deck makes a new prediction: the paper or a
    // workshop setting changes the page at most.
    if (deckKey.empty() || deckKey != deckKey_) {
        startTimer_->stop();
        job_.reset();
        deckKey_ = std::move(deckKey);
        stopped_ = Stop::None;
        failure_.clear();
        done_ = total_ = 0;
        prediction_ = deckKey_.empty() ? nullptr : Cached(deckKey_);
        estimate_ = deck_ ? nec::EstimatedSeconds(*deck_) : 0;
        startSoon();
    }
    showPrediction();
    showStatus();
    emit predictionChanged();
}

void PerformanceTab::offerBoom()
{
    // The tube's cost shown where it is slow, so that it is chosen knowingly.
    QString tube = tr("Tube");
    if (case_) {
        try {
            nec::DeckSettings withTube = settings_;
            withTube.boom = nec::BoomModel::Tube;
            const double seconds = nec::EstimatedSeconds(nec::MakeDeck(*case_, withTube));
            if (seconds > nec::kSlowSeconds)
                tube = tr("Tube (slow: about %1)")
                           .arg(QString::fromStdString(nec::DurationText(seconds)));
        } catch (const std::exception&) {
            // The deck's own problem is said where it is made.
        }
    }
    const QSignalBlocker block(boom_);
    if (boom_->count() == 0) {
        boom_->addItem(tr("None"), int(nec::BoomModel::None));
        boom_->addItem(tube, int(nec::BoomModel::Tube));
    }
    boom_->setItemText(1, tube);
    boom_->setCurrentIndex(boom_->findData(int(settings_.boom)));
}

void PerformanceTab::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!active_) {
        startTimer_->stop();
        if (job_)
            stop(Stop::Left);
        return;
    }
    if (stopped_ == Stop::Left)
        stopped_ = Stop::None;
    startSoon();
    showStatus();
}

void PerformanceTab::startSoon()
{
    if (active_ && deck_ && !prediction_ && !job_ && stopped_ == Stop::None && failure_.isEmpty())
        startTimer_->start();
}

void PerformanceTab::start()
{
    startTimer_->stop();
    if (!active_ || !deck_ || prediction_ || job_)
        return;
    std::filesystem::path engine = engine_;
    if (engine.empty())
        engine = nec::FindNec2c().value_or(std::filesystem::path());
    if (engine.empty() || !std::filesystem::exists(engine)) {
        failure_ = QString::fromUtf8(nec::kInstallHint);
        showStatus();
        emit predictionChanged();
        return;
    }
    stopped_ = Stop::None;
    failure_.clear();
    done_ = 0;
    total_ = static_cast<int>(deck_->frequenciesMHz.size());
    job_ = std::make_unique<PredictionJob>(
        *deck_, settings_, std::move(engine),
        [this](int done, int total) { progressed(done, total); },
        [this](std::shared_ptr<const nec::Prediction> prediction, const QString& failure) {
            finished(std::move(prediction), failure);
        },
        this);
    showStatus();
    emit predictionChanged();
}

void PerformanceTab::stop(Stop why)
{
    startTimer_->stop();
    job_.reset();
    stopped_ = why;
    showStatus();
    emit predictionChanged();
}

void PerformanceTab::progressed(int done, int total)
{
    done_ = done;
    total_ = total;
    showStatus();
}

void PerformanceTab::finished(std::shared_ptr<const nec::Prediction> prediction,
                              const QString& failure)
{
    // The job's own event called this: it goes once the event is done.
    job_.release()->deleteLater();
    if (prediction) {
        prediction_ = prediction;
        // A frequency that ran out of time may not next time.
        const bool whole =
            std::all_of(prediction->points.begin(), prediction->points.end(),
                        [](const nec::PredictedPoint& point) { return point.gainDbi.has_value(); });
        if (whole)
            Keep(deckKey_, std::move(prediction));
    } else {
        failure_ = failure;
    }
    showPrediction();
    showStatus();
    emit predictionChanged();
}

std::string PerformanceTab::heading() const
{
    return case_ ? CaseHeading(*case_) : std::string();
}

std::optional<paper::Page> PerformanceTab::plotPage() const
{
    if (!prediction_)
        return std::nullopt;
    return nec::PredictionPlotPage(*prediction_, heading(), paper_);
}

QString PerformanceTab::printProblem() const
{
    if (!deckProblem_.isEmpty())
        return deckProblem_;
    if (!prediction_)
        return tr("There is no prediction to print yet");
    return {};
}

QString PerformanceTab::copyText() const
{
    if (table_->rowCount() == 0)
        return {};
    return platform::TableText(tableView_, tableView_->selectionModel()->hasSelection());
}

void PerformanceTab::showPrediction()
{
    table_->setTable(prediction_ ? nec::PredictionTable(*prediction_) : paper::TextTable{});
    showPlot();
    // The figures' summary and NEC-2's own check of the model first, then
    // the warnings: the prediction's once it has run (the deck's and what
    // the run found, such as an average gain that fails the test).
    QStringList notes;
    if (prediction_ && deck_) {
        if (const std::string unsound = nec::UnsoundLine(*prediction_); !unsound.empty())
            notes << QString::fromStdString(unsound);
        for (const std::string& line : nec::SummaryLines(*prediction_))
            notes << QString::fromStdString(line);
    }
    if (deck_) {
        const std::vector<std::string>& warnings =
            prediction_ ? prediction_->warnings : deck_->warnings;
        for (const std::string& warning : warnings)
            notes << tr("Warning: %1").arg(QString::fromStdString(warning));
        for (const std::string& assumption : deck_->assumptions)
            notes << QString::fromStdString(assumption);
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
}

void PerformanceTab::showStatus()
{
    const int total = total_ > 0 ? total_ : (deck_ ? int(deck_->frequenciesMHz.size()) : 0);
    QString text;
    if (!deckProblem_.isEmpty()) {
        text = deckProblem_;
    } else if (job_) {
        text = tr("Predicting with nec2c: %1 of %2 frequencies").arg(done_).arg(total);
        if (estimate_ > nec::kSlowSeconds)
            text +=
                tr(" (about %1 in all)").arg(QString::fromStdString(nec::DurationText(estimate_)));
    } else if (prediction_) {
        const auto failed = std::count_if(
            prediction_->points.begin(), prediction_->points.end(),
            [](const nec::PredictedPoint& point) { return !point.gainDbi.has_value(); });
        text = tr("Predicted with nec2c at %1 frequencies").arg(prediction_->points.size());
        if (failed > 0)
            text += tr("; no results at %1 of them").arg(failed);
    } else if (!failure_.isEmpty()) {
        text = failure_;
    } else if (stopped_ == Stop::Cancelled) {
        text = tr("Cancelled. Predict runs it again.");
    } else if (stopped_ == Stop::Left) {
        text = tr("Stopped: the prediction runs while this tab is shown.");
    } else if (estimate_ > nec::kSlowSeconds) {
        text = tr("About to predict: about %1")
                   .arg(QString::fromStdString(nec::DurationText(estimate_)));
    } else {
        text = tr("The prediction runs while this tab is shown.");
    }
    status_->setText(text);
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(job_ ? done_ : (prediction_ ? total : 0));
    progress_->setVisible(job_ != nullptr);
    // The button pressed gives the keys to the one it enables, not to the
    // next control along the window.
    const bool predictHadFocus = predict_->hasFocus();
    const bool cancelHadFocus = cancel_->hasFocus();
    predict_->setEnabled(!job_ && deck_.has_value() && !prediction_);
    cancel_->setEnabled(job_ != nullptr);
    if (predictHadFocus && !predict_->isEnabled() && cancel_->isEnabled())
        cancel_->setFocus(Qt::OtherFocusReason);
    else if (cancelHadFocus && !cancel_->isEnabled() && predict_->isEnabled())
        predict_->setFocus(Qt::OtherFocusReason);
    showPlot();
}

void PerformanceTab::showPlot()
{
    // The last plot stays, dimmed, until the new one is there; what stands
    // in the way of a plot is said in its place.
    QString description;
    if (prediction_) {
        shown_ = prediction_;
        plot_->setPrediction(prediction_);
        QStringList summary;
        for (const std::string& line : nec::SummaryLines(*prediction_))
            summary << QString::fromStdString(line);
        description = summary.join(QLatin1Char('\n'));
    } else if (!deckProblem_.isEmpty() || !failure_.isEmpty()) {
        shown_.reset();
        plot_->setMessage(!deckProblem_.isEmpty() ? deckProblem_ : failure_);
        description = plot_->message();
    } else if (shown_ && (job_ || startTimer_->isActive() || stopped_ == Stop::Left)) {
        plot_->setPrediction(shown_, true);
        description = tr("Updating: the plot shown is the last prediction's.");
    } else {
        shown_.reset();
        plot_->setMessage(tr("The plot shows here once the prediction has run."));
        description = plot_->message();
    }
    plot_->setAccessibleDescription(description);
}

}  // namespace halvane
