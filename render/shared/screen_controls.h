// Screen controls: the names of everything on a screen that can be pressed or focused — the six
// title menu items, the round overlay buttons, the signing and hall card controls, the guide
// card's targets — and where a hall card was opened from. The layouts' hit tests answer in these
// terms, the application controller routes by them and the ScreenState carries them to the
// drawing. They live here, below the menu and card rooms, because the ScreenState needs them too.
#pragma once

#include <array>
#include <string_view>

namespace podem {

// The title menu's items, in menu order (kMenuItemOrder).
enum class MenuItemId { Orbits, Difficulty, Music, Sound, Guide, Hall };

inline constexpr std::array<MenuItemId, 6> kMenuItemOrder = {MenuItemId::Orbits, MenuItemId::Difficulty,
                                                             MenuItemId::Music,  MenuItemId::Sound,
                                                             MenuItemId::Guide,  MenuItemId::Hall};

// The item's own text ("orbits", "difficulty", ...): its label in upper case, its pulse key and
// the name of the setting it changes.
std::string_view menuItemKey(MenuItemId item);

// The round buttons over the arena, by state: pause while playing; primary, music, sound, menu
// and the two track buttons on the pause card; primary and menu on the game-over card.
enum class OverlayButtonId { Primary, Music, Sound, Menu, TrackPrev, TrackNext, Pause };

// The button's own text ("primary", "track-prev", ...), which keys its pulse.
std::string_view overlayButtonKey(OverlayButtonId button);

// The signing card: the row of letter slots, and the done button.
enum class SignControl { Slots, Done };

// The hall card's back button and its shelf pager.
enum class HallControl { Back, Prev, Next };

// Where a hall card was opened: from the title menu (it pages through the shelves) or after
// signing over the game-over card (it shows the shelf just signed, without buttons).
enum class HallOrigin { Menu, Over };

// What a point on the guide card is over: its back button, or one of its entries (by id).
enum class GuideControl { Back, Entry };

struct GuideTarget {
  GuideControl control = GuideControl::Back;
  std::string_view entry{};  // the entry's id when control is Entry

  friend bool operator==(const GuideTarget&, const GuideTarget&) = default;
};

inline constexpr GuideTarget kGuideBack{GuideControl::Back};

}  // namespace podem
