/*
 * Joins weight, size and family in that order: 12.34 is written as "12.3px".
 */
#include "render/shared/font_text.h"

#include <cstdio>

namespace podem {

std::string fontText(int weight, double px, std::string_view family) {
  char size[48];
  std::snprintf(size, sizeof size, "%d %.1fpx ", weight, px);
  return size + std::string(family);
}

}  // namespace podem
