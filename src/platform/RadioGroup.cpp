/*
 * Builds a captioned box of radio buttons, one per item, stacked in equal rows below the caption,
 * with the first one checked. A QButtonGroup owned by the box keeps the buttons exclusive and
 * numbers each by its place in the list, so the checked id is the chosen index. The box emits
 * clicked whenever a button becomes checked, except through setItemIndex, which blocks the group's
 * signals while it checks.
 */
#include "platform/RadioGroup.hpp"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace halvane::platform {

namespace {

// Where the buttons sit inside the box: below the caption, one row each.
constexpr int kItemLeft = 8;
constexpr int kItemsTop = 15;
constexpr int kItemsBottomMargin = 4;
constexpr int kItemRightMargin = 4;

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const char* name, const QString& caption,
                       const QStringList& items, const Place& box)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name));
    SetPlace(this, box);
    // The rows share the space under the caption; for example, a 79-pixel box with 3 items gives
    // (79 - 15 - 4) / 3 = 20 pixels a row. max(1, …) avoids dividing by zero for an empty list.
    const int rowHeight =
        (box.height - kItemsTop - kItemsBottomMargin) / std::max(1, int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Names such as "MeasurementGroupItem1" come from the group's own name and the index.
        button->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        button->setGeometry(kItemLeft, kItemsTop + i * rowHeight,
                            box.width - kItemLeft - kItemRightMargin, rowHeight);
        buttons_->addButton(button, i);
        items_.push_back(button);
    }
    // With no items nothing is checked, and itemIndex then gives -1.
    if (!items_.empty())
        items_.front()->setChecked(true);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // idToggled fires for the button unchecked as well as for the one checked, so this test
        // makes one change emit once.
        if (checked)
            emit clicked();
    });
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    const QSignalBlocker blocker(buttons_);
    // An index out of range is ignored and leaves the choice as it was.
    if (index >= 0 && index < count())
        items_[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    // Gives nullptr for an index out of range.
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace halvane::platform
