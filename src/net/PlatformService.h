// The web service client over the REST client. Its root address and API key are settings:
// given on the command line they are stored, otherwise the stored ones are used. The key is
// kept in the protected store, never in the clear.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "src/net/IPlatformService.h"
#include "src/net/PlatformDataManager.h"
#include "src/net/RestClient.h"

namespace mechanova {

class PlatformService final : public IPlatformService {
 public:
  // The address used until a designer names their server.
  static constexpr const char* SERVER_URL = "https://localhost:8443/api";
  // The "ApiKey" header's value until one is set.
  static constexpr const char* API_KEY = "";
  static constexpr const char* ServerUrlKey = "PlatformServerUrl";
  static constexpr const char* ApiKeyKey = "PlatformApiKey";

  PlatformService(engine::Component* corountiner, const std::string& serverUrl,
                  const std::string& apiKey);

  // The stored settings, or the defaults.
  static std::string StoredServerUrl();
  static std::string StoredApiKey();
  // Stores what is given (an empty value leaves the stored one alone).
  static void StoreSettings(const std::string& serverUrl, const std::string& apiKey);
  // Settings from the command line, stored when the service is registered (after the
  // settings store has settled its format, which may clear what was stored before it).
  static void UseSettings(const std::string& serverUrl, const std::string& apiKey);

  void SaveValue(const std::string& key, const std::string& value,
                 Answer<ApplicationDataDto> callBack, Failed failed = nullptr) override;
  void LoadValue(const std::string& key, Answer<ApplicationDataDto> callBack,
                 Failed failed = nullptr) override;
  void LoadValue(const std::string& key, int64_t version, Answer<ApplicationDataDto> callBack,
                 Failed failed = nullptr) override;
  void LoadAllValues(Answer<ApplicationDataCollectionDto> callBack,
                     Failed failed = nullptr) override;

  RestClient& Client() { return _client; }
  PlatformDataManager& DataManager() { return _dataManager; }

 private:
  RestClient _client;
  PlatformDataManager _dataManager;
};

// Start-up: registers the service with the stored settings, its requests running on `runner`.
void RegisterPlatformService(engine::Component* runner);

}  // namespace mechanova
