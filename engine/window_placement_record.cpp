/*
 * Converts a placement to and from labelled JSON text and moves that text through a file. Reading
 * is all or nothing: one absent, mistyped or out-of-range field discards the record, so a caller
 * never receives a half-filled placement. Saving completes a second file before it takes the
 * record's name.
 */
#include "engine/window_placement_record.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace podem {

namespace {

using Json = nlohmann::ordered_json;

// Checks the number against the range of Int before narrowing, so a width of -1 or 4294967296 is
// refused instead of wrapping. A number written as 1.0 is not an integer here and is refused too.
template <typename Int>
bool readInt(const Json& object, const char* name, Int& out) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return false;
  // Unsigned values are compared as such, since one above the int64 maximum would not survive a
  // signed read.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
  } else {
    const auto value = found->get<std::int64_t>();
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        value > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
      return false;
    }
  }
  out = found->get<Int>();
  return true;
}

bool readBool(const Json& object, const char* name, bool& out) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_boolean()) return false;
  out = found->get<bool>();
  return true;
}

std::optional<WindowPlacement> fromJson(const Json& object) {
  WindowPlacement p;
  // The object test comes first because the field lookups rely on it. Exactly ten entries, with
  // all ten names found, leaves no room for an unknown field.
  const bool complete =
      object.is_object() && object.size() == 10 && readInt(object, "width", p.width) &&
      readInt(object, "height", p.height) && readInt(object, "x", p.x) && readInt(object, "y", p.y) &&
      readInt(object, "prev_x", p.prevX) && readInt(object, "prev_y", p.prevY) &&
      readBool(object, "maximized", p.maximized) && readBool(object, "visible", p.visible) &&
      readBool(object, "decorated", p.decorated) && readBool(object, "fullscreen", p.fullscreen);
  if (!complete) return std::nullopt;
  return p;
}

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the file.
Json toJson(const WindowPlacement& p) {
  Json object = Json::object();
  object["width"] = p.width;
  object["height"] = p.height;
  object["x"] = p.x;
  object["y"] = p.y;
  object["prev_x"] = p.prevX;
  object["prev_y"] = p.prevY;
  object["maximized"] = p.maximized;
  object["visible"] = p.visible;
  object["decorated"] = p.decorated;
  object["fullscreen"] = p.fullscreen;
  return object;
}

}  // namespace

WindowPlacementRecord::WindowPlacementRecord(std::filesystem::path folder)
    : path_(std::move(folder) / kFileName) {}

std::optional<WindowPlacement> WindowPlacementRecord::load() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file gives empty text, which parse turns into nothing.
  text << in.rdbuf();
  return parse(text.str());
}

bool WindowPlacementRecord::save(const WindowPlacement& placement) const {
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, as Windows can refuse to rename a file
    // that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << format(placement);
    // Flushing brings out a late write error, such as a full disk, while the old record is still
    // in place.
    if (!out.flush()) return false;
  }
  std::error_code error;
  // The error_code overload reports failure through the return value instead of throwing.
  std::filesystem::rename(temporary, path_, error);
  return !error;
}

std::optional<WindowPlacement> WindowPlacementRecord::parse(std::string_view text) {
  // With exceptions switched off, malformed text comes back as a discarded value.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  // Other labels beside this one are ignored, whereas an extra field inside its record is not.
  const auto main = document.find(kMainLabel);
  if (main == document.end()) return std::nullopt;
  return fromJson(*main);
}

std::string WindowPlacementRecord::format(const WindowPlacement& placement) {
  Json document = Json::object();
  document[std::string(kMainLabel)] = toJson(placement);
  return document.dump(2) + "\n";
}

}  // namespace podem
