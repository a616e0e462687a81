// MenuLayout: where the title menu puts its title, play mark, rings and six round items inside the
// safe frame, with the hit tests the controller routes presses by, the keyboard focus ring, and
// the items' names, values and notice texts. Pure; used by the menu drawing and the controller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/shared/screen_state.h"

namespace podem {

struct MenuItemTone {
  std::string_view shell;
  std::string_view core;
};

struct MenuItem {
  MenuItemId id = MenuItemId::Orbits;
  std::string name;
  std::string value;
  double x = 0;
  double y = 0;
  double angle = 0;  // direction from the row box's centre
  double unit = 0;
  double hitRadius = 0;
};

struct StudioBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct MenuLayout {
  double titleUnit = 0;  // pixels per face unit
  double titleCenterY = 0;
  double playX = 0;
  double playY = 0;
  double playRadius = 0;
  double playInnerRadius = 0;
  double ringCenterY = 0;
  double rowLeft = 0;
  double rowTop = 0;
  double rowWidth = 0;
  double rowHeight = 0;
  int columns = 6;
  int rows = 1;
  double itemUnit = 0;
  double itemStep = 0;

  // W × H: the safe frame in pixels; pixelScale: surface pixels per layout pixel.
  static MenuLayout compute(double width, double height, double pixelScale);
};

inline constexpr std::string_view kMutedItemColour = "rgba(246, 247, 251, 0.68)";
inline constexpr double kStudioAspect = 720.0 / 146.0;

MenuItemTone itemTone(MenuItemId id);
std::string itemName(MenuItemId id);
std::string itemValue(MenuItemId id, const MenuSettings& settings);
// The item's name, a blank and its value ("MUSIC DEEP SPACE"); the name alone without a value.
std::string itemNotice(MenuItemId id, const MenuSettings& settings);
// "SPACE CADET", "STAR PILOT", "SINGULARITY".
std::string difficultyName(std::string_view difficulty);
// Music off or sound off.
bool itemMuted(MenuItemId id, const MenuSettings& settings);

std::vector<MenuItem> menuItems(double width, double height, const MenuSettings& settings, double pixelScale);
StudioBox studioBox(double width, double height, double pixelScale);

// Hit tests in safe-frame pixels.
bool playHit(double x, double y, double width, double height, double pixelScale);
std::optional<MenuItemId> itemHit(double x, double y, double width, double height, double pixelScale);
bool studioHit(double x, double y, double width, double height, double pixelScale);

// The item an arrow key moves the focus to: the items form one ring in order; right and down go
// forward, left and up back; with no focus yet any arrow gives the first item.
MenuItemId nextFocus(const std::optional<MenuItemId>& id, int dx, int dy);

}  // namespace podem
