// A label that sizes itself to its text, as the windows' tables expect: a
// right-aligned label keeps its right edge, so a column of values lines up
// whatever the text; a left-aligned one keeps its left edge; a centred one
// keeps its laid-out box.
#pragma once

#include "gui/WindowLayout.hpp"

#include <QLabel>

namespace halvane::platform {

class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    AutoSizeLabel(QWidget* parent, const LabelSpec& layout);

    // Refits at once. QLabel::setText is not virtual, so a change made
    // through a QLabel pointer is caught when the label is next painted.
    void setText(const QString& text);

    // A value label is read out with what it is: "Boom CF: 0.0000" or
    // "D03 position: 196.8 mm", always with its current text.
    void setSpokenCaption(const QString& caption, const QString& unit);
    [[nodiscard]] QString spokenText() const;

    [[nodiscard]] Align anchor() const { return align_; }
    // The edge that stays put: the right edge of a right-aligned label.
    [[nodiscard]] int anchorRight() const { return box_.left + box_.width; }
    // The place the layout table gives it.
    [[nodiscard]] const Place& laidOut() const { return box_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();
    void fit();

    Place box_;
    Align align_;
    bool fitPending_ = false;
    QString knownText_;  // the text last given through setText
    QString spokenCaption_;
    QString spokenUnit_;
};

}  // namespace halvane::platform
