// The Qt peer of TForm: a top-level QWidget, its owner, its frame, showing
// and the nested loop of a modal showing.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPalette>
#include <QWindowStateChangeEvent>
#include <QWindow>
#include <cmath>
#include <cstdlib>

#include "backend/qt/qt_centre.h"
#include "backend/qt/qt_peer.h"
#include "forms/ws/backend_peers.h"

namespace backend::qt {

namespace {

// The face of windows and buttons as designed: the desktop's "button face"
// colour, light grey on a light desktop.
const QColor kDesignedFace(0xF0, 0xF0, 0xF0);

// Whether face is one the designed face can stand in for: the same to the
// eye (Qt's own light palette has #EFEFEF). Any other face is a colour
// scheme's, whose texts were chosen for it.
bool LooksLikeDesignedFace(const QColor& face) {
  constexpr int kTolerance = 2;
  return std::abs(face.red() - kDesignedFace.red()) <= kTolerance &&
         std::abs(face.green() - kDesignedFace.green()) <= kTolerance &&
         std::abs(face.blue() - kDesignedFace.blue()) <= kTolerance;
}

// WCAG 2's contrast ratio of two sRGB colours (1 to 21).
double Contrast(const QColor& one, const QColor& other) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double c) {
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
  };
  const double a = luminance(one);
  const double b = luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The text of a disabled field: a field that only displays (the loan's
// result) is still read, so the palette's dimmed text is brought back
// towards the field's normal text until it is legible on the field, 4.5:1
// as for any text, and stays as dimmed as that allows.
QColor LegibleDisabledText(const QPalette& palette) {
  constexpr double kLegible = 4.5;
  constexpr int kSteps = 32;
  const QColor dimmed = palette.color(QPalette::Disabled, QPalette::Text);
  const QColor full = palette.color(QPalette::Active, QPalette::Text);
  const QColor field = palette.color(QPalette::Disabled, QPalette::Base);
  for (int step = 0; step < kSteps; ++step) {
    const double t = static_cast<double>(step) / kSteps;
    const QColor mixed = QColor::fromRgbF(
        static_cast<float>(dimmed.redF() + (full.redF() - dimmed.redF()) * t),
        static_cast<float>(dimmed.greenF() + (full.greenF() - dimmed.greenF()) * t),
        static_cast<float>(dimmed.blueF() + (full.blueF() - dimmed.blueF()) * t));
    if (Contrast(mixed, field) >= kLegible) return mixed;
  }
  return full;
}

// The application's palette for window, with the designed face where the
// palette's own face looks the same: the layouts' light grey on a light
// desktop, the user's colours under any other scheme.
QPalette FacePalette(const QWidget& window) {
  const QPalette application = QApplication::palette(&window);
  QPalette palette;
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
    if (LooksLikeDesignedFace(application.color(role))) palette.setColor(role, kDesignedFace);
  }
  palette.setColor(QPalette::Disabled, QPalette::Text, LegibleDisabledText(application));
  return palette;
}

// An owned window is a dialog-type child of its owner's window: Qt then
// makes the owner its transient parent (WM_TRANSIENT_FOR on X11, which X11
// gives dialog-type windows only; xdg_toplevel's parent on Wayland), so the
// desktop lists the program once and keeps and minimises the two together.
Qt::WindowFlags FlagsFor(Qt::WindowType type, const ws::WindowFrame& frame) {
  Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (frame.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (frame.minimize) flags |= Qt::WindowMinimizeButtonHint;
  if (frame.maximize) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// The owner of a window that has closed is activated again: a window
// manager would do so itself, but with none running (a kiosk session, some
// remote desktops) the keyboard would be left with no window, and the focus
// the owner keeps with no window to show it in. On xcb with no window
// manager, requesting activation sets the X input focus directly.
void ActivateOwner(const QWidget& window) {
  const QWidget* owner = window.parentWidget();
  if (owner == nullptr || !owner->isVisible()) return;
  if (QWindow* handle = owner->window()->windowHandle()) {
    handle->requestActivate();
    WaitForWindowSystem([handle] { return QGuiApplication::focusWindow() == handle; });
  }
  ShowFocusIfByKeyboard(*owner->window());
}

// The windows of the program are minimised and restored together (the
// seam's rule, form.h): a window manager that groups a window with the one
// it is transient for does it already, and each step below then finds the
// other window where it should be and does nothing.
void SetMinimised(QWidget& window, bool minimised) {
  if (!window.isVisible() || window.isMinimized() == minimised) return;
  if (minimised) {
    window.showMinimized();
  } else {
    window.showNormal();
  }
}

void FollowMinimised(QWidget& window, Qt::WindowStates oldState) {
  const bool minimised = window.isMinimized();
  if (minimised == ((oldState & Qt::WindowMinimized) != 0)) return;
  QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if (owner != nullptr) SetMinimised(*owner, minimised);
  // Restoring (or minimising) the owner brings its windows along.
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && other->parentWidget() != nullptr && other->parentWidget()->window() == &window &&
        QtPeerBase::FromWidget(other) != nullptr) {
      SetMinimised(*other, minimised);
    }
  }
}

class FormWidget : public QWidget {
 public:
  FormWidget(ws::EventSink& events, const ws::FormState& state, QWidget* owner)
      : QWidget(owner, FlagsFor(owner != nullptr ? Qt::Dialog : Qt::Window, state.frame)),
        m_events(&events) {
    setWindowTitle(ToQString(state.text));
    setPalette(FacePalette(*this));
    setAutoFillBackground(true);
  }
  void Detach() { m_events = nullptr; }

 protected:
  // A palette changed while the window is open (the user picks another
  // colour scheme) recolours it at once.
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) setPalette(FacePalette(*this));
    return handled;
  }
  // The forms layer decides what closing means (hide, end the program).
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (m_events != nullptr) m_events->CloseRequested();
  }
  // Tab and Shift+Tab: the forms layer's tab chain.
  bool focusNextPrevChild(bool next) override {
    return m_events != nullptr && m_events->Navigate(next ? ws::NavKey::Tab : ws::NavKey::ShiftTab);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (m_events != nullptr) m_events->Resized(width(), height());
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
      FollowMinimised(*this, static_cast<const QWindowStateChangeEvent&>(*event).oldState());
    }
  }

 private:
  ws::EventSink* m_events;
};

class FormPeer : public QtWinControlPeer<ws::WSForm, FormWidget> {
 public:
  FormPeer(ws::EventSink& events, const ws::FormState& state, QWidget* owner)
      : QtWinControlPeer(events, new FormWidget(events, state, owner), state),
        m_width(state.width),
        m_height(state.height),
        m_sizeable(state.frame.sizeable) {
    ApplySize();
  }
  ~FormPeer() override {
    EndModal();
    if (FormWidget* widget = Typed()) widget->Detach();
  }

  QString ShownText() const override { return Widget() ? Widget()->windowTitle() : QString(); }
  void SetText(const std::string& text) override {
    if (Widget()) Widget()->setWindowTitle(ToQString(text));
  }
  void SetBounds(int /*left*/, int /*top*/, int width, int height) override {
    m_width = width;
    m_height = height;
    ApplySize();
  }
  void SetFrame(const ws::WindowFrame& frame) override;
  void Show(bool centre) override;
  void Hide() override {
    if (Widget()) Widget()->hide();
  }
  void RunModal(bool centre, const std::function<void()>& onShown) override;
  void EndModal() override {
    m_endRequested = true;
    if (m_loop != nullptr) m_loop->exit(0);
  }

 private:
  void ApplySize();

  int m_width = 0;
  int m_height = 0;
  bool m_sizeable = true;
  QEventLoop* m_loop = nullptr;
  bool m_endRequested = false;
};

void FormPeer::SetFrame(const ws::WindowFrame& frame) {
  // The window's type, owned or not, stays as created.
  const Qt::WindowType type = Widget() != nullptr ? Widget()->windowType() : Qt::Window;
  if (QWidget* widget = Widget()) {
    const bool visible = widget->isVisible();
    widget->setWindowFlags(FlagsFor(type, frame));
    if (visible) widget->show();  // setWindowFlags hides the window
  }
  m_sizeable = frame.sizeable;
  ApplySize();
}

void FormPeer::ApplySize() {
  QWidget* widget = Widget();
  if (widget == nullptr) return;
  if (m_sizeable) {
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->resize(m_width, m_height);
  } else {
    widget->setFixedSize(m_width, m_height);
  }
}

void FormPeer::Show(bool centre) {
  QWidget* widget = Widget();
  if (widget == nullptr) return;
  if (centre) CentreOnDesktop(*widget, QSize(m_width, m_height));
  widget->show();
  widget->activateWindow();
  SettleOnScreen(*widget, centre, QSize(m_width, m_height));
  // The window takes the keys from its first moment on, unless a modal
  // window keeps them.
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == widget) {
    WaitForWindowSystem([widget] { return !widget->isVisible() || widget->isActiveWindow(); });
  }
}

void FormPeer::RunModal(bool centre, const std::function<void()>& onShown) {
  QWidget* widget = Widget();
  if (widget == nullptr) return;
  widget->setWindowModality(Qt::ApplicationModal);
  m_endRequested = false;
  Show(centre);
  QEventLoop loop;
  m_loop = &loop;
  QMetaObject::invokeMethod(&loop, [onShown] { onShown(); }, Qt::QueuedConnection);
  if (!m_endRequested) loop.exec(QEventLoop::DialogExec);
  m_loop = nullptr;
  if (QWidget* still = Widget()) {
    still->hide();
    still->setWindowModality(Qt::NonModal);
    ActivateOwner(*still);
  }
}

}  // namespace

}  // namespace backend::qt

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::qt;

// The owner is given here, at creation, and never changes.
std::unique_ptr<WSForm> CreateFormPeer(EventSink& events, WSWinControl* owner,
                                       const FormState& state) {
  return std::make_unique<FormPeer>(events, state, ParentWidget(owner));
}

}  // namespace forms::ws
