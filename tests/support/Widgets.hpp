// Helpers for driving the real windows in tests.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace halvane::testing {

// The objectNames under `root`, for a failure message.
QStringList ObjectNames(const QObject* root);

// Finds the child of `root` with this objectName, or fails the test listing
// the names that exist.
template <class T = QWidget>
T* Find(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named '"
                      << name.toStdString() << "'; there are: "
                      << ObjectNames(root).join(QStringLiteral(", ")).toStdString();
    return found;
}

// What a modal error box showed.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs `action`; a modal message box that it opens is read and closed with
// its first button, so it never blocks the test.
std::optional<SeenBox> RunClosingErrorBox(const std::function<void()>& action);

}  // namespace halvane::testing
