// The backend's private helpers, below the peers: UTF-8 and UTF-16, dpi and
// fonts, child windows and their classes, and the clipboard. Every file of
// this folder may include it; nothing outside the backend and its test
// support does.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "forms/ws/control.h"

namespace backend::win32 {

namespace ws = forms::ws;

// ---- win32_text.cpp: UTF-8 inside, UTF-16 at the API.

// Invalid UTF-8 becomes U+FFFD; never throws except bad_alloc.
std::wstring ToWide(std::string_view utf8);
std::string FromWide(std::wstring_view wide);
// The window's text (WM_GETTEXT) as UTF-8.
std::string WindowText(HWND hwnd);
// How many UTF-16 units the first count code points of text take, and back.
std::size_t WideIndex(std::wstring_view text, std::size_t codePoints);
std::size_t CodePointIndex(std::wstring_view text, std::size_t wideIndex);

// ---- win32_dpi.cpp: designed at 96 dpi, scaled to the window's.

inline constexpr UINT kDesignDpi = 96;
// The dpi hwnd's top-level window is laid out at: the dpi of the monitor it
// is on (96 before a window exists).
UINT DpiOf(HWND hwnd);
// Records the dpi a top-level window is now laid out at (DpiOf answers it);
// 0 forgets it.
void SetLayoutDpi(HWND window, UINT dpi);
int Scale(int designed, UINT dpi);
// Back to 96-dpi units, rounded to nearest.
int Unscale(int pixels, UINT dpi);
// Back to 96-dpi units, rounded up: what scaled again covers pixels.
int UnscaleCeil(int pixels, UINT dpi);
// The font at dpi; fonts are shared and live as long as the process. "MS
// Sans Serif" is asked for as "Microsoft Sans Serif", and every font with
// ClearType.
HFONT FontFor(const ws::NativeFont& font, UINT dpi);
// The size text takes in font at dpi, in 96-dpi units. wrapWidth > 0 breaks
// lines at blanks within that many 96-dpi pixels.
SIZE TextExtent(const std::string& text, const ws::NativeFont& font, UINT dpi, int wrapWidth);

// ---- win32_live_region.cpp: what screen readers are told of themselves.

// Tells screen readers that hwnd shows a new result the user did not type
// (a verdict, an instalment): hwnd is made a polite UI Automation live
// region at its first announcement, then announced. Without COM or the
// accessibility services the event alone is sent. Never throws.
void AnnounceLiveChange(HWND hwnd) noexcept;
// Gives hwnd the description screen readers say after its name (MSAA's
// accDescription); "" gives none. Never throws.
void Describe(HWND hwnd, const std::string& description) noexcept;
// Takes hwnd's live-region mark and description off, as a window must
// before it goes.
void ForgetAnnotations(HWND hwnd) noexcept;

// ---- win32_support.cpp: windows and the clipboard.

// A function of module looked up at run time; null when either is missing.
template <class Function>
Function LookUpFunction(HMODULE module, const char* name) {
  // Through void(*)(): the one function pointer type any other converts
  // from without the compiler taking it for a mistake.
  return module != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
             : nullptr;
}

// Whether the program runs under Wine, which differs from Windows in a few
// places the backend makes up for (each says why where it does).
bool RunningUnderWine();
// Sets dc up for text drawn on a window's face (a label, a radio button's
// caption, a read-only field) and returns the face's brush, as a
// WM_CTLCOLORSTATIC handler answers: the text colour the system pairs with
// the face (Windows' own default, the page's text colour, is meant for
// fields, and disappears under a contrast theme whose buttons are the
// reverse of its page).
LRESULT TextOnFace(HDC dc);
// A new child control of the given window class under parent, made whole
// in one step: its text, its bounds scaled to the parent's dpi, disabled
// unless enabled, its font given before it shows, and visible when visible.
// Throws std::runtime_error when the window system refuses.
HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                 const ws::ControlState& state);
// Whether hwnd's window class is name (compared as Windows does, ignoring case).
bool IsClass(HWND hwnd, const wchar_t* name);

// Keyboard cues: the focus rectangle of every control of hwnd's window
// shows from now on (Windows hides it until the keyboard is used, and our
// Tab never goes through the dialog manager, which would show it).
void ShowFocusCues(HWND hwnd);
// Whether the last press the program's windows took was a key's (true) or a
// mouse button's; NotePress records one.
bool LastPressWasKey();
void NotePress(UINT message);
// Whether the window system would give hwnd input now: it is visible and
// enabled, and so is its top-level window (a modal window disables that).
bool TakesInput(HWND hwnd);

// Who may see what is written: Private keeps it out of the clipboard
// history, the cloud clipboard and clipboard monitors (a card number).
enum class ClipboardUse { Plain, Private };

// The clipboard's text, or nullopt when another program holds it for more
// than a moment.
std::optional<std::wstring> ReadClipboardText(HWND owner);
// Replaces the clipboard's content with text; false when another program
// holds the clipboard for more than a moment or memory runs out.
bool WriteClipboardText(HWND owner, std::wstring_view text, ClipboardUse use = ClipboardUse::Plain);

}  // namespace backend::win32
