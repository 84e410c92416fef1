// The web service client: what it sends (against a recording server) and the real level
// server's behaviour through it (a server process started on a free loopback port).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServerHarness.h"
#include "engine/platform/WebRequest.h"
#include "src/net/PlatformService.h"
#include "support/EngineFixture.h"

namespace {

using mechanova::ApplicationDataCollectionDto;
using mechanova::ApplicationDataDto;
using mechanova::PlatformService;

// What one call ended with.
template <class T>
struct Outcome {
  // Set by either callback, so it says that the call has ended, while failed says how.
  bool done = false;
  bool failed = false;
  // Can be empty after a success too: a 200 answer with an unreadable body calls back without a
  // record.
  std::optional<T> record;
  // The callback keeps a pointer to this object, so an Outcome must stay where it is until its
  // call has ended.
  auto Answer() {
    return [this](std::optional<T> r) {
      done = true;
      record = std::move(r);
    };
  }
  auto Failed() {
    return [this] {
      done = true;
      failed = true;
    };
  }
};

// Fixture that turns the callback client into plain calls: start a request, step the host until
// its Outcome is done, then look at the result. Tests that expect a refused save use SaveValue
// directly, since the Save helper counts a failure as an error.
class PlatformServiceTest : public testing_support::EngineFixture {
 protected:
  // Each client gets a request runner of its own, so several of them can have calls under way
  // together.
  std::unique_ptr<PlatformService> Client(const std::string& url, const std::string& key = "") {
    return std::make_unique<PlatformService>(net_testing::MakeRunner(), url, key);
  }
  template <class T>
  void Wait(const Outcome<T>& outcome) {
    ASSERT_TRUE(net_testing::StepUntil(Host(), [&] { return outcome.done; }));
  }
  ApplicationDataDto Save(PlatformService& service, const std::string& key,
                          const std::string& value) {
    Outcome<ApplicationDataDto> saved;
    service.SaveValue(key, value, saved.Answer(), saved.Failed());
    Wait(saved);
    EXPECT_FALSE(saved.failed);
    return saved.record.value_or(ApplicationDataDto{});
  }
  // Leaving out the version takes the overload without one, which is a different call from passing
  // -1. Failure is left for the caller to judge, unlike in Save.
  Outcome<ApplicationDataDto> Load(PlatformService& service, const std::string& key,
                                   std::optional<int64_t> version = std::nullopt) {
    Outcome<ApplicationDataDto> loaded;
    if (version) {
      service.LoadValue(key, *version, loaded.Answer(), loaded.Failed());
    } else {
      service.LoadValue(key, loaded.Answer(), loaded.Failed());
    }
    Wait(loaded);
    return loaded;
  }

  testing_support::TempDir _dir;
};

// Host and Content-Length depend on the port and the body, so they are dropped before comparing.
// The map also makes the order of the headers irrelevant.
std::map<std::string, std::string> SentHeaders(const net_testing::SeenRequest& request) {
  std::map<std::string, std::string> headers;
  for (const auto& [name, value] : request.headers) {
    if (name != "Host" && name != "Content-Length") headers[name] = value;
  }
  return headers;
}

TEST_F(PlatformServiceTest, VersionedLoadSendsAGetWithNoBodyAndTheTwoDefaultHeaders) {
  net_testing::RecordingServer server(200, "{}");
  auto service = Client(server.Url());
  Load(*service, "L5", 3);
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  // The path is compared to the letter, double slash included.
  EXPECT_EQ(seen[0].path, "/api//appdatas/L5/version/3");
  EXPECT_EQ(seen[0].body, "");
  // The ApiKey header is sent even when the client has no key, with an empty value.
  EXPECT_EQ(SentHeaders(seen[0]),
            (std::map<std::string, std::string>{{"Content-Type", "application/json; charset=utf-8"},
                                                {"ApiKey", ""}}));
}

TEST_F(PlatformServiceTest, SavePostsTheKeyAndValueAsUtf8Json) {
  net_testing::RecordingServer server(200, "{}");
  auto service = Client(server.Url());
  // The value is itself JSON and holds a character outside ASCII, so it must survive both the
  // quoting as a string and the encoding.
  const std::string text = "{\"LevelTime\": 30, \"GoalText\": \"Zerbrich die Flasche – schnell\"}";
  Outcome<ApplicationDataDto> saved;
  service->SaveValue("L5", text, saved.Answer(), saved.Failed());
  Wait(saved);
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api//appdatas");
  EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json; charset=utf-8");
  // Compared as parsed JSON, so member order and spacing in the body do not matter.
  auto body = nlohmann::json::parse(seen[0].body);
  EXPECT_EQ(body, (nlohmann::json{{"key", "L5"}, {"value", text}}));
}

TEST_F(PlatformServiceTest, OnlyExactly200CallsBack) {
  struct Case {
    int status;
    bool failed;
  };
  // The body is a good record in each case, so the status alone decides. 201 and 204 mean success
  // in HTTP but count as failures for this client.
  for (auto c : {Case{200, false}, Case{201, true}, Case{204, true}, Case{500, true}}) {
    net_testing::RecordingServer server(c.status,
                                        R"({"key":"L5","value":"v","version":0,"maxVersion":0})");
    auto service = Client(server.Url());
    Outcome<ApplicationDataDto> saved;
    service->SaveValue("L5", "v", saved.Answer(), saved.Failed());
    Wait(saved);
    EXPECT_EQ(saved.failed, c.failed) << c.status;
  }
  // A 200 whose body is not the record still calls back, with no record.
  net_testing::RecordingServer server(200, "not json");
  auto service = Client(server.Url());
  auto loaded = Load(*service, "L5");
  EXPECT_FALSE(loaded.failed);
  EXPECT_FALSE(loaded.record.has_value());
}

TEST_F(PlatformServiceTest, EmptyKeyIsRefusedBeforeAnythingIsSent) {
  net_testing::RecordingServer server(200, "{}");
  auto service = Client(server.Url());
  // The exception comes from the call itself and not through a callback, which is why no callbacks
  // are needed here.
  EXPECT_THROW(service->LoadValue("", nullptr), std::invalid_argument);
  EXPECT_THROW(service->LoadValue("", 2, nullptr), std::invalid_argument);
  // A request sent by mistake would need some frames to arrive, so the server's list is read after
  // ten.
  Step(10);
  EXPECT_TRUE(server.Seen().empty());
}

TEST_F(PlatformServiceTest, KeyCannotReachAnotherPath) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  auto service = Client(server.Url());
  // Two saves, so that version 0 really exists and differs from the latest. A key that slipped
  // through as a path would then find a record and the load would succeed.
  Save(*service, "L1", "old");
  Save(*service, "L1", "new");
  // One key with a bare slash, one with a query mark, and one already escaped, which must not be
  // decoded into a slash on the way.
  for (const std::string key : {"L1/version/0", "L1?x", "L1%2Fversion%2F0"}) {
    auto loaded = Load(*service, key);
    EXPECT_TRUE(loaded.failed) << key;
  }
  // The plain key still loads, so the failures above come from the keys and not from the server.
  EXPECT_FALSE(Load(*service, "L1").failed);
}

TEST_F(PlatformServiceTest, SavesBecomeVersionsThatLoadLatestByVersionAndAll) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  auto service = Client(server.Url());
  auto first = Save(*service, "L3", "zero");
  EXPECT_EQ(first.version, 0);
  EXPECT_EQ(first.maxVersion, 0);
  auto second = Save(*service, "L3", "one");
  EXPECT_EQ(second.version, 1);
  Save(*service, "L7", "seven");

  auto latest = Load(*service, "L3");
  ASSERT_TRUE(latest.record);
  EXPECT_EQ(latest.record->value, "one");
  // -1 stands for the latest version, here 1.
  auto minusOne = Load(*service, "L3", -1);
  ASSERT_TRUE(minusOne.record);
  EXPECT_EQ(minusOne.record->version, 1);
  auto old = Load(*service, "L3", 0);
  ASSERT_TRUE(old.record);
  EXPECT_EQ(old.record->value, "zero");
  EXPECT_EQ(old.record->version, 0);
  // An old record also tells the highest version of its key, which lets a client know that there
  // is something newer.
  EXPECT_EQ(old.record->maxVersion, 1);

  Outcome<ApplicationDataCollectionDto> all;
  service->LoadAllValues(all.Answer(), all.Failed());
  Wait(all);
  ASSERT_TRUE(all.record);
  // Three saves give two records: one for each key, in its latest version.
  ASSERT_EQ(all.record->values.size(), 2u);
  EXPECT_EQ(all.record->values[0].key, "L3");
  EXPECT_EQ(all.record->values[0].value, "one");
  EXPECT_EQ(all.record->values[1].key, "L7");
}

TEST_F(PlatformServiceTest, MissingKeyOrVersionFails) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  auto service = Client(server.Url());
  EXPECT_TRUE(Load(*service, "L9").failed);
  Save(*service, "L9", "x");
  // One save makes version 0 alone, so 1 lies past the end. Of the negative numbers tried, -1 has
  // a meaning and -2 has none.
  EXPECT_TRUE(Load(*service, "L9", 1).failed);
  EXPECT_TRUE(Load(*service, "L9", -2).failed);
  EXPECT_FALSE(Load(*service, "L9", 0).failed);
}

TEST_F(PlatformServiceTest, DeadServerFailsWithinTheTimeOut) {
  auto service = Client("http://127.0.0.1:" + std::to_string(net_testing::DeadPort()) + "/api");
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Load(*service, "L1").failed);
  // The failure has to arrive sooner than the connect time-out, so a refused connection is
  // reported without waiting it out. The steady clock is not moved by changes of the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(engine::WebRequest::ConnectTimeoutMs));
}

TEST_F(PlatformServiceTest, SixteenClientsSavingOneKeyGetSixteenConsecutiveVersions) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  std::vector<std::unique_ptr<PlatformService>> clients;
  // Sized before the first call, since the callbacks point at the elements and a growing vector
  // would move them.
  std::vector<Outcome<ApplicationDataDto>> saves(16);
  for (int i = 0; i < 16; ++i) {
    clients.push_back(Client(server.Url()));
    // Started without waiting in between, so the saves can overlap at the server and compete for
    // the same next number.
    clients.back()->SaveValue("L1", "value " + std::to_string(i), saves[i].Answer(),
                              saves[i].Failed());
  }
  ASSERT_TRUE(net_testing::StepUntil(Host(), [&] {
    return std::all_of(saves.begin(), saves.end(), [](auto& s) { return s.done; });
  }));
  std::set<int64_t> versions;
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(saves[i].record) << i;
    versions.insert(saves[i].record->version);
    // Loading by the number a client was given must return that client's own value, so no save was
    // told another's version.
    auto back = Load(*clients[0], "L1", saves[i].record->version);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->value, "value " + std::to_string(i));
  }
  // Sixteen different numbers from 0 to 15 leave no room for a gap or a repeat.
  EXPECT_EQ(versions.size(), 16u);
  EXPECT_EQ(*versions.begin(), 0);
  EXPECT_EQ(*versions.rbegin(), 15);
}

TEST_F(PlatformServiceTest, RestartOverTheSameDatabaseKeepsEveryVersion) {
  auto db = _dir.Path() / "levels.db";
  {
    // The scope ends the first server before the second one opens the same file. The client is
    // declared after the server and so goes first.
    net_testing::ServerProcess server(db);
    auto service = Client(server.Url());
    for (int i = 0; i < 3; ++i) Save(*service, "L2", "v" + std::to_string(i));
  }
  net_testing::ServerProcess server(db);
  auto service = Client(server.Url());
  for (int i = 0; i < 3; ++i) {
    auto back = Load(*service, "L2", i);
    ASSERT_TRUE(back.record) << i;
    EXPECT_EQ(back.record->value, "v" + std::to_string(i));
    EXPECT_EQ(back.record->maxVersion, 2);
  }
  // Numbering goes on from the stored versions, 0 to 2, instead of starting again.
  EXPECT_EQ(Save(*service, "L2", "v3").version, 3);
}

TEST_F(PlatformServiceTest, ApiKeyIsRequiredWhenTheServerHasOne) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db", {"--api-key", "s3cret"});
  // Besides no key and a wrong one, a key cut short by a character and one with a character too
  // many, so matching only the beginning is not enough.
  for (const std::string key : {"", "wrong", "s3cre", "s3cret!"}) {
    auto service = Client(server.Url(), key);
    Outcome<ApplicationDataDto> saved;
    service->SaveValue("L1", "x", saved.Answer(), saved.Failed());
    Wait(saved);
    EXPECT_TRUE(saved.failed) << key;
    EXPECT_TRUE(Load(*service, "L1").failed) << key;
  }
  auto service = Client(server.Url(), "s3cret");
  // Version 0 also shows that none of the refused saves left anything behind.
  EXPECT_EQ(Save(*service, "L1", "x").version, 0);
}

TEST_F(PlatformServiceTest, ValueOverOneMebibyteIsRefusedAndNothingIsStored) {
  net_testing::ServerProcess server(_dir.Path() / "levels.db");
  auto service = Client(server.Url());
  // 1,048,576 bytes. A value of exactly this size is accepted, and one byte more is refused.
  const size_t limit = size_t{1} << 20;
  EXPECT_EQ(Save(*service, "L4", std::string(limit, 'a')).version, 0);
  // The second value is made of quotes, and the x added below brings it to one byte over. Each
  // quote takes two bytes when escaped in JSON, so its request body is about twice as long as that
  // of the first.
  for (const std::string& big : {std::string(limit + 1, 'a'), std::string(limit, '"')}) {
    Outcome<ApplicationDataDto> saved;
    service->SaveValue("L4", big + (big[0] == '"' ? "x" : ""), saved.Answer(), saved.Failed());
    Wait(saved);
    EXPECT_TRUE(saved.failed);
  }
  auto latest = Load(*service, "L4");
  ASSERT_TRUE(latest.record);
  // The highest version is still 0, that of the value that fitted.
  EXPECT_EQ(latest.record->maxVersion, 0);
}

TEST_F(PlatformServiceTest, HttpsWithTheServersOwnCertificate) {
  auto certificate = net_testing::MakeCertificate(_dir.Path());
  net_testing::ServerProcess server(
      _dir.Path() / "levels.db",
      {"--tls-cert", certificate.cert.string(), "--tls-key", certificate.key.string()});
  // Searching backwards from position 0 can match only at the start, so this checks the prefix of
  // the address.
  ASSERT_EQ(server.Url().rfind("https://", 0), 0u);
  // Not trusted yet: the transfer fails rather than talk to an unknown server.
  engine::WebRequest::SetCaFile("");
  auto service = Client(server.Url());
  EXPECT_TRUE(Load(*service, "L1").failed);
  // The server's certificate becomes the authority to check against, and the same client can now
  // connect without being made anew.
  engine::WebRequest::SetCaFile(certificate.cert.string());
  EXPECT_EQ(Save(*service, "L1", "secure").version, 0);
  auto back = Load(*service, "L1");
  // The setting is static, so it is cleared before the assert below, which would leave the test
  // early on failure.
  engine::WebRequest::SetCaFile("");
  ASSERT_TRUE(back.record);
  EXPECT_EQ(back.record->value, "secure");
}

}  // namespace
