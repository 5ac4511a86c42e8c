// The Qt peers of labels, buttons, edits and radio buttons.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "backend/qt/qt_accessible.h"
#include "backend/qt/qt_peer.h"
#include "forms/ws/backend_peers.h"
#include "forms/ws/services.h"

namespace backend::qt {

namespace {

QLabel* NewLabel(const ws::LabelState& state, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(state.wordWrap);
  label->setText(ToQString(state.text));
  return label;
}

class LabelPeer : public QtControlPeer<ws::WSLabel, QLabel> {
 public:
  LabelPeer(ws::EventSink& events, QWidget* parent, const ws::LabelState& state)
      : QtControlPeer(events, NewLabel(state, parent), state) {}
  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& text) override {
    if (Typed()) Typed()->setText(ToQString(text));
  }
  void SetWordWrap(bool wordWrap) override {
    if (Typed()) Typed()->setWordWrap(wordWrap);
  }
};

class ButtonPeer : public QtWinControlPeer<ws::WSButton, QPushButton> {
 public:
  ButtonPeer(ws::EventSink& events, QWidget* parent, const ws::ControlState& state)
      : QtWinControlPeer(events, new QPushButton(ToQString(state.text), parent), state) {
    // Enter presses the focused button, as Space does.
    Typed()->setAutoDefault(true);
    QObject::connect(Typed(), &QPushButton::clicked, [&events] { events.Clicked(); });
  }
  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& text) override {
    if (Typed()) Typed()->setText(ToQString(text));
  }
};

// A QLineEdit whose pastes (keys, context menu, middle button) keep only
// the first line of the clipboard's text, as on Windows.
class OneLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste)) {
      PasteFrom(QClipboard::Clipboard);
    } else {
      QLineEdit::keyPressEvent(event);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
      PasteFrom(QClipboard::Selection);
    } else {
      QLineEdit::mouseReleaseEvent(event);
    }
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
      QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
      QObject::connect(paste, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
    delete menu;
  }

 private:
  void PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const std::string line = ws::OneLinePaste(QApplication::clipboard()->text(mode).toStdString());
    // insert() reports the change as the user's (textEdited) and can be undone.
    insert(QString::fromStdString(line));
  }
};

// The limit first, so that the text is not cut by QLineEdit's default one.
QLineEdit* NewEdit(const ws::EditState& state, QWidget* parent) {
  auto* edit = new OneLineEdit(parent);
  edit->setMaxLength(state.maxLength > 0 ? state.maxLength : 32767);
  edit->setText(ToQString(state.text));
  return edit;
}

class EditPeer : public QtWinControlPeer<ws::WSEdit, QLineEdit> {
 public:
  EditPeer(ws::EventSink& events, QWidget* parent, const ws::EditState& state)
      : QtWinControlPeer(events, NewEdit(state, parent), state) {
    QObject::connect(Typed(), &QLineEdit::textEdited,
                     [&events](const QString& text) { events.TextEdited(FromQString(text)); });
  }
  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& text) override;
  void SetMaxLength(int maxLength) override {
    // QLineEdit's own default limit stands for "no limit".
    if (Typed()) Typed()->setMaxLength(maxLength > 0 ? maxLength : 32767);
  }
};

void EditPeer::SetText(const std::string& text) {
  QLineEdit* edit = Typed();
  const QString newText = ToQString(text);
  // Setting the same text again would only move the cursor. A text set
  // from code is a result: announced, as screen readers pass over QLineEdit's
  // own text-change events in a field the user is not typing in.
  if (edit == nullptr || edit->text() == newText) return;
  edit->setText(newText);
  AnnounceResult(*edit, newText);
}

// A radio button that only reports: the forms layer checks, unchecks and
// moves between the buttons of a group.
class RadioWidget : public QRadioButton {
 public:
  // Auto-exclusive, as the forms layer's group rule is the same (one group
  // per parent): Qt then agrees with it, and screen readers are told these
  // are radio buttons (Qt reports a non-exclusive one as a check box).
  RadioWidget(const ws::RadioButtonState& state, QWidget* parent, ws::EventSink& events)
      : QRadioButton(parent), m_events(&events) {
    // Before the text, whose setting makes Qt ask for (and keep) the
    // button's accessible interface.
    SetAccessibleGroup(*this, ToQString(state.groupName));
    setText(ToQString(state.text));
    setAutoExclusive(true);
    setChecked(state.checked);
  }
  void Detach() { m_events = nullptr; }

 protected:
  // The whole control is the target, not just the circle and the text.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void nextCheckState() override {
    if (m_events != nullptr) m_events->CheckedByUser();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (m_events != nullptr && event->modifiers() == Qt::NoModifier) {
      const auto key = ArrowKey(event->key());
      if (key && m_events->Navigate(*key)) return;
    }
    QRadioButton::keyPressEvent(event);
  }

 private:
  static std::optional<ws::NavKey> ArrowKey(int key) {
    switch (key) {
      case Qt::Key_Left: return ws::NavKey::Left;
      case Qt::Key_Right: return ws::NavKey::Right;
      case Qt::Key_Up: return ws::NavKey::Up;
      case Qt::Key_Down: return ws::NavKey::Down;
      default: return std::nullopt;
    }
  }
  ws::EventSink* m_events;
};

class RadioButtonPeer : public QtWinControlPeer<ws::WSRadioButton, RadioWidget> {
 public:
  RadioButtonPeer(ws::EventSink& events, QWidget* parent, const ws::RadioButtonState& state)
      : QtWinControlPeer(events, new RadioWidget(state, parent, events), state) {}
  ~RadioButtonPeer() override {
    if (RadioWidget* widget = Typed()) widget->Detach();
  }
  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& text) override {
    if (Typed()) Typed()->setText(ToQString(text));
  }
  void SetChecked(bool checked) override {
    if (Typed()) Typed()->setChecked(checked);
  }
};

}  // namespace

}  // namespace backend::qt

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::qt;

std::unique_ptr<WSLabel> CreateLabelPeer(EventSink& events, WSWinControl* parent,
                                         const LabelState& state) {
  return std::make_unique<LabelPeer>(events, ParentWidget(parent), state);
}

std::unique_ptr<WSButton> CreateButtonPeer(EventSink& events, WSWinControl* parent,
                                           const ControlState& state) {
  return std::make_unique<ButtonPeer>(events, ParentWidget(parent), state);
}

std::unique_ptr<WSEdit> CreateEditPeer(EventSink& events, WSWinControl* parent,
                                       const EditState& state) {
  return std::make_unique<EditPeer>(events, ParentWidget(parent), state);
}

std::unique_ptr<WSRadioButton> CreateRadioButtonPeer(EventSink& events, WSWinControl* parent,
                                                     const RadioButtonState& state) {
  return std::make_unique<RadioButtonPeer>(events, ParentWidget(parent), state);
}

}  // namespace forms::ws
