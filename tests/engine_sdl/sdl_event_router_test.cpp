/*
 * Feeds hand-made SDL events straight into the router, without SDL's event queue, and observes
 * both places they end up. Keys, buttons and touches change the shared Input, while clicks, window
 * notices, full-screen switches and typed text go to listener callbacks. Input keeps presses until
 * endStep() closes the step, so tests that span several steps call it in between.
 */
#include "engine/sdl/sdl_event_router.h"

#include <memory>
#include <string_view>

#include "tests/engine_sdl/sdl_test_environment.h"

namespace podem {
namespace {

class SdlEventRouterTest : public SdlVideoTest {
 protected:
  void SetUp() override {
    window = SDL_CreateWindow("router", 0, 0, 620, 920, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    router = std::make_unique<SdlEventRouter>(input, window);
    // The surface fills the 620 x 920 window, so the tests can expect pointer positions equal to
    // the window coordinates they send.
    input.setSurfaceLayout(layoutSurface(620, 920, SurfaceSettings{}));
    router->listeners().clicked = [this](double x, double y) { clicks.push_back({x, y}); };
    router->listeners().windowHidden = [this] { ++hidden; };
    router->listeners().closeRequested = [this] { ++closes; };
    router->listeners().focusLost = [this] { ++focusLost; };
    router->listeners().fullscreenToggled = [this] { ++fullscreenToggles; };
  }
  void TearDown() override {
    // The router was built on the window, so it goes first.
    router.reset();
    SDL_DestroyWindow(window);
  }

  void key(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    router->route(event);
  }
  // `mouse` is the device id; SDL_TOUCH_MOUSEID marks the mouse events that SDL makes out of
  // touches.
  void button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = which;
    event.button.which = mouse;
    event.button.x = x;
    event.button.y = y;
    router->route(event);
  }
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) here means (310, 230).
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    router->route(event);
  }
  void windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = id;
    router->route(event);
  }

  Input input;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlEventRouter> router;
  std::vector<SurfacePoint> clicks;
  int hidden = 0;
  int closes = 0;
  int focusLost = 0;
  int fullscreenToggles = 0;
};

TEST_F(SdlEventRouterTest, KeysArriveByPhysicalNameAndRepeatsAreDropped) {
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  EXPECT_TRUE(input.keyPressed("KeyD"));
  EXPECT_TRUE(input.keyPressed("ArrowRight"));
  // Closes the step in which D was pressed. A repeat that follows must not count as a new press.
  input.endStep(1.0 / 60);
  key(SDL_KEYDOWN, SDL_SCANCODE_D, true);
  EXPECT_FALSE(input.keyPressed("KeyD"));
  key(SDL_KEYUP, SDL_SCANCODE_D);
  EXPECT_TRUE(input.table().keyReleased("ArrowRight"));
}

TEST_F(SdlEventRouterTest, LeftButtonIsPrimaryAndItsReleaseIsAClick) {
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  EXPECT_TRUE(input.primaryPressed());
  EXPECT_DOUBLE_EQ(input.pointer().x, 100);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_DOUBLE_EQ(clicks[0].y, 200);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
  // The input table numbers buttons from 0 with right as 2, whereas SDL numbers left 1 and right
  // 3, so the router has to translate.
  EXPECT_TRUE(input.table().buttonPressed(2));
}

TEST_F(SdlEventRouterTest, TouchCountsOnceEvenWithItsSynthesisedMouseEvents) {
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  // SDL reports the same touch again as a mouse press. Only one of the two may count, otherwise
  // the release below would give two clicks.
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 310, 230, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(input.primaryPressed());
  EXPECT_NEAR(input.pointer().x, 310, 1e-3);
  EXPECT_NEAR(input.pointer().y, 230, 1e-3);
  finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 230, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(input.table().buttonReleased(0));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SdlEventRouterTest, WindowEventsBecomeNoticesAndFocusChanges) {
  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Losing the focus drops even a press that is still waiting to be read in this step.
  EXPECT_FALSE(input.keyPressed("Space"));
  EXPECT_EQ(focusLost, 1);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_EQ(hidden, 1);  // one hiding, one notice
  // Restoring the window ends the hidden state, so the next hiding is reported again.
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_EQ(hidden, 2);
  windowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  router->route(quit);
  // The window's close event and SDL_QUIT both arrive as close requests, one each.
  EXPECT_EQ(closes, 2);
}

// F11 and Alt+Enter switch full screen and are not keys of the game; Enter with Ctrl or the system
// key, F11 with a modifier and a held (repeating) shortcut are not the shortcut.
TEST_F(SdlEventRouterTest, FullScreenShortcutsGoToTheWindowNotTheGame) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 mod;
    bool repeat;
    int toggles;
    const char* gameKey;  // the key the game sees, if any
  };
  // Either Alt key works, and so does the keypad's Enter. Shift does not stop F11, but Ctrl does,
  // and the key then reaches the game under its usual name. A repeat with Alt held neither
  // switches nor reaches the game.
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, false, 1, nullptr},
      {SDL_SCANCODE_F11, KMOD_LSHIFT, false, 1, nullptr},
      {SDL_SCANCODE_RETURN, KMOD_LALT, false, 1, nullptr},
      {SDL_SCANCODE_RETURN, KMOD_RALT, false, 1, nullptr},
      {SDL_SCANCODE_KP_ENTER, KMOD_LALT, false, 1, nullptr},
      {SDL_SCANCODE_RETURN, KMOD_LALT, true, 0, nullptr},
      {SDL_SCANCODE_RETURN, KMOD_NONE, false, 0, "Enter"},
      {SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL, false, 0, "Enter"},
      {SDL_SCANCODE_F11, KMOD_LCTRL, false, 0, "F11"},
  };
  for (const Case& c : cases) {
    fullscreenToggles = 0;
    key(SDL_KEYDOWN, c.scancode, c.repeat, c.mod);
    key(SDL_KEYUP, c.scancode, false, c.mod);
    EXPECT_EQ(fullscreenToggles, c.toggles) << c.scancode << " " << c.mod;
    // All three names are checked in every row, so a shortcut that leaks to the game under any of
    // them is caught.
    for (const char* code : {"Enter", "NumpadEnter", "F11"}) {
      // The null check comes first because a string_view cannot be compared with a null pointer.
      const bool seen = c.gameKey && std::string_view(code) == c.gameKey;
      EXPECT_EQ(input.keyPressed(code), seen) << c.scancode << " " << c.mod << " " << code;
    }
    // Clears this row's press, which would otherwise still be seen in the next row.
    input.endStep(1.0 / 60);
  }
}

TEST_F(SdlEventRouterTest, TypedTextReachesItsListener) {
  std::string typed;
  router->listeners().textTyped = [&typed](std::string_view text) { typed += text; };
  for (const char* piece : {"A", "b", "\xC3\x89"}) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded and always terminated. The
    // last piece is one character of two UTF-8 bytes and must arrive whole.
    SDL_strlcpy(event.text.text, piece, sizeof event.text.text);
    router->route(event);
  }
  EXPECT_EQ(typed, "Ab\xC3\x89");
}

}  // namespace
}  // namespace podem
