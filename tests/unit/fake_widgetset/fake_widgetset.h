// A recording widget set for the forms tests: a peer's creation is logged as
// "Name.Create(bounds|text|font|accessible name|enabled visible|the family's
// own state)", every later call a component makes into its peer as
// "Name.Call(args)"; modal showings run their onShown at once.
#pragma once

#include <string>
#include <vector>

#include "forms/ws/control.h"
#include "forms/ws/events.h"
#include "forms/ws/maskedit.h"
#include "forms/ws/registry.h"

namespace fake {

// The calls made into fake peers since the last Clear.
std::vector<std::string>& Log();
// The calls made into the peer of the control of that name, in order,
// without the name ("Create(...)", "SetText(a)").
std::vector<std::string> CallsOf(const std::string& name);
// A factory of fake peers for every control family.
forms::ws::PeerFactories Factories();
// Registers Factories() (and forgets them when the guard goes).
class WidgetSet {
 public:
  WidgetSet();
  ~WidgetSet();
  WidgetSet(const WidgetSet&) = delete;
  WidgetSet& operator=(const WidgetSet&) = delete;
};

// How wide the fake labels measure a character (6 by default; WidgetSet
// sets it back): a wider one stands for the same text at a larger scale.
int& CharWidth();

// The sink of a fake peer's control, to act as the user would.
forms::ws::EventSink& SinkOf(const forms::ws::WSControl* peer);

// The user cuts in a masked field's fake peer: its answer goes on the
// clipboard as a backend puts it there, logged as
// "Name.Clipboard(text[ private])" (nothing when the answer is empty).
void UserCut(forms::ws::WSControl* maskEditPeer);
// Where a masked field's fake peer reports the user's actions to.
forms::ws::MaskEditEvents& MaskEventsOf(const forms::ws::WSControl* maskEditPeer);

// The program id the fake application was last created with.
std::string& ProgramId();

// The name of the form that owns a fake form peer, from its creation; empty
// when it has no owner.
std::string OwnerName(const forms::ws::WSControl* formPeer);

}  // namespace fake
