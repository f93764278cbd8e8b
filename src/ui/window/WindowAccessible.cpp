/*
 * Presents a window that draws its own controls to assistive technology as a window with one child
 * for each control. Qt asks the factory for the window's interface, which registers the children
 * and hands them out by index. The children store no state: each query works out fresh facts from
 * the host, and changes asked for go back to the host. The announcer works the other way,
 * comparing the facts with those it last told and sending events for the differences. Child
 * indexes are the WindowControl values throughout, so the two must stay in step.
 */
#include "ui/window/WindowAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One control of the window. It has no object of its own: the window draws it.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleActionInterface {
public:
    ControlAccessible(QWidget* window, WindowControlsHost& host, WindowControl control)
        : m_window(window), m_host(host), m_control(control) {}

    bool isValid() const override { return m_window; }
    // With no QObject behind it, a control is reached through its registered interface, and events
    // about it are built from that interface rather than from an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_window);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const ControlFacts f = facts();
        switch (t) {
            case QAccessible::Name:
                return f.name;
            case QAccessible::Description:
                return f.description;
            case QAccessible::Value:
                return f.value ? QString::number(f.value->current) : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_window) return {};
        // controlRect gives window coordinates, while accessibility clients expect screen ones.
        // WindowAccessible::childAt makes the opposite conversion.
        const QRect r = controlRect(m_control);
        return QRect(m_window->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return facts().role; }
    QAccessible::State state() const override {
        const ControlFacts f = facts();
        QAccessible::State s;
        s.invisible = !m_window || !m_window->isVisible();
        s.disabled = !f.available;
        s.focusable = m_control != WindowControl::Readout;
        // The host can name a focused control while another window is active, so the window must
        // have the focus too.
        s.focused =
            s.focusable && m_window && m_window->hasFocus() && m_host.focusedControl() == m_control;
        s.checkable = f.checkable;
        s.checked = f.checked;
        s.readOnly = m_control == WindowControl::Readout;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class inherits both interfaces, but a control offers only what it supports: the
        // value interface if it has a value target, the action interface if it has a button zone.
        // The static casts matter because each base sits at its own address within the object, and
        // the caller uses the returned pointer as that base.
        if (type == QAccessible::ValueInterface && valueTarget(m_control))
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface && buttonZone(m_control))
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Value interface.
    QVariant currentValue() const override { return value().current; }
    void setCurrentValue(const QVariant& v) override {
        const ControlValue range = value();
        bool isNumber = false;
        const double asked = v.toDouble(&isNumber);
        // What is no number (NaN, an infinity, a text) changes nothing; beyond the range is
        // its end, in between the nearest whole value.
        if (!facts().available || !isNumber || !std::isfinite(asked)) return;
        // Clamping comes before rounding, so a huge number never reaches the conversion to int.
        // With a range of 0 to 100, 140 becomes 100 and 49.6 becomes 50.
        const double wanted = std::clamp(asked, double(range.minimum), double(range.maximum));
        m_host.setControlValue(m_control, int(std::lround(wanted)));
    }
    QVariant maximumValue() const override { return value().maximum; }
    QVariant minimumValue() const override { return value().minimum; }
    QVariant minimumStepSize() const override { return 1; }

    // Action interface: the press, and for the two that keep a state also the toggle.
    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (facts().checkable) names << toggleAction();
        return names;
    }
    void doAction(const QString& name) override {
        // Press and toggle both end in the same host call; any other name is ignored.
        if (name == pressAction() || name == toggleAction()) m_host.pressControl(m_control);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ControlFacts facts() const { return controlFacts(m_control, m_host.controlsState()); }
    // A control without a value falls back to a default ControlValue, so the value getters need no
    // check of their own.
    ControlValue value() const { return facts().value.value_or(ControlValue{}); }

    // Clears itself when the widget is destroyed, which turns isValid() false for a client still
    // holding this interface.
    QPointer<QWidget> m_window;
    WindowControlsHost& m_host;
    WindowControl m_control;
};

// The window: named by its title, the controls its children.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, WindowControlsHost& host)
        : QAccessibleWidget(window, QAccessible::Window), m_host(host) {
        for (int c = 0; c < windowControlCount; ++c) {
            auto* control = new ControlAccessible(window, host, WindowControl(c));
            // Registration hands the new object to Qt's accessibility cache. Only the id is kept
            // here, and the destructor gives it back so that the cache deletes the control.
            m_ids[size_t(c)] = QAccessible::registerAccessibleInterface(control);
        }
    }
    ~WindowAccessible() override {
        for (QAccessible::Id id : m_ids) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return windowControlCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= windowControlCount) return nullptr;
        return QAccessible::accessibleInterface(m_ids[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares pointers with the registered interfaces, so only this window's own children are
        // found; anything else gives -1.
        for (int c = 0; c < windowControlCount; ++c)
            if (QAccessible::accessibleInterface(m_ids[size_t(c)]) == child) return c;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
        // Where rectangles overlap, the control with the lowest index wins.
        for (int c = 0; c < windowControlCount; ++c)
            if (controlRect(WindowControl(c)).contains(p)) return child(c);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const std::optional<WindowControl> focused = m_host.focusedControl();
        return focused && widget()->hasFocus() ? child(int(*focused)) : nullptr;
    }

private:
    WindowControlsHost& m_host;
    std::array<QAccessible::Id, windowControlCount> m_ids{};
};

QAccessibleInterface* windowAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* host = dynamic_cast<WindowControlsHost*>(object);
    // Null tells Qt that this factory does not handle the object, which leaves ordinary widgets to
    // the other factories. Only a widget that also implements WindowControlsHost gets this
    // interface.
    return widget && host ? new WindowAccessible(widget, *host) : nullptr;
}

}  // namespace

void installWindowAccessibility() {
    // The static's initializer runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void ControlsAnnouncer::announceChanges() {
    if (!QAccessible::isActive()) {
        m_told.reset();  // told again from scratch once someone listens
        return;
    }
    const ControlsFacts now = allControlFacts(m_host.controlsState());
    // The first call with a listener only records the facts as a baseline; events start with the
    // next difference.
    if (!m_told) {
        m_told = now;
        return;
    }
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_window);
    for (const ControlChange& change : changesBetween(*m_told, now)) {
        QAccessibleInterface* control = window ? window->child(int(change.control)) : nullptr;
        if (!control) continue;
        const ControlFacts& facts = now[size_t(change.control)];
        switch (change.kind) {
            case ControlChange::Kind::Value: {
                // The event needs a number, so a control that has lost its value is reported with
                // 0.
                QAccessibleValueChangeEvent event(control, facts.value ? facts.value->current : 0);
                QAccessible::updateAccessibility(&event);
                break;
            }
            case ControlChange::Kind::Name: {
                QAccessibleEvent event(control, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
                break;
            }
            case ControlChange::Kind::State: {
                QAccessible::State changed;
                const ControlFacts& was = (*m_told)[size_t(change.control)];
                // These flags mark which states changed, not their new values: a control going
                // from checked to unchecked still sets checked here. The listener reads the
                // present state from state().
                changed.checked = was.checked != facts.checked;
                changed.disabled = was.available != facts.available;
                QAccessibleStateChangeEvent event(control, changed);
                QAccessible::updateAccessibility(&event);
                break;
            }
        }
    }
    // Stored after the loop, because the state events compare with the old facts. A change whose
    // control had no interface counts as told and is not repeated.
    m_told = now;
}

// Nothing is remembered between calls, so each call made while the window has the focus and a
// control is focused sends an event, even if that control is the same as before.
void ControlsAnnouncer::announceFocus() {
    if (!QAccessible::isActive()) return;
    const std::optional<WindowControl> focused = m_host.focusedControl();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_window);
    if (!focused || !window || !m_window.hasFocus()) return;
    if (QAccessibleInterface* control = window->child(int(*focused))) {
        QAccessibleEvent event(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
