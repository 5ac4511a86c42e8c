/*
 * Reads a status bar by lending it memory in its own process: ReadStatusPanels makes one
 * RemoteBuffer, has the bar write its panel edges there, copies them out, and then has PanelText
 * do the same for one panel after another. The buffer is shared by all these messages, so an
 * answer must be copied out before the next message is sent.
 */
#include "status_panels.h"

#include <commctrl.h>

namespace reader {
namespace {

constexpr int kMaxPanels = 256;
constexpr SIZE_T kBufferBytes = 64 * 1024;

// A block of memory inside another process, freed with the object.
class RemoteBuffer {
 public:
  explicit RemoteBuffer(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process) {
      m_address = VirtualAllocEx(m_process, nullptr, kBufferBytes, MEM_COMMIT, PAGE_READWRITE);
    }
  }
  ~RemoteBuffer() {
    // The memory goes first because freeing it needs the process handle; MEM_RELEASE demands a
    // size of 0.
    if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    if (m_process) CloseHandle(m_process);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool Usable() const { return m_address != nullptr; }
  LPARAM Address() const { return reinterpret_cast<LPARAM>(m_address); }
  bool Read(void* into, SIZE_T bytes) const {
    return ReadProcessMemory(m_process, m_address, into, bytes, nullptr);
  }

 private:
  HANDLE m_process = nullptr;
  void* m_address = nullptr;
};

std::wstring PanelText(HWND bar, const RemoteBuffer& buffer, int panel) {
  const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, panel, 0));
  const SIZE_T bytes = (length + 1) * sizeof(wchar_t);
  // Counts the terminator: 5 characters need 12 bytes, and 32767 characters just fill the 65536. A
  // longer text is given up as empty rather than written past the block.
  if (bytes > kBufferBytes) return {};
  SendMessageW(bar, SB_GETTEXTW, panel, buffer.Address());
  std::wstring text(length + 1, L'\0');
  if (!buffer.Read(text.data(), bytes)) return {};
  text.resize(wcsnlen(text.c_str(), length));
  return text;
}

}  // namespace

StatusPanels ReadStatusPanels(HWND bar) {
  StatusPanels panels;
  const RemoteBuffer buffer(bar);
  if (!buffer.Usable()) return panels;
  const auto count = static_cast<int>(SendMessageW(bar, SB_GETPARTS, kMaxPanels, buffer.Address()));
  // Checked before the resize and the read, because the count comes from the other process. At
  // most 256 edges of 4 bytes are copied, well inside the buffer.
  if (count <= 0 || count > kMaxPanels) return panels;
  panels.rightEdges.resize(static_cast<size_t>(count));
  // A failed read drops the edges but still goes on to the texts, so the two lists can differ in
  // length.
  if (!buffer.Read(panels.rightEdges.data(), count * sizeof(int))) panels.rightEdges.clear();
  for (int i = 0; i < count; ++i) panels.texts.push_back(PanelText(bar, buffer, i));
  return panels;
}

}  // namespace reader
