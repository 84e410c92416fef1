/*
 * Pins down the exact stored text of the JSON and binary serializers, how the file storage service
 * uses them, and the wording of remaining times. Two small records that describe their own fields
 * feed both serializers. The file tests run in a fresh folder, with a default service that writes
 * JSON, and put the program-wide asset roots back afterwards.
 */
#include <fstream>

#include "engine/platform/Paths.h"
#include "src/core/BinarySerializer.h"
#include "src/core/DateTimeEx.h"
#include "src/core/FileStorageService.h"
#include "src/core/JsonSerializer.h"
#include "src/core/PersistenceFixture.h"
#include "src/core/SerializeFactory.h"

namespace mechanova {
namespace {

// The order in Fields is the order of the keys in the JSON text. A key missing from the text
// leaves the member's default, as with the packaged file below that has only a key.
struct KeyValue {
  std::string key;
  std::string value;
  int64_t version = 0;
  static constexpr std::string_view TypeName = "KeyValue";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("key", &KeyValue::key),
                             engine::Field("value", &KeyValue::value),
                             engine::Field("version", &KeyValue::version));
  }
};

struct KeyValues {
  std::vector<KeyValue> Items;
  static constexpr std::string_view TypeName = "KeyValues";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Items", &KeyValues::Items));
  }
};

TEST(Serializers, JsonThroughTheFactoryAndTheInterface) {
  // The value is itself JSON, so its quotes must be escaped on the way out and restored on the way
  // in.
  KeyValues data{{{"L1", "{\"LevelTime\":5}", 3}}};
  const std::string text = SerializeFactory<JsonSerializer>::Serialize(data);
  EXPECT_EQ(text, R"({"Items":[{"key":"L1","value":"{\"LevelTime\":5}","version":3}]})");
  // Binding the temporary to a const reference keeps it alive to the end of the test.
  const ISerializer& serializer = JsonSerializer();
  EXPECT_EQ(serializer.Serialize(data), text);
  EXPECT_EQ(serializer.Deserialize<KeyValues>(text).Items[0].value, "{\"LevelTime\":5}");
  // An object without Items is accepted and gives an empty list, but a root that is an array or a
  // string is refused.
  EXPECT_TRUE(SerializeFactory<JsonSerializer>::Deserialize<KeyValues>("{}").Items.empty());
  EXPECT_THROW(SerializeFactory<JsonSerializer>::Deserialize<KeyValues>("[]"), SerializationError);
  EXPECT_THROW(SerializeFactory<JsonSerializer>::Deserialize<KeyValues>("\"text\""),
               SerializationError);
}

TEST(Serializers, BinaryIsBase64OfASelfDescribingForm) {
  KeyValues data{{{"L1", "v", 3}, {"L2", "", -1}}};
  const std::string text = SerializeFactory<BinarySerializer>::Serialize(data);
  // Base64 writes four characters for every three bytes and pads the last group, so the length
  // divides by four.
  EXPECT_EQ(text.size() % 4, 0u);
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  // The decoded bytes carry the type name, and reading them back as KeyValue, a different type,
  // throws below.
  EXPECT_NE(engine::Base64Decode(text).find("KeyValues"), std::string::npos);
  auto back = SerializeFactory<BinarySerializer>::Deserialize<KeyValues>(text);
  ASSERT_EQ(back.Items.size(), 2u);
  EXPECT_EQ(back.Items[1].version, -1);
  EXPECT_THROW(SerializeFactory<BinarySerializer>::Deserialize<KeyValue>(text), SerializationError);
  EXPECT_THROW(SerializeFactory<BinarySerializer>::Deserialize<KeyValues>("not base64!"),
               SerializationError);
}

class FileStorageTest : public tests::PersistenceTest {
 protected:
  void SetUp() override {
    // Must come first: the base class resets the ServiceLocator, which would drop a service
    // registered earlier.
    PersistenceTest::SetUp();
    _savedRoots = engine::Paths::AssetRoots();
    RegisterFileStorageService();
  }
  void TearDown() override {
    engine::Paths::SetAssetRoots(_savedRoots);
    PersistenceTest::TearDown();
  }
  IFileStorageService& Files() { return *ServiceLocator::Get<IFileStorageService>(); }
  std::vector<std::filesystem::path> _savedRoots;
};

TEST_F(FileStorageTest, SavesTextCreatingFoldersAndReplacingContent) {
  const std::string path = (_dataDir / "a" / "b" / "file.txt").string();
  // The first text has 18 bytes and the second 10, so a file that was not cut to length would show
  // the old tail.
  Files().Save("first, longer text", path);
  Files().Save("second \xE2\x9C\x93", path);
  EXPECT_EQ(Files().Load(path), "second \xE2\x9C\x93");
  EXPECT_THROW(Files().Load((_dataDir / "missing.txt").string()), FileNotFoundError);
  // A folder is reported like a missing file when read.
  EXPECT_THROW(Files().Load(_dataDir.string()), FileNotFoundError);
  // A folder in the way of the file cannot be written over.
  EXPECT_THROW(Files().Save("x", (_dataDir / "a").string()), FileStorageError);
}

TEST_F(FileStorageTest, RecordsGoThroughTheGivenSerializer) {
  const std::string path = (_dataDir / "kv.json").string();
  // Records take the path first, whereas plain text is passed before its path.
  Files().Save(path, KeyValue{"k", "v", 7});
  EXPECT_EQ(Files().Load(path), R"({"key":"k","value":"v","version":7})");
  EXPECT_EQ(Files().Load<KeyValue>(path).version, 7);

  std::filesystem::create_directories(_dataDir / "assets" / "Data");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // loaded.
  std::ofstream(_dataDir / "assets" / "Data" / "kv.txt") << R"({"key":"packaged"})";
  engine::Paths::SetAssetRoots({_dataDir / "assets"});
  // Resource names are relative to an asset root and leave out the .txt ending.
  EXPECT_EQ(Files().LoadFromResource<KeyValue>("Data/kv").key, "packaged");
  EXPECT_THROW(Files().LoadFromResource<KeyValue>("Data/none"), FileNotFoundError);

  // This service has its own serializer and overwrites the same path, so the JSON service can no
  // longer read the record.
  FileStorageService binary(std::make_unique<BinarySerializer>());
  binary.Save(path, KeyValue{"b", "", 1});
  EXPECT_EQ(binary.Load<KeyValue>(path).key, "b");
  EXPECT_THROW(Files().Load<KeyValue>(path), SerializationError);
}

TEST(DateTimeEx, TimeLeftTexts) {
  // Wraps the key in brackets instead of translating it, which shows exactly which word was asked
  // for.
  auto text = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  using engine::TimeSpan;
  // Four arguments are days, hours, minutes and seconds, three start at hours, and a single number
  // is ticks. Only the largest whole unit is shown, cut and not rounded: 1 day 20 hours gives "1
  // <day>" and 90 minutes "1 <hour>". Below an hour it becomes minutes and seconds, each with its
  // own sign, so minus 5:09 reads "-05:-09", and minus three hours, with neither left over,
  // "00:00".
  const struct {
    TimeSpan span;
    const char* expected;
  } cases[] = {
      {TimeSpan(1, 20, 0, 0), "1 <day>"},
      {TimeSpan(2, 3, 0, 0), "2 <days>"},
      {TimeSpan(12, 0, 0, 0), "12 <days>"},
      {TimeSpan(5, 0, 0), "5 <hours>"},
      {TimeSpan(2, 0, 0), "2 <hours>"},
      {TimeSpan::FromMinutes(90), "1 <hour>"},
      {TimeSpan(1, 0, 0), "1 <hour>"},
      {TimeSpan(0, 59, 59), "59:59"},
      {TimeSpan(0, 5, 9), "05:09"},
      {TimeSpan::Zero(), "00:00"},
      {TimeSpan(999), "00:00"},
      {-TimeSpan(0, 5, 9), "-05:-09"},
      {-TimeSpan(3, 0, 0), "00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeEx::ToTimeLeft(c.span, text), c.expected) << c.span.Ticks();
  }
}

}  // namespace
}  // namespace mechanova
