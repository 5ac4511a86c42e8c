// Checks that hold for every window whatever its layout, so that a test
// catches a misplaced native control or a tab chain out of order without
// copying the layout's figures.
#pragma once

#include <string>
#include <vector>

#include "forms/form.h"

namespace gui {

// Every control on form (at any depth) has its native control exactly at
// its component's bounds, and the native client area has the form's client
// size. Needs the form shown.
void ExpectNativeBoundsAsComponents(const forms::TForm& form);

// The native window has a title bar with the system menu (close) and
// minimize but no maximize button, and may be resized by the user exactly
// when sizeable.
void ExpectTitleBarWithoutMaximize(const forms::TForm& form, bool sizeable);

// The form's whole frame is centred on the desktop's work area, within
// 2 pixels on both axes.
void ExpectFrameCentred(const forms::TForm& form);

// The names of the controls Tab should stop on (enabled, visible, tab stops;
// of a radio group only the checked button), in reading order: rows from
// the top (controls whose vertical centres lie within half a control's
// height share a row), each row from the left.
std::vector<std::string> TabStopsInReadingOrder(const forms::TForm& form);

// Focuses the first of TabStopsInReadingOrder and presses Tab until the
// focus comes back to it (at most 100 times); the names of the controls
// that had the focus, the first one first.
std::vector<std::string> TabCycle(forms::TForm& form);

// The round TabCycle should make: the stops, then the form's own name
// where its frame is a stop too (forms::testing::FrameIsTabStop).
std::vector<std::string> TabRound(const forms::TForm& form, std::vector<std::string> stops);

}  // namespace gui
