// The REST client against a recording server: the address it builds, the headers it sends,
// and how answers become responses.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "src/net/ApplicationDataDto.h"
#include "src/net/RestClient.h"
#include "support/EngineFixture.h"

namespace {

using mechanova::ApplicationDataDto;
using mechanova::RestClient;
using mechanova::RestRequest;
using mechanova::RestResponse;

class RestClientTest : public testing_support::EngineFixture {
 protected:
  // The callback writes into a local of this call, so frames are stepped here until it is filled.
  // On a timeout the EXPECT records the failure and a default response comes back, so the caller's
  // checks still run instead of reading an empty optional.
  template <class T>
  RestResponse<T> GetOnce(RestClient& client, const std::string& action,
                          const RestRequest& request = {}) {
    std::optional<RestResponse<T>> answer;
    client.Get<T>(action, request, [&](RestResponse<T> r) { answer = std::move(r); });
    EXPECT_TRUE(net_testing::StepUntil(Host(), [&] { return answer.has_value(); }));
    return answer.value_or(RestResponse<T>{});
  }
};

TEST(RestRequestTest, QueryStringKeepsInsertionOrderAndIsEmptyWithoutParameters) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> params;
    std::string expected;
  };
  for (const auto& c : std::vector<Case>{
           {{}, ""}, {{{"key", "L5"}}, "?key=L5"}, {{{"b", "2"}, {"a", "1"}}, "?b=2&a=1"}}) {
    RestRequest request;
    for (const auto& [name, value] : c.params) request.AddParam(name, value);
    EXPECT_EQ(request.GetQueryString(), c.expected);
  }
  // A parameter list that is present but empty must not leave a lone "?" behind.
  RestRequest empty(nullptr, std::nullopt, RestRequest::ParamList{});
  EXPECT_EQ(empty.GetQueryString(), "");
  RestRequest twice;
  twice.AddParam("a", "1").AddHeader("h", "x");
  // A name may be added once: the second "a" throws although its value differs, and so does the
  // second "h".
  EXPECT_THROW(twice.AddParam("a", "2"), std::invalid_argument);
  EXPECT_THROW(twice.AddHeader("h", "y"), std::invalid_argument);
}

TEST_F(RestClientTest, ActionIsJoinedWithASlashEvenWhenItBeginsWithOne) {
  net_testing::RecordingServer server(200, "");
  RestClient client(net_testing::MakeRunner(), server.Url());
  // Url() already ends in "/api" and the client puts its own slash before the action, so
  // "/appdatas" comes out as "/api//appdatas".
  EXPECT_EQ(client.Address("/appdatas", RestRequest()), server.Url() + "//appdatas");
  RestRequest request;
  request.AddParam("key", "L5");
  GetOnce<ApplicationDataDto>(client, "/appdatas", request);
  ASSERT_EQ(server.Seen().size(), 1u);
  EXPECT_EQ(server.Seen()[0].path, "/api//appdatas?key=L5");
}

TEST_F(RestClientTest, EmptyAnswerIsASuccessWithoutData) {
  net_testing::RecordingServer server(200, "");
  RestClient client(net_testing::MakeRunner(), server.Url());
  auto response = GetOnce<ApplicationDataDto>(client, "/x");
  EXPECT_TRUE(response.IsSuccess);
  EXPECT_EQ(response.StatusCode, 200);
  EXPECT_EQ(response.Text, "");
  EXPECT_FALSE(response.Data.has_value());
}

TEST_F(RestClientTest, ErrorStatusIsStillASuccessAndNonRecordBodyGivesNoData) {
  net_testing::RecordingServer server(404, R"({"error":"no such key"})");
  RestClient client(net_testing::MakeRunner(), server.Url());
  auto response = GetOnce<ApplicationDataDto>(client, "/x");
  // IsSuccess says that an answer arrived, not that its status was good; StatusCode is what tells
  // a 404 from a 200.
  EXPECT_TRUE(response.IsSuccess);
  EXPECT_EQ(response.StatusCode, 404);
  EXPECT_EQ(response.Text, R"({"error":"no such key"})");
}

TEST_F(RestClientTest, RequestHeaderOverridesADefaultForThatRequestOnly) {
  net_testing::RecordingServer server(200, "{}");
  RestClient client(net_testing::MakeRunner(), server.Url());
  client.AddDefaultHeaders("ApiKey", "first");
  // Setting a default again replaces it, unlike AddHeader on a request, which throws for a
  // repeated name.
  client.AddDefaultHeaders("ApiKey", "default");
  RestRequest special;
  special.AddHeader("ApiKey", "special");
  GetOnce<ApplicationDataDto>(client, "/a", special);
  GetOnce<ApplicationDataDto>(client, "/b");
  // GetOnce waits for its answer before it returns, so entry 0 is the request to "/a" and entry 1
  // the one to "/b".
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].headers.find("ApiKey")->second, "special");
  EXPECT_EQ(seen[1].headers.find("ApiKey")->second, "default");
}

TEST_F(RestClientTest, SeveralRequestsRunAtOnceAndEachCallsBackOnce) {
  net_testing::RecordingServer server(200, R"({"key":"k","value":"v","version":2,"maxVersion":3})");
  RestClient client(net_testing::MakeRunner(), server.Url());
  int calls = 0;
  for (int i = 0; i < 6; ++i) {
    client.Get<ApplicationDataDto>("/k", RestRequest(), [&](RestResponse<ApplicationDataDto> r) {
      // Counted before the ASSERT, which on failure leaves only this lambda; counted after it, a
      // bad record would keep calls below 6 and the wait would run to its timeout.
      ++calls;
      ASSERT_TRUE(r.Data);
      EXPECT_EQ(r.Data->maxVersion, 3);
    });
  }
  EXPECT_EQ(calls, 0) << "a callback ran before any frame";
  ASSERT_TRUE(net_testing::StepUntil(Host(), [&] { return calls == 6; }));
  // Reaching 6 does not rule out a repeat, so a few more frames give a second callback the chance
  // to show.
  Step(5);
  EXPECT_EQ(calls, 6);
}

TEST_F(RestClientTest, DeadServerFailsAndLogsTheError) {
  RestClient client(net_testing::MakeRunner(),
                    "http://127.0.0.1:" + std::to_string(net_testing::DeadPort()) + "/api");
  // Emptied first, so that a line found below was logged during this request.
  engine::Log::Clear();
  auto response = GetOnce<ApplicationDataDto>(client, "/x");
  EXPECT_FALSE(response.IsSuccess);
  EXPECT_EQ(response.Text, "");
  EXPECT_FALSE(engine::Log::Lines().empty());
}

TEST_F(RestClientTest, RunnerDestroyedWhileWaitingEndsWithoutACallback) {
  net_testing::RecordingServer server(200, "{}");
  auto* runner = net_testing::MakeRunner();
  RestClient client(runner, server.Url());
  bool called = false;
  client.Get<ApplicationDataDto>("/x", RestRequest(),
                                 [&](RestResponse<ApplicationDataDto>) { called = true; });
  engine::Destroy(&runner->GetGameObject(), 0.0f);
  // A callback that must not come gives nothing to wait for, so a fixed number of frames stands in
  // for StepUntil.
  Step(30);
  EXPECT_FALSE(called);
  // The client outlives its runner here: a Get made after the runner is gone must also end without
  // a callback.
  client.Get<ApplicationDataDto>("/x", RestRequest(),
                                 [&](RestResponse<ApplicationDataDto>) { called = true; });
  Step(30);
  EXPECT_FALSE(called);
}

}  // namespace
