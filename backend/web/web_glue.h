// The page side's functions (web_glue.js), as the C++ peers call them.
// Handles name page elements; 0 is none. Texts are UTF-8 both ways; a text
// the page side returns is malloc'd (TakeText frees it).
#pragma once

#include <cstdlib>
#include <string>

extern "C" {
void kw_init();
// Suspends the program (Asyncify) until an event is queued.
void kw_wait();
// Takes the oldest queued event: returns its kind's name, or null when
// none is queued. Its fields are then read by name.
char* kw_take_event();
int kw_event_number(const char* field);
char* kw_event_text(const char* field);
// Queues a "posted" event that runs the task with this id (0: none).
void kw_post(int task);
char* kw_decimal_separator();
void kw_set_title(const char* text);

// One maker per element kind; each returns the new element's handle.
int kw_make_window();
int kw_make_label(int parent);
int kw_make_button(int parent);
int kw_make_edit(int parent);
int kw_make_mask_edit(int parent);
int kw_make_radio(int parent);
int kw_make_status_bar(int parent);
void kw_destroy(int handle);

// A control's place on its window's client area; a window's client size.
void kw_set_bounds(int handle, int left, int top, int width, int height);
void kw_set_client_size(int handle, int width, int height);
// The text of an element that shows one (a window's caption, a label, a
// button, a radio button); an input's value.
void kw_set_text(int handle, const char* text);
void kw_set_value(int handle, const char* text);
// Has screen readers read text out politely, from handle's window.
void kw_announce(int handle, const char* text);
void kw_set_visible(int handle, int visible);
void kw_set_font(int handle, const char* name, int pixels, int bold, int italic, int underline,
                 int strikeOut);
// The part of a control that takes the focus (a radio button's <input>) is
// the one disabled, named and checked.
void kw_set_enabled(int handle, int enabled);
void kw_set_accessible_name(int handle, const char* name);
// What a screen reader says after the control's name ("" for nothing).
void kw_set_description(int handle, const char* text);
// A radio button's place in its group (index from 0) and the group's name,
// which names one group per window ("" for none).
void kw_set_group(int handle, const char* name, int index, int size);
void kw_set_checked(int handle, int checked);
void kw_focus(int handle);
int kw_has_focus(int handle);
// The control holding the focus: 0 when it is none (a window, a message
// box, the page).
int kw_focused_control();
// 1: clicks are dropped; 0: no longer, except the one a press already
// down ends in.
void kw_hold_clicks(int on);
void kw_show(int handle, int modal);
void kw_hide(int handle);
void kw_set_frame(int handle, int sizeable, int systemMenu, int minimize, int maximize);
// Focuses the window's title bar close button, arrived at by Tab (forward)
// or Shift+Tab: 0 when it is hidden or has the focus already.
int kw_focus_frame(int handle, int forward);
void kw_set_wrap(int handle, int wrap);
void kw_set_max_length(int handle, int length);
char* kw_edit_insert(int handle, const char* text, int start, int end);
void kw_mask_show(int handle, const char* text, int anchor, int cursor);
void kw_clipboard_write(const char* text);
void kw_set_private(int handle, int privateCopy);
// The panels' texts and widths, count of each; the last reaches the edge.
void kw_set_panels(int handle, const char* const* texts, const int* widths, int count);
void kw_measure(const char* text, const char* font, int pixels, int bold, int italic, int wrap,
                int width, int* widthOut, int* heightOut);
// A message box over the active window; its closing is queued as "boxDone".
int kw_message_box(const char* caption, const char* text, int error);
void kw_ended();
}

namespace backend::web {

// A text the page side returned, taken over (and freed); null is "".
inline std::string TakeText(char* text) {
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

}  // namespace backend::web
