// Shared by the web test support's files: the page side's test functions
// (web_testing.js) and the component behind a handle.
#pragma once

#include <string>

#include "forms/control.h"

extern "C" {
void kwt_init();
void kwt_type(const char* text);
// key: a KeyboardEvent.key name.
void kwt_press(const char* key, int shift);
// letter: the key pressed with Control ("a", "c" or "x").
void kwt_shortcut(const char* letter);
void kwt_paste(const char* text);
char* kwt_clipboard();
int kwt_clipboard_private();
int kwt_click(int handle);
void kwt_request_close(int handle);
int kwt_focused();
int kwt_top_modal();
int kwt_close_shown(int handle);
char* kwt_visible_text(int handle);
int kwt_checked(int handle);
char* kwt_accessible_name(int handle);
int kwt_accepts_input(int handle);
int kwt_bounds(int handle, int frame, int* out);
void kwt_frame(int handle, int* out);
int kwt_drag_grip(int handle, int dx, int dy);
char* kwt_attribute(int handle, const char* name);
void kwt_work_area(int* out);
// The page's title, which the browser lists the page under.
char* kwt_title();
// Queues the posted event of task once a message box is shown.
void kwt_post_when_box_shown(int task);
// The message box on top: whether there is one, and what it shows.
int kwt_read_box(char** caption, char** text, int* error);
}

namespace forms::testing {

// The control's element handle; throws EInvalidOperation when it has none.
int HandleOf(const TControl& control);
// The component behind a handle, or null.
TControl* ControlOfHandle(int handle);
// A string the page side allocated, freed.
std::string TakeString(char* text);

}  // namespace forms::testing
