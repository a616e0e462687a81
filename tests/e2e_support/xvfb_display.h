// XvfbDisplay: an Xvfb server of one end-to-end test on a display the server picks itself (so
// tests run side by side never collide), and a connection to it through which the test finds a
// program's window by its title, reads its geometry, grabs its pixels and sends real input (XTest).
// Every X call is checked: a failed one throws XFailure naming what was asked, which fails the
// test with that message.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e_support/picture.h"
#include "tests/e2e_support/wait_until.h"

// Xlib's connection type; Xlib itself stays out of this header, its macros (None, Status, Bool)
// would break headers included after it.
struct _XDisplay;

namespace podem::e2e {

// An X window id.
using XWindow = unsigned long;

struct XFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Starts the server with one screen ("WIDTHxHEIGHTxDEPTH") and connects to it.
  void start(const std::string& screen = "900x1000x24");
  const std::string& name() const { return name_; }
  // The connection, for a test's own X calls; check() them.
  _XDisplay* connection() const { return display_; }
  // Sends what is queued, waits for the server's answers and throws if any request failed.
  void check(const std::string& what) const;

  // The viewable window titled `title`, once it shows a picture, given the keyboard focus.
  XWindow awaitWindow(const std::string& title, std::chrono::milliseconds limit = kPatience) const;
  std::optional<XWindow> findWindow(const std::string& title) const;
  XWindow root() const;
  // Up to `count` values of a window's 32-bit property; none when it has no such property.
  std::vector<long> property(XWindow window, const std::string& name, long count) const;
  std::pair<int, int> size(XWindow window) const;
  // Where the window's top left corner sits on the screen.
  std::pair<int, int> position(XWindow window) const;
  // The window's pixels as they are on the screen (the part of it that is on the screen).
  Picture grab(XWindow window) const;
  // The window's picture once it stands still (an animation has played out), none if it never does.
  std::optional<Picture> awaitSteady(XWindow window, std::chrono::milliseconds limit = kPatience) const;
  // Waits until the window's picture differs from `before` in more than `share` of its pixels.
  bool awaitChange(XWindow window, const Picture& before, double share,
                   std::chrono::milliseconds limit = kPatience) const;

  void focus(XWindow window) const;
  void resize(XWindow window, int width, int height) const;
  // A press of the first button at (x, y) in the window.
  void click(XWindow window, double x, double y) const;
  // Presses and releases a chord of key names joined by '+' ("space", "alt+Return").
  void key(const std::string& chord) const;
  // Types lower-case letters, digits, blanks and minus signs one key at a time.
  void type(const std::string& text) const;

 private:
  unsigned keycode(const std::string& keyName) const;
  void fakeKey(unsigned code, bool down) const;

  std::string name_;
  _XDisplay* display_ = nullptr;
  pid_t server_ = -1;
};

}  // namespace podem::e2e
