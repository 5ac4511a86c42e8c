// The conversion window shown the way the program shows it (the launcher
// created first, so that the title is the real one).
#pragma once

#include <string>

#include "app/KelvoUUnit.h"
#include "window_support.h"
#include "metric/dmcc.h"

namespace metric_test {

class DmccTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    forms::Application().CreateForm(app::frmKelvoU);
    window = new metric::TfrmDMCC(&forms::Application());
    window->Show();
    forms::testing::ProcessEvents();
  }
  // The button of a direction, by the name the layout gives it.
  forms::TBitBtn& Button(int direction) {
    return gui::Find<forms::TBitBtn>(*window, "BitBtn" + std::to_string(direction + 1));
  }
  std::string Field() const { return forms::testing::VisibleText(*window->edFrom); }

  metric::TfrmDMCC* window = nullptr;
};

}  // namespace metric_test
