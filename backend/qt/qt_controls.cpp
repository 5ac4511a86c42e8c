// The Qt peers of labels, buttons, edits and radio buttons.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "backend/qt/qt_peer.h"
#include "backend/qt/qt_peers.h"

namespace backend::qt {

namespace {

class LabelPeer : public QtControlPeer<ws::WSLabel, QLabel> {
 public:
  LabelPeer(ws::EventSink& events, QWidget* parent)
      : QtControlPeer(events, new QLabel(parent)) {
    Typed()->setTextFormat(Qt::PlainText);
  }
  QString ShownText() const override { return Typed() ? Typed()->text() : QString(); }
  void SetText(const std::string& text) override {
    if (Typed()) Typed()->setText(ToQString(text));
  }
  void SetWordWrap(bool wordWrap) override {
    if (Typed()) Typed()->setWordWrap(wordWrap);
  }
  ws::NativeSize PreferredSize(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                               int width) const override {
    // What QLabel draws plain text with: the font's metrics, tabs expanded,
    // lines broken at blanks when wrapping.
    const QFontMetrics metrics(ToQFont(font));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs |
                      (wordWrap ? Qt::TextWordWrap : 0);
    const QRect area(0, 0, wordWrap ? std::max(width, 1) : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize size = metrics.boundingRect(area, flags, ToQString(text)).size();
    return {size.width(), size.height()};
  }
};

class ButtonPeer : public QtWinControlPeer<ws::WSButton, QPushButton> {
 public:
  ButtonPeer(ws::EventSink& events, QWidget* parent)
      : QtWinControlPeer(events, new QPushButton(parent)) {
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

class EditPeer : public QtWinControlPeer<ws::WSEdit, QLineEdit> {
 public:
  EditPeer(ws::EventSink& events, QWidget* parent)
      : QtWinControlPeer(events, new OneLineEdit(parent)) {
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
  // Setting the same text again would only move the cursor. A real change
  // is announced to screen readers by QLineEdit itself (text inserted,
  // removed or updated events).
  if (edit != nullptr && edit->text() != newText) edit->setText(newText);
}

// A radio button that only reports: the forms layer checks, unchecks and
// moves between the buttons of a group.
class RadioWidget : public QRadioButton {
 public:
  // Auto-exclusive, as the forms layer's group rule is the same (one group
  // per parent): Qt then agrees with it, and screen readers are told these
  // are radio buttons (Qt reports a non-exclusive one as a check box).
  RadioWidget(QWidget* parent, ws::EventSink& events) : QRadioButton(parent), m_events(&events) {
    setAutoExclusive(true);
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
  RadioButtonPeer(ws::EventSink& events, QWidget* parent)
      : QtWinControlPeer(events, new RadioWidget(parent, events)) {}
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

std::unique_ptr<ws::WSLabel> CreateLabelPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  return std::make_unique<LabelPeer>(events, ParentWidget(parent));
}

std::unique_ptr<ws::WSButton> CreateButtonPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  return std::make_unique<ButtonPeer>(events, ParentWidget(parent));
}

std::unique_ptr<ws::WSEdit> CreateEditPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  return std::make_unique<EditPeer>(events, ParentWidget(parent));
}

std::unique_ptr<ws::WSRadioButton> CreateRadioButtonPeer(ws::EventSink& events,
                                                         ws::WSWinControl* parent) {
  return std::make_unique<RadioButtonPeer>(events, ParentWidget(parent));
}

}  // namespace backend::qt
