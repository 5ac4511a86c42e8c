// Live regions: a result that appears in a field the user cannot focus, or
// in the status bar, is read out by screen readers only when the control is
// a UI Automation live region and says that it changed. The LiveSetting
// property is set through the accessibility services' annotations, and
// EVENT_OBJECT_LIVEREGIONCHANGED tells the reader to read it again.
// Descriptions (a field's unit, a radio button's group) are annotations
// too: MSAA's accDescription, which UI Automation's proxy passes on.
#include <memory>
#include <set>
#include <string>

#include "backend/win32/win32_support.h"

#include <oleacc.h>

namespace backend::win32 {

namespace {

// CLSID_CAccPropServices, IID_IAccPropServices and LiveSetting_Property_GUID
// (the import libraries here lack the first two, the headers the third),
// and LiveSetting's Polite: read out once the reader has finished what it
// is saying.
constexpr GUID kAccPropServicesClass{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kLiveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// PROPID_ACC_DESCRIPTION, spelled out: the headers declare it for linking
// against a library that is not used here.
constexpr GUID kDescriptionProperty{0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

struct ComFunctions {
  decltype(&CoInitializeEx) initialize = nullptr;
  decltype(&CoCreateInstance) createInstance = nullptr;
};

// ole32 is loaded at the first announcement, not imported: start-up would
// pay for loading it and COM, and most runs never announce anything.
const ComFunctions& Com() {
  static const ComFunctions com = [] {
    HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ComFunctions found;
    found.initialize = LookUpFunction<decltype(found.initialize)>(ole32, "CoInitializeEx");
    found.createInstance = LookUpFunction<decltype(found.createInstance)>(ole32, "CoCreateInstance");
    // The window thread's apartment, single-threaded as windows need; one
    // the thread already has serves as well.
    if (found.initialize != nullptr) found.initialize(nullptr, COINIT_APARTMENTTHREADED);
    return found;
  }();
  return com;
}

struct Release {
  void operator()(IUnknown* object) const { object->Release(); }
};
using PropertyServices = std::unique_ptr<IAccPropServices, Release>;

// A new services object each time: a window is marked once and cleared once.
PropertyServices Services() {
  const ComFunctions& com = Com();
  void* services = nullptr;
  if (com.createInstance == nullptr ||
      FAILED(com.createInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                                &services))) {
    return nullptr;
  }
  return PropertyServices(static_cast<IAccPropServices*>(services));
}

// The windows marked so far; a mark that failed is not tried again.
std::set<HWND>& Marked() {
  static std::set<HWND> marked;
  return marked;
}

// The windows given a description.
std::set<HWND>& Described() {
  static std::set<HWND> described;
  return described;
}

void Clear(HWND hwnd, MSAAPROPID property) {
  if (PropertyServices services = Services()) {
    services->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
  }
}

void MarkPolite(HWND hwnd) {
  if (PropertyServices services = Services()) {
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, polite);
  }
}

}  // namespace

void AnnounceLiveChange(HWND hwnd) noexcept {
  if (hwnd == nullptr) return;
  try {
    if (Marked().insert(hwnd).second) MarkPolite(hwnd);
  } catch (...) {
    // Out of memory for the set: the event below still goes out.
  }
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Describe(HWND hwnd, const std::string& description) noexcept {
  if (hwnd == nullptr || description.empty()) return;
  try {
    if (PropertyServices services = Services()) {
      const std::wstring text = ToWide(description);
      if (SUCCEEDED(services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                             kDescriptionProperty, text.c_str()))) {
        Described().insert(hwnd);
      }
    }
  } catch (...) {
    // Out of memory for the text or the set: the control goes undescribed.
  }
}

void ForgetAnnotations(HWND hwnd) noexcept {
  if (Marked().erase(hwnd) != 0) Clear(hwnd, kLiveSettingProperty);
  if (Described().erase(hwnd) != 0) Clear(hwnd, kDescriptionProperty);
}

}  // namespace backend::win32
