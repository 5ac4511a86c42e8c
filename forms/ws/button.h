// The widget-set seam for push buttons (TButton, TBitBtn).
#pragma once

#include "forms/ws/control.h"

namespace forms::ws {

// Created from a ControlState (text is the caption). Reports presses
// through EventSink::Clicked (mouse, Space, Enter).
class WSButton : public WSWinControl {};

}  // namespace forms::ws
