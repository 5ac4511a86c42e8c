// A window's client area as drawn now, read back pixel by pixel, for the
// tests that compare two pictures of one control.
#pragma once

#include <windows.h>

#include <vector>

#include "forms/testing.h"

namespace win32_test {

inline std::vector<COLORREF> ClientPixels(HWND hwnd) {
  forms::testing::ProcessEvents();
  UpdateWindow(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(hwnd, dc);
  return pixels;
}

}  // namespace win32_test
