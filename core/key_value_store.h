// KeyValueStore: the persistent text-to-text store the game keeps its settings, best scores,
// hall rows and logs in. The simulation and the settings code see only this interface; the
// SQLite file behind it lives in store/. MemoryKeyValueStore is the real in-memory store used
// by the headless tools, by tests and when no database can be opened.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace podem {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // Absent for a key never written (or removed).
  virtual std::optional<std::string> get(const std::string& key) = 0;
  // The write is complete when the call returns.
  virtual void set(const std::string& key, const std::string& value) = 0;
  virtual void remove(const std::string& key) = 0;
};

class MemoryKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) override {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  void set(const std::string& key, const std::string& value) override { values_[key] = value; }
  void remove(const std::string& key) override { values_.erase(key); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace podem
