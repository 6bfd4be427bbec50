/*
 * Gives assistive technology a view into the painted toolbar. The factory answers only for a
 * ToolbarWidget and builds a toolbar-role interface. On construction, that interface registers one
 * button interface per toolbar button with Qt and keeps their ids in button order. It looks
 * children up by those ids and deletes them when it is destroyed. Each button interface reads its
 * name, rectangle and state from the widget on every call, through a guarded pointer, so it
 * reports itself invalid once the widget is gone. Its single press action calls the widget's
 * PressButton.
 */
#include "mainwindow/toolbar/ToolbarAccessible.h"

#include "mainwindow/toolbar/ToolbarWidget.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace pelnor {

namespace {

class ToolbarButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ToolbarButtonAccessible(ToolbarWidget* toolbar, int button) : toolbar_(toolbar), button_(button) {}

    // QPointer becomes null when the widget is destroyed; the methods below test it before
    // touching the widget.
    bool isValid() const override { return !toolbar_.isNull(); }
    // The button is only a painted region with no QObject of its own, so the parent interface
    // carries it in the tree.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return toolbar_ ? toolbar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(toolbar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!toolbar_ || (kind != QAccessible::Name && kind != QAccessible::Description))
            return {};
        // Name and description are the same tooltip text, which for button 0 depends on whether
        // the toolbar reports itself connected.
        return QString::fromStdString(ToolbarTooltipText(button_, toolbar_->ToolbarConnected()));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!toolbar_)
            return {};
        // Accessibility rectangles are in screen coordinates, so the button's square of
        // ToolbarFaceSize at its left edge is mapped to global.
        return QRect(toolbar_->mapToGlobal(QPoint(ToolbarButtonLeft(button_), 0)),
                     QSize(ToolbarFaceSize, ToolbarFaceSize));
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // With the toolbar gone the button reports disabled; a Down state reports pressed, and a
        // hidden toolbar makes every button invisible.
        if (!toolbar_ || toolbar_->ButtonState(button_) == ToolbarButtonState::Disabled)
            state.disabled = true;
        if (toolbar_ && toolbar_->ButtonState(button_) == ToolbarButtonState::Down)
            state.pressed = true;
        if (toolbar_ && !toolbar_->isVisible())
            state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the action interface is offered; any other interface type gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (toolbar_ && name == pressAction())
            toolbar_->PressButton(button_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ToolbarWidget> toolbar_;
    int button_;
};

class ToolbarAccessible : public QAccessibleWidget {
public:
    explicit ToolbarAccessible(ToolbarWidget* toolbar) : QAccessibleWidget(toolbar, QAccessible::ToolBar) {
        for (int button = 0; button < ToolbarButtonCount; ++button) {
            auto* child = new ToolbarButtonAccessible(toolbar, button);
            // Qt owns registered interfaces and deletes them with their ids.
            ids_[static_cast<std::size_t>(button)] = QAccessible::registerAccessibleInterface(child);
        }
    }
    // Each id was filled in the constructor, so every registered button interface is deleted
    // together with its parent.
    ~ToolbarAccessible() override {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return ToolbarButtonCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= ToolbarButtonCount)
            return nullptr;
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < ToolbarButtonCount; ++index)
            if (QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt passes screen coordinates while the hit test works in widget coordinates; a point on
        // no button gives no child.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const int button =
            IdentifyToolbarButton(static_cast<float>(local.x()), static_cast<float>(local.y()));
        return button == NoToolbarButton ? nullptr : child(button);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? QStringLiteral("Toolbar") : QAccessibleWidget::text(kind);
    }

private:
    std::array<QAccessible::Id, ToolbarButtonCount> ids_{};
};

} // namespace

QAccessibleInterface* ToolbarAccessibleFactory(const QString&, QObject* object) {
    if (auto* toolbar = qobject_cast<ToolbarWidget*>(object))
        return new ToolbarAccessible(toolbar);
    return nullptr;
}

} // namespace pelnor
