// The Qt application: QApplication, the event loop, the title, the
// locale's decimal separator and the message boxes; registers the
// backend's peer factories.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "backend/qt/qt_accessible.h"
#include "backend/qt/qt_centre.h"
#include "backend/qt/qt_peer.h"
#include "forms/ws/application.h"
#include "forms/ws/backend_peers.h"

namespace backend::qt {

namespace {

// Kelvo's icon, compiled in at each size it was rendered at.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    icon.addFile(QStringLiteral(":/kelvo/icon/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

// Qt's GTK platform theme (which follows the desktop's GTK theme) starts
// GTK inside the program, and GTK would register its own, empty
// application on the accessibility bus next to the one Qt's bridge
// registers with the windows: a screen reader would list the program twice.
// GTK's bridge stays out while NO_AT_BRIDGE is set; Qt's does not read it.
// Set only while QApplication starts (when the theme starts GTK), then put
// back as it was, so that nothing the program might start inherits it.
class NoGtkAccessibilityBridge {
 public:
  NoGtkAccessibilityBridge()
      : m_wasSet(qEnvironmentVariableIsSet(kVariable)), m_was(qgetenv(kVariable)) {
    qputenv(kVariable, "1");
  }
  ~NoGtkAccessibilityBridge() {
    if (m_wasSet) {
      qputenv(kVariable, m_was);
    } else {
      qunsetenv(kVariable);
    }
  }
  NoGtkAccessibilityBridge(const NoGtkAccessibilityBridge&) = delete;
  NoGtkAccessibilityBridge& operator=(const NoGtkAccessibilityBridge&) = delete;

 private:
  static constexpr const char* kVariable = "NO_AT_BRIDGE";
  bool m_wasSet;
  QByteArray m_was;
};

class QtApplication : public ws::WSApplication {
 public:
  explicit QtApplication(std::string_view programId);
  ~QtApplication() override = default;

  // The application name, not the display name: Qt appends a display name
  // to every window caption, and the captions must stay as designed. The
  // name is what the desktop and screen readers list the program under.
  void SetTitle(const std::string& title) override {
    QCoreApplication::setApplicationName(ToQString(title));
  }
  std::string LocaleDecimalSeparator() const override {
    return FromQString(QLocale::system().decimalPoint());
  }
  void RunMainLoop() override { QApplication::exec(); }
  void QuitMainLoop() override { QCoreApplication::quit(); }
  void ShowMessageBox(ws::WSForm* owner, ws::MessageKind kind, const std::string& caption,
                      const std::string& text) override;

 private:
  std::unique_ptr<QApplication> m_application;
};

QtApplication::QtApplication(std::string_view programId) {
  // The program takes nothing from its command line: Qt gets only a name.
  static int argc = 1;
  static char name[] = "kelvo_utilities";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    const NoGtkAccessibilityBridge noGtkBridge;
    m_application = std::make_unique<QApplication>(argc, argv);
  }
  // Windows close by the forms layer's rules, not when the last one hides.
  QApplication::setQuitOnLastWindowClosed(false);
  WatchKeyboard();
  // Lets Wayland desktops match the windows to the installed menu entry.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(programId.data(), static_cast<qsizetype>(programId.size())));
  QApplication::setWindowIcon(ProgramIcon());
  // The dialog font the layouts are designed for, where it is missing.
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  InstallAccessibleInterfaces();
  ws::RegisterPeers(ws::BackendPeers());
}

// A box owned by the window that raised it: that window is its transient
// parent (no parent widget: the box is no part of that window's widgets),
// by which the window manager stacks it and a taskbar leaves it out. It is
// centred on the desktop as the forms are, where Qt would centre it on its
// owner; its size is known once Qt has laid it out for showing.
class MessageBox : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& caption, const QString& text, QWindow* owner)
      : QMessageBox(icon, caption, text, QMessageBox::Ok), m_owner(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (event->spontaneous()) return;
    if (m_owner != nullptr && windowHandle() != nullptr) windowHandle()->setTransientParent(m_owner);
    CentreOnDesktop(*this, size());
  }

 private:
  QPointer<QWindow> m_owner;
};

// The owner is activated again once the box has closed: a window manager
// would do so itself, but with none running (a kiosk session, some remote
// desktops) the keyboard would be left with no window, and the focus that
// the caller sets next with no window to show it in. On xcb with no window
// manager, requesting activation sets the X input focus directly.
void QtApplication::ShowMessageBox(ws::WSForm* ownerForm, ws::MessageKind kind,
                                   const std::string& caption, const std::string& text) {
  // A window hidden behind the forms layer's back owns no box.
  QWidget* ownerWidget = QtPeerBase::WidgetOf(ownerForm);
  const QPointer<QWindow> owner =
      ownerWidget != nullptr && ownerWidget->isVisible() ? ownerWidget->windowHandle() : nullptr;
  MessageBox box(kind == ws::MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                 ToQString(caption), ToQString(text), owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setEscapeButton(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  // Placed for good from inside the box's loop, which has it shown by then.
  QTimer::singleShot(0, &box, [&box] { SettleOnScreen(box, true, box.size()); });
  box.exec();
  if (owner != nullptr && owner->isVisible()) {
    owner->requestActivate();
    WaitForWindowSystem([&owner] { return owner == nullptr || QGuiApplication::focusWindow() == owner; });
    if (ownerWidget != nullptr) ShowFocusIfByKeyboard(*ownerWidget);
  }
}

}  // namespace

}  // namespace backend::qt

namespace forms::ws {

std::unique_ptr<WSApplication> CreateApplicationPeer(std::string_view programId) {
  return std::make_unique<backend::qt::QtApplication>(programId);
}

}  // namespace forms::ws
