// TStatusBar: a bar along the bottom edge of its parent, divided into
// panels; the last panel reaches the right edge. A bar without panels shows
// its text in one panel.
#pragma once

#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/ws/statusbar.h"

namespace forms {

class TStatusBar;

class TStatusPanel {
 public:
  const std::string& Text() const { return m_text; }
  void SetText(std::string_view text);
  int Width() const { return m_width; }
  void SetWidth(int width);

 private:
  friend class TStatusPanels;
  explicit TStatusPanel(TStatusBar& bar) : m_bar(&bar) {}
  TStatusBar* m_bar;
  std::string m_text;
  int m_width = 50;
};

class TStatusPanels {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }
  // Throws std::out_of_range for an index outside 0..Count()-1.
  TStatusPanel& operator[](int index);
  const TStatusPanel& operator[](int index) const;
  // Appends a panel (width 50, empty text) and returns it.
  TStatusPanel& Add();
  void Clear();

 private:
  friend class TStatusBar;
  explicit TStatusPanels(TStatusBar& bar) : m_bar(bar) {}
  TStatusBar& m_bar;
  std::vector<std::unique_ptr<TStatusPanel>> m_items;
};

class TStatusBar : public TControl {
 public:
  // Height 19; placed along the bottom edge of its parent, full width.
  explicit TStatusBar(TComponent* owner);
  std::string_view ClassName() const override { return "TStatusBar"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  TStatusPanels& Panels() { return m_panels; }
  const TStatusPanels& Panels() const { return m_panels; }

  // Left/top/width follow the parent's client area; only the height is the
  // bar's own.
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void TextChanged() override;
  void ParentResized() override;
  std::string AccessibleName() const override;

 private:
  friend class TStatusPanel;
  friend class TStatusPanels;
  void PanelsChanged();
  // What the bar shows: its panels, or one panel of its text when it has
  // none.
  std::vector<ws::PanelItem> ShownPanels() const;

  TStatusPanels m_panels{*this};
};

}  // namespace forms
