// storedValue: reads one key of the game's store (its SQLite key-value table) from outside, also
// while the game runs (the store is in WAL mode). The end-to-end tests wait on keys the game writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace podem::e2e {

// The key's text value; none when the store or the key is not there (yet).
std::optional<std::string> storedValue(const std::filesystem::path& db, const std::string& key);

}  // namespace podem::e2e
