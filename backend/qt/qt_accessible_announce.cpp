// Results announced through a notification object. Orca 43 speaks a text
// change only in the object that has the focus, and a name change never
// (its log: "not being presented due to lack of cause"); what it does
// speak unasked is an object with the notification role appearing. Each
// window has one such object, hidden and of no size, that appears anew with
// each result as its name.
#include <QAccessible>
#include <QWidget>

#include "backend/qt/qt_accessible.h"

namespace backend::qt {

namespace {

constexpr const char* kNoticeName = "kelvo-result-notice";

QWidget& NoticeOf(QWidget& window) {
  if (auto* notice = window.findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly)) {
    return *notice;
  }
  // Its role first: Qt keeps the interface it makes at the first event.
  auto* notice = new QWidget;
  SetAccessibleRole(*notice, QAccessible::Notification);
  notice->setObjectName(QLatin1String(kNoticeName));
  notice->setFocusPolicy(Qt::NoFocus);
  notice->hide();
  notice->setParent(&window);
  notice->setGeometry(0, 0, 0, 0);
  return *notice;
}

}  // namespace

void AnnounceResult(QWidget& source, const QString& text) {
  if (text.isEmpty()) return;
  QWidget* window = source.window();
  if (window == nullptr || !window->isVisible()) return;
  QWidget& notice = NoticeOf(*window);
  // The same text again is news again: the notification appears anew.
  notice.setAccessibleName(text);
  QAccessibleEvent appeared(&notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&appeared);
}

}  // namespace backend::qt
