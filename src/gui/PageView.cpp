#include "gui/PageView.hpp"

#include "core/paper/TextMetrics.hpp"
#include "gui/FocusRing.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace halvane::platform {

namespace {

constexpr double kMargin = 12;  // pixels of grey around the fitted paper
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 60;
constexpr double kStep = 1.25;
// Text is set at this many font units to the millimetre and scaled down, since
// a font's pixel size is whole and a text a few millimetres high would be
// rounded beyond recognition.
constexpr double kTextUnitsPerMillimetre = 100;

QColor ColourOf(const paper::Colour& colour)
{
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue));
}

QPen PenOf(const std::optional<paper::Stroke>& stroke)
{
    // A width of 0 draws nothing, as in the PDF: it is not a hairline.
    if (!stroke || stroke->width <= 0)
        return Qt::NoPen;
    QPen pen(ColourOf(stroke->colour), stroke->width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!stroke->dash.empty()) {
        QList<qreal> pattern;
        for (double length : stroke->dash)
            pattern << length / stroke->width;
        if (pattern.size() % 2 != 0)
            pattern << pattern;  // Qt wants on and off in pairs
        pen.setDashPattern(pattern);
    }
    return pen;
}

QFont PageFont(const paper::Text& text)
{
    // The metric twins of the PDF's Helvetica first, so lines keep their length.
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Helvetica"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(
        1, static_cast<int>(
               std::lround(text.size * paper::kMillimetresPerPoint * kTextUnitsPerMillimetre))));
    font.setBold(text.weight == paper::Weight::Bold);
    font.setKerning(false);
    return font;
}

void Paint(QPainter& painter, const paper::Line& line)
{
    painter.setPen(PenOf(line.stroke));
    painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
}

void Paint(QPainter& painter, const paper::Rectangle& rectangle)
{
    const QRectF box(rectangle.topLeft.x, rectangle.topLeft.y, rectangle.width, rectangle.height);
    if (rectangle.fill)
        painter.fillRect(box, ColourOf(*rectangle.fill));
    painter.setPen(PenOf(rectangle.stroke));
    painter.setBrush(Qt::NoBrush);
    if (rectangle.stroke)
        painter.drawRect(box);
}

void Paint(QPainter& painter, const paper::Circle& circle)
{
    const QPointF centre(circle.centre.x, circle.centre.y);
    painter.setPen(PenOf(circle.stroke));
    painter.setBrush(circle.fill ? QBrush(ColourOf(*circle.fill)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(centre, circle.radius, circle.radius);
}

void Paint(QPainter& painter, const paper::Text& text)
{
    // The text the PDF shows, in the box the core measured and laid out:
    // whatever font the system has, the preview's texts stand where the
    // printed ones do and never run into their neighbours.
    const QFont font = PageFont(text);
    const std::string shown = paper::ShownText(text.text);
    const QString string = QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    const paper::Box box = paper::TextBox(text);
    const double drawn = QFontMetricsF(font).horizontalAdvance(string) / kTextUnitsPerMillimetre;
    const double stretch = drawn > 0 ? (box.right - box.left) / drawn : 1.0;
    painter.save();
    painter.translate(box.left, text.position.y);
    painter.scale(stretch / kTextUnitsPerMillimetre, 1 / kTextUnitsPerMillimetre);
    painter.setFont(font);
    painter.setPen(ColourOf(text.colour));
    painter.drawText(QPointF(0, 0), string);
    painter.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const paper::Page& page)
{
    for (const paper::Primitive& primitive : page.primitives)
        std::visit([&painter](const auto& shape) { Paint(painter, shape); }, primitive);
}

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Over the grey round the fitted paper.
    ShowFocusRing(this);
    // The pointer is followed so that the zoom keys can zoom about it.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::OpenHandCursor);
    setMinimumSize(200, 150);
    setToolTip(
        tr("Wheel or Ctrl++ / Ctrl+\u2212 to zoom, drag or the arrow keys to move, "
           "Ctrl+0 to fit"));
}

void PageView::setPage(std::optional<paper::Page> page, const QString& message)
{
    // A page of the same size stays at the zoom and place the builder chose.
    const bool sameSize = page && page_ && page->size() == page_->size();
    page_ = std::move(page);
    message_ = message;
    if (!sameSize || fitted_)
        zoomToFit();
    else
        placePage(origin_);
    viewport()->update();
}

double PageView::fitZoom() const
{
    if (!page_)
        return 1.0;
    const paper::Size size = page_->size();
    const QSize area = viewport()->size();
    const double zoom = std::min((area.width() - 2 * kMargin) / size.width,
                                 (area.height() - 2 * kMargin) / size.height);
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

void PageView::zoomToFit()
{
    fitted_ = true;
    zoom_ = fitZoom();
    if (page_) {
        const paper::Size size = page_->size();
        const QSize area = viewport()->size();
        placePage(QPointF((area.width() - size.width * zoom_) / 2,
                          (area.height() - size.height * zoom_) / 2));
    } else {
        placePage({});
    }
    viewport()->update();
}

void PageView::zoomIn()
{
    zoomBy(kStep, keyZoomAnchor());
}

void PageView::zoomOut()
{
    zoomBy(1 / kStep, keyZoomAnchor());
}

QPointF PageView::keyZoomAnchor() const
{
    if (pointer_ && viewport()->rect().contains(pointer_->toPoint()))
        return *pointer_;
    return QRectF(viewport()->rect()).center();
}

QPointF PageView::paperPointAt(QPointF point) const
{
    return (point - origin_) / zoom_;
}

void PageView::zoomBy(double factor, QPointF anchor)
{
    if (!page_)
        return;
    const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    // The paper point under the anchor stays under it.
    const QPointF origin = anchor - (anchor - origin_) * (zoom / zoom_);
    zoom_ = zoom;
    fitted_ = false;
    placePage(origin);
    viewport()->update();
}

void PageView::placePage(QPointF origin)
{
    const QSize area = viewport()->size();
    const paper::Size size = page_ ? page_->size() : paper::Size{};
    // On each axis the paper and its margin either fill the view, leaving
    // no grey beyond the margin, or lie wholly within it.
    const auto clamp = [](double at, double length, int view) {
        const double start = kMargin;
        const double end = view - length - kMargin;
        return std::clamp(at, std::min(start, end), std::max(start, end));
    };
    if (page_)
        origin_ = QPointF(clamp(origin.x(), size.width * zoom_, area.width()),
                          clamp(origin.y(), size.height * zoom_, area.height()));
    else
        origin_ = origin;

    // A scroll bar's value is how far the paper's margin has gone past the
    // view's edge; it shows only where the paper is larger than the view.
    settingScrollBars_ = true;
    const auto set = [](QScrollBar* bar, double at, double length, int view) {
        // Less than a hundredth of a pixel over is the rounding of a fitted zoom.
        const int overhang = std::max(0, int(std::ceil(length + 2 * kMargin - view - 0.01)));
        bar->setRange(0, overhang);
        bar->setPageStep(std::max(1, view));
        bar->setSingleStep(std::max(1, view / 20));
        bar->setValue(int(std::lround(kMargin - at)));
    };
    set(horizontalScrollBar(), origin_.x(), page_ ? size.width * zoom_ : 0, area.width());
    set(verticalScrollBar(), origin_.y(), page_ ? size.height * zoom_ : 0, area.height());
    settingScrollBars_ = false;
}

void PageView::scrollContentsBy(int, int)
{
    if (settingScrollBars_ || !page_)
        return;
    // Moved by a scroll bar or a key: the paper follows along the axes that scroll.
    QPointF origin = origin_;
    if (horizontalScrollBar()->maximum() > 0)
        origin.setX(kMargin - horizontalScrollBar()->value());
    if (verticalScrollBar()->maximum() > 0)
        origin.setY(kMargin - verticalScrollBar()->value());
    fitted_ = false;
    placePage(origin);
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!page_) {
        painter.setPen(Qt::white);
        painter.drawText(viewport()->rect().adjusted(20, 20, -20, -20),
                         Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    const paper::Size size = page_->size();
    const QRectF paper(origin_, QSizeF(size.width * zoom_, size.height * zoom_));
    painter.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(paper, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(paper);
    painter.translate(origin_);
    painter.scale(zoom_, zoom_);
    PaintPage(painter, *page_);
}

void PageView::resizeEvent(QResizeEvent*)
{
    if (fitted_)
        zoomToFit();
    else
        placePage(origin_);
}

void PageView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(kStep, steps), event->position());
    event->accept();
}

bool PageView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        pointer_.reset();
    return QAbstractScrollArea::viewportEvent(event);
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && page_) {
        dragFrom_ = event->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position();
    if (dragFrom_) {
        fitted_ = false;
        placePage(origin_ + event->position() - *dragFrom_);
        dragFrom_ = event->position();
        viewport()->update();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragFrom_ && event->button() == Qt::LeftButton) {
        dragFrom_.reset();
        viewport()->setCursor(Qt::OpenHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

}  // namespace halvane::platform
