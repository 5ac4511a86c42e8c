// The accessible interface of every line edit: its text questions answered
// by qt_accessible_text.h, whose segments cover every character at any
// offset (the end too), and a single attribute run over the whole text, so
// that a screen reader reads the whole value, not one character short.
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "backend/qt/qt_accessible.h"
#include "backend/qt/qt_accessible_text.h"

namespace backend::qt {

namespace {

// Answers a screen reader's questions about a line edit and carries out its caret and selection
// requests. EditFactory wraps the widget in an AccessibleEdit, which keeps no copy of text, caret
// or selection: answers are read from the live widget. Offsets from outside are first brought into
// range by Clamped, or by Resolved for the three segment questions, which then go to SpanBefore,
// SpanAt or SpanAfter and return through Answer. InstallAccessibleInterfaces registers this
// factory with those for plain widgets and grouped radio buttons.
class AccessibleEdit : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The text interface is a second base at its own address, so the cast has to come before the
    // conversion to void*.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // A disabled edit counts as read-only too, which keeps editable and readOnly exact opposites.
    state.editable = !Edit()->isReadOnly() && Edit()->isEnabled();
    state.readOnly = Edit()->isReadOnly() || !Edit()->isEnabled();
    state.selectableText = true;
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    return state;
  }

  // Selection and caret.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = Edit()->selectionStart();
    *end = *start + Edit()->selectionLength();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  // A line edit holds one selection at most, so adding one replaces the current one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // QLineEdit wants a start and a length: in "304.8", 1 to 99 is clamped to 1 to 5 and passed as
    // 1 and 4.
    if (index == 0) Edit()->setSelection(Clamped(start), Clamped(end) - Clamped(start));
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamped(position)); }

  // Text and its segments.
  QString text(int start, int end) const override {
    const QString all = Edit()->text();
    const int from = Clamped(start);
    // A negative end means the end of the text: for "304.8", 2 and -1 give "4.8".
    const int to = end < 0 ? static_cast<int>(all.size()) : Clamped(end);
    return to > from ? all.mid(from, to - from) : QString();
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    return Answer(SpanBefore(Edit()->text(), Resolved(offset), boundary), start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    // At the end of "1000" (offset 4) the word is still 0 to 4, while the character is the empty
    // span 4 to 4.
    return Answer(SpanAt(Edit()->text(), Resolved(offset), boundary), start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    return Answer(SpanAfter(Edit()->text(), Resolved(offset), boundary), start, end);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

  // One run, every character: the field has one font and colour.
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  // Where the characters are, measured from the caret, which Qt places.
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int /*end*/) override { setCursorPosition(start); }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  // -2 asks at the caret, -1 at the end.
  int Resolved(int offset) const {
    // Both special values are tested before clamping, which would turn them into 0.
    if (offset == -2) return cursorPosition();
    if (offset == -1) return characterCount();
    return Clamped(offset);
  }
  QString Answer(const TextSpan& span, int* start, int* end) const {
    *start = span.start;
    *end = span.end;
    return Edit()->text().mid(span.start, span.end - span.start);
  }
};

QRect AccessibleEdit::characterRect(int offset) const {
  const QLineEdit* edit = Edit();
  const QString all = edit->text();
  const int at = Clamped(offset);
  const QFontMetrics metrics(edit->font());
  const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int caretX = caret.center().x();
  // The caret rectangle already includes any scrolling, so only the distance from the caret is
  // measured. With digits 7 pixels wide, caret at 2 and offset 4, left is caretX + 28 - 14.
  const int left = caretX + metrics.horizontalAdvance(all.left(at)) -
                   metrics.horizontalAdvance(all.left(edit->cursorPosition()));
  // The end offset has no character, so its rectangle has no width.
  const int width = at < all.size() ? metrics.horizontalAdvance(all.at(at)) : 0;
  const QRect local(left, caret.top(), width, caret.height());
  return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* EditFactory(const QString& className, QObject* object) {
  // Null lets Qt go on to its other factories.
  if (className != QLatin1String("QLineEdit")) return nullptr;
  auto* edit = qobject_cast<QLineEdit*>(object);
  return edit != nullptr ? new AccessibleEdit(edit) : nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // Qt asks the latest installed factory first, so these go before its own; their order among
  // themselves is free, as each accepts a different class name.
  QAccessible::installFactory(EditFactory);
  QAccessible::installFactory(PlainWidgetInterface);
  QAccessible::installFactory(GroupedRadioInterface);
}

}  // namespace backend::qt
