// The Qt peer of TStatusBar: a row of sunken panels, the last one reaching
// the right edge, a status bar to screen readers; a new text in it (a
// verdict) is announced.
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

#include "backend/qt/qt_accessible.h"
#include "backend/qt/qt_peer.h"
#include "forms/ws/backend_peers.h"

namespace backend::qt {

namespace {

// A status bar to screen readers, told so before Qt makes (and keeps) its
// accessible interface.
QWidget* NewStatusBar(QWidget* parent) {
  auto* bar = new QWidget;
  SetAccessibleRole(*bar, QAccessible::StatusBar);
  bar->setParent(parent);
  return bar;
}

class StatusBarPeer : public QtControlPeer<ws::WSStatusBar, QWidget> {
 public:
  StatusBarPeer(ws::EventSink& events, QWidget* parent, const ws::StatusBarState& state)
      : QtControlPeer(events, NewStatusBar(parent), state) {
    auto* layout = new QHBoxLayout(Widget());
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    SetPanels(state.panels);
  }

  QString ShownText() const override {
    QStringList texts;
    for (const QLabel* panel : m_labels) texts << panel->text();
    return texts.join('|');
  }
  // Never called: the text comes as a panel (forms/ws/statusbar.h).
  void SetText(const std::string& /*text*/) override {}
  void SetPanels(const std::vector<ws::PanelItem>& panels) override;

 private:
  std::vector<QLabel*> m_labels;
};

void StatusBarPeer::SetPanels(const std::vector<ws::PanelItem>& panels) {
  QWidget* bar = Widget();
  if (bar == nullptr) return;
  for (QLabel* label : m_labels) delete label;
  m_labels.clear();
  auto* layout = static_cast<QHBoxLayout*>(bar->layout());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* label = new QLabel(ToQString(panels[i].text), bar);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    const bool last = i + 1 == panels.size();
    if (!last) label->setFixedWidth(panels[i].width);
    layout->addWidget(label, last ? 1 : 0);
    m_labels.push_back(label);
  }
  // Each text the bar is given is news, the same verdict again too.
  QStringList texts;
  for (const ws::PanelItem& panel : panels) {
    if (!panel.text.empty()) texts << ToQString(panel.text);
  }
  AnnounceResult(*bar, texts.join(' '));
}

}  // namespace

}  // namespace backend::qt

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::qt;

std::unique_ptr<WSStatusBar> CreateStatusBarPeer(EventSink& events, WSWinControl* parent,
                                                 const StatusBarState& state) {
  return std::make_unique<StatusBarPeer>(events, ParentWidget(parent), state);
}

}  // namespace forms::ws
