// The prediction's plot on screen: the core's plot model laid out in the
// widget's own rectangle with the window's font, so that it reads at any size
// and shows the figures the printed plot shows. A cursor follows the pointer,
// or Left/Right/Home/End with the focus, from one computed point to the next;
// the point it stands on is read out as the table writes it. While a new
// prediction runs the last plot stays, dimmed; where there is none, a
// message says why.
#pragma once

#include "core/nec/PlotModel.hpp"
#include "core/nec/Prediction.hpp"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvane::platform {

class PredictionPlot : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PredictionPlot(QWidget* parent = nullptr);

    // The plot of `prediction`; `stale` dims it and says it is being updated.
    void setPrediction(std::shared_ptr<const nec::Prediction> prediction, bool stale = false);
    // No plot: the message in its place.
    void setMessage(const QString& message);

    [[nodiscard]] const std::shared_ptr<const nec::Prediction>& prediction() const
    {
        return prediction_;
    }
    [[nodiscard]] bool stale() const { return stale_; }
    [[nodiscard]] const QString& message() const { return message_; }
    // The computed point under the cursor, or -1.
    [[nodiscard]] int cursorIndex() const { return cursor_; }
    void moveCursorTo(int index);
    // The cursor's point as the readout gives it; empty without a plot.
    [[nodiscard]] QString readout() const;
    // The plot as laid out at the widget's present size.
    [[nodiscard]] nec::PlotLayout layout() const;

signals:
    void readoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    [[nodiscard]] nec::PlotStyle style() const;
    void pointAt(double x);

    std::shared_ptr<const nec::Prediction> prediction_;
    std::optional<nec::PlotModel> model_;
    std::vector<std::string> readouts_;
    bool stale_ = false;
    QString message_;
    int cursor_ = -1;
};

}  // namespace halvane::platform
