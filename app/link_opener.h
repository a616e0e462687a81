// LinkOpener: shows a web address with the system's default handler, outside the game window
// (the studio sign's page). Only absolute http and https addresses without spaces or control
// characters are handed on, so nothing else can reach the system's opener. Used by the controller
// through the desktop host.
#pragma once

#include <string_view>

namespace podem {

class LinkOpener {
 public:
  static bool isOpenable(std::string_view url);
  // False when the address is refused or the system cannot open it.
  bool open(std::string_view url) const;
};

}  // namespace podem
