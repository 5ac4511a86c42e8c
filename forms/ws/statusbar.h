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

// panels are what the bar shows, never empty: the forms layer sends a bar
// without panels of its own as one panel of its text (width 0). text is
// that text; the peer shows only the panels.
struct StatusBarState : ControlState {
  std::vector<PanelItem> panels;
};

// The peer shows exactly the panels it is given, in order: the last one
// stretches to the right edge, the others keep their width. The forms layer
// never calls WSControl::SetText on a status bar: a new text of a bar
// without panels comes as SetPanels with its one panel. The bar tells
// screen readers of panels set later (a verdict), not of those it is
// created with.
class WSStatusBar : public WSControl {
 public:
  using State = StatusBarState;
  // The panels to show from now on (at least one, see StatusBarState).
  virtual void SetPanels(const std::vector<PanelItem>& panels) = 0;
};

}  // namespace forms::ws
