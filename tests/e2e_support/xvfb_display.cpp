#include "tests/e2e_support/xvfb_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e_support/child_process.h"

namespace podem::e2e {

namespace {

// Keys of a chord or of typed text are apart like a quick player's, so each lands on a frame.
constexpr std::chrono::milliseconds kKeyGap{40};

// A picture stands still when two grabs this far apart differ in fewer than kStill of the pixels:
// a blinking caret, a twinkle or the hall's streaking stars (about 0.6 % at full frame rate) stay
// under that, while a card sliding in moves several per cent.
constexpr std::chrono::milliseconds kSteadyGap{300};
constexpr double kStill = 0.01;

// The first failed request since the last check; Xlib's own handler would end the process.
XErrorEvent lastError{};
int recordError(Display*, XErrorEvent* error) {
  if (lastError.error_code == 0) lastError = *error;
  return 0;
}

// Reads the display number Xvfb writes on `fd` once it accepts connections.
std::string readDisplayNumber(int fd, std::chrono::milliseconds limit) {
  std::string number;
  char c = 0;
  pollfd waiting{fd, POLLIN, 0};
  while (poll(&waiting, 1, static_cast<int>(limit.count())) == 1 && read(fd, &c, 1) == 1 && c != '\n')
    number += c;
  return number;
}

std::optional<Window> findTitled(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  const bool titled = XFetchName(display, window, &name) && name && title == name;
  if (name) XFree(name);
  if (titled) return window;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = findTitled(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

XvfbDisplay::~XvfbDisplay() {
  if (display_) XCloseDisplay(display_);
  killAndReap(server_, SIGTERM);
}

void XvfbDisplay::start(const std::string& screen) {
  int ends[2];
  if (pipe(ends) != 0) throw XFailure("no pipe for Xvfb's display number");
  server_ =
      spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {});
  close(ends[1]);
  const std::string number = server_ > 0 ? readDisplayNumber(ends[0], kPatience) : "";
  close(ends[0]);
  if (number.empty()) throw XFailure("Xvfb did not start or did not name its display");
  name_ = ":" + number;
  XSetErrorHandler(recordError);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw XFailure("XOpenDisplay(" + name_ + ") failed");
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
    throw XFailure("the X server on " + name_ + " has no XTest extension");
}

void XvfbDisplay::check(const std::string& what) const {
  XSync(display_, False);
  if (lastError.error_code == 0) return;
  char text[256];
  XGetErrorText(display_, lastError.error_code, text, sizeof text);
  lastError = {};
  throw XFailure(what + " failed on " + name_ + ": " + text);
}

std::optional<XWindow> XvfbDisplay::findWindow(const std::string& title) const {
  const auto found = findTitled(display_, DefaultRootWindow(display_), title);
  // A window may go away while the tree is walked: that is not finding it.
  XSync(display_, False);
  lastError = {};
  return found;
}

XWindow XvfbDisplay::awaitWindow(const std::string& title, std::chrono::milliseconds limit) const {
  std::optional<XWindow> window;
  const bool shown = waitUntil(
      [&] {
        window = findWindow(title);
        if (!window) return false;
        // The window may be unmapped or gone again between the calls: that is not shown yet.
        try {
          XWindowAttributes attributes{};
          XGetWindowAttributes(display_, *window, &attributes);
          check("XGetWindowAttributes");
          return attributes.map_state == IsViewable && grab(*window).showsAPicture();
        } catch (const XFailure&) {
          return false;
        }
      },
      limit);
  if (!shown) throw XFailure("no window titled '" + title + "' showed a picture on " + name_);
  focus(*window);
  return *window;
}

XWindow XvfbDisplay::root() const {
  return DefaultRootWindow(display_);
}

std::vector<long> XvfbDisplay::property(XWindow window, const std::string& name, long count) const {
  Atom type = 0;
  int format = 0;
  unsigned long got = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, window, XInternAtom(display_, name.c_str(), False), 0,
                                        count, False, AnyPropertyType, &type, &format, &got, &left, &data);
  check("reading the property " + name);
  std::vector<long> values;
  if (status == Success && format == 32 && data) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + got);
  }
  if (data) XFree(data);
  return values;
}

std::pair<int, int> XvfbDisplay::size(XWindow window) const {
  XWindowAttributes attributes{};
  const Status got = XGetWindowAttributes(display_, window, &attributes);
  check("XGetWindowAttributes");
  if (!got) throw XFailure("XGetWindowAttributes gave nothing on " + name_);
  return {attributes.width, attributes.height};
}

std::pair<int, int> XvfbDisplay::position(XWindow window) const {
  int x = 0, y = 0;
  Window child = 0;
  const Bool same =
      XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  check("XTranslateCoordinates");
  if (!same) throw XFailure("the window is on another screen of " + name_);
  return {x, y};
}

Picture XvfbDisplay::grab(XWindow window) const {
  const auto [x, y] = position(window);
  const auto [width, height] = size(window);
  const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
  const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
  const int left = std::clamp(x, 0, screenWidth), top = std::clamp(y, 0, screenHeight);
  const int right = std::clamp(x + width, left, screenWidth),
            bottom = std::clamp(y + height, top, screenHeight);
  Picture picture{right - left, bottom - top, {}};
  if (picture.width == 0 || picture.height == 0) return picture;
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(picture.width),
                static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
  check("XGetImage");
  if (!image) throw XFailure("XGetImage gave no image on " + name_);
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column)
      picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
  }
  XDestroyImage(image);
  return picture;
}

std::optional<Picture> XvfbDisplay::awaitSteady(XWindow window, std::chrono::milliseconds limit) const {
  Picture last = grab(window);
  Picture now;
  const bool steady = waitUntil(
      [&] {
        std::this_thread::sleep_for(kSteadyGap);
        now = grab(window);
        const bool still = now.changedShare(last) < kStill;
        last = now;
        return still;
      },
      limit);
  return steady ? std::optional<Picture>(now) : std::nullopt;
}

bool XvfbDisplay::awaitChange(XWindow window, const Picture& before, double share,
                              std::chrono::milliseconds limit) const {
  return waitUntil([&] { return grab(window).changedShare(before) > share; }, limit);
}

void XvfbDisplay::focus(XWindow window) const {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  check("XSetInputFocus");
}

void XvfbDisplay::resize(XWindow window, int width, int height) const {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  check("XResizeWindow");
}

void XvfbDisplay::click(XWindow window, double x, double y) const {
  const auto [left, top] = position(window);
  const bool sent =
      XTestFakeMotionEvent(display_, -1, left + static_cast<int>(x), top + static_cast<int>(y), 0) &&
      XTestFakeButtonEvent(display_, 1, True, 0) && XTestFakeButtonEvent(display_, 1, False, 0);
  check("a click through XTest");
  if (!sent) throw XFailure("XTest refused a click on " + name_);
}

unsigned XvfbDisplay::keycode(const std::string& keyName) const {
  const std::string name = keyName == "alt" ? "Alt_L" : keyName == "shift" ? "Shift_L" : keyName;
  const KeySym symbol = XStringToKeysym(name.c_str());
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (code == 0) throw XFailure("no key for '" + keyName + "' on " + name_);
  return code;
}

void XvfbDisplay::fakeKey(unsigned code, bool down) const {
  const bool sent = XTestFakeKeyEvent(display_, code, down ? True : False, 0);
  check("a key event through XTest");
  if (!sent) throw XFailure("XTest refused a key event on " + name_);
}

void XvfbDisplay::key(const std::string& chord) const {
  std::vector<unsigned> codes;
  std::istringstream names(chord);
  for (std::string name; std::getline(names, name, '+');) codes.push_back(keycode(name));
  for (unsigned code : codes) fakeKey(code, true);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) fakeKey(*code, false);
  std::this_thread::sleep_for(kKeyGap);
}

void XvfbDisplay::type(const std::string& text) const {
  for (char c : text) {
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
        c != ' ' && c != '-')
      throw XFailure(std::string("cannot type '") + c + "'");
    key(c == ' ' ? "space" : c == '-' ? "minus" : std::string(1, c));
  }
}

}  // namespace podem::e2e
