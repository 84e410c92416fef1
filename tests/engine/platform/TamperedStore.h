// Changes to the preferences database made behind the stores' back, as a player with a file
// editor would (shared by the store's and the settings' tests).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/platform/PreferenceStore.h"

namespace testing_store {

// Flips one bit in the middle of the stored value of `key`; closes the stores first.
inline void FlipStoredBit(const std::string& key) {
  engine::PreferenceStorage::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(engine::PreferenceStorage::DatabaseFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &read, nullptr);
  sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  std::string value(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(read, 0)));
  sqlite3_finalize(read);
  value[value.size() / 2] ^= 0x01;
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(db, "UPDATE prefs SET value = ? WHERE key = ?", -1, &write, nullptr);
  sqlite3_bind_blob(write, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(write, 2, key.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
  sqlite3_finalize(write);
  sqlite3_close(db);
}

}  // namespace testing_store
