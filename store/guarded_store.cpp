#include "store/guarded_store.h"

#include <exception>

namespace podem {

std::optional<std::string> readGuarded(KeyValueStore* store, const std::string& key) {
  if (!store) return std::nullopt;
  try {
    return store->get(key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void writeGuarded(KeyValueStore* store, const std::string& key, const std::string& value) {
  if (!store) return;
  try {
    store->set(key, value);
  } catch (const std::exception&) {
    // The caller keeps the value in memory; the next change writes again.
  }
}

void removeGuarded(KeyValueStore* store, const std::string& key) {
  if (!store) return;
  try {
    store->remove(key);
  } catch (const std::exception&) {
    // A key left behind is read and dropped again at the next start.
  }
}

}  // namespace podem
