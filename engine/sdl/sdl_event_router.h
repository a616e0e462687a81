// SdlEventRouter: hands SDL's events to the right places. Keys, buttons, mouse motion and touch go
// to Input (key codes by physical position, touch coordinates in window pixels); window events
// become host notices: focus lost, hidden (once per hiding), placement changes, resizes, close;
// typed text goes to the text listener. F11 and Alt+Enter belong to the window (full screen on or
// off) and never reach the game, so Alt+Enter is not also an Enter press. The desktop host pumps the queue
// once per displayed frame, before the engine frame runs.
#pragma once

#include <SDL.h>

#include <functional>
#include <string_view>

#include "engine/input.h"

namespace podem {

struct HostListeners {
  std::function<void()> focusLost;
  std::function<void()> windowHidden;
  std::function<void()> fullscreenToggled;
  std::function<void()> closeRequested;
  std::function<void()> placementChanged;
  std::function<void()> resized;
  std::function<void(double clientX, double clientY)> pointerMoved;
  std::function<void(double clientX, double clientY)> clicked;
  std::function<void(std::string_view text)> textTyped;
};

class SdlEventRouter {
 public:
  SdlEventRouter(Input& input, SDL_Window* window);

  HostListeners& listeners() { return listeners_; }
  // Drains SDL's queue.
  void pump();
  void route(const SDL_Event& event);

 private:
  void routeKey(const SDL_KeyboardEvent& key);
  static bool isFullscreenShortcut(const SDL_Keysym& key);
  void routeButton(const SDL_MouseButtonEvent& button);
  void routeMotion(const SDL_MouseMotionEvent& motion);
  void routeFinger(const SDL_TouchFingerEvent& finger);
  void routeWindow(const SDL_WindowEvent& window);
  void routeText(const SDL_TextInputEvent& text);
  void becameHidden();
  static void notify(const std::function<void()>& listener);

  Input& input_;
  SDL_Window* window_;
  HostListeners listeners_;
  bool hidden_ = false;
};

}  // namespace podem
