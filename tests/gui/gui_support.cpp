// The GUI tests' start and fixture.
#include "gui_support.h"

#include <cstdlib>

#include "app/KelvoUUnit.h"
#include "forms/label.h"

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

void ExpectDesignedSize(const forms::TControl& control, int width, int height) {
  const auto* label = dynamic_cast<const forms::TLabel*>(&control);
  if (label != nullptr && label->AutoSize()) {
    EXPECT_GE(control.Width(), width);
    EXPECT_GE(control.Height(), height);
  } else {
    EXPECT_EQ(control.Width(), width);
    EXPECT_EQ(control.Height(), height);
  }
}

void CloseFromTitleBar(forms::TForm& form) { forms::testing::RequestClose(form); }

}  // namespace gui

int main(int argc, char** argv) {
  // Tests run without a display unless one is asked for.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  forms::Application().Finalize();
  return result;
}
