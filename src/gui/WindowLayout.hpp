// Windows here are laid out in pixels at 96 per inch, from tables: each
// control's name, caption, place and alignment. Qt scales the logical pixels
// to the screen, so the tables hold at any screen scale.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <span>

class QWidget;
class QPushButton;

namespace halvane::platform {

class AutoSizeLabel;

enum class Align { Left, Right, Centre };

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct LabelSpec {
    const char* name;
    const char* caption;
    Place box;
    Align align = Align::Left;
};

// The window's outer size includes a frame of this many pixels in all
// (a 4-pixel border on each side and a 19-pixel title bar).
inline constexpr QSize kFrameAllowance{8, 27};

// Caption, outer size and screen place of a top-level window.
void PlaceWindow(QWidget* window, const QString& caption, QPoint screenPosition, QSize outerSize);

// "MS Sans Serif" at the given pixel height where the desktop has it, else
// the nearest sans serif of about the same width.
QFont SansFont(int pixelHeight);
// The underlined title font, "Comic Sans MS" 16 pixels or its look-alike.
QFont TitleFont();

AutoSizeLabel* AddLabel(QWidget* parent, const LabelSpec& layout);
void AddLabels(QWidget* parent, std::span<const LabelSpec> specs);

void SetPlace(QWidget* widget, const Place& box);

// Chains the tab order through the widgets in the given order; a radio
// group takes part through its buttons.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace halvane::platform
