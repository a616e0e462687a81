/*
 * Sorts each SDL event by type and passes it to Input, to a host listener or to both. pump()
 * empties the queue through route(), which picks one handler per event. Touches reach the game
 * twice, as finger events and as the mouse events SDL makes from them, so the mouse handlers
 * filter by device to count each touch once. The only state kept between events, apart from the
 * listeners, is whether the window is already known to be hidden.
 */
#include "engine/sdl/sdl_event_router.h"

#include "engine/sdl/key_code_names.h"

namespace podem {

namespace {

// Button numbers as the game counts them: 0 primary, 1 middle, 2 secondary.
int buttonNumber(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_MIDDLE:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    default:
      // SDL counts buttons from 1, so its fourth button becomes 3.
      return sdlButton - 1;
  }
}

}  // namespace

SdlEventRouter::SdlEventRouter(Input& input, SDL_Window* window) : input_(input), window_(window) {
  input_.setTouchCapable(SDL_GetNumTouchDevices() > 0);
}

void SdlEventRouter::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) route(event);
}

void SdlEventRouter::route(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      routeKey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      routeButton(event.button);
      break;
    case SDL_MOUSEMOTION:
      routeMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      routeFinger(event.tfinger);
      break;
    case SDL_WINDOWEVENT:
      routeWindow(event.window);
      break;
    case SDL_TEXTINPUT:
      routeText(event.text);
      break;
    case SDL_QUIT:
      notify(listeners_.closeRequested);
      break;
    default:
      break;
  }
}

void SdlEventRouter::routeKey(const SDL_KeyboardEvent& key) {
  // Checked before the name lookup, so a key event that matches the shortcut returns without
  // touching Input.
  if (isFullscreenShortcut(key.keysym)) {
    // Only the first press counts; with repeats let through, holding F11 would keep switching back
    // and forth.
    if (key.type == SDL_KEYDOWN && key.repeat == 0) notify(listeners_.fullscreenToggled);
    return;
  }
  const std::string_view code = keyCodeName(key.keysym.scancode);
  if (code.empty()) return;
  if (key.type == SDL_KEYDOWN) {
    input_.keyDown(code, key.repeat != 0);
  } else {
    input_.keyUp(code);
  }
}

// F11 alone, or Enter with Alt (and neither Ctrl nor the system key, which desktops keep for themselves).
bool SdlEventRouter::isFullscreenShortcut(const SDL_Keysym& key) {
  const Uint16 mod = key.mod;
  // Shift and the lock keys are not tested, so F11 still works with Caps Lock on.
  if (key.scancode == SDL_SCANCODE_F11) return (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (mod & KMOD_ALT) != 0 && (mod & (KMOD_CTRL | KMOD_GUI)) == 0;
}

// Presses SDL synthesises from touches are already counted as touches; they only make clicks.
void SdlEventRouter::routeButton(const SDL_MouseButtonEvent& button) {
  const bool fromTouch = button.which == SDL_TOUCH_MOUSEID;
  const int number = buttonNumber(button.button);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    if (!fromTouch) input_.mouseDown(number, button.x, button.y);
    return;
  }
  if (!fromTouch) input_.mouseUp(number);
  // A click is reported on release, after Input has seen the button go up, and also for releases
  // that come from a touch.
  if (number == Input::kPrimaryButton && listeners_.clicked) listeners_.clicked(button.x, button.y);
}

void SdlEventRouter::routeMotion(const SDL_MouseMotionEvent& motion) {
  // routeFinger already reports this movement; without the return, listeners would hear of it
  // twice.
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  input_.mouseMove(motion.x, motion.y);
  if (listeners_.pointerMoved) listeners_.pointerMoved(motion.x, motion.y);
}

// Finger positions come normalised to the window.
void SdlEventRouter::routeFinger(const SDL_TouchFingerEvent& finger) {
  // A finger event proves there is a touch screen, even if the constructor found none.
  input_.setTouchCapable(true);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A finger at 0.5 across a window 620 wide gives x = 310.
  const double x = finger.x * width;
  const double y = finger.y * height;
  const auto id = static_cast<long long>(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    input_.touchStart(id, x, y);
  } else if (finger.type == SDL_FINGERMOTION) {
    input_.touchMove(id, x, y);
  } else {
    input_.touchEnd(id);
    // A lifted finger is no movement, so pointerMoved is not called.
    return;
  }
  if (listeners_.pointerMoved) listeners_.pointerMoved(x, y);
}

void SdlEventRouter::routeWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input_.setFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Input learns of the lost focus before the host's listener runs.
      input_.setFocused(false);
      notify(listeners_.focusLost);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      becameHidden();
      notify(listeners_.placementChanged);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      notify(listeners_.resized);
      notify(listeners_.placementChanged);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      // Allows the next hiding to be reported again.
      hidden_ = false;
      notify(listeners_.placementChanged);
      break;
    case SDL_WINDOWEVENT_MOVED:
      notify(listeners_.placementChanged);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      notify(listeners_.closeRequested);
      break;
    default:
      break;
  }
}

// Minimising may arrive as both "minimized" and "hidden"; the game hears of it once.
void SdlEventRouter::becameHidden() {
  if (hidden_) return;
  hidden_ = true;
  notify(listeners_.windowHidden);
}

void SdlEventRouter::routeText(const SDL_TextInputEvent& text) {
  // The view points into the event's own buffer, so a listener that keeps the text must copy it.
  if (listeners_.textTyped) listeners_.textTyped(text.text);
}

void SdlEventRouter::notify(const std::function<void()>& listener) {
  // Calling an empty std::function throws, so listeners that were not set are skipped.
  if (listener) listener();
}

}  // namespace podem
