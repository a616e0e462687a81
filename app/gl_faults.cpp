/*
 * Turns a comma list into fault settings, one item at a time. Each item is tried against every
 * known form, and one that matches none changes nothing, so a mistyped item raises no error. When
 * a form appears twice, the later valid item wins.
 */
#include "app/gl_faults.h"

#include <charconv>
#include <cstdlib>

namespace podem {
namespace {

std::optional<long> positive(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number of at least 1, so "12x", "0" and an empty text all give
  // none.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// "name" or "name@N": the frame, or none when the item is another one.
std::optional<long> frameOf(std::string_view item, std::string_view name) {
  if (item == name) return 1;
  // For "compile@12" the character after the name is "@", and "12" goes on to positive();
  // "compiled" stops here.
  if (item.substr(0, name.size()) != name || item.substr(name.size(), 1) != "@") return std::nullopt;
  return positive(item.substr(name.size() + 1));
}

}  // namespace

GlFaults GlFaults::parse(std::string_view text) {
  GlFaults faults;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (item == "context") faults.refuseContext = true;
    if (const auto frame = frameOf(item, "compile")) faults.compileAtFrame = frame;
    if (const auto frame = frameOf(item, "link")) faults.linkAtFrame = frame;
    if (const auto frame = frameOf(item, "upload")) faults.uploadAtFrame = frame;
    if (item.substr(0, 6) == "limit=") {
      if (const auto limit = positive(item.substr(6))) faults.textureLimit = static_cast<int>(*limit);
    }
  }
  return faults;
}

GlFaults GlFaults::fromEnvironment() {
  const char* text = std::getenv(kVariable);
  return text ? parse(text) : GlFaults{};
}

}  // namespace podem
