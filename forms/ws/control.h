// The widget-set seam, base families: what every native control and every
// native container must do. A backend implements these; the component keeps
// the state and replays it into a fresh peer.
#pragma once

#include <string>

namespace forms::ws {

// A font as the peer needs it: pixel height at 96 dpi (the layouts' -11 is
// pixelHeight 11).
struct NativeFont {
  std::string name;
  int pixelHeight = 11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

class WSControl {
 public:
  virtual ~WSControl() = default;
  // Position relative to the parent's client area, in 96-dpi pixels.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Caption or text (UTF-8), whichever the control shows.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetFont(const NativeFont& font) = 0;
  // The name a screen reader announces for the control.
  virtual void SetAccessibleName(const std::string& name) = 0;
};

class WSWinControl : public WSControl {
 public:
  // Moves the native keyboard focus to the control.
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
};

}  // namespace forms::ws
