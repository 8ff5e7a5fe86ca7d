// The Build window's Performance tab: what the antenna shown will do, as a
// NEC-2 model run by nec2c. The sweep runs in the background while the tab is
// shown, with its progress and Cancel, and runs again when the antenna or the
// model's settings change; a finished prediction is kept for its deck, so a
// case seen before shows at once. The plot is the core's plot model laid out
// at the view's size, with a readout of the point under its cursor; the
// figures are a table beside it for Copy and a screen reader.
#pragma once

#include "core/DesignRegistry.hpp"
#include "core/nec/NecDeck.hpp"
#include "core/nec/Prediction.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"
#include "core/workshop/Documents.hpp"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace halvane {

namespace platform {
class ModelSettings;
class PredictionPlot;
class TextTableModel;
}  // namespace platform

class PredictionJob;

class PerformanceTab : public QWidget {
    Q_OBJECT

public:
    explicit PerformanceTab(Design design, QWidget* parent = nullptr);
    ~PerformanceTab() override;

    // The antenna to predict (none: nothing to predict) and the plot's paper.
    void showCase(const std::optional<WorkshopCase>& workshopCase, paper::Paper paperSize);
    // A prediction runs only while active: the tab shown in a window shown.
    // Leaving it stops a prediction under way.
    void setActive(bool active);
    // The nec2c to run; empty for the one on the PATH.
    void setEngine(std::filesystem::path program);

    [[nodiscard]] const nec::DeckSettings& deckSettings() const { return settings_; }
    // The deck of the antenna and settings shown, or why there is none.
    [[nodiscard]] const std::optional<nec::Deck>& deck() const { return deck_; }
    [[nodiscard]] const QString& deckProblem() const { return deckProblem_; }
    // The finished prediction of that deck, or null.
    [[nodiscard]] const std::shared_ptr<const nec::Prediction>& prediction() const
    {
        return prediction_;
    }
    [[nodiscard]] std::optional<paper::Page> plotPage() const;
    [[nodiscard]] std::string heading() const;
    // Why there is no plot to print, or empty.
    [[nodiscard]] QString printProblem() const;
    [[nodiscard]] bool running() const { return job_ != nullptr; }
    [[nodiscard]] platform::PredictionPlot* plotView() const { return plot_; }
    // The selected rows of the table, or all of them, tab-separated.
    [[nodiscard]] QString copyText() const;

signals:
    // A prediction finished, started or was dropped, or the deck changed.
    void predictionChanged();

private:
    enum class Stop { None, Left, Cancelled };

    void buildControls();
    void loadSettings();
    void settingChanged();
    void refresh();
    void startSoon();
    void start();
    void stop(Stop why);
    void finished(std::shared_ptr<const nec::Prediction> prediction, const QString& failure);
    void progressed(int done, int total);
    void showPrediction();
    void showStatus();
    void showPlot();
    // Whether the builder, asked, wants a boom model that takes long.
    bool confirmSlowBoom(nec::BoomModel boom);
    void offerBoom();

    Design design_;
    std::optional<WorkshopCase> case_;
    paper::Paper paper_ = paper::Paper::A4;
    nec::DeckSettings settings_;
    bool boomChosen_ = false;  // else the design's default
    std::filesystem::path engine_;
    bool active_ = false;

    std::optional<nec::Deck> deck_;
    std::string deckKey_;  // the deck's text: the same text, the same prediction
    QString deckProblem_;
    std::shared_ptr<const nec::Prediction> prediction_;
    std::shared_ptr<const nec::Prediction> shown_;  // the plot on screen
    std::shared_ptr<platform::ModelSettings> modelSettings_;
    std::unique_ptr<PredictionJob> job_;
    Stop stopped_ = Stop::None;
    QString failure_;
    int done_ = 0;
    int total_ = 0;
    double estimate_ = 0;

    QComboBox* sides_ = nullptr;
    QComboBox* boom_ = nullptr;
    QComboBox* span_ = nullptr;
    QComboBox* points_ = nullptr;
    platform::PredictionPlot* plot_ = nullptr;
    QLabel* readout_ = nullptr;
    QTableView* tableView_ = nullptr;
    platform::TextTableModel* table_ = nullptr;
    QLabel* model_ = nullptr;
    QLabel* notes_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* predict_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* startTimer_ = nullptr;
};

}  // namespace halvane
