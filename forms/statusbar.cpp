// TStatusBar and its panels.
#include "forms/statusbar.h"

#include <stdexcept>

#include "forms/layout.h"
#include "forms/ws/registry.h"
#include "forms/ws/statusbar.h"

namespace forms {

namespace {
// Keeps the bar's panels and sends the peer a complete new list whenever one changes. Panel
// setters, Add and Clear all end in PanelsChanged, which does nothing without a peer; CreatePeer
// starts from the same ShownPanels() list, so earlier changes still appear. Placement comes from
// the parent, and only the height is the caller's.
constexpr int kDefaultHeight = 19;
}

void TStatusPanel::SetText(std::string_view text) {
  m_text = std::string(text);
  m_bar->PanelsChanged();
}

void TStatusPanel::SetWidth(int width) {
  m_width = width < 0 ? 0 : width;
  m_bar->PanelsChanged();
}

TStatusPanel& TStatusPanels::operator[](int index) {
  // Checked while still signed: cast first, -1 would become a huge index.
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("status panel index out of range");
  }
  return *m_items[static_cast<std::size_t>(index)];
}

const TStatusPanel& TStatusPanels::operator[](int index) const {
  return const_cast<TStatusPanels&>(*this)[index];
}

TStatusPanel& TStatusPanels::Add() {
  // The constructor is private to this friend, so std::make_unique could not call it. Holding
  // panels by pointer keeps returned references valid as the vector grows, until Clear destroys
  // them.
  m_items.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(m_bar)));
  m_bar.PanelsChanged();
  return *m_items.back();
}

void TStatusPanels::Clear() {
  m_items.clear();
  m_bar.PanelsChanged();
}

TStatusBar::TStatusBar(TComponent* owner) : TControl(owner) {
  TControl::SetBounds(0, 0, 0, kDefaultHeight);
}

bool TStatusBar::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name != "Panels") {
    return TControl::SetProperty(property, context);
  }
  // A loaded collection replaces the existing panels; fields it omits keep a new panel's defaults.
  m_panels.Clear();
  for (const LayoutItem& item : property.value.AsCollection()) {
    TStatusPanel& panel = m_panels.Add();
    for (const LayoutProperty& field : item.properties) {
      if (field.name == "Width") {
        panel.SetWidth(field.value.AsInt());
      } else if (field.name == "Text") {
        panel.SetText(field.value.AsString());
      } else {
        throw ELayoutError("unknown property " + field.name + " of a status panel");
      }
    }
  }
  return true;
}

void TStatusBar::SetBounds(int /*left*/, int /*top*/, int /*width*/, int height) {
  const int parentWidth = Parent() != nullptr ? Parent()->Width() : Width();
  const int parentHeight = Parent() != nullptr ? Parent()->Height() : height;
  // In a parent 300 high, a bar of height 19 gets top 281. Without a parent, top is 0 and the
  // current width stays.
  TControl::SetBounds(0, parentHeight - height, parentWidth, height);
}

void TStatusBar::ParentResized() { SetBounds(Left(), Top(), Width(), Height()); }

std::unique_ptr<ws::WSControl> TStatusBar::CreatePeer(ws::WSWinControl* parent) {
  ws::StatusBarState state;
  FillState(state);
  state.panels = ShownPanels();
  return ws::CreatePeer<ws::WSStatusBar>(Events(), parent, state);
}

std::vector<ws::PanelItem> TStatusBar::ShownPanels() const {
  if (m_panels.Count() == 0) {
    return {{Text(), 0}};
  }
  std::vector<ws::PanelItem> panels;
  for (int i = 0; i < m_panels.Count(); ++i) {
    panels.push_back({m_panels[i].Text(), m_panels[i].Width()});
  }
  return panels;
}

void TStatusBar::PanelsChanged() {
  if (auto* peer = dynamic_cast<ws::WSStatusBar*>(Peer())) {
    peer->SetPanels(ShownPanels());
    // The accessible name is joined from the panel texts, so it changes with them.
    AccessibleNameChanged();
  }
}

// The text shows only as the panel of a bar without panels; the peer is
// never given it as text.
void TStatusBar::TextChanged() {
  if (m_panels.Count() == 0) {
    PanelsChanged();
  }
}

std::string TStatusBar::AccessibleName() const {
  const std::vector<ws::PanelItem> panels = ShownPanels();
  std::string name;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // An empty panel still adds its separator: "A", "", "B" gives two spaces between A and B.
    name += (i > 0 ? " " : "") + panels[i].text;
  }
  return name;
}

}  // namespace forms
