// The Win32 peer of TMaskEdit: a subclassed Edit that shows the component's
// mask state and reports keys, paste and mouse selection to it, never
// editing itself.
#pragma once

#include <memory>

#include "forms/ws/events.h"
#include "forms/ws/maskedit.h"

namespace backend::win32 {

std::unique_ptr<forms::ws::WSMaskEdit> CreateMaskEditPeer(forms::ws::EventSink& events,
                                                          forms::ws::WSWinControl* parent,
                                                          const forms::ws::MaskEditState& state);

}  // namespace backend::win32
