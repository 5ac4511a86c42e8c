// Screen readers hear each new result: the loan window's instalment (a
// field the user cannot focus) and the card window's verdict (the status
// bar) are polite UI Automation live regions that announce every change.
// Units and the loan's periods are described to them through the same
// annotations (accDescription).
// Wine's accessibility services do not keep annotations (SetHwndProp
// answers E_NOTIMPL), so the test serves the services class itself and
// records what the program asks of it; the events are Wine's own.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backend/win32/win32_testing.h"
#include "card/CredCardUnit.h"
#include "forms/button.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "window_support.h"

#include <oleacc.h>

namespace {

using forms::testing::HandleOf;

// The documented values, spelled out here on their own.
constexpr GUID kAccPropServicesClass{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kLiveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
constexpr GUID kDescriptionProperty{0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

// One record serves both lists. A cleared property is stored with VT_EMPTY and 0, and a set value
// that is not a VT_I4 also gets 0, so value means something only when type is VT_I4.
struct PropertyCall {
  HWND hwnd;
  DWORD object;
  DWORD child;
  GUID property;
  VARTYPE type;
  LONG value;
};

// The accessibility services as the program sees them, recording the
// annotations it sets and clears.
class RecordingServices final : public IAccPropServices, public IClassFactory {
 public:
  std::vector<PropertyCall> set;
  std::vector<PropertyCall> cleared;
  std::vector<std::pair<HWND, std::wstring>> described;  // accDescription of a client area

  // Both bases derive from IUnknown, so each cast picks the one whose method table the caller will
  // use. IUnknown itself is answered through the same base every time, because COM compares that
  // pointer to tell objects apart. There is no AddRef here since the counts are constants.
  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == kAccPropServicesInterface) {
      *object = static_cast<IAccPropServices*>(this);
    } else if (iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return 2; }  // lives on the test's stack
  ULONG WINAPI Release() override { return 1; }
  // Every request gets this same object, so all annotations end up in the lists the tests read,
  // however many times the class is created.
  HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    return outer != nullptr ? CLASS_E_NOAGGREGATION : QueryInterface(iid, object);
  }
  HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

  HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property, VARIANT value) override {
    // lVal may be read only when the variant holds a VT_I4; for another type the union holds
    // something else, hence the 0.
    set.push_back({hwnd, object, child, property, value.vt, value.vt == VT_I4 ? value.lVal : 0});
    return S_OK;
  }
  HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD object, DWORD child, const MSAAPROPID* properties,
                                int count) override {
    // A call that clears several properties becomes one entry for each, so Cleared can look for a
    // single property.
    for (int i = 0; i < count; ++i) cleared.push_back({hwnd, object, child, properties[i], VT_EMPTY, 0});
    return S_OK;
  }

  // The annotation calls that answer E_NOTIMPL leave no record, so an annotation made through one
  // of them does not count for the tests.
  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
  HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property, LPCWSTR text) override {
    // Only a description of a window's own client area is accepted. Everything else is refused and
    // not recorded, which is why DescriptionsOf can go by the handle alone.
    if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF || property != kDescriptionProperty) {
      return E_INVALIDARG;
    }
    // The text is copied into a wstring, as the caller's pointer need not outlive the call.
    described.emplace_back(hwnd, text);
    return S_OK;
  }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                   AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override { return E_NOTIMPL; }
};

// The live-region events sent while it lives, as a screen reader gets them.
class LiveRegionEvents {
 public:
  // Out of context, the events are delivered through the message queue of the thread that set the
  // hook, so that thread must pump messages to receive them. Thread 0 with this process id takes
  // in every thread of the process. Record cannot run before messages are pumped, so clearing the
  // list after hooking loses nothing.
  LiveRegionEvents()
      : m_hook(SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, &Record,
                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
    Seen().clear();
  }
  ~LiveRegionEvents() { UnhookWinEvent(m_hook); }
  LiveRegionEvents(const LiveRegionEvents&) = delete;
  LiveRegionEvents& operator=(const LiveRegionEvents&) = delete;

  bool Hooked() const { return m_hook != nullptr; }
  // How many came for hwnd's own client area.
  static long For(HWND hwnd) {
    // Events still waiting in the queue are delivered first. The count runs from the construction
    // of the object, not from the last call, so a second announcement shows as 2.
    forms::testing::ProcessEvents();
    return std::count(Seen().begin(), Seen().end(), hwnd);
  }

 private:
  // A WinEvent callback gets no pointer of the caller's, so the list is static and shared by all
  // instances. Constructing another one empties it.
  static std::vector<HWND>& Seen() {
    static std::vector<HWND> seen;
    return seen;
  }
  static void CALLBACK Record(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) Seen().push_back(hwnd);
  }

  HWINEVENTHOOK m_hook;
};

// SetUp puts services in place of the system's class before a test creates its form, and events is
// already listening by then. The test bodies then drive the form and compare what both have
// recorded.
class Win32LiveRegionTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    gui::GuiTest::SetUp();
    // COM must be initialised on this thread before the class can be registered, and
    // REGCLS_MULTIPLEUSE lets one registration answer repeated requests.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_HRESULT_SUCCEEDED(CoRegisterClassObject(kAccPropServicesClass, static_cast<IClassFactory*>(&services),
                                                   CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
    ASSERT_TRUE(events.Hooked());
  }
  void TearDown() override {
    // The application's windows go first, while the class is still registered, so that annotations
    // cleared as they are destroyed can still be recorded.
    gui::GuiTest::TearDown();
    CoRevokeClassObject(m_cookie);
  }

  // Whether hwnd was made a polite live region, once.
  void ExpectMarkedPolite(HWND hwnd) const {
    // Handle, object, child, property, type and value must all match. Counting instead of
    // searching makes a repeated mark fail as well as a missing one.
    const auto marks = std::count_if(services.set.begin(), services.set.end(), [&](const PropertyCall& call) {
      return call.hwnd == hwnd && call.object == static_cast<DWORD>(OBJID_CLIENT) && call.child == CHILDID_SELF &&
             call.property == kLiveSettingProperty && call.type == VT_I4 && call.value == kPolite;
    });
    EXPECT_EQ(marks, 1);
  }
  bool Cleared(HWND hwnd, const GUID& property = kLiveSettingProperty) const {
    return std::any_of(services.cleared.begin(), services.cleared.end(), [&](const PropertyCall& call) {
      return call.hwnd == hwnd && call.property == property;
    });
  }
  // Every description given to hwnd, in order.
  std::vector<std::wstring> DescriptionsOf(HWND hwnd) const {
    // Order and repeats are kept, so comparing the result with an expected list also catches a
    // description given twice.
    std::vector<std::wstring> found;
    for (const auto& [described, text] : services.described) {
      if (described == hwnd) found.push_back(text);
    }
    return found;
  }

  // TearDown revokes the class before this member is destroyed, so COM is not left with a
  // registration of a dead object.
  RecordingServices services;
  LiveRegionEvents events;

 private:
  DWORD m_cookie = 0;
};

TEST_F(Win32LiveRegionTest, EachNewInstalmentIsAnnouncedFromItsDisabledField) {
  auto* form = gui::ShowNew<loan::TfrmLoanCalc>();
  // The handle is taken now because the form is deleted before the last check, where it serves
  // only as a key into the records.
  HWND result = HandleOf(*form->edResult);
  forms::testing::TypeText(*form->edPrincipal, "1000");
  forms::testing::TypeText(*form->edRate, "12");
  forms::testing::TypeText(*form->edTerm, "1");
  forms::testing::Click(*form->RadioButton10);
  forms::testing::Click(*form->btnCalculate);
  // Stops here if the calculation gave no text, so that failure is not mistaken for a missing
  // announcement.
  ASSERT_FALSE(form->edResult->Text().empty());
  EXPECT_TRUE(gui::Eventually([result] { return LiveRegionEvents::For(result); }, 1L));
  ExpectMarkedPolite(result);

  forms::testing::TypeText(*form->edPrincipal, "2000");
  forms::testing::Click(*form->btnCalculate);
  // The total includes the first announcement: one for 1000, one more for 2000.
  EXPECT_TRUE(gui::Eventually([result] { return LiveRegionEvents::For(result); }, 2L));
  ExpectMarkedPolite(result);  // still once

  // The fields the user types in tell screen readers of changes themselves.
  EXPECT_EQ(LiveRegionEvents::For(HandleOf(*form->edPrincipal)), 0);

  delete form;
  EXPECT_TRUE(Cleared(result)) << "the mark outlived its window";
}

TEST_F(Win32LiveRegionTest, EachVerdictIsAnnouncedFromTheStatusBarEvenTheSameOneAgain) {
  auto* form = gui::ShowNew<card::TfrmCredCard>();
  HWND bar = HandleOf(*form->StatusBar1);
  forms::testing::TypeText(*form->edCCN, "4111111111111111");
  forms::testing::Click(*form->Button1);
  EXPECT_TRUE(gui::Eventually([bar] { return LiveRegionEvents::For(bar); }, 1L));
  ExpectMarkedPolite(bar);
  // The number is unchanged, so the verdict is the same; the total must still go from 1 to 2.
  forms::testing::Click(*form->Button1);
  EXPECT_TRUE(gui::Eventually([bar] { return LiveRegionEvents::For(bar); }, 2L));
  delete form;
  EXPECT_TRUE(Cleared(bar));
}

TEST_F(Win32LiveRegionTest, UnitsDescribeTheirFieldsAndPeriodsTheirGroupAndPlace) {
  auto* form = gui::ShowNew<loan::TfrmLoanCalc>();
  // Each list is the complete expectation: an empty one means that the control must have no
  // description at all, and one entry means exactly one call. Places count from 1, so
  // RadioButton10 is 10 of 10.
  const struct {
    forms::TWinControl* control;
    std::vector<std::wstring> descriptions;
  } cases[] = {
      {form->edPrincipal, {}},
      {form->edRate, {L"%"}},
      {form->edTerm, {L"years"}},
      {form->RadioButton1, {L"Instalment Period, 1 of 10"}},
      {form->RadioButton2, {L"Instalment Period, 2 of 10"}},
      {form->RadioButton10, {L"Instalment Period, 10 of 10"}},
      {form->btnCalculate, {}},
  };
  std::vector<HWND> described;
  for (const auto& c : cases) {
    HWND hwnd = HandleOf(*c.control);
    EXPECT_EQ(DescriptionsOf(hwnd), c.descriptions) << c.control->Name();
    // Handles are collected while the controls still exist. Those without a description are left
    // out, as they have nothing to clear.
    if (!c.descriptions.empty()) described.push_back(hwnd);
  }
  delete form;
  for (HWND hwnd : described) EXPECT_TRUE(Cleared(hwnd, kDescriptionProperty)) << "a description outlived its window";
}

TEST_F(Win32LiveRegionTest, AConversionIntoAFieldTheUserTypesInIsNoLiveRegion) {
  auto* form = gui::ShowNew<metric::TfrmDMCC>();
  forms::testing::TypeText(*form->edFrom, "12");
  forms::testing::Click(gui::Find<forms::TBitBtn>(*form, "BitBtn1"));
  EXPECT_EQ(LiveRegionEvents::For(HandleOf(*form->edFrom)), 0);
  // This covers the whole form, not just edFrom: no window may have had a property set through
  // SetHwndProp. Descriptions go to a separate list and do not count here.
  EXPECT_TRUE(services.set.empty());
}

}  // namespace
