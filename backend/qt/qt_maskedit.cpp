// The Qt peer of TMaskEdit. The QLineEdit only displays: every key, paste and
// mouse selection goes to the component, whose state comes back through
// ShowState. QLineEdit's own editing paths (undo, drops, its context menu,
// the X11 selection) are closed so that nothing bypasses the mask.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <optional>

#include "backend/qt/qt_peer.h"
#include "forms/ws/backend_peers.h"

namespace backend::qt {

namespace {

using ws::MaskKey;

struct KeyPress {
  MaskKey key;
  bool shift;
};

std::optional<KeyPress> MaskKeyOf(const QKeyEvent& event) {
  const bool shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  switch (event.key()) {
    case Qt::Key_Left: return KeyPress{MaskKey::Left, shift};
    case Qt::Key_Right: return KeyPress{MaskKey::Right, shift};
    case Qt::Key_Home: return KeyPress{MaskKey::Home, shift};
    case Qt::Key_End: return KeyPress{MaskKey::End, shift};
    case Qt::Key_Backspace: return KeyPress{MaskKey::Backspace, false};
    case Qt::Key_Delete: return KeyPress{MaskKey::Delete, false};
    case Qt::Key_Escape: return KeyPress{MaskKey::Escape, false};
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyPress{MaskKey::Enter, false};
    default: break;
  }
  if (event.matches(QKeySequence::SelectAll)) return KeyPress{MaskKey::SelectAll, false};
  return std::nullopt;
}

class MaskLineEdit : public QLineEdit {
 public:
  MaskLineEdit(const ws::MaskEditState& state, QWidget* parent)
      : QLineEdit(parent), m_events(state.events) {
    SetPrivate(state.privateCopy);
    setAcceptDrops(false);
    setDragEnabled(false);
    Show(state.view);
  }

  void SetEvents(ws::MaskEditEvents* events) { m_events = events; }
  // The masks take digits only. A private field's text is kept by no
  // predictive dictionary, and its copies by no clipboard history.
  void SetPrivate(bool privateCopy) {
    m_private = privateCopy;
    setInputMethodHints(privateCopy ? Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData
                                    : Qt::ImhDigitsOnly);
  }
  void Show(const ws::MaskEditView& view);
  void PostExitCheck();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (m_events != nullptr && !event->commitString().isEmpty()) {
      m_events->Typed(event->commitString().toStdString());
    }
    event->accept();
  }
  void mousePressEvent(QMouseEvent* event) override {
    QLineEdit::mousePressEvent(event);
    ReportSelection();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QLineEdit::mouseMoveEvent(event);
    ReportSelection();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QLineEdit::mouseDoubleClickEvent(event);
    ReportSelection();
  }
  // Not QLineEdit's: it would paste the X11 selection past the mask and copy
  // the shown text (blank chars and all) to it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
      PasteFrom(QClipboard::Selection);
    }
    event->accept();
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);  // selects all when tabbed into
    ReportSelection();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    ReportSelection();
  }
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunExitCheck();
  void ReplaceChanged(const QString& shown);
  bool ClipboardKey(QKeyEvent* event);
  void ReportSelection();
  void Copy();
  void Cut();
  void PutOnClipboard(const std::string& text);
  void PasteFrom(QClipboard::Mode mode);

  ws::MaskEditEvents* m_events = nullptr;
  bool m_private = false;
  bool m_showing = false;
  bool m_checkPending = false;
};

// Screen readers are told only of the characters that changed (one digit
// typed or erased), in one event: QLineEdit's setText would report the
// whole field as new on every key, and its own editing calls (select,
// delete, insert) send so many events per key that Orca, flooded, drops
// the next result's announcement.
void MaskLineEdit::ReplaceChanged(const QString& shown) {
  const QString old = text();
  qsizetype prefix = 0;
  while (prefix < old.size() && prefix < shown.size() && old[prefix] == shown[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < old.size() - prefix && suffix < shown.size() - prefix &&
         old[old.size() - 1 - suffix] == shown[shown.size() - 1 - suffix]) {
    ++suffix;
  }
  const QString removed = old.mid(prefix, old.size() - prefix - suffix);
  const QString inserted = shown.mid(prefix, shown.size() - prefix - suffix);
  const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
  setText(shown);
  QAccessible::installUpdateHandler(previous);
  QAccessibleTextUpdateEvent changed(this, static_cast<int>(prefix), removed, inserted);
  QAccessible::updateAccessibility(&changed);
}

void MaskLineEdit::Show(const ws::MaskEditView& view) {
  m_showing = true;
  const QString shown = QString::fromStdString(view.shown);
  if (text() != shown) ReplaceChanged(shown);
  const int anchor = static_cast<int>(std::min<std::size_t>(view.anchor, shown.size()));
  const int cursor = static_cast<int>(std::min<std::size_t>(view.cursor, shown.size()));
  if (anchor == cursor) {
    setCursorPosition(cursor);
  } else {
    setSelection(anchor, cursor - anchor);  // a negative length selects backwards
  }
  m_showing = false;
}

// A press on a button moves the focus and the release clicks it; with both
// already queued (a quick tap) the release would come before the check. So
// releases for other widgets are dropped until the check has run; the
// refusal then takes the focus back, which lets go of the pressed button.
void MaskLineEdit::PostExitCheck() {
  if (m_checkPending) return;
  m_checkPending = true;
  QApplication::instance()->installEventFilter(this);
  QMetaObject::invokeMethod(this, [this] { RunExitCheck(); }, Qt::QueuedConnection);
}

void MaskLineEdit::RunExitCheck() {
  m_checkPending = false;
  QApplication::instance()->removeEventFilter(this);
  if (m_events != nullptr) m_events->ExitCheckDue();
}

bool MaskLineEdit::eventFilter(QObject* watched, QEvent* event) {
  if (m_checkPending && watched != this && watched->isWidgetType() &&
      (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
    return true;
  }
  return QLineEdit::eventFilter(watched, event);
}

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
  if (m_events == nullptr || ClipboardKey(event)) return;
  if (const auto press = MaskKeyOf(*event)) {
    if (!m_events->KeyPressed(press->key, press->shift)) event->ignore();
    return;
  }
  const QString typed = event->text();
  const auto commands = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!typed.isEmpty() && typed.front().isPrint() && commands == Qt::NoModifier) {
    m_events->Typed(typed.toStdString());
    return;
  }
  event->ignore();  // undo, redo and the like have no meaning here
}

bool MaskLineEdit::ClipboardKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteFrom(QClipboard::Clipboard);
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::Cut)) {
    Cut();
  } else {
    return false;
  }
  return true;
}

void MaskLineEdit::ReportSelection() {
  if (m_showing || m_events == nullptr) return;
  const int cursor = cursorPosition();
  const int start = selectionStart();
  const int length = selectionLength();
  const int anchor = start < 0 ? cursor : (cursor == start ? start + length : start);
  m_events->SelectionMoved(static_cast<std::size_t>(std::max(anchor, 0)),
                           static_cast<std::size_t>(std::max(cursor, 0)));
}

void MaskLineEdit::Copy() {
  if (m_events != nullptr) PutOnClipboard(m_events->SelectedText());
}

void MaskLineEdit::Cut() {
  if (m_events != nullptr) PutOnClipboard(m_events->Cut());
}

void MaskLineEdit::PutOnClipboard(const std::string& text) {
  if (text.empty()) return;
  // Clipboard managers keep no history of data marked so.
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  if (m_private) data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  QApplication::clipboard()->setMimeData(data);
}

void MaskLineEdit::PasteFrom(QClipboard::Mode mode) {
  if (m_events != nullptr) m_events->Pasted(QApplication::clipboard()->text(mode).toStdString());
}

// The usual edit menu, every entry going through the mask.
void MaskLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (m_events == nullptr) return;
  const bool selected = !m_events->SelectedText().empty();
  const bool pastable = !QApplication::clipboard()->text().isEmpty();
  QMenu menu(this);
  menu.addAction(QStringLiteral("Cu&t"), this, [this] { Cut(); })->setEnabled(selected);
  menu.addAction(QStringLiteral("&Copy"), this, [this] { Copy(); })->setEnabled(selected);
  menu.addAction(QStringLiteral("&Paste"), this, [this] { PasteFrom(QClipboard::Clipboard); })
      ->setEnabled(pastable);
  menu.addAction(QStringLiteral("&Delete"), this, [this] {
        if (m_events != nullptr) m_events->KeyPressed(MaskKey::Delete, false);
      })->setEnabled(selected);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Select &All"), this, [this] {
    if (m_events != nullptr) m_events->KeyPressed(MaskKey::SelectAll, false);
  });
  menu.exec(event->globalPos());
}

class MaskEditPeer : public QtWinControlPeer<ws::WSMaskEdit, MaskLineEdit> {
 public:
  MaskEditPeer(ws::EventSink& events, QWidget* parent, const ws::MaskEditState& state)
      : QtWinControlPeer(events, new MaskLineEdit(state, parent), state) {}
  ~MaskEditPeer() override {
    if (MaskLineEdit* edit = Typed()) edit->SetEvents(nullptr);
  }
  MaskEditPeer(const MaskEditPeer&) = delete;
  MaskEditPeer& operator=(const MaskEditPeer&) = delete;

  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& /*text*/) override {}
  void SetMaxLength(int /*maxLength*/) override {}
  void SetMaskEvents(ws::MaskEditEvents* events) override {
    if (MaskLineEdit* edit = Typed()) edit->SetEvents(events);
  }
  void SetPrivateCopy(bool privateCopy) override {
    if (MaskLineEdit* edit = Typed()) edit->SetPrivate(privateCopy);
  }
  void ShowState(const ws::MaskEditView& view) override {
    if (MaskLineEdit* edit = Typed()) edit->Show(view);
  }
  void Beep() override { QApplication::beep(); }
  // Queued on the widget: dropped if the widget goes first.
  void PostExitCheck() override {
    if (MaskLineEdit* edit = Typed()) edit->PostExitCheck();
  }
};

}  // namespace

}  // namespace backend::qt

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::qt;

std::unique_ptr<WSMaskEdit> CreateMaskEditPeer(EventSink& events, WSWinControl* parent,
                                               const MaskEditState& state) {
  return std::make_unique<MaskEditPeer>(events, ParentWidget(parent), state);
}

}  // namespace forms::ws
