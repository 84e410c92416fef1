// Typed values under string keys in the protected preference store, each kind in a fixed
// stored form so that data stays readable between versions:
//
//   int32_t      integer entry          float   float entry
//   bool         float entry 1.0 / 0.0 (true when not 0)
//   std::string  string entry           engine::DateTime  string entry, decimal of ToBinary()
//   a record     string entry holding its JSON text
//
// Every Set saves the store at once, so callers write on change only, never every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/DateTime.h"
#include "src/core/JsonSerializer.h"
#include "src/core/SerializeFactory.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

// A stored value that cannot be read as the requested kind (a date-time from a missing key or
// from text that is no number).
class SettingsValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What Get<T>(key) yields: the value, or for a record maybe no object (an empty or missing
// entry).
template <class T>
using SettingsValue = std::conditional_t<engine::Record<T>, std::optional<T>, T>;

class ISettingsService : public IService {
 public:
  template <class T>
  void Set(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, int32_t>) {
      SetIntEntry(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      SetFloatEntry(key, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      SetFloatEntry(key, value ? 1.0f : 0.0f);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      SetStringEntry(key, std::string_view(value));
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
      SetStringEntry(key, std::to_string(value.ToBinary()));
    } else if constexpr (engine::Record<T>) {
      SetStringEntry(key, SerializeFactory<JsonSerializer>::Serialize(value));
    } else {
      static_assert(sizeof(T) == 0, "no stored form for this type");
    }
    SaveStore();
  }

  // A missing key reads as 0, 0.0, false or "", a record as no object. A date-time from a
  // missing key, or from text that is not a number, throws SettingsValueError; a record from
  // text that is not its JSON throws engine::SerializationError.
  template <class T>
  SettingsValue<T> Get(std::string_view key) const {
    if constexpr (std::is_same_v<T, int32_t>) {
      return GetIntEntry(key);
    } else if constexpr (std::is_same_v<T, float>) {
      return GetFloatEntry(key);
    } else if constexpr (std::is_same_v<T, bool>) {
      return GetFloatEntry(key) != 0.0f;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return GetStringEntry(key);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
      return ParseDateTime(key, GetStringEntry(key));
    } else if constexpr (engine::Record<T>) {
      std::string text = GetStringEntry(key);
      if (text.empty()) return std::nullopt;
      return SerializeFactory<JsonSerializer>::Deserialize<T>(text);
    } else {
      static_assert(sizeof(T) == 0, "no stored form for this type");
    }
  }

  // The default when the key is absent (or, for a record, when the entry holds no object).
  template <class T>
  T Get(std::string_view key, const T& defaultValue) const {
    if (!HasKey(key)) return defaultValue;
    if constexpr (engine::Record<T>) {
      auto value = Get<T>(key);
      return value ? std::move(*value) : defaultValue;
    } else {
      return Get<T>(key);
    }
  }
  std::string Get(std::string_view key, const char* defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
  }

  virtual bool HasKey(std::string_view key) const = 0;
  // Deletes every entry of the table, the plain store's too, and saves.
  virtual void Clear() = 0;

  // The raw entries of the store (for the forms above, and for tests that check them).
  virtual void SetIntEntry(std::string_view key, int32_t value) = 0;
  virtual void SetFloatEntry(std::string_view key, float value) = 0;
  virtual void SetStringEntry(std::string_view key, std::string_view value) = 0;
  virtual int32_t GetIntEntry(std::string_view key) const = 0;
  virtual float GetFloatEntry(std::string_view key) const = 0;
  virtual std::string GetStringEntry(std::string_view key) const = 0;
  virtual void SaveStore() = 0;

 private:
  static engine::DateTime ParseDateTime(std::string_view key, const std::string& text);
};

class SettingsService final : public ISettingsService {
 public:
  // The settings-format version of this build; stored data of an older version is cleared.
  // A stored version that cannot be read is logged and replaced, and the data kept.
  static constexpr int32_t CurrentVersion = 2;
  static constexpr const char* VersionKey = "version";

  SettingsService();

  bool HasKey(std::string_view key) const override;
  void Clear() override;
  void SetIntEntry(std::string_view key, int32_t value) override;
  void SetFloatEntry(std::string_view key, float value) override;
  void SetStringEntry(std::string_view key, std::string_view value) override;
  int32_t GetIntEntry(std::string_view key) const override;
  float GetFloatEntry(std::string_view key) const override;
  std::string GetStringEntry(std::string_view key) const override;
  void SaveStore() override;

  int32_t version = CurrentVersion;
};

// Start-up: creates the SettingsService (which may reset stored data of an older format) and
// registers it as ISettingsService. Call after RegisterFileStorageService and before any
// service that reads settings.
void RegisterSettingsService();

}  // namespace mechanova
