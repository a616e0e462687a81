// ScreenState: what the application controller tells the renderer about everything that is not
// gameplay — the safe frame, pointer, notice, menu settings and focus, the open card (guide, hall,
// signing) and the overlay clock. Built afresh by the controller for every displayed frame and
// read by the menu, card and overlay screens; the arena frame uses only a few fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "render/shared/screen_controls.h"

namespace podem {

// The part of the surface clear of system insets, in surface pixels.
struct SafeFrame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// The notice line as drawn this frame.
struct NoticeView {
  std::string label;
  std::string kind = "sound";  // "sound" or "arena"
  double alpha = 1;
  double entrance = 1;
};

// The four settings the menu shows.
struct MenuSettings {
  int orbits = 3;
  std::string difficulty = "pilot";
  std::string music = "all";  // "all", "deep", "pulsar", "off"
  bool sound = true;
};

struct MenuFlash {
  MenuItemId id = MenuItemId::Orbits;
  double age = 0;
};

struct PointerView {
  double x = 0;  // -1 … 1 across the surface
  double y = 0;
};

struct SignView {
  int place = 1;
  std::string name;
  std::string suggestion;
  bool typing = false;
};

struct GuideView {
  std::string chosen;
  std::optional<GuideTarget> focus;
};

// One hall row as the hall card shows it.
struct HallEntryView {
  double score = 0;
  std::string name;
  double runTime = 0;
  double at = 0;
};

struct HallShelfPosition {
  int at = 0;
  int count = 6;
};

struct HallLanding {
  double at = 0;   // the `at` of the row just signed
  double age = 0;  // seconds since its landing began, negative before
};

struct HallView {
  std::vector<HallEntryView> entries;
  int orbits = 3;
  std::string difficulty = "pilot";
  std::optional<double> age;
  bool bare = false;
  std::optional<HallShelfPosition> shelves;
  std::optional<HallLanding> landed;
  std::optional<HallControl> focus;
};

struct ScreenState {
  std::optional<SafeFrame> safe;  // absent: the whole surface
  std::string track;
  std::optional<PointerView> pointer;
  double dt = 1.0 / 60.0;
  std::optional<NoticeView> notice;
  MenuSettings menu;
  std::optional<MenuItemId> menuFocus;
  bool menuBare = false;
  bool playFocus = false;
  bool studioFocus = false;
  std::optional<OverlayButtonId> overlayFocus;
  double overlayTime = 0;
  std::optional<MenuFlash> menuFlash;
  double pixelScale = 1;
  std::optional<std::string> bestName;
  std::optional<SignView> sign;
  std::optional<GuideView> guide;
  std::optional<HallView> hall;
  // The studio sign once its image has loaded; not owned.
  Surface* studioSign = nullptr;
};

}  // namespace podem
