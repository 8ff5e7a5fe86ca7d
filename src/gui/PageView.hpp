// A page of the core's primitives on screen: white paper on grey, drawn with
// QPainter in millimetres, so that what the builder sees is what the PDF
// holds. Zoom to fit by default; the wheel zooms about the pointer, and
// zoomIn/zoomOut about the pointer when it is over the view, else about the
// view's centre. A page larger than the view scrolls: scroll bars, the arrow
// keys, Page Up/Down, or dragging the paper.
#pragma once

#include "core/paper/Page.hpp"

#include <QAbstractScrollArea>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

namespace halvane::platform {

// Paints the page's primitives with the painter's units in millimetres and
// its origin at the page's top left.
void PaintPage(QPainter& painter, const paper::Page& page);

class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // The page to show; nothing shows `message` instead. A page of the size
    // shown before keeps the zoom and place; any other is fitted to the view.
    void setPage(std::optional<paper::Page> page, const QString& message = {});
    [[nodiscard]] const std::optional<paper::Page>& page() const { return page_; }
    [[nodiscard]] const QString& message() const { return message_; }

    void zoomIn();
    void zoomOut();
    void zoomToFit();
    // Screen pixels per millimetre of paper.
    [[nodiscard]] double zoom() const { return zoom_; }
    [[nodiscard]] bool isFitted() const { return fitted_; }
    // The point of the paper, in millimetres from its top left, that shows at
    // `point` of the viewport.
    [[nodiscard]] QPointF paperPointAt(QPointF point) const;

    QSize sizeHint() const override { return {640, 460}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Zooms by `factor`, keeping the paper under `anchor` (viewport pixels) in place.
    void zoomBy(double factor, QPointF anchor);
    // Where a key's zoom is anchored: the pointer over the view, else its centre.
    [[nodiscard]] QPointF keyZoomAnchor() const;
    [[nodiscard]] double fitZoom() const;
    // Puts the page's top left at `origin`, as near as keeps the paper within
    // reach, and sets the scroll bars to match.
    void placePage(QPointF origin);

    std::optional<paper::Page> page_;
    QString message_;
    double zoom_ = 1.0;
    QPointF origin_;  // viewport pixels of the page's top left
    bool fitted_ = true;
    std::optional<QPointF> dragFrom_;
    std::optional<QPointF> pointer_;  // over the viewport
    bool settingScrollBars_ = false;
};

}  // namespace halvane::platform
