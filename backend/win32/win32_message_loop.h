// The message loop the Win32 peers share: the modal showings' nested loops,
// message boxes and the tests' pumping.
#pragma once

#include <functional>

#include "backend/win32/win32_peer.h"

namespace backend::win32 {

// The form shown modally right now (the innermost), or null.
Win32PeerBase* ActiveModalPeer();

// Gets and dispatches messages until done() holds after one, or WM_QUIT
// arrives; then false, with WM_QUIT posted again for the loop outside.
bool RunMessageLoop(const std::function<bool()>& done);
// Dispatches the messages already queued; WM_QUIT stays for the loop.
void DispatchPendingMessages();

}  // namespace backend::win32
