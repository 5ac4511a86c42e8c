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

// The last panel stretches to the right edge; the others keep their width.
class WSStatusBar : public WSControl {
 public:
  virtual void SetPanels(const std::vector<PanelItem>& panels) = 0;
};

}  // namespace forms::ws
