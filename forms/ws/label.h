// The widget-set seam for static text.
#pragma once

#include <string>

#include "forms/ws/control.h"

namespace forms::ws {

struct NativeSize {
  int width = 0;
  int height = 0;
};

// A label shows its text (SetText) within the bounds it is given and takes
// no focus. Its size is the forms layer's: the peer never resizes itself.
class WSLabel : public WSControl {
 public:
  // wordWrap: break the text into lines at blanks within the width.
  virtual void SetWordWrap(bool wordWrap) = 0;
  // The size, in 96-dpi pixels, that shows text in font whole: one line per
  // line of text when !wordWrap (width is then ignored), or the text broken
  // at blanks within width when wordWrap (the width returned is then at
  // most width, unless a single word is wider). Needs no shown window.
  virtual NativeSize PreferredSize(const std::string& text, const NativeFont& font,
                                   bool wordWrap, int width) const = 0;
};

}  // namespace forms::ws
