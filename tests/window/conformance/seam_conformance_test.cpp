// What every backend must do for the forms layer, read back only through
// the test seam: the owner active again after a real message box and after
// a modal window, a modal window that real clicks on the launcher cannot
// get past, input handled before the call returns, a modal window's
// geometry final when its first moment runs, focus reports once each and in
// order, the application started again and again, the title and the id.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/KelvoUUnit.h"
#include "forms/button.h"
#include "forms/dialogs.h"
#include "forms/edit.h"
#include "layout_checks.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace {

namespace seam = forms::testing;
using seam::Key;

// Waits until done() holds, delivering events, for at most a few seconds
// (a window manager may activate a window later than the toolkit's queue
// runs dry). Fails with what seen() describes when it never holds.
void WaitFor(const std::function<bool()>& done, const std::function<std::string()>& seen,
             const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << what << ": still " << seen();
      return;
    }
    seam::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string NameOf(const forms::TControl* control) {
  return control != nullptr ? std::string(control->Name()) : std::string("no control");
}

// Waits until control has the keyboard focus, read from the toolkit.
void WaitForFocus(const forms::TWinControl& control, const std::string& what) {
  WaitFor([&control] { return seam::FocusedControl() == &control; },
          [] { return "the focus on " + NameOf(seam::FocusedControl()); }, what);
}

using gui::RealMessageBoxes;

// A real box, answered with Enter.
void ShowRealBox(const std::string& text) {
  bool seen = false;
  seam::AnswerNextMessageBox(Key::Enter, [&seen](const seam::RecordedMessage&) { seen = true; });
  forms::ShowMessage(text);
  EXPECT_TRUE(seen) << "the box was never shown";
}

using ConformanceTest = gui::LauncherTest;

// Once a real box closes, its owner, active again, has the focus back on
// the control that had it: in the launcher, and in a
// tool shown modally over it.
TEST_F(ConformanceTest, AMessageBoxGivesItsOwnerTheFocusBackOnTheSameControl) {
  RealMessageBoxes real;
  m_launcher->Button2->SetFocus();
  WaitForFocus(*m_launcher->Button2, "the launcher's button before the box");
  ShowRealBox("from the launcher");
  WaitForFocus(*m_launcher->Button2, "the launcher's button after the box");
  EXPECT_TRUE(seam::AcceptsInput(*m_launcher->Button2));

  bool ran = false;
  gui::WhenModal([&](forms::TForm& form) {
    ran = true;
    auto* tool = dynamic_cast<metric::TfrmDMCC*>(&form);
    ASSERT_NE(tool, nullptr);
    tool->BitBtn2->SetFocus();
    WaitForFocus(*tool->BitBtn2, "the tool's button before the box");
    for (int box = 0; box < 2; ++box) {
      SCOPED_TRACE(box == 0 ? "first box" : "second box");
      ShowRealBox("from the tool");
      WaitForFocus(*tool->BitBtn2, "the tool's button after the box");
      EXPECT_TRUE(seam::AcceptsInput(*tool->edFrom));
      EXPECT_EQ(seam::ActiveModalForm(), tool);
    }
    gui::CloseFromTitleBar(form);
  });
  seam::Click(*m_launcher->Button1);
  EXPECT_TRUE(ran);
}

// Once a tool shown modally ends, the launcher is the active window again
// with the focus on the button that opened the tool, and takes clicks.
TEST_F(ConformanceTest, TheOwnerIsActiveAgainWithItsFocusOnceAModalWindowEnds) {
  for (forms::TButton* button : {m_launcher->Button1, m_launcher->Button2}) {
    SCOPED_TRACE(button->Name());
    button->SetFocus();
    WaitForFocus(*button, "the launcher's button before the tool");
    bool ran = false;
    gui::WhenModal([&ran](forms::TForm& form) {
      ran = true;
      gui::CloseFromTitleBar(form);
    });
    seam::Click(*button);
    ASSERT_TRUE(ran);
    EXPECT_EQ(seam::ActiveModalForm(), nullptr);
    WaitForFocus(*button, "the launcher's button after the tool");
    EXPECT_TRUE(seam::AcceptsInput(*button));
  }
  // A real click reaches the launcher again: it opens a tool once more.
  bool again = false;
  gui::WhenModal([&again](forms::TForm& form) {
    again = true;
    gui::CloseFromTitleBar(form);
  });
  seam::Click(*m_launcher->Button3);
  EXPECT_TRUE(again) << "a click on the launcher did nothing after the tool ended";
}

// While a tool is shown modally, real clicks on every launcher button reach
// nothing of the launcher: no tool opens, the program does not end, the
// focus stays in the tool (where the tool covers the launcher, the click
// lands on the tool, as a person's would).
TEST_F(ConformanceTest, AModalWindowKeepsRealClicksOffTheLauncher) {
  bool ran = false;
  gui::WhenModal([&](forms::TForm& form) {
    ran = true;
    auto* tool = dynamic_cast<metric::TfrmDMCC*>(&form);
    ASSERT_NE(tool, nullptr);
    WaitForFocus(*tool->edFrom, "the tool's first field");
    const int components = forms::Application().ComponentCount();
    const bool terminated = forms::Application().Terminated();
    for (forms::TButton* button :
         {m_launcher->Button4, m_launcher->Button2, m_launcher->Button3, m_launcher->Button1}) {
      SCOPED_TRACE(button->Name());
      // Should the click get through and open a second tool, that one
      // closes again rather than wait for a person.
      gui::WhenModal([](forms::TForm& second) {
        ADD_FAILURE() << "the click opened " << second.Name();
        gui::CloseFromTitleBar(second);
      });
      seam::Click(*button);
      EXPECT_EQ(seam::ActiveModalForm(), tool);
      EXPECT_EQ(forms::Application().ComponentCount(), components) << "a tool opened";
      EXPECT_EQ(forms::Application().Terminated(), terminated) << "the launcher's Exit ran";
      EXPECT_TRUE(m_launcher->Visible());
      const forms::TWinControl* focused = seam::FocusedControl();
      EXPECT_TRUE(focused != nullptr && focused->ParentForm() == tool)
          << "the focus moved to " << NameOf(focused);
    }
    forms::Application().OnModalShown = nullptr;
    gui::CloseFromTitleBar(form);
  });
  seam::Click(*m_launcher->Button1);
  EXPECT_TRUE(ran);
}

// A window with three controls that records each focus report as it comes.
constexpr std::string_view kProbeLayout = R"(object frmProbe: TfrmProbe
  ClientWidth = 240
  ClientHeight = 90
  object edFirst: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
    TabOrder = 0
  end
  object edSecond: TEdit
    Left = 8
    Top = 36
    Width = 100
    Height = 21
    TabOrder = 1
  end
  object btnGo: TButton
    Left = 120
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Go'
    TabOrder = 2
  end
end
)";

class TfrmProbe : public forms::TForm {
 public:
  explicit TfrmProbe(forms::TComponent* owner) : TForm(owner) {
    LoadLayout(kProbeLayout, "probe.layout",
               {Field("edFirst", edFirst), Field("edSecond", edSecond), Field("btnGo", btnGo)});
    for (forms::TWinControl* control : {static_cast<forms::TWinControl*>(edFirst),
                                        static_cast<forms::TWinControl*>(edSecond),
                                        static_cast<forms::TWinControl*>(btnGo)}) {
      control->OnEnter = [this](forms::TObject* sender) { Record("enter ", sender); };
      control->OnExit = [this](forms::TObject* sender) { Record("exit ", sender); };
    }
    btnGo->OnClick = [this](forms::TObject*) { ++clicks; };
  }
  std::string_view ClassName() const override { return "TfrmProbe"; }

  forms::TEdit* edFirst = nullptr;
  forms::TEdit* edSecond = nullptr;
  forms::TButton* btnGo = nullptr;
  std::vector<std::string> reports;
  int clicks = 0;

 private:
  void Record(const char* what, forms::TObject* sender) {
    reports.push_back(what + NameOf(dynamic_cast<forms::TControl*>(sender)));
  }
};

using ProbeTest = gui::GuiTest;

// Each move between two controls, whoever made it, comes once, as the loss
// then the gain; a message box taking the focus and giving it back is no
// move.
TEST_F(ProbeTest, FocusReportsComeOncePerMoveLossFirst) {
  RealMessageBoxes real;
  auto* probe = gui::ShowNew<TfrmProbe>();
  WaitForFocus(*probe->edFirst, "the first field once shown");
  probe->reports.clear();
  const struct {
    const char* move;
    std::function<void()> make;
    forms::TWinControl* lands;
    std::vector<std::string> reports;
  } moves[] = {
      {"Tab", [] { seam::PressKey(Key::Tab); }, probe->edSecond,
       {"exit edFirst", "enter edSecond"}},
      {"Tab again", [] { seam::PressKey(Key::Tab); }, probe->btnGo,
       {"exit edSecond", "enter btnGo"}},
      {"a message box", [] { ShowRealBox("between moves"); }, probe->btnGo, {}},
      {"Shift+Tab", [] { seam::PressKey(Key::ShiftTab); }, probe->edSecond,
       {"exit btnGo", "enter edSecond"}},
      {"a click", [probe] { seam::Click(*probe->edFirst); }, probe->edFirst,
       {"exit edSecond", "enter edFirst"}},
      {"SetFocus", [probe] { probe->btnGo->SetFocus(); }, probe->btnGo,
       {"exit edFirst", "enter btnGo"}},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.move);
    probe->reports.clear();
    move.make();
    WaitForFocus(*move.lands, "where the move lands");
    seam::ProcessEvents();
    EXPECT_EQ(probe->reports, move.reports);
  }
}

// Input is handled before the call that sent it returns: each read right
// after it sees its effect, key after key and click after click.
TEST_F(ProbeTest, InputIsHandledBeforeTheCallReturns) {
  auto* probe = gui::ShowNew<TfrmProbe>();
  WaitForFocus(*probe->edFirst, "the first field once shown");
  std::string typed;
  for (const char* key : {"1", "2", ".", "5"}) {
    seam::TypeKeys(key);
    typed += key;
    EXPECT_EQ(seam::VisibleText(*probe->edFirst), typed);
    EXPECT_EQ(probe->edFirst->Text(), typed);
  }
  seam::PressKey(Key::Backspace);
  EXPECT_EQ(probe->edFirst->Text(), "12.");
  seam::PressKey(Key::Tab);
  EXPECT_EQ(seam::FocusedControl(), probe->edSecond);
  for (int click = 1; click <= 3; ++click) {
    seam::Click(*probe->btnGo);
    EXPECT_EQ(probe->clicks, click);
    EXPECT_EQ(seam::FocusedControl(), probe->btnGo);
  }
  seam::Click(*probe->edSecond);
  seam::Paste("34");
  EXPECT_EQ(probe->edSecond->Text(), "34");
}

// What a modal window's first moment reads of its geometry is what the
// window keeps: shown, placed and laid out, nothing left to arrive.
TEST_F(ConformanceTest, AModalWindowsGeometryIsFinalWhenItsFirstMomentRuns) {
  bool ran = false;
  gui::WhenModal([&](forms::TForm& form) {
    ran = true;
    auto* tool = dynamic_cast<metric::TfrmDMCC*>(&form);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(seam::AcceptsInput(*tool->edFrom)) << "the window is not shown yet";
    const seam::Rect frame = seam::FrameBounds(form);
    const seam::Rect client = seam::NativeBounds(form);
    const seam::Rect field = seam::NativeBounds(*tool->edFrom);
    EXPECT_EQ(client.width, form.ClientWidth());
    EXPECT_EQ(client.height, form.ClientHeight());
    EXPECT_EQ(field, (seam::Rect{tool->edFrom->Left(), tool->edFrom->Top(), tool->edFrom->Width(),
                                    tool->edFrom->Height()}));
    EXPECT_GE(frame.width, client.width);
    gui::ExpectFrameCentred(form);
    for (int round = 0; round < 20; ++round) {
      seam::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seam::FrameBounds(form), frame) << "the frame moved after the first moment";
    EXPECT_EQ(seam::NativeBounds(form), client);
    EXPECT_EQ(seam::NativeBounds(*tool->edFrom), field);
    gui::CloseFromTitleBar(form);
  });
  seam::Click(*m_launcher->Button1);
  EXPECT_TRUE(ran);
}

// The application ends and starts again as every window test makes it do:
// each new one shows windows, takes input and shows a real box as the first
// did.
TEST(ApplicationRestartTest, EachNewApplicationWorksAsTheFirstDid) {
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    forms::Application().Initialize();
    forms::Application().SetTitle("Kelvo Utilities Pack");
    {
      RealMessageBoxes real;
      auto* probe = gui::ShowNew<TfrmProbe>();
      WaitForFocus(*probe->edFirst, "the first field once shown");
      seam::TypeText(*probe->edFirst, "42");
      EXPECT_EQ(seam::VisibleText(*probe->edFirst), "42");
      seam::Click(*probe->btnGo);
      EXPECT_EQ(probe->clicks, 1);
      ShowRealBox("restarted");
      WaitForFocus(*probe->btnGo, "the button after the box");
    }
    forms::Application().Finalize();
  }
}

// The title reaches the window system with every change, "" included,
// where the platform lists programs by one; the program's id is the one
// the application gives, where the platform ties windows to one.
TEST(ApplicationIdentityTest, TheTitleFollowsEveryChangeAndTheIdIsTheProgramsOwn) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    forms::Application().Initialize();
    std::vector<std::string> listed;
    for (const char* title : {"Kelvo Utilities", "", "Kelvo Utilities Pack"}) {
      forms::Application().SetTitle(title);
      listed.push_back(seam::ListedTitle());
    }
    if (listed[0].empty()) {
      EXPECT_EQ(listed, (std::vector<std::string>{"", "", ""}))
          << "a platform that takes no title lists none";
    } else {
      EXPECT_EQ(listed[0], "Kelvo Utilities");
      EXPECT_NE(listed[1], "Kelvo Utilities") << "the empty title was not passed on";
      EXPECT_EQ(listed[2], "Kelvo Utilities Pack");
    }
    const std::string id = seam::ProgramId();
    EXPECT_TRUE(id.empty() || id == "io.kelvo.Utilities") << id;
    forms::Application().Finalize();
    forms::Application().SetTitle("");
  }
}

}  // namespace
