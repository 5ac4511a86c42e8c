// Window-independent layout checks.
#include "layout_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "forms/radiobutton.h"
#include "forms/testing.h"

namespace gui {

namespace {

// Appends depth first, a container before its own children, and leaves out parent itself. The
// pointers are borrowed, and out is not cleared first.
void CollectControls(const forms::TWinControl& parent, std::vector<forms::TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    forms::TControl* control = parent.Controls(i);
    out.push_back(control);
    if (const auto* container = dynamic_cast<const forms::TWinControl*>(control)) {
      CollectControls(*container, out);
    }
  }
}

// An unchecked radio button is no stop, so a group with none checked adds nothing to the expected
// order.
bool StopsTab(const forms::TWinControl& control) {
  if (!control.CanFocus() || !control.TabStop()) return false;
  const auto* radio = dynamic_cast<const forms::TRadioButton*>(&control);
  return radio == nullptr || radio->Checked();
}

// Gives a null focus a printable entry in the visited list.
std::string NameOf(const forms::TControl* control) {
  return control != nullptr ? control->Name() : std::string("(nothing)");
}

}  // namespace

void ExpectNativeBoundsAsComponents(const forms::TForm& form) {
  const forms::testing::Rect client = forms::testing::NativeBounds(form);
  EXPECT_EQ(client.width, form.ClientWidth()) << form.Name();
  EXPECT_EQ(client.height, form.ClientHeight()) << form.Name();
  std::vector<forms::TControl*> controls;
  CollectControls(form, controls);
  for (const forms::TControl* control : controls) {
    const forms::testing::Rect expected{control->Left(), control->Top(), control->Width(),
                                        control->Height()};
    EXPECT_EQ(forms::testing::NativeBounds(*control), expected) << control->Name();
  }
}

void ExpectTitleBarWithoutMaximize(const forms::TForm& form, bool sizeable) {
  const forms::ws::WindowFrame frame = forms::testing::NativeFrame(form);
  EXPECT_EQ(frame.sizeable, sizeable) << form.Name();
  EXPECT_TRUE(frame.systemMenu) << form.Name();
  EXPECT_TRUE(frame.minimize) << form.Name();
  EXPECT_FALSE(frame.maximize) << form.Name();
}

// The differences are between doubled centres, so the limit of 4 means 2 pixels. Left 101 and
// width 301 give 503; an area from 0 with width 500 gives 500, and the difference of 3 passes.
void ExpectFrameCentred(const forms::TForm& form) {
  const forms::testing::Rect frame = forms::testing::FrameBounds(form);
  const forms::testing::Rect area = forms::testing::WorkArea();
  // Twice the centres, to stay in whole pixels.
  EXPECT_LE(std::abs((2 * frame.left + frame.width) - (2 * area.left + area.width)), 4) << form.Name();
  EXPECT_LE(std::abs((2 * frame.top + frame.height) - (2 * area.top + area.height)), 4) << form.Name();
}

std::vector<std::string> TabStopsInReadingOrder(const forms::TForm& form) {
  std::vector<forms::TControl*> all;
  CollectControls(form, all);
  std::vector<const forms::TWinControl*> stops;
  for (const forms::TControl* control : all) {
    const auto* win = dynamic_cast<const forms::TWinControl*>(control);
    if (win != nullptr && StopsTab(*win)) stops.push_back(win);
  }
  const auto centre = [](const forms::TControl* c) { return c->Top() + c->Height() / 2; };
  // Sorting by centre makes each row one unbroken run, which the search for its end relies on.
  std::sort(stops.begin(), stops.end(), [&](auto* a, auto* b) { return centre(a) < centre(b); });
  // Rows, then each row from the left.
  std::vector<std::string> names;
  for (auto row = stops.begin(); row != stops.end();) {
    // The limit is measured from the row's topmost centre, so a row can't drift downwards. With
    // top 10 and height 21 the centre is 20 and the limit 30: a centre of 30 joins, 31 starts a
    // new row. The first control never passes its own limit, so the loop always advances.
    const auto end = std::find_if(row, stops.end(), [&](auto* c) {
      return centre(c) > centre(*row) + std::max(1, (*row)->Height() / 2);
    });
    std::stable_sort(row, end, [](auto* a, auto* b) { return a->Left() < b->Left(); });
    for (auto it = row; it != end; ++it) names.push_back((*it)->Name());
    row = end;
  }
  return names;
}

std::vector<std::string> TabRound(const forms::TForm& form, std::vector<std::string> stops) {
  if (forms::testing::FrameIsTabStop(form)) stops.push_back(form.Name());
  return stops;
}

std::vector<std::string> TabCycle(forms::TForm& form) {
  const std::vector<std::string> stops = TabStopsInReadingOrder(form);
  if (stops.empty()) return {};
  // The stop is found again by name and dereferenced at once, so its name must be known to the
  // form.
  auto& first = dynamic_cast<forms::TWinControl&>(*form.FindComponent(stops.front()));
  first.SetFocus();
  forms::testing::ProcessEvents();
  std::vector<std::string> visited{NameOf(forms::testing::FocusedControl())};
  // The bound ends the loop if focus never returns to the first stop; the list then holds 101
  // names.
  for (int i = 0; i < 100; ++i) {
    forms::testing::PressKey(forms::testing::Key::Tab);
    const forms::TWinControl* now = forms::testing::FocusedControl();
    if (now == &first) break;
    visited.push_back(NameOf(now));
  }
  return visited;
}

}  // namespace gui
