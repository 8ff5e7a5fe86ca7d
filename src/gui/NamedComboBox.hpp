// A combo box as a screen reader should meet it: named by the name it was
// given (its label's text), with its current choice as its value. Qt on Linux
// names a plain combo box by its current choice whatever name it was given,
// so that a box reads out as "A4" where "Paper" was meant. And as the
// keyboard should meet it: Esc on its open list closes the list, never the
// window's own Esc shortcut, which Qt would otherwise let take the key first.
#pragma once

#include <QComboBox>

namespace halvane::platform {

class NamedComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit NamedComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace halvane::platform
