#include "src/level/HintLinks.h"

#include <string>
#include <utility>

#include "src/parts/BaseObject.h"
#include "src/parts/IConnectableObject.h"

namespace mechanova {

void TieHintLinks(const LevelData& level, const std::vector<BaseObject*>& parts) {
  auto byId = [&parts](const std::string& id) -> BaseObject* {
    for (BaseObject* part : parts) {
      if (part->ObjectID == id) return part;
    }
    return nullptr;
  };
  auto isCart = [&level](const std::string& id) {
    for (const LevelDataObject& record : level.LevelObjects) {
      if (record.ObjectID == id) return record.IsCartObject;
    }
    return false;
  };
  for (const LevelDataObject& record : level.LevelObjects) {
    if (record.ConnectedObjectID.empty()) continue;
    if (!record.IsCartObject && !isCart(record.ConnectedObjectID)) continue;
    // Tied from the fixed end, as the level builder ties fixed pairs: a rope pulled from a
    // solution part to a fixed one comes loose at the solution part's end.
    std::string from = record.ObjectID;
    std::string to = record.ConnectedObjectID;
    if (record.IsCartObject && !isCart(to)) std::swap(from, to);
    auto* first = dynamic_cast<IConnectableObject*>(byId(from));
    auto* second = dynamic_cast<IConnectableObject*>(byId(to));
    if (first && second) first->Connect(second);
  }
}

}  // namespace mechanova
