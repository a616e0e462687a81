// Guarded store access: reads and writes of the persistent key-value store that never throw.
// Settings, hall records and run reporting all treat a failing read as an absent value and
// ignore a failing write (the value stays in memory for this launch), and accept a null store.
#pragma once

#include <optional>
#include <string>

#include "core/key_value_store.h"

namespace podem {

std::optional<std::string> readGuarded(KeyValueStore* store, const std::string& key);
void writeGuarded(KeyValueStore* store, const std::string& key, const std::string& value);
void removeGuarded(KeyValueStore* store, const std::string& key);

}  // namespace podem
