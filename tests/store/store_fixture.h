// StoreFixture: a test with a real SQLite store in its own temporary folder, and a way to
// reopen the file as the next launch would.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "store/sqlite_key_value_store.h"
#include "tests/store/temp_folder.h"

namespace podem {

class StoreFixture : public ::testing::Test {
 protected:
  KeyValueStore* reopen() {
    store_.reset();
    store_ = std::make_unique<SqliteKeyValueStore>(folder_.path());
    return store_.get();
  }
  KeyValueStore* store() { return store_.get(); }

 private:
  TempFolder folder_;
  std::unique_ptr<SqliteKeyValueStore> store_ = std::make_unique<SqliteKeyValueStore>(folder_.path());
};

}  // namespace podem
