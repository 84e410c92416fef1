/*
 * Looks up catalogue and toolbox entries by key or template name, ignoring case. The lookups share
 * FirstMatch, and FindCatalogueEntry first reduces a scene object's name to its template name.
 */
#include "src/level/LevelCatalogue.h"

#include "engine/platform/TextCase.h"

namespace mechanova {
namespace {

// The first match wins over later duplicates, and no match gives null. The pointer refers into the
// caller's storage, so it dangles once that container reallocates.
template <class Entry, class NameOf>
const Entry* FirstMatch(std::span<const Entry> entries, std::string_view wanted, NameOf nameOf) {
  for (const auto& entry : entries) {
    if (EqualsIgnoreCase(nameOf(entry), wanted)) return &entry;
  }
  return nullptr;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return engine::EqualsIgnoreCaseInvariant(a, b);
}

// "Parts/Ball" gives "Ball"; a path without a slash comes back whole. The view shares the
// argument's memory and must not outlive it.
std::string_view TemplateName(std::string_view resourcePath) {
  auto slash = resourcePath.find_last_of('/');
  return slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// Cuts at the first space, then removes each clone suffix: "Ball(Clone) 2" becomes "Ball(Clone)",
// then "Ball".
std::string CatalogueNameOf(std::string_view objectName) {
  std::string name(objectName.substr(0, objectName.find(' ')));
  static constexpr std::string_view kClone = "(Clone)";
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
    name.erase(at, kClone.size());
  }
  return name;
}

const LevelObject* GetObjectByKey(std::span<const LevelObject> catalogue, std::string_view key) {
  return FirstMatch(catalogue, key, [](const LevelObject& o) -> std::string_view { return o.Key; });
}

const LevelObject* GetObjectByName(std::span<const LevelObject> catalogue, std::string_view name) {
  return FirstMatch(catalogue, name,
                    [](const LevelObject& o) { return TemplateName(o.ObjectPrefab); });
}

const LevelObject* GetToolboxByName(std::span<const LevelObject> catalogue, std::string_view name) {
  return FirstMatch(catalogue, name,
                    [](const LevelObject& o) { return TemplateName(o.ToolboxPrefab); });
}

const ToolboxItem* GetToolboxItemByName(std::span<const ToolboxItem> toolboxItems,
                                        std::string_view name) {
  return FirstMatch(toolboxItems, name,
                    [](const ToolboxItem& t) { return TemplateName(t.ItemPerfab); });
}

const LevelObject* FindCatalogueEntry(std::span<const LevelObject> catalogue,
                                      std::string_view objectName) {
  // The temporary name lasts through the call, and the result points into the catalogue, not into
  // that name.
  return GetObjectByName(catalogue, CatalogueNameOf(objectName));
}

}  // namespace mechanova
