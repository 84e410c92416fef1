/*
 * Puts typed settings into the protected preference store. The Set and Get templates in the header
 * choose a stored form and end in the thin entry methods here, which pass straight on to
 * engine::SecurePlayerPrefs. The constructor settles the format version before anyone can read a
 * value, clearing data of an older format on the way.
 */
#include "src/core/SettingsService.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace mechanova {

engine::DateTime ISettingsService::ParseDateTime(std::string_view key, const std::string& text) {
  int64_t binary = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // from_chars reports errors without throwing and stops at the first character it cannot use, so
  // the end check is what rejects trailing text: "12x" gives 12 with end still on the x.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw SettingsValueError("Setting \"" + std::string(key) + "\" holds no date-time");
  }
  try {
    return engine::DateTime::FromBinary(binary);
  } catch (const std::out_of_range&) {
    // Rethrown as the same type as above, so a caller needs one catch for text that is no number
    // and for a number that is no date.
    throw SettingsValueError("Setting \"" + std::string(key) + "\" holds no valid date-time");
  }
}

SettingsService::SettingsService() {
  version = CurrentVersion;
  if (!HasKey(VersionKey)) {
    // A fresh install, or data from a build before the format had a version.
    Clear();
    Set<int32_t>(VersionKey, CurrentVersion);
    return;
  }
  const std::optional<int32_t> stored = engine::SecurePlayerPrefs::TryGetInt(VersionKey);
  if (!stored) {
    // Unreadable is not old: a replaced key file or one altered byte must not cost the player
    // the progress list and everything else that still reads.
    engine::Log::Warning(
        "The stored settings version cannot be read (the preferences key file was replaced or "
        "the value altered); the stored data is kept and version " +
        std::to_string(CurrentVersion) + " written");
    Set<int32_t>(VersionKey, CurrentVersion);
  } else if (*stored < CurrentVersion) {
    // A stored 1 is below 2 and lands here; an equal or higher version matches neither branch and
    // leaves the store untouched.
    engine::Log::Info("Settings of format version " + std::to_string(*stored) +
                      " are cleared for version " + std::to_string(CurrentVersion));
    Clear();
    // Must follow Clear, which deletes the version entry with the rest; in the other order the
    // next start would find no version and clear again.
    Set<int32_t>(VersionKey, CurrentVersion);
  }
}

bool SettingsService::HasKey(std::string_view key) const {
  return engine::SecurePlayerPrefs::HasKey(key);
}

void SettingsService::Clear() {
  engine::SecurePlayerPrefs::DeleteAll();
  engine::SecurePlayerPrefs::Save();
}

void SettingsService::SetIntEntry(std::string_view key, int32_t value) {
  engine::SecurePlayerPrefs::SetInt(key, value);
}

void SettingsService::SetFloatEntry(std::string_view key, float value) {
  engine::SecurePlayerPrefs::SetFloat(key, value);
}

void SettingsService::SetStringEntry(std::string_view key, std::string_view value) {
  engine::SecurePlayerPrefs::SetString(key, value);
}

int32_t SettingsService::GetIntEntry(std::string_view key) const {
  return engine::SecurePlayerPrefs::GetInt(key);
}

float SettingsService::GetFloatEntry(std::string_view key) const {
  return engine::SecurePlayerPrefs::GetFloat(key);
}

std::string SettingsService::GetStringEntry(std::string_view key) const {
  return engine::SecurePlayerPrefs::GetString(key);
}

void SettingsService::SaveStore() {
  engine::SecurePlayerPrefs::Save();
}

void RegisterSettingsService() {
  ServiceLocator::RegisterService<ISettingsService>(std::make_unique<SettingsService>(), false);
}

}  // namespace mechanova
