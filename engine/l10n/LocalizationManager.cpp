/*
 * Serves texts by key from per-language tables that are loaded on first use and then kept in
 * _tables. The constructor settles the supported list first and the default and current language
 * from it; later changes go through NormaliseCode, so _current and _default name supported
 * languages in lower case. Lookups are const but may still read a file and record a miss, through
 * the mutable members. ChangeLanguage finishes switching before it calls listeners, so they can
 * ask for texts at once.
 */
#include "engine/l10n/LocalizationManager.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

LocalizationManager* g_instance = nullptr;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which bytes above 127 can be
  // in a plain char.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "pt_BR", "pt-BR", "PT" -> "pt".
std::string LanguagePart(std::string_view locale) {
  // Without a separator `end` is npos and substr keeps the whole string.
  auto end = locale.find_first_of("_-.@");
  return Lower(locale.substr(0, end));
}

}  // namespace

// --- LocalizationManager ---

LocalizationManager::LocalizationManager(LocalizationOptions options)
    : _options(std::move(options)) {
  // Blank and repeated codes are dropped and the order is kept: {"EN", "en", "", "fr"} becomes en,
  // fr.
  for (const auto& code : _options.languages) {
    Language language{Lower(code)};
    if (language.languageCode.empty()) continue;
    if (std::find(_languages.begin(), _languages.end(), language) == _languages.end()) {
      _languages.push_back(std::move(language));
    }
  }
  std::string fallback = Lower(_options.defaultLanguage);
  // The list must not stay empty, because front() is used below as the last resort. With languages
  // {"en", "ru"} and default "pl", the error is logged and "en" becomes the default.
  if (_languages.empty()) _languages.push_back(Language{fallback.empty() ? "en" : fallback});
  if (!IsLanguageSupported(fallback)) {
    Log::Error("Default language '" + fallback + "' is not supported; using '" +
               _languages.front().languageCode + "'");
    fallback = _languages.front().languageCode;
  }
  _default = Language{fallback};
  _current = _default;
  TableFor(_current.languageCode);
  if (!g_instance) g_instance = this;
}

LocalizationManager::~LocalizationManager() {
  // Only the current instance clears the pointer, so destroying another manager leaves it alone.
  // No remaining manager takes its place until MakeInstance is called or a new one is constructed.
  if (g_instance == this) g_instance = nullptr;
}

LocalizationManager* LocalizationManager::Instance() {
  return g_instance;
}

void LocalizationManager::MakeInstance() {
  g_instance = this;
}

// Compares the whole code, so "EN" gives "en" but "en_US" gives nothing; device locales have to go
// through LanguagePart first.
std::optional<std::string> LocalizationManager::NormaliseCode(std::string_view code) const {
  std::string lower = Lower(code);
  for (const auto& language : _languages) {
    if (language.languageCode == lower) return lower;
  }
  return std::nullopt;
}

bool LocalizationManager::IsLanguageSupported(std::string_view code) const {
  return NormaliseCode(code).has_value();
}

// The returned reference stays valid while other languages load, since std::map does not move its
// elements and nothing here erases them.
const StringTable& LocalizationManager::TableFor(const std::string& code) const {
  if (auto it = _tables.find(code); it != _tables.end()) return it->second;
  // Only supported codes get here, so the file name cannot point outside the table folder.
  auto relative = std::filesystem::path(_options.tableFolder) / (code + ".json");
  StringTable table;
  if (auto file = Paths::FindAsset(relative)) {
    std::vector<std::string> problems;
    auto loaded = LoadStringTable(*file, problems);
    for (const auto& problem : problems) {
      Log::Error("String table " + file->string() + ": " + problem);
    }
    if (loaded) table = std::move(*loaded);
  } else {
    Log::Error("No string table " + relative.string() + " for language '" + code + "'");
  }
  // An empty table is stored after a failure too, so a missing or broken file is tried and logged
  // once, not at every lookup.
  return _tables.emplace(code, std::move(table)).first->second;
}

bool LocalizationManager::ChangeLanguage(std::string_view code) {
  auto normalised = NormaliseCode(code);
  if (!normalised) {
    Log::Warning("Language '" + std::string(code) + "' is not supported");
    return false;
  }
  if (*normalised == _current.languageCode) return true;
  // The language, the miss list and the table are all updated before the announcement. Clearing
  // the list lets a key already reported for the previous language be reported for this one.
  _current = Language{*normalised};
  _reportedMissing.clear();
  TableFor(_current.languageCode);

  // A copy: listeners may change the language again.
  const Language announced = _current;
  _languageChanged.Invoke(announced);
  return true;
}

bool LocalizationManager::HasTextValue(std::string_view key) const {
  const auto& table = TableFor(_current.languageCode);
  return table.find(std::string(key)) != table.end();
}

std::string LocalizationManager::GetTextValue(std::string_view key) const {
  std::string k(key);
  const auto& table = TableFor(_current.languageCode);
  if (auto it = table.find(k); it != table.end()) return it->second;

  // Labels ask every frame; one line per key is enough to find the gap.
  bool firstMiss = _reportedMissing.insert(k).second;
  // When the current language is the default, its table has just been searched, so the lookup goes
  // straight to returning the key.
  if (_current != _default) {
    const auto& fallback = TableFor(_default.languageCode);
    if (auto it = fallback.find(k); it != fallback.end()) {
      if (firstMiss) {
        Log::Warning("Text '" + k + "' is missing in '" + _current.languageCode + "'; using '" +
                     _default.languageCode + "'");
      }
      return it->second;
    }
  }
  if (firstMiss) Log::Warning("Text '" + k + "' is missing in '" + _current.languageCode + "'");
  return k;
}

std::vector<std::string> LocalizationManager::SystemPreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // SDL ends the array with an entry whose language is null, and the whole array is released by
  // one SDL_free after the strings are copied. The country may be null.
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string locale = l->language;
    if (l->country && *l->country) locale += std::string("_") + l->country;
    out.push_back(std::move(locale));
  }
  SDL_free(locales);
  return out;
}

void LocalizationManager::SetLocaleSource(LocaleSource source) {
  _localeSource = std::move(source);
}

// Only reports a language; switching to it is left to the caller. With the default options,
// "pl_PL" then "de_DE" gives "de".
std::optional<Language> LocalizationManager::GetDeviceCultureIfSupported() const {
  auto locales = _localeSource ? _localeSource() : SystemPreferredLocales();
  // The player's own ranking: a second choice we have beats falling back to the default.
  for (const auto& locale : locales) {
    if (auto code = NormaliseCode(LanguagePart(locale))) return Language{*code};
  }
  return std::nullopt;
}

}  // namespace engine
