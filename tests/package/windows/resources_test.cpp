// The program's Windows resources, checked from inside a program that
// carries the same ones: the icon loads at the sizes Windows asks for, the
// version information reads back, and the manifest takes effect (common
// controls 6, per-monitor DPI awareness).
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

TEST(WindowsResources, TheIconLoadsAtEverySizeFromSmallToLarge) {
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                    IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

class VersionInformation : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = ModulePath(nullptr);
    m_block.resize(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(m_block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(m_block.size()),
                                    m_block.data()));
  }

  std::wstring Text(const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_block.data(), key.c_str(), &value, &length) || length == 0) {
      return L"(missing)";
    }
    return static_cast<const wchar_t*>(value);
  }

  std::string m_block;
};

TEST_F(VersionInformation, NamesTheProductAndItsVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(m_block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(Text(L"ProductName"), L"Kelvo Utilities");
  EXPECT_EQ(Text(L"CompanyName"), L"Kelvo Utilities");
  EXPECT_EQ(Text(L"ProductVersion"), L"1.0.0");
  EXPECT_EQ(Text(L"FileVersion"), L"1.0.0");
  EXPECT_NE(Text(L"FileDescription"), L"(missing)");
}

// Windows loads version 6 only for a manifest that names it, and from the
// side-by-side store, never from system32. (Wine's copy there reports 5.81
// through DllGetVersion, so the version number itself proves nothing.)
TEST(Manifest, BringsTheCommonControlsVersion6) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  std::wstring path = ModulePath(GetModuleHandleW(L"comctl32.dll"));
  CharLowerW(path.data());
  EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos);
  EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
            std::wstring::npos);
}

bool RunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(Manifest, MakesTheProcessPerMonitorDpiAware) {
  const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(context), DPI_AWARENESS_PER_MONITOR_AWARE);
  // Wine 8 makes every program per-monitor aware, manifest or not, and has
  // no version 2 of it: only Windows proves this part.
  if (!RunningUnderWine()) {
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
  }
}

}  // namespace
