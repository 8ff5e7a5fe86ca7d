// A page of the core's primitives on screen: white paper on grey, drawn with
// QPainter in millimetres, so that what the builder sees is what the PDF
// holds. Zoom to fit by default; the wheel and zoomIn/zoomOut zoom about a
// point, dragging moves the paper.
#pragma once

#include "core/paper/Page.hpp"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace halvane::platform {

// Paints the page's primitives with the painter's units in millimetres and
// its origin at the page's top left.
void PaintPage(QPainter& painter, const paper::Page& page);

class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // The page to show, fitted to the view; nothing shows `message` instead.
    void setPage(std::optional<paper::Page> page, const QString& message = {});
    [[nodiscard]] const std::optional<paper::Page>& page() const { return page_; }
    [[nodiscard]] const QString& message() const { return message_; }

    void zoomIn();
    void zoomOut();
    void zoomToFit();
    // Screen pixels per millimetre of paper.
    [[nodiscard]] double zoom() const { return zoom_; }
    [[nodiscard]] bool isFitted() const { return fitted_; }

    QSize sizeHint() const override { return {640, 460}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Zooms by `factor`, keeping the paper under `anchor` (widget pixels) in place.
    void zoomBy(double factor, QPointF anchor);
    [[nodiscard]] double fitZoom() const;

    std::optional<paper::Page> page_;
    QString message_;
    double zoom_ = 1.0;
    QPointF origin_;  // widget pixels of the page's top left
    bool fitted_ = true;
    std::optional<QPointF> dragFrom_;
};

}  // namespace halvane::platform
