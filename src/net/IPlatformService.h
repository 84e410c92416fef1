// The client of the game's web service, a versioned key-value store: every save of a key
// becomes a new version. Each call returns at once; exactly one of its two callbacks runs later
// on the main thread (none when it is not given).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "src/core/ServiceLocator.h"
#include "src/net/ApplicationDataDto.h"

namespace mechanova {

class IPlatformService : public IService {
 public:
  // The record is absent when a 200 answer's body was not the record.
  template <class T>
  using Answer = std::function<void(std::optional<T>)>;
  using Failed = std::function<void()>;

  virtual void SaveValue(const std::string& key, const std::string& value,
                         Answer<ApplicationDataDto> callBack, Failed failed = nullptr) = 0;
  // An empty key throws std::invalid_argument("key") before anything is sent.
  virtual void LoadValue(const std::string& key, Answer<ApplicationDataDto> callBack,
                         Failed failed = nullptr) = 0;
  // Version -1 is the latest.
  virtual void LoadValue(const std::string& key, int64_t version,
                         Answer<ApplicationDataDto> callBack, Failed failed = nullptr) = 0;
  virtual void LoadAllValues(Answer<ApplicationDataCollectionDto> callBack,
                             Failed failed = nullptr) = 0;
};

}  // namespace mechanova
