/*
 * Draws a prediction's plot model in the viewport by turning the core's paper primitives (lines,
 * rectangles, circles, text) into QPainter calls, with text measured in the widget's own font so
 * the core's layout matches the glyphs painted. setPrediction builds the plot model and one
 * readout string per computed point and puts the cursor on the point nearest f0; setMessage drops
 * all of that and shows text instead. The cursor is an index into the readouts, moved by keys, by
 * the pointer (through the nearest laid-out x) or by moveCursorTo, and each move repaints and
 * emits readoutChanged. The layout is worked out again from the viewport size on every paint and
 * every pointer lookup.
 */
#include "gui/PredictionPlotWidget.hpp"

#include "core/nec/PredictionPlot.hpp"
#include "gui/FocusRing.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvane::platform {

namespace {

// Paper colours hold each channel as a fraction from 0 to 1, handed to Qt as floats.
QColor ColourOf(const paper::Colour& colour)
{
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue));
}

QPen PenOf(const std::optional<paper::Stroke>& stroke)
{
    // A missing stroke, or one of zero or negative width, draws no outline at all.
    if (!stroke || stroke->width <= 0)
        return Qt::NoPen;
    QPen pen(ColourOf(stroke->colour), stroke->width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!stroke->dash.empty()) {
        QList<qreal> pattern;
        // Qt measures dash lengths in pen widths, so paper lengths are divided by the width: a
        // stroke 2 wide with dash {6, 2} becomes {3, 1}.
        for (double length : stroke->dash)
            pattern << length / stroke->width;
        // Qt wants dash and gap in pairs; an odd pattern is appended to itself, so {3} becomes {3,
        // 3} and {3, 1, 2} becomes {3, 1, 2, 3, 1, 2}.
        if (pattern.size() % 2 != 0)
            pattern << pattern;
        pen.setDashPattern(pattern);
    }
    return pen;
}

// Works on a copy of the window's font, so only size and boldness change; any weight but Bold
// comes out regular.
QFont FontAt(QFont font, double points, paper::Weight weight = paper::Weight::Regular)
{
    font.setPointSizeF(points);
    font.setBold(weight == paper::Weight::Bold);
    return font;
}

}  // namespace

// Nothing scrolls here, so both scroll bars are off. Mouse tracking on the viewport lets the
// cursor follow the pointer without a button held.
PredictionPlot::PredictionPlot(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    ShowFocusRing(this);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setMinimumSize(200, 150);
    setToolTip(tr("Point at the plot, or Left/Right/Home/End, to read a frequency's figures"));
}

void PredictionPlot::setPrediction(std::shared_ptr<const nec::Prediction> prediction, bool stale)
{
    // The same pointer given again keeps model, readouts and cursor, so marking the shown plot
    // stale while a new run goes does not move the cursor.
    const bool same = prediction == prediction_;
    prediction_ = std::move(prediction);
    // Stale is never set without a prediction to dim.
    stale_ = stale && prediction_;
    message_.clear();
    if (!same) {
        model_.reset();
        readouts_.clear();
        cursor_ = -1;
        if (prediction_) {
            model_ = nec::PredictionPlotModel(*prediction_);
            readouts_ = nec::PointReadouts(*prediction_);
            // The cursor starts at f0, the figure a builder looks for first.
            int nearest = -1;
            // The first point with the smallest distance to f0 wins: points 10.0, 10.5, 11.0 GHz
            // with f0 10.4 give index 1. With no points the cursor stays -1.
            for (std::size_t i = 0; i < prediction_->points.size(); ++i)
                if (nearest < 0 ||
                    std::abs(prediction_->points[i].frequencyGHz - prediction_->f0GHz) <
                        std::abs(prediction_->points[std::size_t(nearest)].frequencyGHz -
                                 prediction_->f0GHz))
                    nearest = int(i);
            cursor_ = nearest;
        }
    }
    viewport()->update();
    // Emitted even when the readout text is unchanged, so listeners learn of the stale wording.
    emit readoutChanged(readout());
}

void PredictionPlot::setMessage(const QString& message)
{
    prediction_.reset();
    model_.reset();
    readouts_.clear();
    cursor_ = -1;
    stale_ = false;
    message_ = message;
    viewport()->update();
    emit readoutChanged(readout());
}

void PredictionPlot::moveCursorTo(int index)
{
    if (readouts_.empty())
        return;
    // Out-of-range indexes are clamped: 99 with 40 readouts gives 39. An unchanged cursor neither
    // repaints nor signals.
    index = std::clamp(index, 0, int(readouts_.size()) - 1);
    if (index == cursor_)
        return;
    cursor_ = index;
    viewport()->update();
    emit readoutChanged(readout());
}

QString PredictionPlot::readout() const
{
    if (cursor_ < 0 || cursor_ >= int(readouts_.size()))
        return {};
    const QString line = QString::fromStdString(readouts_[std::size_t(cursor_)]);
    // While stale, the line is marked as belonging to the last prediction.
    return stale_ ? tr("Updating; the last prediction: %1").arg(line) : line;
}

// The callbacks measure with the window's font, so the core's layout leaves exactly the room the
// painted text takes; titles are the same size as body text.
nec::PlotStyle PredictionPlot::style() const
{
    nec::PlotStyle style;
    const QFont base = font();
    // A font set in pixels reports a point size of -1; 9 points is used then.
    style.textPoints = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    style.titlePoints = style.textPoints;
    style.lineUnit = 1.0;
    style.width = [base](const std::string& text, double points, paper::Weight weight) {
        return QFontMetricsF(FontAt(base, points, weight))
            .horizontalAdvance(QString::fromStdString(text));
    };
    style.metrics = [base](double points) {
        const QFontMetricsF metrics(FontAt(base, points));
        return paper::VerticalMetrics{metrics.ascent(), metrics.descent(), metrics.capHeight()};
    };
    return style;
}

nec::PlotLayout PredictionPlot::layout() const
{
    if (!model_)
        return {};
    const QSize size = viewport()->size();
    // The inset keeps the plot clear of the focus ring drawn round the widget, with 4 more pixels
    // to spare.
    const double inset = kFocusRingWidth + 4.0;
    return nec::LayOutPlot(*model_, {inset, inset, size.width() - inset, size.height() - inset},
                           style());
}

void PredictionPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a model the message is centred and wrapped, 12 px in from each edge.
    if (!model_) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12),
                         Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    const nec::PlotLayout plot = layout();
    // Every primitive of a stale plot is painted at 0.3 opacity.
    if (stale_)
        painter.setOpacity(0.3);
    for (const paper::Primitive& primitive : plot.primitives) {
        if (const auto* line = std::get_if<paper::Line>(&primitive)) {
            painter.setPen(PenOf(line->stroke));
            painter.drawLine(QPointF(line->from.x, line->from.y), QPointF(line->to.x, line->to.y));
        } else if (const auto* box = std::get_if<paper::Rectangle>(&primitive)) {
            const QRectF r(box->topLeft.x, box->topLeft.y, box->width, box->height);
            // Fill goes down before the outline, and the brush is cleared so drawRect outlines
            // without filling again.
            if (box->fill)
                painter.fillRect(r, ColourOf(*box->fill));
            painter.setPen(PenOf(box->stroke));
            painter.setBrush(Qt::NoBrush);
            if (box->stroke)
                painter.drawRect(r);
        } else if (const auto* circle = std::get_if<paper::Circle>(&primitive)) {
            painter.setPen(PenOf(circle->stroke));
            painter.setBrush(circle->fill ? QBrush(ColourOf(*circle->fill)) : QBrush(Qt::NoBrush));
            painter.drawEllipse(QPointF(circle->centre.x, circle->centre.y), circle->radius,
                                circle->radius);
        } else if (const auto* text = std::get_if<paper::Text>(&primitive)) {
            const QFont f = FontAt(font(), text->size, text->weight);
            const QString string = QString::fromStdString(text->text);
            const double w = QFontMetricsF(f).horizontalAdvance(string);
            // Start begins at x, Middle centres on x, and any other anchor ends at x; y is the
            // text's baseline.
            const double x = text->anchor == paper::Anchor::Start    ? text->position.x
                             : text->anchor == paper::Anchor::Middle ? text->position.x - w / 2
                                                                     : text->position.x - w;
            painter.setFont(f);
            painter.setPen(ColourOf(text->colour));
            painter.drawText(QPointF(x, text->position.y), string);
        }
    }
    // Full opacity again for the cursor and the badge.
    painter.setOpacity(1.0);
    // The cursor line shows only on a current plot and only for an index among the laid-out
    // points. Its width is 2 px at 96 dpi and scales up with the DPI: 144 dpi gives 3.
    if (cursor_ >= 0 && cursor_ < int(plot.pointX.size()) && !stale_) {
        QPen pen(palette().color(QPalette::Highlight), 2 * std::max(1.0, logicalDpiY() / 96.0));
        painter.setPen(pen);
        const double x = plot.pointX[std::size_t(cursor_)];
        painter.drawLine(QPointF(x, plot.frame.top), QPointF(x, plot.frame.bottom));
    }
    if (stale_) {
        const QString text = tr("updating");
        QFont f = font();
        f.setBold(true);
        painter.setFont(f);
        const QFontMetricsF metrics(f);
        // The badge is the text's width plus one line height wide and 1.6 line heights tall,
        // centred in the plot frame, filled with Base so it reads over the dimmed plot.
        const QRectF box(0, 0, metrics.horizontalAdvance(text) + metrics.height(),
                         metrics.height() * 1.6);
        const QRectF placed =
            box.translated((plot.frame.left + plot.frame.right - box.width()) / 2,
                           (plot.frame.top + plot.frame.bottom - box.height()) / 2);
        painter.setPen(palette().color(QPalette::Text));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRect(placed);
        painter.drawText(placed, Qt::AlignCenter, text);
    }
}

void PredictionPlot::keyPressEvent(QKeyEvent* event)
{
    // Only unmodified keys with readouts move the cursor; all others go to the base class, so Tab
    // and shortcuts still work. From -1, both Left and Right land on 0.
    if (!readouts_.empty() && event->modifiers() == Qt::NoModifier) {
        const int last = int(readouts_.size()) - 1;
        switch (event->key()) {
            case Qt::Key_Left: moveCursorTo(std::max(0, cursor_ - 1)); return;
            case Qt::Key_Right: moveCursorTo(std::min(last, cursor_ + 1)); return;
            case Qt::Key_Home: moveCursorTo(0); return;
            case Qt::Key_End: moveCursorTo(last); return;
            default: break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PredictionPlot::pointAt(double x)
{
    const nec::PlotLayout plot = layout();
    int nearest = -1;
    // Ties keep the earlier point; with no laid-out points the cursor is left alone.
    for (std::size_t i = 0; i < plot.pointX.size(); ++i)
        if (nearest < 0 ||
            std::abs(plot.pointX[i] - x) < std::abs(plot.pointX[std::size_t(nearest)] - x))
            nearest = int(i);
    if (nearest >= 0)
        moveCursorTo(nearest);
}

void PredictionPlot::mouseMoveEvent(QMouseEvent* event)
{
    pointAt(event->position().x());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PredictionPlot::mousePressEvent(QMouseEvent* event)
{
    // A click takes the focus so the arrow keys work next, and is accepted so it goes no further.
    setFocus(Qt::MouseFocusReason);
    pointAt(event->position().x());
    event->accept();
}

bool PredictionPlot::viewportEvent(QEvent* event)
{
    // Nothing scrolls: the wheel is left to the window.
    if (event->type() == QEvent::Wheel)
        return false;
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace halvane::platform
