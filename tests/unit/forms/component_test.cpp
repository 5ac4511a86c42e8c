// Ownership, destruction order, names and lookup of components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "forms/component.h"
#include "forms/exceptions.h"

namespace {

// Logs its name when destroyed.
class TProbe : public forms::TComponent {
 public:
  // The base class enters the probe in its owner's list before the name is set. If SetName throws
  // because of a duplicate, the base is destroyed again and leaves the list, but the probe's own
  // destructor does not run, so nothing is logged.
  TProbe(forms::TComponent* owner, std::string name, std::vector<std::string>& log)
      : TComponent(owner), m_log(log) {
    SetName(name);
  }
  // The name can still be read here because the base part is destroyed only after this body has
  // run.
  ~TProbe() override { m_log.push_back(Name()); }

 private:
  // The log is held by reference and must outlive the probes. The tests therefore declare it
  // before the owner, so that the owner goes first at the end of the scope.
  std::vector<std::string>& m_log;
};

// Probes made without keeping the pointer are not leaked, since their owner deletes them. The same
// order holds at each level: c, b and a go in reverse order of creation, and a takes a2 before a1
// with it.
TEST(Component, OwnerDestroysWhatItOwnsNewestFirst) {
  std::vector<std::string> log;
  auto* root = new TProbe(nullptr, "root", log);
  auto* a = new TProbe(root, "a", log);
  new TProbe(a, "a1", log);
  new TProbe(a, "a2", log);
  new TProbe(root, "b", log);
  new TProbe(root, "c", log);
  delete root;
  // Each probe logs as its destruction starts, before its owned ones go.
  EXPECT_EQ(log, (std::vector<std::string>{"root", "c", "b", "a", "a2", "a1"}));
}

TEST(Component, ComponentsAreListedInCreationOrderAndLeaveWhenDestroyed) {
  std::vector<std::string> log;
  forms::TComponent owner(nullptr);
  auto* first = new TProbe(&owner, "first", log);
  auto* second = new TProbe(&owner, "second", log);
  auto* third = new TProbe(&owner, "third", log);
  ASSERT_EQ(owner.ComponentCount(), 3);
  EXPECT_EQ(owner.Components(0), first);
  EXPECT_EQ(owner.Components(2), third);
  EXPECT_EQ(second->Owner(), &owner);

  // Deleting an owned component directly takes it out of the owner's list and closes the gap: the
  // third one moves from index 2 to 1, and index 2 is then out of range.
  delete second;
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), first);
  EXPECT_EQ(owner.Components(1), third);
  EXPECT_THROW(owner.Components(2), std::out_of_range);
  EXPECT_THROW(owner.Components(-1), std::out_of_range);

  // This empties the list but leaves the owner itself alive and usable.
  owner.DestroyComponents();
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "first"}));
}

// The whole name has to match, so a prefix finds nothing. An empty string means "no name" and
// finds nothing either.
TEST(Component, FindComponentIgnoresAsciiCase) {
  std::vector<std::string> log;
  forms::TComponent owner(nullptr);
  auto* edit = new TProbe(&owner, "edFrom", log);
  new TProbe(&owner, "BitBtn1", log);
  EXPECT_EQ(owner.FindComponent("edFrom"), edit);
  EXPECT_EQ(owner.FindComponent("EDFROM"), edit);
  EXPECT_EQ(owner.FindComponent("edFro"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

// Names are compared without regard to case, as in FindComponent, and only within one owner.
// Otherwise a lookup by name could have two answers.
TEST(Component, NamesAreUniqueAmongOneOwnersComponents) {
  std::vector<std::string> log;
  forms::TComponent owner(nullptr);
  forms::TComponent other(nullptr);
  auto* button = new TProbe(&owner, "Button1", log);
  EXPECT_THROW(new TProbe(&owner, "button1", log), forms::EComponentError);
  EXPECT_EQ(owner.ComponentCount(), 1);  // the refused one was destroyed again
  // Setting the name a component already has must not clash with the component itself.
  EXPECT_NO_THROW(button->SetName("Button1"));
  EXPECT_NO_THROW(new TProbe(&other, "Button1", log));
  // Unnamed components never clash.
  EXPECT_NO_THROW(new TProbe(&owner, "", log));
  EXPECT_NO_THROW(new TProbe(&owner, "", log));
}

}  // namespace
