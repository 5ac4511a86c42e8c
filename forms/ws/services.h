// What the forms layer gives every backend to call: the rules that must be
// the same whatever the toolkit, kept in one place. Declared in the seam,
// where backends look for them, and defined by the forms layer
// (forms/services.cpp), since they reach into it; a backend declares
// nothing of these itself.
#pragma once

#include <string>
#include <string_view>

namespace forms::ws {

// What a paste of clipboard (UTF-8) inserts into a one-line field: only its
// first line, as a Windows one-line field takes it (a value copied with its
// line break then still converts). A backend must apply it to every paste
// into a WSEdit (keys, menus, the mouse's middle button, a browser's paste
// event), and to nothing else: a masked field gets the whole clipboard text
// (MaskEditEvents::Pasted) and takes its digits. Never throws except
// bad_alloc.
std::string OneLinePaste(std::string_view clipboard);

// A backend must call it when the user changed the locale settings while
// the program runs (Windows' WM_SETTINGCHANGE "intl", a browser's
// languagechange); the forms layer then reads the decimal separator again,
// when it next needs it, through WSApplication::LocaleDecimalSeparator. A backend whose toolkit
// never tells of such a change need not call it. Call it on the thread of
// the event loop. Never throws.
void LocaleSettingsChanged() noexcept;

}  // namespace forms::ws
