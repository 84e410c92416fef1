// Finding catalogue entries by key or template name, and the rule that matches a part in the
// play area back to its entry. Every lookup is a scan in catalogue order that returns the
// first match, comparing without regard to letter case.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "src/level/LevelData.h"

namespace mechanova {

// Letter case is ignored the invariant way, for accented, Greek and Cyrillic letters too.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The name of the template at a resource path: its last segment ("Parts/Ball" -> "Ball").
std::string_view TemplateName(std::string_view resourcePath);

// The template name a play-area object stands for: the part before the first blank, with every
// "(Clone)" removed ("Ball(Clone) 2" -> "Ball").
std::string CatalogueNameOf(std::string_view objectName);

const LevelObject* GetObjectByKey(std::span<const LevelObject> catalogue, std::string_view key);
const LevelObject* GetObjectByName(std::span<const LevelObject> catalogue, std::string_view name);
const LevelObject* GetToolboxByName(std::span<const LevelObject> catalogue, std::string_view name);
const ToolboxItem* GetToolboxItemByName(std::span<const ToolboxItem> toolboxItems,
                                        std::string_view name);

// The entry of a play-area object by its scene name, or null for objects that are not parts
// of the level (decorations, helpers).
const LevelObject* FindCatalogueEntry(std::span<const LevelObject> catalogue,
                                      std::string_view objectName);

}  // namespace mechanova
