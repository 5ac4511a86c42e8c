// The GUI tests' start and fixture.
#include "gui_support.h"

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
  m_launcher = new app::TfrmKelvoU(&forms::Application());
  m_launcher->Show();
  forms::testing::ProcessEvents();
}

void CloseFromTitleBar(forms::TForm& form) { forms::testing::RequestClose(form); }

}  // namespace gui
