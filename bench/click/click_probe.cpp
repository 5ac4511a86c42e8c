// Starts a program, opens its conversion window (through the launcher when
// the launcher comes first), types "1" into the field and then clicks "in to
// mm" and "mm to in" in turn through XTest, timing each click from the
// button press until the field's pixels on the X server change. Used by
// bench/click.sh under Xvfb without a window manager, so a window's client
// area starts at its own origin.
//
//   click_probe <clicks> <program> [args...]
//   prints: click_ms=<float> ... (one per click, in order)
// Environment: CLICK_SETTLE_MS (default 300).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The places the layouts give, in the windows' client coordinates.
constexpr char kLauncherTitle[] = "Kelvo Utilities 1.0";
constexpr char kConversionTitle[] = "Kelvo Desktop Metric Conversion Calculator 1.0";
struct Point { int x, y; };
constexpr Point kLauncherConversionButton{10 + 95, 24 + 12};
constexpr Point kInToMm{37 + 45, 77 + 12};
constexpr Point kMmToIn{156 + 45, 77 + 12};
struct Rect { int x, y, width, height; };
constexpr Rect kField{156, 35, 209, 21};

constexpr auto kWindowLimit = std::chrono::seconds(20);
constexpr auto kChangeLimit = std::chrono::seconds(2);
// How long to let the program settle after opening a window or typing; longer
// for a program under a profiler (environment CLICK_SETTLE_MS).
const std::chrono::milliseconds kSettle(std::getenv("CLICK_SETTLE_MS") != nullptr
                                            ? std::atoi(std::getenv("CLICK_SETTLE_MS"))
                                            : 300);

void Sleep(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

std::string Title(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  for (const Atom property : {netName, XA_WM_NAME}) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success && data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (!title.empty()) return title;
    }
  }
  return {};
}

// The viewable top-level window with this title, if there is one yet.
std::optional<Window> FindWindow(Display* display, const char* title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return found;
  }
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && Title(display, children[i]) == title) {
      found = children[i];
    }
  }
  XFree(children);
  return found;
}

std::optional<Window> WaitForWindow(Display* display, const char* title, pid_t child) {
  const auto deadline = Clock::now() + kWindowLimit;
  while (Clock::now() < deadline) {
    if (const auto window = FindWindow(display, title)) return window;
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    Sleep(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

void MovePointer(Display* display, Window window, Point at) {
  int x = 0, y = 0;
  Window unused = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), at.x, at.y, &x, &y, &unused);
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XSync(display, False);
}

void PressAndRelease(Display* display) {
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

std::vector<char> FieldPixels(Display* display, Window window) {
  XImage* image = XGetImage(display, window, kField.x, kField.y, kField.width, kField.height,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}

// Milliseconds from the press until the field looks different from before,
// or nothing when it stays the same.
std::optional<double> TimeClick(Display* display, Window window, Point button) {
  MovePointer(display, window, button);
  Sleep(kSettle / 10);  // the button's hover look is drawn before timing
  const std::vector<char> before = FieldPixels(display, window);
  const auto start = Clock::now();
  PressAndRelease(display);
  while (Clock::now() - start < kChangeLimit) {
    if (FieldPixels(display, window) != before) {
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // Leaves the processor to the program and the X server between reads.
    Sleep(std::chrono::microseconds(100));
  }
  return std::nullopt;
}

void TypeOne(Display* display, Window window) {
  MovePointer(display, window, {kField.x + kField.width / 2, kField.y + kField.height / 2});
  PressAndRelease(display);
  Sleep(kSettle);
  const KeyCode key = XKeysymToKeycode(display, XK_1);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XSync(display, False);
  Sleep(kSettle);
}

std::optional<Window> OpenConversionWindow(Display* display, pid_t child) {
  const auto deadline = Clock::now() + kWindowLimit;
  while (Clock::now() < deadline) {
    if (const auto window = FindWindow(display, kConversionTitle)) return window;
    if (const auto launcher = FindWindow(display, kLauncherTitle)) {
      Sleep(kSettle);
      MovePointer(display, *launcher, kLauncherConversionButton);
      PressAndRelease(display);
      return WaitForWindow(display, kConversionTitle, child);
    }
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    Sleep(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

// One untimed click first: it takes the focus from the field, whose blinking
// cursor would otherwise count as a change.
bool MeasureClicks(Display* display, Window window, int clicks) {
  Sleep(kSettle);
  TypeOne(display, window);
  if (!TimeClick(display, window, kInToMm)) return false;
  Sleep(kSettle);
  for (int i = 1; i <= clicks; ++i) {
    const auto ms = TimeClick(display, window, i % 2 == 1 ? kMmToIn : kInToMm);
    if (!ms) return false;
    std::printf("%sclick_ms=%.3f", i == 1 ? "" : " ", *ms);
    // Spread the clicks over the redraw and timer phases.
    Sleep(std::chrono::milliseconds(20 + std::rand() % 30));
  }
  std::printf("\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <clicks> <program> [args...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int unused = 0;
  if (display == nullptr || !XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
    std::fprintf(stderr, "cannot open the X display or it lacks XTest\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const auto window = OpenConversionWindow(display, child);
  const bool measured = window && MeasureClicks(display, *window, std::atoi(argv[1]));
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (!measured) {
    std::fprintf(stderr, window ? "a click did not change the field\n" : "no conversion window\n");
    return 1;
  }
  return 0;
}
