// The window tests' fixtures.
#include "window_support.h"

#include <thread>

#include "app/KelvoUUnit.h"

namespace gui {

void GuiTest::SetUp() {
  // Run ends the native application; each test starts from a fresh one.
  forms::Application().Initialize();
  forms::Application().SetTitle("");
}

void GuiTest::TearDown() {
  forms::Application().DestroyComponents();
  forms::testing::ProcessEvents();
}

void PressKeyPastFrame(forms::testing::Key key) {
  forms::testing::PressKey(key);
  if (dynamic_cast<forms::TForm*>(forms::testing::FocusedControl()) != nullptr) {
    forms::testing::PressKey(key);
  }
}

void WhenModal(std::function<void(forms::TForm&)> body) {
  forms::testing::OnNextModal([body = std::move(body)](forms::TForm& form) {
    struct CloseAfterwards {
      forms::TForm& form;
      ~CloseAfterwards() {
        if (form.Modal()) form.Close();
      }
    } closeAfterwards{form};
    body(form);
  });
}

void LauncherTest::SetUp() {
  GuiTest::SetUp();
  // The tools' references belong to windows an earlier test's application
  // freed.
  app::frmDMCC = nullptr;
  app::frmLoanCalc = nullptr;
  app::frmCredCard = nullptr;
  forms::Application().CreateForm(app::frmKelvoU);
  m_launcher = app::frmKelvoU;
  m_launcher->Show();
  forms::testing::ProcessEvents();
}

void CloseFromTitleBar(forms::TForm& form) { forms::testing::RequestClose(form); }

void LetEventsArrive() {
  forms::testing::ProcessEvents();
#ifndef __EMSCRIPTEN__
  // The browser's ProcessEvents yields to the page already; a sleep there
  // would hold up the very events waited for.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
#endif
}

}  // namespace gui
