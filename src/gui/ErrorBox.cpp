#include "gui/ErrorBox.hpp"

#include "core/Errors.hpp"

#include <QCoreApplication>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>

namespace halvane::platform {

namespace {

const char* const kCaptionProperty = "halvaneErrorBoxCaption";

}  // namespace

void SetErrorBoxCaption(QWidget* window, const QString& caption)
{
    window->setProperty(kCaptionProperty, caption);
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    const QString text = QString::fromStdString(ErrorBoxText(message.toStdString()));
    QString caption = parent ? parent->window()->property(kCaptionProperty).toString() : QString();
    if (caption.isEmpty())
        caption = QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The message may hold whatever the user typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowErrorBox(QWidget* parent, const std::exception& error)
{
    // Our own errors carry their whole message; what() would stop at a NUL.
    const auto* own = dynamic_cast<const Error*>(&error);
    ShowErrorBox(parent,
                 own ? QString::fromStdString(own->message()) : QString::fromUtf8(error.what()));
}

}  // namespace halvane::platform
