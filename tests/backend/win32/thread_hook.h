// A Windows hook on the calling thread's windows, for as long as it is in
// scope: the recorders of the backend tests watch messages and creations
// through it.
#pragma once

#include <windows.h>

namespace win32_test {

class ThreadHook {
 public:
  ThreadHook(int type, HOOKPROC procedure)
      : m_hook(SetWindowsHookExW(type, procedure, nullptr, GetCurrentThreadId())) {}
  ~ThreadHook() {
    if (m_hook != nullptr) UnhookWindowsHookEx(m_hook);
  }
  ThreadHook(const ThreadHook&) = delete;
  ThreadHook& operator=(const ThreadHook&) = delete;

  bool Hooked() const { return m_hook != nullptr; }

 private:
  HHOOK m_hook;
};

}  // namespace win32_test
