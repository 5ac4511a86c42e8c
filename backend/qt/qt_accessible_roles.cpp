// Roles for the widgets that are plain QWidgets to Qt: a window without an
// owner is a frame (an application window), an owned one a dialog, and a
// widget given a role by SetAccessibleRole has that one. Qt itself would
// call all of them "filler", and Orca then neither says a tool is a dialog
// nor finds a title for its "speak title" command.
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "backend/qt/qt_accessible.h"

namespace backend::qt {

namespace {

constexpr const char* kRoleProperty = "kelvoAccessibleRole";

// A notification belongs to the application, not to the window it is shown
// for: Orca speaks a notification's ancestors first, and would say the whole
// window again before each result.
class ApplicationNotice : public QAccessibleWidget {
 public:
  explicit ApplicationNotice(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  }
};

// A window: its child widgets, but a group's buttons through their group
// (qt_accessible_group.cpp) and no notification (the application's).
class AccessibleWindow : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (child != nullptr && child->object() == children[i]) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<QWidget*> Children() const {
    std::vector<QWidget*> children;
    for (QObject* object : widget()->children()) {
      if (!object->isWidgetType() || ListedUnderAGroup(*object)) continue;
      auto* child = static_cast<QWidget*>(object);
      if (child->isWindow() || child->property(kRoleProperty).toInt() == QAccessible::Notification) continue;
      children.push_back(child);
    }
    return children;
  }
};

}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

QAccessibleInterface* PlainWidgetInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  const QVariant role = widget->property(kRoleProperty);
  if (role.isValid()) {
    const auto given = static_cast<QAccessible::Role>(role.toInt());
    if (given == QAccessible::Notification) return new ApplicationNotice(widget);
    if (given == QAccessible::Grouping) return NewGroupInterface(widget);
    return new QAccessibleWidget(widget, given);
  }
  if (!widget->isWindow()) return nullptr;
  return new AccessibleWindow(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                          : QAccessible::Window);
}

}  // namespace backend::qt
