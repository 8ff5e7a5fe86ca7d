/*
 * Installs an accessibility factory once per process. The factory gives each NamedComboBox its own
 * QAccessibleWidget with the ComboBox role, so the name comes from QAccessibleWidget while the
 * value is the box's current text. That interface exposes the drop-down list, and the line edit
 * when the box is editable, as children, and it toggles the popup for the press and show-menu
 * actions. While the list is open, the box filters the list view so that it can claim Esc before
 * any shortcut does.
 */
#include "gui/NamedComboBox.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace halvane::platform {

namespace {

class NamedComboBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    [[nodiscard]] QComboBox* box() const { return static_cast<QComboBox*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        // An editable box reports what is typed in its field, which may match no item; otherwise
        // it reports the chosen item's text.
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The list it drops down, and the field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    // The indices agree with child(): 0 is the list view, 1 is the line edit only while the box is
    // editable, and anything else gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == box()->view())
            return 0;
        if (child && box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        // Both actions toggle the popup: an open list is closed, a closed one is opened.
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
};

QAccessibleInterface* NamedComboBoxFactory(const QString& className, QObject* object)
{
    // Any other class name is left to other factories or to Qt's own interfaces.
    if (className != QLatin1String(NamedComboBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<NamedComboBox*>(object);
    return box ? new NamedComboBoxAccessible(box) : nullptr;
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent)
{
    // The static lambda runs only once, however many boxes are built, so the factory is installed
    // a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&NamedComboBoxFactory);
        return true;
    }();
    (void)installed;
}

void NamedComboBox::showPopup()
{
    // The list has the keyboard while it is open; installing twice is harmless.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

bool NamedComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Claimed before any shortcut sees it, Esc reaches the list, which closes.
    if (watched == view() && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        event->accept();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace halvane::platform
