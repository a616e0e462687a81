// Draws every card, menu and overlay screen: pixel checks on the cairo backend (the pictures go
// to the build folder for review) and text checks through the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/cairo/cairo_surface.h"
#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"
#include "render/menu/menu_layout.h"
#include "render/menu/menu_view.h"
#include "render/screens/guide_cards.h"
#include "render/screens/hall_card.h"
#include "render/screens/overlay_cards.h"
#include "render/screens/signing_card.h"

namespace podem {
namespace {

constexpr int kW = 620;
constexpr int kH = 920;

void savePicture(CairoSurface& surface, const std::string& name) {
  const auto dir = std::filesystem::path(PODEM_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  cairo_surface_write_to_png(surface.cairoSurface(), (dir / (name + ".png")).c_str());
}

// Finds a recorded call that starts with fillText and the whole quoted text. The closing quote is
// part of the match, so "BEST" doesn't find "BEST 50 ACE", while position and later arguments are
// ignored.
bool hasText(const RecordingCanvas& canvas, const std::string& text) {
  const auto log = canvas.log();
  return std::any_of(log.begin(), log.end(), [&](const std::string& call) {
    return call.rfind("fillText(\"" + text + "\"", 0) == 0;
  });
}

// Adds the first three channels of one pixel and leaves out the fourth. With 8-bit channels the
// sum runs from 0 to 765, the range the thresholds below are picked in.
int brightness(CairoSurface& surface, int x, int y) {
  const auto p = surface.readPixels(x, y, 1, 1).at(0, 0);
  return p[0] + p[1] + p[2];
}

ScreenState baseScreen() {
  ScreenState screen;
  screen.safe = SafeFrame{0, 0, kW, kH};
  return screen;
}

TEST(MenuView, DrawsTitlePlayMarkAndRows) {
  CairoSurface surface(kW, kH);
  MenuView menu;
  ScreenState screen = baseScreen();
  screen.menuFocus = MenuItemId::Music;
  menu.draw(surface.canvas(), kW, kH, 3.0, screen);
  savePicture(surface, "menu");
  const MenuLayout m = MenuLayout::compute(kW, kH, 1);
  EXPECT_GT(brightness(surface, static_cast<int>(m.playX), static_cast<int>(m.playY)),
            400);                             // gold play mark
  EXPECT_LT(brightness(surface, 3, 3), 200);  // dark sky corner
  const auto items = menuItems(kW, kH, MenuSettings{}, 1);
  const auto& orbits = items.front();
  // The sample lies above the item's centre by 0.34 * 0.84 / 1.63 * 1.15, about 0.2015 of its
  // unit, where a bright part of the row's drawing is expected.
  EXPECT_GT(brightness(surface, static_cast<int>(orbits.x),
                       static_cast<int>(orbits.y - 0.34 * 0.84 * orbits.unit / 1.63 * 1.15)),
            300);
}

// Both surfaces get the same screen, notice included, and a fresh view. menuBare is the one
// difference, so calls missing on the second surface come from that flag.
TEST(MenuView, BareMenuHidesRowsVersionAndNotice) {
  RecordingSurface full(kW, kH), bare(kW, kH);
  MenuView a, b;
  ScreenState screen = baseScreen();
  screen.notice = NoticeView{"SOUND ON", "sound", 1, 1};
  a.draw(full.canvas(), kW, kH, 1.0, screen);
  screen.menuBare = true;
  b.draw(bare.canvas(), kW, kH, 1.0, screen);
  EXPECT_TRUE(hasText(full.recorder(), "SOUND ON"));
  EXPECT_FALSE(hasText(bare.recorder(), "SOUND ON"));
  EXPECT_GT(full.recorder().count("arc"), bare.recorder().count("arc"));
  // Counts log lines equal to one exact stroke colour, which stands in for the version mark.
  // Changing that colour in the view means changing this string too.
  const auto versions = [](const RecordingCanvas& c) {
    const auto log = c.log();
    return std::count(log.begin(), log.end(), "setStrokeStyle(\"rgba(246, 247, 251, 0.34)\")");
  };
  EXPECT_EQ(versions(full.recorder()), 1);
  EXPECT_EQ(versions(bare.recorder()), 0);
}

TEST(MenuView, ParallaxDriftsWithoutAPointerAndFollowsOne) {
  MenuParallax idle;
  // 600 steps of 1/60 make ten seconds, long enough for the position in the second loop to settle
  // within 1e-6 of the pointer.
  for (int i = 0; i < 600; ++i) idle.update(std::nullopt, 1.0 / 60, i / 60.0);
  EXPECT_NE(idle.x(), 0);
  MenuParallax led;
  for (int i = 0; i < 600; ++i) led.update(PointerView{1, -1}, 1.0 / 60, i / 60.0);
  EXPECT_NEAR(led.x(), 1, 1e-6);
  EXPECT_NEAR(led.y(), -1, 1e-6);
  // The title leans against the pointer, the orbs with it.
  EXPECT_LT(led.shiftX(MenuParallax::kTitleDepth, 1), 0);
  EXPECT_GT(led.shiftX(0.55, 1), 0);
}

TEST(MenuBackdrop, RingsAndOrbs) {
  EXPECT_EQ(menuOrbs(kW, kH, 2, MenuParallax{}, 1).size(), 134u);
  for (int ring = 0; ring < 3; ++ring) {
    const auto points = ringPoints(ring, 100, 1.7);
    ASSERT_EQ(points.size(), 97u);
    for (const auto& p : points) {
      // The point must lie on a sphere of radius 100, so depth is the third coordinate in units of
      // the radius and stays within -1 to 1, give or take rounding.
      EXPECT_NEAR(std::hypot(p.x, p.y, p.depth * 100), 100, 1e-9);
      EXPECT_LE(std::abs(p.depth), 1 + 1e-12);
    }
    EXPECT_EQ(ringRays(ring, 100, 1.7).size(), 9u);
  }
  EXPECT_GT(ringRadius(2, kW, kH, 0), ringRadius(0, kW, kH, 0));
}

OverlayView overlay(RunState state) {
  OverlayView view;
  view.safe = {0, 0, kW, kH};
  view.state = state;
  return view;
}

TEST(OverlayCards, DyingShowsNothing) {
  RecordingSurface surface(kW, kH);
  OverlayCards cards;
  cards.draw(surface.canvas(), kW, kH, 1, overlay(RunState::Dying));
  EXPECT_TRUE(surface.recorder().calls().empty());
}

TEST(OverlayCards, PauseCardHasItsButtonsAndTrack) {
  CairoSurface pixels(kW, kH);
  RecordingSurface surface(kW, kH);
  OverlayCards cards, pictureCards;
  OverlayView view = overlay(RunState::Paused);
  view.held = 1;
  view.track = "Deep Field";
  cards.draw(surface.canvas(), kW, kH, 1, view);
  for (const char* label : {"RESUME", "MUSIC", "SOUND", "MENU", "DEEP FIELD"}) {
    EXPECT_TRUE(hasText(surface.recorder(), label)) << label;
  }
  // The dark backdrop's channels add up to 32 + 40 + 56 = 128, far below the 400 asked for, so the
  // bright centre has to come from the card itself.
  pixels.canvas().setFillStyle("#202838");
  pixels.canvas().fillRect(0, 0, kW, kH);
  pictureCards.draw(pixels.canvas(), kW, kH, 1, view);
  savePicture(pixels, "pause");
  EXPECT_GT(brightness(pixels, kW / 2, kH / 2), 400);  // the gold resume triangle
}

TEST(OverlayCards, BestLineTurnsNewBestWhenTheCountPassesTheOldBest) {
  OverlayView view = overlay(RunState::GameOver);
  view.score = 100;
  view.beat = 50;
  view.recordTaken = true;
  view.bestName = "ACE";
  // Solves the cubic ease-out 1 - (1 - u)^3 = 50 / 100 for the moment the shown count reaches the
  // old best: u = 1 - cbrt(0.5), about 0.206. With a start at 0.58 and a length of 0.46 that is
  // age 0.675, and the loop tests 0.01 on either side.
  const double passing = 0.58 + (1 - std::cbrt(0.5)) * 0.46;
  for (auto [age, expectNew] : {std::pair{passing - 0.01, false}, std::pair{passing + 0.01, true}}) {
    RecordingSurface surface(kW, kH);
    OverlayCards cards;
    view.age = age;
    cards.draw(surface.canvas(), kW, kH, 1, view);
    const auto log = surface.recorder().log();
    const bool newBest = std::any_of(
        log.begin(), log.end(), [](const std::string& c) { return c.rfind("fillText(\"NEW BEST ", 0) == 0; });
    EXPECT_EQ(newBest, expectNew) << age;
    // The old line must vanish at the same moment the new one appears. The escaped bytes are a
    // UTF-8 middle dot.
    EXPECT_EQ(hasText(surface.recorder(), "BEST 50 ACE \xC2\xB7 3 ORBITS \xC2\xB7 STAR PILOT"), !expectNew)
        << age;
  }
  CairoSurface pixels(kW, kH);
  OverlayCards cards;
  // Past 0.58 + 0.46 = 1.04, so the picture shows the finished count.
  view.age = 2;
  cards.draw(pixels.canvas(), kW, kH, 1, view);
  savePicture(pixels, "game-over");
}

// focusPulse remembers the focused button and when its pulse began, so the order of these calls
// matters: the one at time 10 starts the pulse, which peaks 0.325 later and is exactly 0 by 0.7.
TEST(OverlayCards, FocusPulsesOnceAndRestartsOnAnotherButton) {
  OverlayCards cards;
  OverlayView view = overlay(RunState::Paused);
  view.focus = OverlayButtonId::Menu;
  view.time = 10;
  EXPECT_NEAR(cards.focusPulse(view), 0, 1e-12);
  view.time = 10.325;
  EXPECT_NEAR(cards.focusPulse(view), 1, 1e-9);
  view.time = 10.7;
  EXPECT_EQ(cards.focusPulse(view), 0);
  // Another button restarts the pulse at the time of the next call, so the new peak comes at 11 +
  // 0.325.
  view.focus = OverlayButtonId::Sound;
  view.time = 11;
  EXPECT_EQ(cards.focusPulse(view), 0);
  view.time = 11.325;
  EXPECT_NEAR(cards.focusPulse(view), 1, 1e-9);
}

TEST(SigningCard, PlaceLineTrophyAndSlots) {
  RecordingSurface first(kW, kH), eleventh(kW, kH);
  ScreenState screen = baseScreen();
  // One letter is entered over the suggestion XYZ: A takes the first slot and hides X, while Y and
  // Z still show in the other two.
  screen.sign = SignView{1, "A", "XYZ", true};
  SigningCard::draw(first.canvas(), kW, kH, 0.1, screen);
  EXPECT_TRUE(hasText(first.recorder(), "1ST PLACE"));
  for (const char* letter : {"A", "Y", "Z"}) EXPECT_TRUE(hasText(first.recorder(), letter)) << letter;
  EXPECT_FALSE(hasText(first.recorder(), "X"));
  EXPECT_TRUE(hasText(first.recorder(), "THREE LETTERS"));
  screen.sign = SignView{11, "", "", false};
  SigningCard::draw(eleventh.canvas(), kW, kH, 0.1, screen);
  EXPECT_TRUE(hasText(eleventh.recorder(), "11TH PLACE"));
  EXPECT_TRUE(hasText(eleventh.recorder(), "TAP TO SIGN"));
  // Only the podium gets a trophy: its handles are the arcs beyond the done ring's.
  EXPECT_GT(first.recorder().count("arc"), eleventh.recorder().count("arc"));

  CairoSurface pixels(kW, kH);
  screen.sign = SignView{1, "A", "XYZ", true};
  SigningCard::draw(pixels.canvas(), kW, kH, 0.1, screen);
  savePicture(pixels, "signing");
}

// Builds rows whose first value falls from 100 and whose last value, 1000 + i, tells them apart.
// Only the first row has a name, and the 61 seconds are later read as 1:01.
HallView hallOf(int rows) {
  HallView hall;
  for (int i = 0; i < rows; ++i) hall.entries.push_back({100.0 - i, i == 0 ? "ACE" : "", 61, 1000.0 + i});
  return hall;
}

TEST(HallCard, RowsSlideInAndTheLandedRowArrivesLast) {
  HallView hall = hallOf(3);
  // Places count from 1. At 0.1 the first row is already coming in while the third has not begun,
  // which shows the stagger.
  hall.age = 0.1;
  EXPECT_GT(HallCard::rowMotion(hall, 1, 27, 0).entrance, 0);
  EXPECT_EQ(HallCard::rowMotion(hall, 3, 27, 0).entrance, 0);
  // Long after the entrance, so what still moves comes from the landing. 1001 belongs to the
  // second entry, hence place 2 is the row that lands.
  hall.age = 5;
  hall.landed = HallLanding{1001, 0.2};
  EXPECT_EQ(HallCard::rowMotion(hall, 2, 27, 0).fade, 0);  // not yet
  EXPECT_GT(HallCard::rowMotion(hall, 3, 27, 0).lift, 0);  // the row below makes room
  EXPECT_EQ(HallCard::rowMotion(hall, 1, 27, 0).lift, 0);
  hall.landed->age = 0.6;
  const auto landing = HallCard::rowMotion(hall, 2, 27, 1.0);
  EXPECT_GT(landing.fade, 0);
  EXPECT_GT(landing.glow, 0);
  EXPECT_NE(landing.shakeX, 0);
  hall.landed->age = 3;
  EXPECT_EQ(HallCard::rowMotion(hall, 2, 27, 1.0).glow, 0);
  EXPECT_EQ(HallCard::rowMotion(hall, 2, 27, 1.0).fade, 1);
}

TEST(HallCard, TextsAndBareCard) {
  RecordingSurface withRows(kW, kH), empty(kW, kH), bare(kW, kH);
  ScreenState screen = baseScreen();
  screen.hall = hallOf(4);
  screen.hall->shelves = HallShelfPosition{4, 6};
  HallCard::draw(withRows.canvas(), kW, kH, 2, screen);
  EXPECT_TRUE(hasText(withRows.recorder(), "3 ORBITS \xC2\xB7 STAR PILOT"));
  EXPECT_TRUE(hasText(withRows.recorder(), "ACE"));
  // Three UTF-8 em dashes stand in for the empty names that hallOf gives to rows after the first.
  EXPECT_TRUE(hasText(withRows.recorder(), "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94"));
  EXPECT_TRUE(hasText(withRows.recorder(), "1:01"));
  EXPECT_TRUE(hasText(withRows.recorder(), "4"));  // place number beyond the podium
  screen.hall = hallOf(0);
  HallCard::draw(empty.canvas(), kW, kH, 2, screen);
  EXPECT_TRUE(hasText(empty.recorder(), "NOTHING HERE YET"));
  screen.hall = hallOf(4);
  screen.hall->bare = true;
  HallCard::draw(bare.canvas(), kW, kH, 2, screen);
  EXPECT_LT(bare.recorder().count("arc"), withRows.recorder().count("arc"));

  CairoSurface pixels(kW, kH);
  screen.hall = hallOf(10);
  // Set again because assigning a new hall replaced the whole view, shelves included.
  screen.hall->shelves = HallShelfPosition{4, 6};
  HallCard::draw(pixels.canvas(), kW, kH, 2, screen);
  savePicture(pixels, "hall");
}

TEST(GuideCards, ChosenEntryExplained) {
  RecordingSurface surface(kW, kH);
  ScreenState screen = baseScreen();
  screen.guide = GuideView{"warp", kGuideBack};
  GuideCards::draw(surface.canvas(), kW, kH, 1, screen);
  EXPECT_TRUE(hasText(surface.recorder(), "BENDS AN ORBIT. TAKE IT AGAIN TO STRAIGHTEN IT"));
  EXPECT_TRUE(hasText(surface.recorder(), "ONE TAP SWITCHES ORBIT"));
  for (const auto& entry : kGuideEntries) EXPECT_TRUE(hasText(surface.recorder(), std::string(entry.name)));
  CairoSurface pixels(kW, kH);
  GuideCards::draw(pixels.canvas(), kW, kH, 1, screen);
  savePicture(pixels, "guide");
}

}  // namespace
}  // namespace podem
