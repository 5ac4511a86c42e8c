// The widget-set seam for the status bar with panels.
#pragma once

#include <string>
#include <vector>

#include "forms/ws/control.h"

namespace forms::ws {

struct PanelItem {
  std::string text;
  int width = 50;
};

// Without panels the bar shows its text in one panel.
struct StatusBarState : ControlState {
  std::vector<PanelItem> panels;
};

// The last panel stretches to the right edge; the others keep their width.
// The bar tells screen readers of a new panel text set later (a verdict),
// not of the text it is created with.
class WSStatusBar : public WSControl {
 public:
  using State = StatusBarState;
  virtual void SetPanels(const std::vector<PanelItem>& panels) = 0;
};

}  // namespace forms::ws
