// Roles for the widgets that are plain QWidgets to Qt: a window without an
// owner is a frame (an application window), an owned one a dialog, and a
// widget given a role by SetAccessibleRole has that one. Qt itself would
// call all of them "filler", and Orca then neither says a tool is a dialog
// nor finds a title for its "speak title" command.
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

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
    return new QAccessibleWidget(widget, given);
  }
  if (!widget->isWindow()) return nullptr;
  return new QAccessibleWidget(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                           : QAccessible::Window);
}

}  // namespace backend::qt
