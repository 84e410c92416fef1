// Typed values in the plain (unprotected) preference store. Only the social-network flag
// lives here; everything else goes through the settings service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/PreferenceStore.h"

namespace mechanova {

class SettingsManager {
 public:
  SettingsManager() = delete;

  static constexpr const char* IsFBConnectedKey = "IsFBConnected";

  // Integers, strings and floats as their own entries, booleans as the integer 1 or 0; other
  // types write nothing. The store is saved in every case.
  template <class T>
  static void Set(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int32_t>) {
      engine::PlayerPrefs::SetInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      engine::PlayerPrefs::SetFloat(key, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      engine::PlayerPrefs::SetString(key, std::string_view(value));
    }
    engine::PlayerPrefs::Save();
  }

  // An absent key gives the default; a present key of a type without a stored form gives the
  // type's zero value, whatever the default.
  template <class T>
  static T Get(std::string_view key, const T& defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    if constexpr (std::is_same_v<T, bool>) {
      return ConvertValue<bool>(engine::PlayerPrefs::GetInt(key));
    } else if constexpr (std::is_same_v<T, int32_t>) {
      return engine::PlayerPrefs::GetInt(key);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::PlayerPrefs::GetFloat(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return engine::PlayerPrefs::GetString(key);
    } else {
      return T{};
    }
  }

  // Between integers, booleans and floats: a number is true when not 0, true is 1.
  template <class T, class U>
  static T ConvertValue(const U& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value != U{};
    } else {
      return static_cast<T>(value);
    }
  }

  static bool IsFBConnected() { return Get<bool>(IsFBConnectedKey, false); }
  static void SetIsFBConnected(bool value) { Set<bool>(IsFBConnectedKey, value); }
};

}  // namespace mechanova
