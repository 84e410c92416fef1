// Localized text by key, for the languages whose string tables ship with the game.
//
// Tables are flat JSON objects under the asset roots, "strings/<code>.json", loaded the first
// time their language is used. Lookups never fail: a key missing from the current table comes
// from the default language's table, and a key missing there too reads as the key itself; each
// miss is logged once per language. A table that cannot be read or parsed is logged as an error
// and treated as empty, so the game keeps running on the default language's texts.
//
// Main thread only. Listeners run synchronously inside ChangeLanguage.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/l10n/StringTable.h"
#include "engine/scene/EventList.h"

namespace engine {

// A language the tables can be in. `languageCode` is lower-case ISO 639-1 ("en", "ru").
struct Language {
  std::string languageCode;
  bool operator==(const Language&) const = default;
};

struct LocalizationOptions {
  // Supported languages, in the order a language picker walks them.
  std::vector<std::string> languages = {"en", "ru", "fr", "es", "de", "it"};
  // Loaded at construction, used for texts the current table lacks, and what the device's
  // language gives way to when it is not supported. Must be one of `languages`.
  std::string defaultLanguage = "en";
  // Folder under the asset roots that holds "<code>.json".
  std::string tableFolder = "strings";
};

// Keeps a language-change listener subscribed for as long as it lives. Destroying it (or
// Reset) unsubscribes; it may safely outlive the manager.
using LanguageChangeSubscription = Subscription;

class LocalizationManager {
 public:
  using LanguageChangedHandler = std::function<void(const Language& language)>;
  using SubscriptionId = std::uint64_t;  // 0 is never handed out
  // The device's preferred locales, most preferred first ("de_DE", "pt-BR", "fr").
  using LocaleSource = std::function<std::vector<std::string>()>;

  // Loads the default language's table. The first manager created becomes Instance().
  explicit LocalizationManager(LocalizationOptions options = {});
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // The manager the game uses, or null when none exists. Components that may outlive it check
  // HasInstance() before touching it.
  static LocalizationManager* Instance();
  static bool HasInstance() { return Instance() != nullptr; }
  void MakeInstance();

  const std::vector<Language>& GetSupportedLanguages() const { return _languages; }
  bool IsLanguageSupported(std::string_view code) const;
  const Language& GetCurrentLanguage() const { return _current; }
  const Language& GetDefaultLanguage() const { return _default; }

  // Switches to a supported language (codes match case-insensitively) and tells every
  // listener. An unsupported code is refused with a warning and changes nothing. Changing to
  // the language already in use returns true and tells nobody.
  bool ChangeLanguage(std::string_view code);

  // The text of `key` in the current language; see the banner for what a miss gives.
  std::string GetTextValue(std::string_view key) const;
  // Whether the current language's own table has `key` (no fallback).
  bool HasTextValue(std::string_view key) const;

  // The first of the device's preferred languages that is supported, or none.
  std::optional<Language> GetDeviceCultureIfSupported() const;
  // Replaces where the device's locales come from (tests, other platforms); an empty source
  // goes back to SDL's preferred locales.
  void SetLocaleSource(LocaleSource source);
  // SDL's preferred locales as "language_COUNTRY" or "language"; empty when SDL knows none.
  static std::vector<std::string> SystemPreferredLocales();

  // Listeners subscribed while a change is being announced hear only the next change; one
  // unsubscribed during an announcement is not called afterwards (EventList).
  SubscriptionId Subscribe(LanguageChangedHandler handler) {
    return _languageChanged.Add(std::move(handler));
  }
  bool Unsubscribe(SubscriptionId id) { return id != 0 && _languageChanged.Remove(id); }
  // Subscribe, unsubscribed again when the returned token is destroyed.
  [[nodiscard]] LanguageChangeSubscription Listen(LanguageChangedHandler handler) {
    return _languageChanged.Listen(std::move(handler));
  }

 private:
  const StringTable& TableFor(const std::string& code) const;
  std::optional<std::string> NormaliseCode(std::string_view code) const;

  LocalizationOptions _options;
  std::vector<Language> _languages;
  Language _default;
  Language _current;
  mutable std::map<std::string, StringTable, std::less<>> _tables;  // by code, loaded lazily
  mutable std::set<std::string, std::less<>> _reportedMissing;      // keys logged this language
  LocaleSource _localeSource;
  EventList<const Language&> _languageChanged;
};

}  // namespace engine
