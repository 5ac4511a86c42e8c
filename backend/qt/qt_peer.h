// The Qt side of a peer: the QWidget behind a forms control, and the parts
// every Qt peer shares (geometry, text, font, focus reports).
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "backend/qt/qt_keyboard.h"
#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace backend::qt {

namespace ws = forms::ws;

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
QFont ToQFont(const ws::NativeFont& native);

// What QLabel takes to draw plain text (WSWinControl::MeasureText).
ws::NativeSize MeasureLabelText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                                int width);

// What tests and sibling peers need from any Qt peer.
class QtPeerBase {
 public:
  virtual ~QtPeerBase() = default;
  // The widget, or null once Qt has destroyed it with its parent.
  virtual QWidget* Widget() const = 0;
  // The text the widget shows right now.
  virtual QString ShownText() const = 0;
  ws::EventSink& Events() const { return m_events; }

  // The peer a widget belongs to, or null.
  static QtPeerBase* FromWidget(const QWidget* widget);
  // The QWidget of a forms peer (null when it is not a Qt peer).
  static QWidget* WidgetOf(const ws::WSControl* peer);

 protected:
  explicit QtPeerBase(ws::EventSink& events) : m_events(events) {}
  // Tags widget as this peer's and reports its focus changes to events.
  void Attach(QWidget* widget);
  // Stops the reports (before the widget is destroyed: a dying focused
  // widget still gets a focus-out that must not reach the component).
  void Detach(QWidget* widget);

 private:
  ws::EventSink& m_events;
  QPointer<QObject> m_reporter;
};

// The shared half of every Qt peer: Interface is the family's interface, W
// the widget class. The peer owns its widget (Qt may delete it first with
// its parent; the QPointer notices).
// The widget comes made with its text and the family's own state; the
// constructor gives it the rest of the control's state before it can show.
template <class Interface, class W>
class QtControlPeer : public Interface, public QtPeerBase {
 public:
  QtControlPeer(ws::EventSink& events, W* widget, const ws::ControlState& state)
      : QtPeerBase(events), m_widget(widget) {
    Attach(widget);
    // A window's peer sizes and places it itself.
    if (!widget->isWindow()) widget->setGeometry(state.left, state.top, state.width, state.height);
    widget->setFont(ToQFont(state.font));
    widget->setEnabled(state.enabled);
    widget->setAccessibleName(ToQString(state.accessibleName));
    widget->setAccessibleDescription(ToQString(state.accessibleDescription));
    // A child of a hidden window shows with it; one put on a shown window
    // shows now.
    widget->setVisible(state.visible);
  }
  ~QtControlPeer() override {
    if (m_widget) {
      Detach(m_widget.data());
      delete m_widget.data();
    }
  }
  QtControlPeer(const QtControlPeer&) = delete;
  QtControlPeer& operator=(const QtControlPeer&) = delete;

  QWidget* Widget() const override { return m_widget.data(); }
  W* Typed() const { return m_widget.data(); }

  void SetBounds(int left, int top, int width, int height) override {
    if (m_widget) m_widget->setGeometry(left, top, width, height);
  }
  void SetEnabled(bool enabled) override {
    if (m_widget) m_widget->setEnabled(enabled);
  }
  void SetVisible(bool visible) override {
    if (m_widget) m_widget->setVisible(visible);
  }
  void SetFont(const ws::NativeFont& font) override {
    if (m_widget) m_widget->setFont(ToQFont(font));
  }
  void SetAccessibleName(const std::string& name) override {
    if (m_widget) m_widget->setAccessibleName(ToQString(name));
  }

 private:
  QPointer<W> m_widget;
};

// A peer that can hold the keyboard focus.
template <class Interface, class W>
class QtWinControlPeer : public QtControlPeer<Interface, W> {
 public:
  using QtControlPeer<Interface, W>::QtControlPeer;

  void SetFocus(ws::FocusMove move) override {
    if (QWidget* widget = this->Widget()) widget->setFocus(FocusReasonOf(move));
  }
  bool HasFocus() const override {
    const QWidget* widget = this->Widget();
    return widget != nullptr && widget->hasFocus();
  }
  ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                             int width) const override {
    return MeasureLabelText(text, font, wordWrap, width);
  }
};

// The parent widget of a new child peer (null for a top-level window).
QWidget* ParentWidget(ws::WSWinControl* parent);

}  // namespace backend::qt
