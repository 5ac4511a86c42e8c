// Radio buttons in a named group: to screen readers the buttons are the
// children of a grouping object named by the group's caption, so that Orca
// says the group when the focus comes into it and each button's place in
// it ("1 of 10"). The widgets stay where they are; only the accessible tree
// puts the group between the window and its buttons.
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "backend/qt/qt_accessible.h"

namespace backend::qt {

namespace {

constexpr const char* kGroupProperty = "kelvoAccessibleGroup";

QString GroupOf(const QObject* object) { return object->property(kGroupProperty).toString(); }

QString GroupObjectName(const QString& name) { return QStringLiteral("kelvo-group:") + name; }

QWidget* GroupWidget(const QWidget& radio) {
  QWidget* parent = radio.parentWidget();
  const QString name = GroupOf(&radio);
  if (parent == nullptr || name.isEmpty()) return nullptr;
  return parent->findChild<QWidget*>(GroupObjectName(name), Qt::FindDirectChildrenOnly);
}

// The buttons of the group that group (the grouping widget) stands for,
// in their parent's order.
std::vector<QWidget*> MembersOf(const QWidget& group) {
  std::vector<QWidget*> members;
  const QString name = group.accessibleName();
  if (QWidget* parent = group.parentWidget()) {
    for (QObject* child : parent->children()) {
      if (child->isWidgetType() && GroupOf(child) == name) members.push_back(static_cast<QWidget*>(child));
    }
  }
  return members;
}

class AccessibleGroup : public QAccessibleWidget {
 public:
  explicit AccessibleGroup(QWidget* group) : QAccessibleWidget(group, QAccessible::Grouping) {}
  int childCount() const override { return static_cast<int>(MembersOf(*widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> members = MembersOf(*widget());
    if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(members[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> members = MembersOf(*widget());
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (child != nullptr && child->object() == members[i]) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QWidget* member : MembersOf(*widget())) {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(member);
      if (button != nullptr && button->rect().contains(x, y)) return button;
    }
    return nullptr;
  }
  // Shown wherever its buttons are: the widget itself is never seen.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = false;
    state.offscreen = false;
    state.focusable = false;
    return state;
  }
  QRect rect() const override {
    QRect area;
    for (QWidget* member : MembersOf(*widget())) {
      if (QAccessibleInterface* button = QAccessible::queryAccessibleInterface(member)) area |= button->rect();
    }
    return area;
  }
};

// A radio button of a group: Qt's own interface says nothing of the group.
class AccessibleRadio : public QAccessibleWidget {
 public:
  explicit AccessibleRadio(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}
  QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && Radio()->accessibleName().isEmpty()) return Radio()->text();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Radio()->isChecked();
    return state;
  }
  QAccessibleInterface* parent() const override {
    if (QWidget* group = GroupWidget(*Radio())) return QAccessible::queryAccessibleInterface(group);
    return QAccessibleWidget::parent();
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      Radio()->click();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
};

}  // namespace

void SetAccessibleGroup(QWidget& radio, const QString& name) {
  QWidget* parent = radio.parentWidget();
  if (parent == nullptr || name.isEmpty()) return;
  radio.setProperty(kGroupProperty, name);
  if (GroupWidget(radio) != nullptr) return;
  // Its role first: Qt keeps the interface it makes at the first event.
  auto* group = new QWidget;
  SetAccessibleRole(*group, QAccessible::Grouping);
  group->setObjectName(GroupObjectName(name));
  group->setAccessibleName(name);
  group->setFocusPolicy(Qt::NoFocus);
  group->hide();
  group->setParent(parent);
  group->setGeometry(0, 0, 0, 0);
}

bool ListedUnderAGroup(const QObject& object) { return !GroupOf(&object).isEmpty(); }

QAccessibleInterface* GroupedRadioInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QRadioButton") || GroupOf(object).isEmpty()) return nullptr;
  return new AccessibleRadio(static_cast<QRadioButton*>(object));
}

QAccessibleInterface* NewGroupInterface(QWidget* group) { return new AccessibleGroup(group); }

}  // namespace backend::qt
