// The yardstick for Windows start-up figures: the smallest plain Win32
// program that shows one window with four buttons, built like
// kelvo_utilities.exe (static runtime, the same kind of manifest).
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <commctrl.h>

namespace {

// Handling WM_DESTROY is what ends the program: PostQuitMessage makes GetMessageW return 0, which
// stops the loop in WinMain. WM_CLOSE needs no case, as DefWindowProcW answers it by destroying
// the window.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index passed as a brush needs 1 added, so that index 0 is not taken for a null
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"MinimalWin32Window";
  RegisterClassW(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // 206 by 195 is the client area. AdjustWindowRect moves the edges outwards for caption and
  // borders, so left and top turn negative and the outer size is the difference of the edges.
  RECT frame{0, 0, 206, 195};
  AdjustWindowRect(&frame, style, FALSE);
  return CreateWindowExW(0, windowClass.lpszClassName, L"Minimal", style, CW_USEDEFAULT,
                         CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                         nullptr, nullptr, instance, nullptr);
}

void AddButtons(HWND window, HINSTANCE instance) {
  const wchar_t* captions[] = {L"One", L"Two", L"Three", L"Exit"};
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 4; ++i) {
    // Tops are 24, 64, 104 and 144, so the last button ends at 169 of 195.
    HWND button = CreateWindowExW(0, L"BUTTON", captions[i],
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10,
                                  24 + 40 * i, 190, 25, window, nullptr, instance, nullptr);
    SendMessageW(button, WM_SETFONT, font, FALSE);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HWND window = CreateMainWindow(instance);
  AddButtons(window, instance);
  ShowWindow(window, show);
  MSG message;
  // The result is 0 for WM_QUIT but -1 on an error, so a plain non-zero test would keep looping on
  // failure.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
