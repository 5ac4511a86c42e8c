// Dpi and fonts: the layouts are designed in pixels at 96 dpi; each window
// scales them by the dpi of the monitor it is on.
#include <map>
#include <tuple>

#include "backend/win32/win32_dpi_api.h"
#include "backend/win32/win32_peer.h"
#include "backend/win32/win32_support.h"

namespace backend::win32 {

namespace {

using FontKey = std::tuple<std::string, int, bool, bool, bool, bool, UINT>;

// Each distinct font is made once: the windows are few and so are their
// fonts, and a font shared by many controls must outlive them all.
std::map<FontKey, HFONT>& Fonts() {
  static std::map<FontKey, HFONT> fonts;
  return fonts;
}

// "MS Sans Serif" is a bitmap font: a few fixed sizes, no ClearType, Western
// glyphs only. Its TrueType successor has the same metrics at every size.
std::wstring FaceFor(const std::string& name) {
  return name == "MS Sans Serif" ? std::wstring(L"Microsoft Sans Serif") : ToWide(name);
}

}  // namespace

UINT DpiOf(HWND hwnd) {
  if (hwnd == nullptr) return kDesignDpi;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root == nullptr) root = hwnd;
  if (const Win32PeerBase* peer = Win32PeerBase::FromHandle(root);
      peer != nullptr && peer->KeptDpi() != 0) {
    return peer->KeptDpi();
  }
  const UINT dpi = WindowDpi(root);
  return dpi != 0 ? dpi : kDesignDpi;
}

// The dpi a top-level window and its controls are laid out at, kept by the
// window's peer: set when it is placed on a monitor and by WM_DPICHANGED,
// whose word is the one to follow (Wine, which never sends it, keeps one
// dpi).
void SetLayoutDpi(HWND window, UINT dpi) {
  if (Win32PeerBase* peer = Win32PeerBase::FromHandle(window)) peer->KeepDpi(dpi);
}

int Scale(int designed, UINT dpi) { return MulDiv(designed, static_cast<int>(dpi), kDesignDpi); }

int Unscale(int pixels, UINT dpi) { return MulDiv(pixels, kDesignDpi, static_cast<int>(dpi)); }

int UnscaleCeil(int pixels, UINT dpi) {
  const long long scaled = static_cast<long long>(pixels) * kDesignDpi;
  return static_cast<int>((scaled + dpi - 1) / dpi);
}

HFONT FontFor(const ws::NativeFont& font, UINT dpi) {
  const FontKey key{font.name, font.pixelHeight, font.bold, font.italic, font.underline, font.strikeOut, dpi};
  auto& fonts = Fonts();
  if (const auto it = fonts.find(key); it != fonts.end()) return it->second;
  LOGFONTW log{};
  // A negative height asks for the character height, as the layouts give it.
  log.lfHeight = -Scale(font.pixelHeight > 0 ? font.pixelHeight : 1, dpi);
  log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = font.italic ? TRUE : FALSE;
  log.lfUnderline = font.underline ? TRUE : FALSE;
  log.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring face = FaceFor(font.name).substr(0, LF_FACESIZE - 1);
  face.copy(log.lfFaceName, face.size());
  HFONT handle = CreateFontIndirectW(&log);
  if (handle == nullptr) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, handle);
  return handle;
}

SIZE TextExtent(const std::string& text, const ws::NativeFont& font, UINT dpi, int wrapWidth) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, FontFor(font, dpi));
  const std::wstring wide = ToWide(text);
  RECT rect{0, 0, wrapWidth > 0 ? Scale(wrapWidth, dpi) : 0, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
  format |= wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  // An empty text still takes a line's height.
  DrawTextW(dc, wide.empty() ? L" " : wide.c_str(), -1, &rect, format);
  if (wide.empty()) rect.right = rect.left;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{UnscaleCeil(rect.right - rect.left, dpi), UnscaleCeil(rect.bottom - rect.top, dpi)};
}

}  // namespace backend::win32
