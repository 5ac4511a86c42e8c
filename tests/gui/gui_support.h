// Shared by the GUI tests: the offscreen start, a fixture that records
// message boxes and cleans up the application's windows, and a modal hook
// that always ends the modal showing it was given.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace gui {

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  forms::testing::MessageRecorder recorder;
};

// Runs body inside the next modal showing, then closes that window if body
// left it open (a failed assertion must not leave the test hanging).
void WhenModal(std::function<void(forms::TForm&)> body);

// The component of that name on form, as a T (fails the test when absent).
template <class T>
T& Find(forms::TComponent& form, const std::string& name) {
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (component == nullptr) {
    throw std::runtime_error("no " + name + " on " + form.Name());
  }
  return *component;
}

// Closes a window the way its title bar's close button does.
void CloseFromTitleBar(forms::TForm& form);

}  // namespace gui
