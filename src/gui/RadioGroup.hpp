// A captioned box of radio buttons with one selected item, reporting a
// change of selection as one click.
#pragma once

#include "gui/WindowLayout.hpp"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace halvane::platform {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
               const Place& box);

    [[nodiscard]] int itemIndex() const;
    // Selects an item without reporting a click.
    void setItemIndex(int index);

    [[nodiscard]] int count() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] QRadioButton* item(int index) const;

signals:
    // The user changed the selection.
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeItems();

    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
};

}  // namespace halvane::platform
