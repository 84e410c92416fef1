// Synchronised keys: the registry kept in the settings store, and the exchange records made
// from and applied to the plain preference values.
#include "src/net/PlatformDataManager.h"

#include "engine/platform/PreferenceStore.h"
#include "src/core/FileStorageService.h"
#include "src/core/PersistenceFixture.h"
#include "src/core/SettingsService.h"

namespace mechanova {
namespace {

// Fixture that starts from the persistence base and registers file storage, then settings. The
// manager under test has no state handed to it; what it knows must come from those services and
// the preferences.
class PlatformDataManagerTest : public tests::PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    RegisterFileStorageService();
    RegisterSettingsService();
  }
  // Builds an exchange record as it would arrive. Type and status travel as plain integers, hence
  // the casts.
  static KeyValueDto Record(std::string key, std::string value, SyncKeyType type, int64_t version,
                            StatusCode status = StatusCode::Succes) {
    KeyValueDto r;
    r.key = std::move(key);
    r.value = std::move(value);
    r.valueType = static_cast<int32_t>(type);
    r.version = version;
    r.statusCode = static_cast<int32_t>(status);
    return r;
  }
  // Reads the registry straight from the settings store, so the tests see what was persisted and
  // not the manager's view. With nothing stored it is an empty registry.
  static SyncKeyData Registry() {
    return ServiceLocator::Get<ISettingsService>()->Get<SyncKeyData>(
        PlatformDataManager::SYNC_KEYS_DATA, SyncKeyData{});
  }
  PlatformDataManager manager;
  int conflicts = 0;
  // Counts over the whole test: a later update adds to the conflicts of the earlier ones.
  std::function<void()> onConflict = [this] { ++conflicts; };
};

TEST_F(PlatformDataManagerTest, EmptyRegistryPreparesNoValues) {
  EXPECT_TRUE(manager.PreparingData().values.empty());
  EXPECT_FALSE(manager.GetKeyValue("Coins").has_value());
}

TEST_F(PlatformDataManagerTest, UnregisteredIncomingKeyIsRegisteredAndWrittenWithoutConflict) {
  KeyValueCollectionDto incoming;
  // The record is marked as a conflict, yet the key was unknown here, so there is no local value
  // to disagree with and the callback stays silent.
  incoming.values.push_back(Record("Coins", "7", SyncKeyType::Int, 4, StatusCode::Conflict));
  manager.UpdateData(incoming, onConflict);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 7);
  EXPECT_EQ(conflicts, 0);
  auto item = Registry().Get("Coins");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Version, 4);
  EXPECT_EQ(item->Type, SyncKeyType::Int);
  // Read afresh by another instance: the registry is stored, not held.
  auto back = PlatformDataManager().GetKeyValue("Coins");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value, "7");
  EXPECT_EQ(back->version, 4);
}

TEST_F(PlatformDataManagerTest, TwoConflictsInOneSetGiveOneCallAfterBothAreWritten) {
  manager.AddSyncKey({"Name", SyncKeyType::String, 1});
  manager.AddSyncKey({"Volume", SyncKeyType::Float, 1});
  KeyValueCollectionDto incoming;
  incoming.values.push_back(Record("Name", "Ada", SyncKeyType::String, 2, StatusCode::Conflict));
  // A decimal comma is accepted as well as a point: "0,5" is written as 0.5.
  incoming.values.push_back(Record("Volume", "0,5", SyncKeyType::Float, 3, StatusCode::Conflict));
  // The values are checked inside the callback, which proves that both were written before it was
  // called and not merely by the time UpdateData returned.
  manager.UpdateData(incoming, [&] {
    ++conflicts;
    EXPECT_EQ(engine::PlayerPrefs::GetString("Name"), "Ada");
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Volume"), 0.5f);
  });
  EXPECT_EQ(conflicts, 1);
  // A single record reports its own conflict.
  manager.UpdateData(Record("Name", "Bo", SyncKeyType::String, 5, StatusCode::Conflict),
                     onConflict);
  EXPECT_EQ(conflicts, 2);
}

TEST_F(PlatformDataManagerTest, UpdatingAKeyChangesOnlyItsVersion) {
  manager.AddSyncKey({"Coins", SyncKeyType::Int, 1});
  manager.AddSyncKey({"Coins", SyncKeyType::String, 9});  // already there: no change
  EXPECT_EQ(Registry().Get("Coins")->Version, 1);
  // The type given here differs on purpose: the version goes from 1 to 6 while the stored type
  // stays Int.
  manager.UpdateSynKey({"Coins", SyncKeyType::String, 6});
  auto item = Registry().Get("Coins");
  EXPECT_EQ(item->Type, SyncKeyType::Int);
  EXPECT_EQ(item->Version, 6);
  // An empty key is passed over without an error by adding, updating and incoming data alike, so
  // the registry still holds just Coins.
  manager.AddSyncKey({"", SyncKeyType::Int, 1});
  manager.UpdateSynKey({"", SyncKeyType::Int, 1});
  manager.UpdateData(Record("", "1", SyncKeyType::Int, 1), onConflict);
  EXPECT_EQ(Registry().Items.size(), 1u);
}

TEST_F(PlatformDataManagerTest, PreparedRecordsCarryTheLocalValuesInRegistryOrder) {
  engine::PlayerPrefs::SetInt("Coins", -12);
  engine::PlayerPrefs::SetFloat("Volume", 0.25f);
  engine::PlayerPrefs::SetString("Name", "Zoë");
  // Registered in an order that is neither alphabetical nor the order in which the values were
  // set, so the result can only match the registry's own order.
  manager.AddSyncKey({"Volume", SyncKeyType::Float, 2});
  manager.AddSyncKey({"Coins", SyncKeyType::Int, 1});
  manager.AddSyncKey({"Name", SyncKeyType::String, 3});
  // No preference is stored under this key. It is still sent, with the number's default of 0.
  manager.AddSyncKey({"Absent", SyncKeyType::Int, 0});
  auto values = manager.PreparingData().values;
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].key, "Volume");
  EXPECT_EQ(values[0].value, "0.25");
  EXPECT_EQ(values[0].valueType, 1);
  EXPECT_EQ(values[1].value, "-12");
  EXPECT_EQ(values[2].value, "Zoë");
  EXPECT_EQ(values[2].version, 3);
  EXPECT_EQ(values[3].value, "0");
}

TEST_F(PlatformDataManagerTest, NumberThatIsNoNumberStopsTheSet) {
  manager.AddSyncKey({"Coins", SyncKeyType::Int, 1});
  engine::PlayerPrefs::SetInt("Coins", 3);
  KeyValueCollectionDto incoming;
  incoming.values.push_back(Record("Coins", "lots", SyncKeyType::Int, 2));
  // Placed after the bad record to show that the exception ends the run: Name is not written, and
  // Coins keeps its 3 because the text is converted before anything is stored.
  incoming.values.push_back(Record("Name", "after", SyncKeyType::String, 1));
  EXPECT_THROW(manager.UpdateData(incoming, onConflict), SyncValueError);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 3);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Name"));
}

}  // namespace
}  // namespace mechanova
