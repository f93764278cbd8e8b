#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>

// The shown controls under a window that a screen reader would meet without a name: buttons,
// check and radio boxes, text fields, spin boxes, tables and their cells, pictures, tabs, and
// every widget of the window whose class is given in `alsoNamed` (self-drawn ones). Each is
// described by its role, class and object name or text, for the failure message.
inline QStringList unnamedControls(QWidget* window, const QStringList& alsoNamed = {}) {
    QStringList unnamed;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        if (!a || a->state().invisible) return;
        static const QList<QAccessible::Role> controls = {
            QAccessible::Button,      QAccessible::PushButton,   QAccessible::CheckBox,
            QAccessible::RadioButton, QAccessible::EditableText, QAccessible::SpinBox,
            QAccessible::Table,       QAccessible::Cell,         QAccessible::Graphic,
            QAccessible::PageTab,     QAccessible::ComboBox,     QAccessible::Slider};
        QObject* object = a->object();
        const bool named = object && alsoNamed.contains(object->metaObject()->className());
        if ((controls.contains(a->role()) || named) &&
            a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("role %1 %2 \"%3\"")
                           .arg(int(a->role()))
                           .arg(object ? object->metaObject()->className() : "(cell)")
                           .arg(object ? object->objectName() : a->text(QAccessible::Value));
        for (int i = 0; i < a->childCount(); ++i) walk(a->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return unnamed;
}
