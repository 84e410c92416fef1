/*
 * Turns the service calls into requests on one RestClient and narrows each response to one of two
 * callbacks. The keyed loads put the key in the path, so it is checked and escaped first, while a
 * save carries it in the JSON body. Settings given to UseSettings wait in memory until
 * RegisterPlatformService stores them, reads back the effective ones and builds the service from
 * them.
 */
#include "src/net/PlatformService.h"

#include <cctype>
#include <stdexcept>

#include "engine/platform/PreferenceStore.h"

namespace mechanova {

namespace {

// Only an answer of exactly 200 is a success; any other status, 2xx included, is a failure.
template <class T>
std::function<void(RestResponse<T>)> Answered(IPlatformService::Answer<T> callBack,
                                              IPlatformService::Failed failed) {
  return [callBack = std::move(callBack), failed = std::move(failed)](RestResponse<T> response) {
    // A 204 or a network error ends in failed. A 200 without a readable record still counts as
    // success, and callBack gets an empty optional.
    if (response.IsSuccess && response.StatusCode == 200) {
      if (callBack) callBack(std::move(response.Data));
    } else if (failed) {
      failed();
    }
  };
}

void CheckKey(const std::string& key) {
  if (key.empty()) throw std::invalid_argument("key");
}

// A key goes into the path escaped, so that no key can reach another endpoint ("a/version/2",
// "x?y"); level keys ("L5") are unchanged by it.
std::string PathSegment(const std::string& key) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned so that the shift and mask give table indexes from 0 to 15. For
  // '/' (0x2F) they give 2 and 15, so "a/b" becomes "a%2Fb".
  for (unsigned char c : key) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

PlatformService::PlatformService(engine::Component* corountiner, const std::string& serverUrl,
                                 const std::string& apiKey)
    : _client(corountiner, serverUrl) {
  _client.AddDefaultHeaders("Content-Type", "application/json; charset=utf-8");
  _client.AddDefaultHeaders("ApiKey", apiKey);
}

std::string PlatformService::StoredServerUrl() {
  return engine::PlayerPrefs::GetString(ServerUrlKey, SERVER_URL);
}

std::string PlatformService::StoredApiKey() {
  return engine::SecurePlayerPrefs::GetString(ApiKeyKey, API_KEY);
}

void PlatformService::StoreSettings(const std::string& serverUrl, const std::string& apiKey) {
  // The two settings are tested apart, so giving only a new address keeps the stored key.
  if (!serverUrl.empty()) {
    engine::PlayerPrefs::SetString(ServerUrlKey, serverUrl);
    engine::PlayerPrefs::Save();
  }
  if (!apiKey.empty()) {
    engine::SecurePlayerPrefs::SetString(ApiKeyKey, apiKey);
    engine::SecurePlayerPrefs::Save();
  }
}

void PlatformService::SaveValue(const std::string& key, const std::string& value,
                                Answer<ApplicationDataDto> callBack, Failed failed) {
  RestRequest request(RestRequest::Body(NewApplicationDataDto{key, value}), std::nullopt,
                      std::nullopt);
  _client.Post<ApplicationDataDto>("/appdatas", request,
                                   Answered(std::move(callBack), std::move(failed)));
}

void PlatformService::LoadValue(const std::string& key, Answer<ApplicationDataDto> callBack,
                                Failed failed) {
  // An empty key would leave the bare path "/appdatas/" instead of naming a record, so it is
  // refused before a request is built.
  CheckKey(key);
  _client.Get<ApplicationDataDto>("/appdatas/" + PathSegment(key), RestRequest(),
                                  Answered(std::move(callBack), std::move(failed)));
}

void PlatformService::LoadValue(const std::string& key, int64_t version,
                                Answer<ApplicationDataDto> callBack, Failed failed) {
  CheckKey(key);
  // For "L5" and version -1 the path is "/appdatas/L5/version/-1"; the number is passed on as it
  // is.
  _client.Get<ApplicationDataDto>(
      "/appdatas/" + PathSegment(key) + "/version/" + std::to_string(version), RestRequest(),
      Answered(std::move(callBack), std::move(failed)));
}

void PlatformService::LoadAllValues(Answer<ApplicationDataCollectionDto> callBack, Failed failed) {
  _client.Get<ApplicationDataCollectionDto>("/appdatas", RestRequest(),
                                            Answered(std::move(callBack), std::move(failed)));
}

namespace {
std::string& PendingUrl() {
  static std::string url;
  return url;
}
std::string& PendingKey() {
  static std::string key;
  return key;
}
}  // namespace

void PlatformService::UseSettings(const std::string& serverUrl, const std::string& apiKey) {
  // Nothing is stored yet, so this has to run before RegisterPlatformService to affect the service
  // built there.
  PendingUrl() = serverUrl;
  PendingKey() = apiKey;
}

void RegisterPlatformService(engine::Component* runner) {
  // Storing must come before the reads below, or the new service would start with the previous
  // settings. Without an earlier UseSettings both values are empty and nothing is stored.
  PlatformService::StoreSettings(PendingUrl(), PendingKey());
  ServiceLocator::RegisterService<IPlatformService>(std::make_unique<PlatformService>(
      runner, PlatformService::StoredServerUrl(), PlatformService::StoredApiKey()));
}

}  // namespace mechanova
