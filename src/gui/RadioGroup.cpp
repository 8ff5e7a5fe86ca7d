/*
 * Builds one QRadioButton per item, registered in a QButtonGroup under its position, so the
 * checked id is the item index. Buttons are placed by hand in equal rows inside the box's contents
 * rect and placed again on resize, font or style change. The first item starts checked. Only a
 * button turning on emits clicked, so a change of selection, which toggles two buttons, gives one
 * signal; setItemIndex blocks the group, so choosing in code gives none.
 */
#include "gui/RadioGroup.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace halvane::platform {

namespace {

// Where the buttons sit inside the box: one row each, in the area inside the
// frame (the style decides how much the caption takes).
constexpr int kItemLeft = 8;
constexpr int kItemRightMargin = 4;

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const char* name, const QString& caption,
                       const QStringList& items, const Place& box)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name));
    SetPlace(this, box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Each button is named after the box and its position, e.g. the box's name followed by
        // "Item0".
        button->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        buttons_->addButton(button, i);
        items_.push_back(button);
    }
    placeItems();
    // Checked before the toggle connection exists, so this first selection emits nothing.
    if (!items_.empty())
        items_.front()->setChecked(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit clicked();
    });
}

void RadioGroup::placeItems()
{
    const QRect inside = contentsRect();
    // Rows share the contents height: 60 px and 3 items give 20 px rows. The max keeps an empty
    // box from dividing by zero.
    const int rowHeight = inside.height() / std::max(1, count());
    for (int i = 0; i < count(); ++i)
        items_[static_cast<std::size_t>(i)]->setGeometry(kItemLeft, inside.top() + i * rowHeight,
                                                         width() - kItemLeft - kItemRightMargin,
                                                         rowHeight);
}

void RadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeItems();
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeItems();
}

int RadioGroup::itemIndex() const
{
    // -1 when no button is checked.
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    const QSignalBlocker blocker(buttons_);
    // An index out of range is ignored and the selection stays.
    if (index >= 0 && index < count())
        items_[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace halvane::platform
