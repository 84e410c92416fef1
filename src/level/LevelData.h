// The level record: time allowance, placed machine parts and toolbox contents. The same record
// is a built-in level text, a designer's working file, a web service value and the snapshot
// taken when Play is pressed. Its text form is the JSON of these fields, in this order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/ObjectFields.h"
#include "engine/scene/Object.h"

namespace mechanova {

// The toolbox drag item a snapshot part was dragged out of, so deleting the part can return it.
// Only snapshots fill `Target`; texts always carry instanceID 0, and reading ignores it.
struct ToolboxItemReference {
  engine::ObjectId Target;  // not written
  int32_t instanceID = 0;

  static constexpr std::string_view TypeName = "ToolboxItemReference";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("instanceID", &ToolboxItemReference::instanceID));
  }
};

// One placed part.
struct LevelDataObject {
  std::string ObjectKey;             // catalogue key (LevelObject::Key)
  glm::vec3 Position{0.0f};          // world units
  glm::vec3 Rotation{0.0f};          // Euler degrees; z turns the part in the plane
  std::string ObjectID;              // GUID text, unique within the level
  std::string ConnectedObjectID;     // part at the other end of the rope or belt; "" for none
  bool IsCartObject = false;         // a solution part, placed from the toolbox (hint)
  bool IsInterctable = false;        // draggable; set in snapshots only
  ToolboxItemReference ToolboxItem;  // snapshots only

  static constexpr std::string_view TypeName = "LevelDataObject";
  static constexpr auto Fields() {
    using O = LevelDataObject;
    return engine::FieldList(
        engine::Field("ObjectKey", &O::ObjectKey), engine::Field("Position", &O::Position),
        engine::Field("Rotation", &O::Rotation), engine::Field("ObjectID", &O::ObjectID),
        engine::Field("ConnectedObjectID", &O::ConnectedObjectID),
        engine::Field("IsCartObject", &O::IsCartObject),
        engine::Field("IsInterctable", &O::IsInterctable),
        engine::Field("ToolboxItem", &O::ToolboxItem));
  }
};

// One toolbox entry.
struct CartDataObject {
  std::string ObjectKey;
  int32_t Amount = 0;

  static constexpr std::string_view TypeName = "CartDataObject";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("ObjectKey", &CartDataObject::ObjectKey),
                             engine::Field("Amount", &CartDataObject::Amount));
  }
};

struct LevelData {
  int32_t LevelTime = 0;  // seconds; the level is played with LevelTime + 120
  std::string GoalText;   // carried along, never read by the game
  std::vector<LevelDataObject> LevelObjects;
  std::vector<CartDataObject> CartObjects;

  static constexpr std::string_view TypeName = "LevelData";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("LevelTime", &LevelData::LevelTime),
                             engine::Field("GoalText", &LevelData::GoalText),
                             engine::Field("LevelObjects", &LevelData::LevelObjects),
                             engine::Field("CartObjects", &LevelData::CartObjects));
  }
};

// One entry of the object catalogue the level builder holds; not part of any level text.
// Templates are named by resource path ("Parts/Ball"); a template's name is its last segment.
struct LevelObject {
  std::string Key;
  bool IsGoal = false;   // all goal parts triggered wins the level
  bool IsBonus = false;  // a bonus flask: raises the score, pays gems the first time
  bool IsFile = false;   // a failure part: triggering one loses the run
  std::string ObjectPrefab;
  std::string ToolboxPrefab;
};

// One toolbox slot as the level controller keeps it (not the drag item of the toolbox view).
struct ToolboxItem {
  std::string ItemPerfab;  // toolbox icon template path
  int32_t Count = 0;
};

}  // namespace mechanova
