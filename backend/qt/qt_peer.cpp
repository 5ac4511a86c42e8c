// Conversions and the focus reports shared by all Qt peers.
#include "backend/qt/qt_peer.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QVariant>
#include <algorithm>

namespace backend::qt {

namespace {

// Links widgets and peers in both directions: Attach stores the peer's address in a dynamic
// property of the widget and FromWidget reads it back, while WidgetOf casts a forms control to its
// Qt side. Attach also installs an event filter that turns Qt focus events into FocusChanged
// calls; Detach undoes both. The text and font conversions keep no state, and MeasureLabelText
// builds on them.
constexpr char kPeerProperty[] = "kelvoPeer";

// Reports focus changes the user or the program made; a window losing or
// regaining activation (a message box on top) is not a focus change.
class FocusReporter : public QObject {
 public:
  FocusReporter(QWidget* widget, ws::EventSink& events) : QObject(widget), m_events(events) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Popups are left out as well: a context menu opening over an edit sends no
      // FocusChanged(false), and closing it no FocusChanged(true).
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        m_events.FocusChanged(event->type() == QEvent::FocusIn);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  ws::EventSink& m_events;
};

}  // namespace

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

std::string FromQString(const QString& text) { return text.toStdString(); }

QFont ToQFont(const ws::NativeFont& native) {
  QFont font(ToQString(native.name));
  // QFont accepts only pixel sizes above zero, so a height of 0 or -12 becomes 1.
  font.setPixelSize(native.pixelHeight > 0 ? native.pixelHeight : 1);
  font.setBold(native.bold);
  font.setItalic(native.italic);
  font.setUnderline(native.underline);
  font.setStrikeOut(native.strikeOut);
  return font;
}

void QtPeerBase::Attach(QWidget* widget) {
  // The pointer goes in as QtPeerBase*, the type FromWidget casts back to; storing a derived
  // pointer could give another address under multiple inheritance.
  widget->setProperty(kPeerProperty, QVariant::fromValue(static_cast<void*>(this)));
  auto* reporter = new FocusReporter(widget, m_events);
  widget->installEventFilter(reporter);
  m_reporter = reporter;
}

void QtPeerBase::Detach(QWidget* widget) {
  // Deleting the reporter also removes it as an event filter. If it is already gone, the QPointer
  // yields null and the delete does nothing.
  delete m_reporter.data();
  widget->setProperty(kPeerProperty, QVariant());
}

QtPeerBase* QtPeerBase::FromWidget(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant tag = widget->property(kPeerProperty);
    if (tag.isValid()) {
      return static_cast<QtPeerBase*>(tag.value<void*>());
    }
  }
  return nullptr;
}

QWidget* QtPeerBase::WidgetOf(const ws::WSControl* peer) {
  const auto* qtPeer = dynamic_cast<const QtPeerBase*>(peer);
  return qtPeer != nullptr ? qtPeer->Widget() : nullptr;
}

ws::NativeSize MeasureLabelText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                                int width) {
  // The font's metrics, tabs expanded, lines broken at blanks when wrapping.
  const QFontMetrics metrics(ToQFont(font));
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | (wordWrap ? Qt::TextWordWrap : 0);
  // Without wrapping, width is ignored and lines end only at the text's own breaks. With wrapping,
  // a width of 0 counts as 1.
  const QRect area(0, 0, wordWrap ? std::max(width, 1) : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QSize size = metrics.boundingRect(area, flags, ToQString(text)).size();
  return {size.width(), size.height()};
}

QWidget* ParentWidget(ws::WSWinControl* parent) { return QtPeerBase::WidgetOf(parent); }

}  // namespace backend::qt
